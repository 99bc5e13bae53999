#include "ui/charts/qt/chart_paper_look.h"

#include "ui/charts/qt/chart_content.h"

namespace rocket {

// The screen shows the chart in its paper colours today, so there is nothing to switch.
PaperLook::PaperLook(PlannedChart& chart) : chart_(chart) {}

PaperLook::~PaperLook() = default;

}  // namespace rocket
