// The chart content on the real Qt Charts objects: axes, curves, labels and the legend.
#include <gtest/gtest.h>

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <set>
#include <tuple>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/chart_hover_text.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/qt/chart_content.h"

namespace rocket {
namespace {

using testing::kWorkedExampleEngine;
using testing::PlansForEngine;

// Checks the chart that a plan produces by reading back the Qt Charts objects: titles, axis ranges
// and tick counts, curve points, pens and legend markers. The chart tests build a plan from engine
// texts, pass it to showPlan and compare the chart with either the plan or fixed worked numbers.
// The later tests call ScaleForAxis, ReadableSpacing and CurveHoverText directly with plain
// values, so they need no chart object. These labels are in curve order, because curve c is
// compared with entry c.
const QStringList kCdaLabels{"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                             "0.9",  "1",   "1.25", "1.5", "1.75", "2",   "2.5", "3",   "5",   "7.5", "10"};

// Tick counts include both ends of the axis, so 9 divisions give 10 ticks. Minor ticks count only
// the lines between two major ones, so 4 minor divisions give 3.
struct AxisExpectation {
    double minimum, maximum;
    int tickCount, minorTickCount;
    QString title;
};

// The ASSERT leaves only this helper when the axis is null; the calling test carries on with its
// next line. The grid pens are checked here too, so each call also covers solid black major lines
// and dotted grey minor ones.
void expectAxis(const QValueAxis* axis, const AxisExpectation& expected) {
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->min(), expected.minimum) << expected.title.toStdString();
    EXPECT_EQ(axis->max(), expected.maximum) << expected.title.toStdString();
    EXPECT_EQ(axis->tickCount(), expected.tickCount) << expected.title.toStdString();
    EXPECT_EQ(axis->minorTickCount(), expected.minorTickCount) << expected.title.toStdString();
    EXPECT_EQ(axis->titleText(), expected.title);
    EXPECT_EQ(axis->gridLinePen().style(), Qt::SolidLine);
    EXPECT_EQ(axis->gridLinePen().color(), QColor(0, 0, 0));
    EXPECT_EQ(axis->minorGridLinePen().style(), Qt::DotLine);
    EXPECT_EQ(axis->minorGridLinePen().color(), QColor(128, 128, 128));
    EXPECT_TRUE(axis->isGridLineVisible());
    EXPECT_TRUE(axis->isMinorGridLineVisible());
}

// GoogleTest builds a fresh fixture for each test, so no curves or scales carry over from one test
// to another.
class ChartContent : public ::testing::Test {
protected:
    PlannedChart chart{QStringLiteral("Altitude Chart")};
};

// Both axes and the heading series exist before the first plan, so they can be read on a chart
// that shows nothing yet.
TEST_F(ChartContent, NewChartIsEmptyAndTitledWithTheCaption) {
    EXPECT_EQ(chart.title(), QStringLiteral("Altitude Chart"));
    EXPECT_TRUE(chart.curves().isEmpty());
    EXPECT_FALSE(chart.legend()->isVisible());
    ASSERT_NE(chart.weightAxis(), nullptr);
    ASSERT_NE(chart.valueAxis(), nullptr);
    EXPECT_TRUE(chart.weightAxis()->titleText().isEmpty());
    EXPECT_TRUE(chart.legendHeading()->points().isEmpty());
}

TEST_F(ChartContent, WorkedExampleScalesBothCharts) {
    const ChartPlans plans = PlansForEngine(kWorkedExampleEngine);
    chart.showPlan(plans.altitude);
    EXPECT_EQ(chart.title(), QStringLiteral("Altitude vs. Lift-off Weight"));
    expectAxis(chart.weightAxis(), {0, 18, 10, 3, QStringLiteral("Liftoff Weight (oz.)")});
    expectAxis(chart.valueAxis(), {0, 5000, 6, 4, QStringLiteral("Altitude (ft.)")});

    // A second chart is used so that the coast time scales cannot be left over from the altitude
    // plan.
    PlannedChart coast(QStringLiteral("Coast Time"));
    coast.showPlan(plans.coastTime);
    EXPECT_EQ(coast.title(), QStringLiteral("Coast Time vs. Lift-off Weight"));
    expectAxis(coast.weightAxis(), {0, 18, 10, 3, QStringLiteral("Liftoff Weight (oz.)")});
    expectAxis(coast.valueAxis(), {0, 16, 9, 3, QStringLiteral("Coast Time (sec.)")});
}

TEST_F(ChartContent, EachCdaIsOneLabelledCurveThroughItsPlannedPoints) {
    const ChartPlan plan = PlansForEngine(kWorkedExampleEngine).altitude;
    chart.showPlan(plan);
    const QList<QLineSeries*> curves = chart.curves();
    // Stops the test on a wrong count, since the loop indexes curves up to kCdaCount.
    ASSERT_EQ(curves.size(), kCdaCount);
    for (int c = 0; c < kCdaCount; ++c) {
        QLineSeries* curve = curves[c];
        EXPECT_EQ(curve->name(), kCdaLabels[c]) << "curve " << c;
        EXPECT_TRUE(curve->isVisible());
        EXPECT_EQ(curve->attachedAxes().size(), 2) << "curve " << c;
        const QList<QPointF> points = curve->points();
        ASSERT_EQ(points.size(), kWeightCount) << "curve " << c;
        for (int w = 0; w < kWeightCount; ++w) {
            const ChartPoint& planned = plan.curves[c].points[w];
            // ASSERT ends the test at the first wrong point instead of reporting a failure for
            // every weight of every curve.
            ASSERT_EQ(points[w], QPointF(planned.weight, planned.value)) << "curve " << c << " weight " << w;
        }
    }
    // The heaviest rocket with the least drag: liftoff weight 17.
    EXPECT_EQ(curves.front()->points().back().x(), 17.0);
}

TEST_F(ChartContent, LegendListsEveryLabelUnderTheHeadingCda) {
    chart.showPlan(PlansForEngine(kWorkedExampleEngine).altitude);
    QLegend* legend = chart.legend();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->alignment(), Qt::AlignRight);
    const QList<QLegendMarker*> markers = legend->markers();
    // The extra marker belongs to the heading, a series without points that comes first. Curve c
    // therefore has marker c + 1.
    ASSERT_EQ(markers.size(), kCdaCount + 1);
    EXPECT_EQ(markers.front()->label(), QStringLiteral("CDA"));
    EXPECT_TRUE(markers.front()->font().bold());
    EXPECT_EQ(chart.legendHeading()->pen().style(), Qt::NoPen);  // no line beside the heading
    EXPECT_EQ(markers.front()->series(), chart.legendHeading());
    for (int c = 1; c <= kCdaCount; ++c) EXPECT_EQ(markers[c]->label(), chart.curves()[c - 1]->name());
}

TEST_F(ChartContent, CurvesDifferInColourOrLineStyle) {
    chart.showPlan(PlansForEngine(kWorkedExampleEngine).altitude);
    // A look is a colour paired with whether the line is dashed. Two curves may share a colour if
    // only one of them is dashed; a repeated pair leaves the set smaller than kCdaCount.
    std::set<std::tuple<QRgb, bool>> looks;
    const QList<QLineSeries*> curves = chart.curves();
    for (int c = 0; c < curves.size(); ++c) {
        const QPen pen = curves[c]->pen();
        looks.insert({pen.color().rgb(), pen.style() == Qt::CustomDashLine});
        // Neighbouring curves must differ in colour itself; a different dash is not enough here.
        if (c > 0) {
            EXPECT_NE(pen.color(), curves[c - 1]->pen().color()) << "curves " << c << " and " << c + 1;
        }
        // Black and this grey are the grid line colours that expectAxis requires, so a curve in
        // either could be taken for a grid line.
        EXPECT_NE(pen.color(), QColor(0, 0, 0));
        EXPECT_NE(pen.color(), QColor(128, 128, 128));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(kCdaCount));
}

TEST_F(ChartContent, ASecondPlanReplacesCurvesScalesAndLabels) {
    chart.showPlan(PlansForEngine(kWorkedExampleEngine).altitude);
    const ChartPlan second = PlansForEngine({"40", "1.5", "2", "3"}).altitude;
    chart.showPlan(second);
    const QList<QLineSeries*> curves = chart.curves();
    ASSERT_EQ(curves.size(), kCdaCount);
    // Counts every series in the chart, so curves left from the first plan would show up here.
    EXPECT_EQ(chart.series().size(), kCdaCount + 1);  // the curves and the legend heading
    EXPECT_EQ(chart.legend()->markers().size(), kCdaCount + 1);
    EXPECT_EQ(chart.weightAxis()->max(), second.weightAxis.maximum);
    EXPECT_EQ(chart.valueAxis()->max(), second.valueAxis.maximum);
    const ChartPoint& planned = second.curves[4].points[7];
    EXPECT_EQ(curves[4]->points()[7], QPointF(planned.weight, planned.value));
}

TEST_F(ChartContent, NegativeCoastTimesExtendTheAxisByWholeDivisions) {
    ChartPlan plan = PlansForEngine(kWorkedExampleEngine).coastTime;
    // Only the point changes; the planned maximum and divisions stay, so the chart has to find the
    // lowest value from the curves.
    plan.curves.back().points.back().value = -3.1;  // the heaviest rocket with the most drag
    chart.showPlan(plan);
    // Divisions of 2 s: two more below 0 reach -4 and keep ticks on even seconds.
    expectAxis(chart.valueAxis(), {-4, 16, 11, 3, QStringLiteral("Coast Time (sec.)")});
}

// One division is maximum / major, and whole divisions are added below 0 until the lowest value
// fits. With 16 / 8 = 2, a lowest of -0.01 gives a minimum of -2 and 10 ticks, and exactly -2
// gives the same. Without a usable division, or with far too many to count, the axis becomes a
// single interval with 2 ticks.
TEST(AxisScale, FromPlanAndLowestValue) {
    struct Case {
        const char* name;
        double maximum;
        int major, minor;
        double lowest;
        AxisScale expected;
    };
    const Case cases[] = {
        {"weight axis", 18, 9, 4, 1.2, {0, 18, 10, 3}},
        {"altitude axis", 5000, 5, 5, 0, {0, 5000, 6, 4}},
        {"just reaching below 0", 16, 8, 4, -0.01, {-2, 16, 10, 3}},
        {"exactly one division below 0", 16, 8, 4, -2, {-2, 16, 10, 3}},
        {"no division count", 0, 0, 5, 0, {0, 1, 2, 4}},
        {"negative maximum", -2, -1, 4, -5, {-5, -2, 2, 3}},
        {"far below 0", 2, 1, 4, -1e300, {-1e300, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        AxisPlan plan;
        plan.maximum = c.maximum;
        plan.majorDivisions = static_cast<std::int16_t>(c.major);
        plan.minorDivisions = static_cast<std::int16_t>(c.minor);
        const AxisScale scale = ScaleForAxis(plan, c.lowest);
        EXPECT_EQ(scale.minimum, c.expected.minimum) << c.name;
        EXPECT_EQ(scale.maximum, c.expected.maximum) << c.name;
        EXPECT_EQ(scale.tickCount, c.expected.tickCount) << c.name;
        EXPECT_EQ(scale.minorTickCount, c.expected.minorTickCount) << c.name;
        // Holds for the degenerate cases too: a maximum of 0 with no divisions still yields the
        // range 0 to 1.
        EXPECT_LT(scale.minimum, scale.maximum) << c.name;
    }
}

// Spacing is judged on major lines: 200 over 20 divisions is 10 each, so a least distance of 20
// needs every 2nd. The expected steps are 1, 2 or 5 times a power of ten: 480 over 50 divisions is
// 9.6, every 2nd gives 19.2, still under 20, so the step becomes 5. With no length, 50000 exceeds
// the 32759 divisions and leaves one interval.
TEST(AxisScale, ReadableSpacingThinsOnlyWhatCannotBeRead) {
    struct Case {
        const char* name;
        int tickCount, minorTickCount;
        double length, leastApart;
        GridSpacing expected;
    };
    const Case cases[] = {
        {"worked example weight axis", 10, 3, 620, 20, {1, 3}},
        {"exactly as far apart as needed", 11, 4, 200, 20, {1, 4}},
        {"twice too close: every 2nd division", 21, 4, 200, 20, {2, 1}},
        {"just too close for every 2nd", 51, 4, 480, 20, {5, 4}},
        {"weight axis to 65518 oz", 32760, 3, 600, 40, {5000, 4}},
        {"altitude near 32 million ft", 31738, 4, 450, 14, {1000, 4}},
        {"no room at all: one interval", 32760, 3, 0, 14, {50000, 4}},
    };
    for (const Case& c : cases) {
        // The range 0 to 1 is the same in every case; the expected spacing varies with the tick
        // counts, length and least distance.
        const AxisScale scale{0, 1, c.tickCount, c.minorTickCount};
        const GridSpacing spacing = ReadableSpacing(scale, c.length, c.leastApart);
        EXPECT_EQ(spacing.divisionsPerLine, c.expected.divisionsPerLine) << c.name;
        EXPECT_EQ(spacing.minorTickCount, c.expected.minorTickCount) << c.name;
    }
}

// Both values are written with two decimals: 5.2 is padded to 5.20 and 1234.567 rounds to 1234.57.
// The CDA label is passed through as text.
TEST(CurveHover, NamesTheCdaAndBothValues) {
    EXPECT_EQ(CurveHoverText("0.75", "Liftoff Weight (oz.)", 5.2, "Altitude (ft.)", 1234.567),
              "CDA 0.75\nLiftoff Weight (oz.): 5.20\nAltitude (ft.): 1234.57");
}

}  // namespace
}  // namespace rocket
