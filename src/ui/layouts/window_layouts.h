// The five windows of the program as tables (see window_layout.h for the units).
//
// Use: pick a window's table, find a control by name, convert its twips to pixels with
// TwipsToPixels(twips, dpi) or, with Qt, build the whole client area with
// BuildWindowContents() from layout_builder.h.
//
//     const WindowLayout& layout = AltChartLayout();
//     const ControlLayout& chart = ControlNamed(layout, "AltChart");
//     QRect r = PixelRect(chart.rect, dpi);  // layout_builder.h
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/layouts/window_layout.h"

namespace rocket {

const WindowLayout& MainWindowLayout();     // frmVelomar, the main window
const WindowLayout& AverageThrustLayout();  // frmAvgThrust, the average-thrust calculator
const WindowLayout& CalcCdaLayout();        // frmCalcCDA, the drag form factor calculator
const WindowLayout& AltChartLayout();       // frmAltChart, altitude against liftoff weight
const WindowLayout& CstChartLayout();       // frmCstChart, coast time against liftoff weight

// The control of that name on that window; the tables hold every name they are asked for,
// so an unknown name is a programming error reported by a thrown std::out_of_range.
const ControlLayout& ControlNamed(const WindowLayout& window, std::string_view name);

// The controls that take the keyboard focus (text boxes, buttons, charts), in tab order.
std::vector<const ControlLayout*> FocusOrder(const WindowLayout& window);

// A caption as read out: without the "&" access-key marks.
std::string PlainCaption(std::string_view caption);

// The name a screen reader announces for a control: its own caption for labels and
// buttons, the caption of the control beside it for a text box (without the "press to
// calculate" hint of a calculator button), the window's caption for a chart.
std::string AccessibleName(const WindowLayout& window, const ControlLayout& control);

}  // namespace rocket
