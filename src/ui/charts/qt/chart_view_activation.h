// A chart view that does not draw its chart again when its window becomes active or
// inactive.
#pragma once

class QChartView;

namespace rocket {

// Qt's graphics items draw themselves again whenever their window is activated or
// deactivated, though a chart looks the same either way: each Chart (its window raised and
// activated after its first paint), each Save dialog over it and each click between the
// program's windows would draw both charts again. The view's scene does not hear of its
// window's activation; nothing in a chart takes the keyboard focus.
void KeepOutOfWindowActivation(QChartView& view);

}  // namespace rocket
