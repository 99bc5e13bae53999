/*
 * Checks how a design sweep's results become chart plans: the rounding beneath the axis rules, the
 * axis maxima and division counts, and the curves with their labels and titles. The axis tests run
 * no sweep; they write two peaks and one weight into otherwise default data and let
 * BuildChartPlans derive the axes from those. The last test runs RunDesignSweep first, because
 * BuildChartPlans reads what the sweep leaves in the data and tables. Numbers that outgrow their
 * integer range are expected to end in ArithmeticError.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/arithmetic.h"
#include "core/design_sweep.h"
#include "ui/charts/chart_plan.h"

namespace rocket {
namespace {

TEST(Round, HalfToEvenAndNegativePlaces) {
    // Place 2 keeps two decimals and 0 gives whole numbers, but negative places count digits from
    // the units: -1 is the units and -4 the thousands. Ties go to the even neighbour, so 2500 at
    // -4 becomes 2000 and 3500 becomes 4000.
    const std::tuple<double, std::int16_t, double> cases[] = {
        {2.5, 0, 2.0},         {3.5, 0, 4.0},        {1234.5678, 2, 1234.57},
        {17.4, -1, 17.0},      {2500.0, -4, 2000.0}, {3500.0, -4, 4000.0},
        {4159.33, -4, 4000.0}, {-2.5, 0, -2.0},      {2147483647.4, 0, 2147483647.0},
    };
    for (auto [value, place, expected] : cases) EXPECT_EQ(Round(value, place), expected) << value << " at " << place;
    // The result must fit 32 signed bits: 2147483647.4 above still rounds to the largest value,
    // 2147483647.6 would round one past it.
    for (double tooLarge : {2147483647.6, -2147483649.0, 1e300})
        EXPECT_THROW(Round(tooLarge, 0), ArithmeticError) << tooLarge;
}

// A sweep whose chart axes come from the given peaks and heaviest liftoff weight.
struct Scales {
    double heaviestLiftoff, peakAltitude, peakCoast;
};

ChartPlans plansFor(const Scales& s) {
    FlightData data;
    data.MaxAltitude = s.peakAltitude;
    data.CoastTime = s.peakCoast;
    SweepTables tables;
    // The weight axis is scaled from the last weight alone, so the others can keep their defaults.
    tables.liftoffWeights.back() = s.heaviestLiftoff;
    return BuildChartPlans(data, tables);
}

TEST(AxisRules, Maxima) {
    struct Case {
        Scales scales;
        double weightMax, altitudeMax, coastMax;
        int weightMajors, altitudeMajors, coastMajors;
    };
    // Weight and coast time are rounded to a whole number, then raised to the next even one, with
    // a division every 2: 16.5 rounds to 16 and gives 18, 17.5 rounds to 18 and gives 20, -3.2
    // rounds to -3 and gives -2. Altitude is rounded to thousands, then raised by 1000: 499 gives
    // 0, then 1000.
    const Case cases[] = {
        {{17.0, 4159.33, 14.347}, 18, 5000, 16, 9, 5, 8},
        {{16.5, 2500.0, 0.0}, 18, 3000, 2, 9, 3, 1},
        {{17.5, 3500.0, 13.0}, 20, 5000, 14, 10, 5, 7},
        {{16.5, 499.0, -3.2}, 18, 1000, -2, 9, 1, -1},
        {{65533.0, 32766499.0, 65533.9}, 65534, 32767000, 65536, 32767, 32767, 0},
    };
    for (const auto& c : cases) {
        // A 0 here marks a row expected to throw: 65533.9 leads to 65536, and 65536 / 2 = 32768 is
        // one more than 16 signed bits hold.
        if (c.coastMajors == 0) {  // the coast axis leaves the 16-bit division count
            EXPECT_THROW(plansFor(c.scales), ArithmeticError);
            continue;
        }
        const ChartPlans p = plansFor(c.scales);
        EXPECT_EQ(p.altitude.weightAxis.maximum, c.weightMax);
        EXPECT_EQ(p.coastTime.weightAxis.maximum, c.weightMax);
        EXPECT_EQ(p.altitude.weightAxis.majorDivisions, c.weightMajors);
        EXPECT_EQ(p.altitude.weightAxis.minorDivisions, 4);
        EXPECT_EQ(p.altitude.valueAxis.maximum, c.altitudeMax);
        EXPECT_EQ(p.altitude.valueAxis.majorDivisions, c.altitudeMajors);
        EXPECT_EQ(p.altitude.valueAxis.minorDivisions, 5);
        EXPECT_EQ(p.coastTime.valueAxis.maximum, c.coastMax);
        EXPECT_EQ(p.coastTime.valueAxis.majorDivisions, c.coastMajors);
        EXPECT_EQ(p.coastTime.valueAxis.minorDivisions, 4);
    }
}

TEST(AxisRules, OverflowLimits) {
    EXPECT_THROW(plansFor({65535.0, 1000, 1}), ArithmeticError);   // weight maximum 65536
    EXPECT_THROW(plansFor({10, 32767500.0, 1}), ArithmeticError);  // altitude maximum 32,768,000
    EXPECT_THROW(plansFor({10, 3e12, 1}), ArithmeticError);        // rounding leaves 32 bits
    // Each axis lands on exactly 32767 divisions, the most allowed.
    EXPECT_NO_THROW(plansFor({65533.0, 32766499.0, 65532.0}));
}

TEST(ChartPlans, WorkedExampleCurvesLabelsAndTitles) {
    FlightData data;
    SweepTables tables;
    ASSERT_FALSE(RunDesignSweep(data, tables, {"20", "0.5", "1.5", "1"}).has_value());
    const ChartPlans p = BuildChartPlans(data, tables);
    EXPECT_EQ(p.altitude.title, "Altitude vs. Lift-off Weight");
    EXPECT_EQ(p.coastTime.title, "Coast Time vs. Lift-off Weight");
    EXPECT_EQ(p.altitude.weightAxis.title, "Liftoff Weight (oz.)");
    EXPECT_EQ(p.altitude.valueAxis.title, "Altitude (ft.)");
    EXPECT_EQ(p.coastTime.valueAxis.title, "Coast Time (sec.)");
    EXPECT_EQ(p.altitude.weightAxis.majorPen.style, 1);
    EXPECT_EQ(p.altitude.weightAxis.minorPen.red, 128);
    const char* labels[] = {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                            "0.9",  "1",   "1.25", "1.5", "1.75", "2",   "2.5", "3",   "5",   "7.5", "10"};
    for (std::size_t c = 0; c < 22; ++c) {
        const ChartCurve& altitudes = p.altitude.curves[c];
        const ChartCurve& coastTimes = p.coastTime.curves[c];
        EXPECT_EQ(altitudes.label, labels[c]);
        EXPECT_EQ(coastTimes.label, labels[c]);
        for (std::size_t w = 0; w < 80; ++w) {
            // Exact equality, since points carry the table values unrounded; ASSERT stops at the
            // first mismatch among 22 x 80 points.
            ASSERT_EQ(altitudes.points[w].weight, tables.liftoffWeights[w]);
            ASSERT_EQ(altitudes.points[w].value, tables.altitudeAt(c, w));
            ASSERT_EQ(coastTimes.points[w].weight, tables.liftoffWeights[w]);
            ASSERT_EQ(coastTimes.points[w].value, tables.coastTimeAt(c, w));
        }
    }
}

}  // namespace
}  // namespace rocket
