// The controls each window's code reaches, keyed by what they are: one enum for each kind of
// control of one window. The layout builder hands the controls back by these keys
// (BuiltControls in layout_builder.h), so a key that names no control does not compile;
// the row of the window's table each key stands for is ControlName's.
#pragma once

#include <string_view>

#include "ui/layouts/window_layout.h"

namespace rocket {

// frmVelomar, the main window: its nine text fields, the status line and the five buttons.
// The fields are also the main window model's own keys (ui/main/main_fields.h).
enum class Field { LiftoffWt, WtRocket, WtEng, WtProp, AvgThrust, BurnTime, CDA, MaxAlt, CstTime };
enum class MainLabel { Status };
enum class MainButton { Calculate, Chart, AverageThrust, CalcCda, Exit };

// frmAvgThrust and frmCalcCDA, the two calculators.
enum class AverageThrustBox { TotalImpulse, BurnTime, AverageThrust };
enum class CalcCdaBox { MajorDiameter, DragCoefficient, Cda };
enum class CalculatorButton { Calculate, OK };

// The menu-bar commands of the main window and the chart windows.
enum class MenuKey { Print };

// The name of the key's row in its window's table (the control's object name).
std::string_view ControlName(Field key);
std::string_view ControlName(MainLabel key);
std::string_view ControlName(MainButton key);
std::string_view ControlName(AverageThrustBox key);
std::string_view ControlName(CalcCdaBox key);
std::string_view ControlName(CalculatorButton key);
std::string_view ControlName(MenuKey key);

// The kind of control every key of that enum stands for.
constexpr ControlKind KindOf(Field) { return ControlKind::TextBox; }
constexpr ControlKind KindOf(MainLabel) { return ControlKind::Label; }
constexpr ControlKind KindOf(MainButton) { return ControlKind::PushButton; }
constexpr ControlKind KindOf(AverageThrustBox) { return ControlKind::TextBox; }
constexpr ControlKind KindOf(CalcCdaBox) { return ControlKind::TextBox; }
constexpr ControlKind KindOf(CalculatorButton) { return ControlKind::PushButton; }

}  // namespace rocket
