// The words a screen reader gets for a chart: axes, curves and the highest value.
#include <gtest/gtest.h>

#include "ui/charts/chart_summary.h"
#include "ui/charts/chart_test_plans.h"

namespace rocket {
namespace {

using testing::kWorkedExampleEngine;
using testing::PlansForEngine;

const char* const kCdaValues =
    "0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 5, 7.5, 10";

// The last sentence tells where the chart's numbers are, for a reader who wants them all.
const char* const kSaveDataSentence = " Its numbers can be saved with Save Data\u2026 in the context menu.";

TEST(ChartSummary, TheWorkedExamplesCharts) {
    const ChartPlans plans = PlansForEngine(kWorkedExampleEngine);
    EXPECT_EQ(ChartSummary(plans.altitude),
              std::string("Altitude (ft.) from 0 to 5000 against Liftoff Weight (oz.) from 0 to 18, one curve for each "
                          "of 22 CDA values: ") +
                  kCdaValues + ". Highest Altitude (ft.): 4159.33, on the CDA 0.05 curve at Liftoff Weight (oz.) 1.2." +
                  kSaveDataSentence);
    EXPECT_EQ(ChartSummary(plans.coastTime),
              std::string("Coast Time (sec.) from 0 to 16 against Liftoff Weight (oz.) from 0 to 18, one curve for "
                          "each of 22 CDA values: ") +
                  kCdaValues +
                  ". Highest Coast Time (sec.): 14.35, on the CDA 0.05 curve at Liftoff Weight (oz.) 1.4." +
                  kSaveDataSentence);
}

// The highest value is looked for on every curve, not only the first; the ranges are the
// ones drawn, which reach below 0 where a curve does.
TEST(ChartSummary, NamesTheHighestOfAllCurvesAndTheRangeDrawn) {
    ChartPlan plan = PlansForEngine(kWorkedExampleEngine).coastTime;
    plan.curves[5].points[7].value = 20.5;
    plan.curves[9].points[3].value = 20.5;  // equal, but later in CDA order
    plan.curves[2].points[70].value = -3.0;
    const std::string summary = ChartSummary(plan);
    EXPECT_NE(summary.find("Coast Time (sec.) from -4 to 16 against"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Highest Coast Time (sec.): 20.50, on the CDA 0.3 curve at Liftoff Weight (oz.) 2.6."),
              std::string::npos)
        << summary;
}

}  // namespace
}  // namespace rocket
