/*
 * Builds the paragraph in one pass over the plan's curves, which lists the labels and tracks the
 * highest point at the same time; the sentence naming that point is appended after the pass.
 */
#include "ui/charts/chart_summary.h"

#include "core/numbers.h"
#include "ui/charts/chart_axis_scale.h"

namespace rocket {
namespace {

// "Altitude (ft.) from 0 to 5000"
std::string axisText(const AxisPlan& axis, const ChartPlan& plan, double ChartPoint::*coordinate) {
    const AxisScale scale = ScaleForAxis(axis, LowestCoordinate(plan, coordinate));
    return axis.title + " from " + GeneralText(scale.minimum) + " to " + GeneralText(scale.maximum);
}

}  // namespace

std::string ChartSummary(const ChartPlan& plan) {
    std::string text = axisText(plan.valueAxis, plan, &ChartPoint::value);
    text += " against ";
    text += axisText(plan.weightAxis, plan, &ChartPoint::weight);
    text += ", one curve for each of " + std::to_string(plan.curves.size()) + " CDA values: ";
    // These two pointers refer into the plan and move together, so the curve named is the one
    // holding the highest point.
    const ChartCurve* highestCurve = &plan.curves.front();
    const ChartPoint* highest = &highestCurve->points.front();
    for (const ChartCurve& curve : plan.curves) {
        // The first curve is recognised by its address, so the loop has to run by reference: a
        // copy would never match, and the list would open with a comma.
        if (&curve != &plan.curves.front()) text += ", ";
        text += curve.label;
        for (const ChartPoint& point : curve.points)
            if (point.value > highest->value) {
                highest = &point;
                highestCurve = &curve;
            }
    }
    text += ". Highest " + plan.valueAxis.title + ": " + FormatTwoDecimals(highest->value) + ", on the CDA " +
            highestCurve->label + " curve at " + plan.weightAxis.title + " " + GeneralText(highest->weight) + ".";
    text += " Its numbers can be saved with Save Data\u2026 in the context menu.";
    return text;
}

std::string EmptyChartSummary() { return "No curves yet: the Chart command of the main window draws them."; }

}  // namespace rocket
