// A chart's numbers for a spreadsheet: RFC 4180 comma-separated values with CR LF line
// ends. No chart toolkit.
#pragma once

#include <string>

#include "ui/charts/chart_plan.h"

namespace rocket {

// The header row "Liftoff Weight (oz)","CDA 0.05",...,"CDA 10" (each curve named by its
// legend label), then one row per swept weight, lightest first: the liftoff weight and the
// value of each curve there, in CDA order. The numbers are written as the results file
// writes them; the texts are quoted, a double quote inside doubled. Every curve of a plan
// holds a point for each weight (a sweep that stops makes no plan), so no cell is empty.
std::string ChartCsv(const ChartPlan& plan);

}  // namespace rocket
