/*
 * Turns a typed key into the text that finds its row in a window's table. The enum type picks the
 * overload and the switch returns a string literal, so the view stays valid for the whole run.
 * Only this text links key and row, so the two spellings must match exactly.
 */
#include "ui/layouts/window_controls.h"

namespace rocket {

std::string_view ControlName(Field key) {
    switch (key) {
    case Field::LiftoffWt: return "txtLiftoffWt";
    case Field::WtRocket: return "txtWtRocket";
    case Field::WtEng: return "txtWtEng";
    case Field::WtProp: return "txtWtProp";
    case Field::AvgThrust: return "txtAvgThrust";
    case Field::BurnTime: return "txtBurnTime";
    case Field::CDA: return "txtCDA";
    case Field::MaxAlt: return "txtMaxAlt";
    case Field::CstTime: return "txtCstTime";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; the view is
    // then empty.
    return {};
}

std::string_view ControlName(MainLabel key) {
    switch (key) {
    case MainLabel::Status: return "lblAlt";
    }
    return {};
}

std::string_view ControlName(MainButton key) {
    switch (key) {
    case MainButton::Calculate: return "cmdCalc";
    case MainButton::Chart: return "cmdChart";
    case MainButton::AverageThrust: return "cmdAvgThrust";
    case MainButton::CalcCda: return "cmdCalcCDA";
    case MainButton::Exit: return "cmdExit";
    }
    return {};
}

// "txtBurnTime" and "txtAvgThrust" also name main-window rows, so a name identifies a control only
// together with its window.
std::string_view ControlName(AverageThrustBox key) {
    switch (key) {
    case AverageThrustBox::TotalImpulse: return "txtTotImp";
    case AverageThrustBox::BurnTime: return "txtBurnTime";
    case AverageThrustBox::AverageThrust: return "txtAvgThrust";
    }
    return {};
}

std::string_view ControlName(CalcCdaBox key) {
    switch (key) {
    case CalcCdaBox::MajorDiameter: return "txtMajDia";
    case CalcCdaBox::DragCoefficient: return "txtCD";
    case CalcCdaBox::Cda: return "txtCDA";
    }
    return {};
}

// Both calculator tables hold rows with these two names, so one enum serves both.
std::string_view ControlName(CalculatorButton key) {
    switch (key) {
    case CalculatorButton::Calculate: return "cmdCalc";
    case CalculatorButton::OK: return "cmdOK";
    }
    return {};
}

// Matches the command's name in the table, not its caption "&Print".
std::string_view ControlName(MenuKey key) {
    switch (key) {
    case MenuKey::Print: return "Print";
    }
    return {};
}

}  // namespace rocket
