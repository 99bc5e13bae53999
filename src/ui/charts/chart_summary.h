// What a chart shows, in words for a screen reader: its axes and their ranges, the CDA of
// each curve, and the highest value with its curve and liftoff weight. No chart toolkit.
#pragma once

#include <string>

#include "ui/charts/chart_plan.h"

namespace rocket {

// For example "Altitude (ft.) from 0 to 5000 against Liftoff Weight (oz.) from 0 to 18, one
// curve for each of 22 CDA values: 0.05, 0.1, ... 10. Highest Altitude (ft.): 4159.33, on
// the CDA 0.05 curve at Liftoff Weight (oz.) 1.2. Its numbers can be saved with Save Data…
// in the context menu." The ranges are those the chart draws; of equal highest values the
// first in CDA order, then weight order, is named.
std::string ChartSummary(const ChartPlan& plan);

// A chart window before its first Chart command.
std::string EmptyChartSummary();

}  // namespace rocket
