/*
 * Checks the sweep that flies 80 rocket weights at each of 22 CDA values. A helper runs it from
 * input texts and keeps the flight data, the tables and any failure together, so that the tests
 * can examine a finished grid as well as one that stopped partway. The cells are held to known
 * digits and to single flights computed separately, and the choice of a weight step is tested at
 * its exact limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/design_sweep.h"
#include "core/numbers.h"
#include "digits.h"

namespace rocket {
namespace {

using testing::MatchesDigits;

// The tables stay readable after a failure: cells the sweep did not reach are expected to hold 0.
struct Sweep {
    FlightData data;
    SweepTables tables;
    std::optional<SweepFailure> failure;
};

// The texts go in as thrust, propellant, burn time and engine weight. MaxAlt below takes
// propellant first and thrust second, so the two lists cannot be copied from one another.
Sweep sweep(const char* thrust, const char* prop, const char* burn, const char* engine,
            double step = kRocketWeightStep) {
    Sweep s;
    s.failure = RunDesignSweep(s.data, s.tables, {thrust, prop, burn, engine}, step);
    return s;
}

TEST(GetCDA, GridAndOutsideIndices) {
    const double grid[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                           0.9,  1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 5.0, 7.5, 10.0};
    for (std::size_t i = 0; i < 22; ++i) EXPECT_EQ(GetCDA(i), grid[i]) << i;
    // The first index past the grid, its neighbour and the largest possible one: a bounds check
    // that adds to the index would wrap on the last.
    for (std::size_t i : {std::size_t{22}, std::size_t{23}, std::numeric_limits<std::size_t>::max()})
        EXPECT_EQ(GetCDA(i), 0.0) << i;
}

TEST(DesignSweep, WorkedExample) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    const SweepTables& t = s.tables;
    // 20 oz for 1.5 s is 30 oz s; at 3.5969 oz to the newton that is about 8.3405 N s, stored with
    // two decimals.
    EXPECT_EQ(s.data.TotImp, 8.34);
    EXPECT_EQ(t.rocketWeights[0], 0.2);
    EXPECT_EQ(t.liftoffWeights[0], 1.2);
    // The mean burn weight takes off half the propellant: 0.2 + 1 - 0.25 = 0.95. For the heaviest
    // rocket it is 16 + 1 - 0.25 = 16.75, still below the 20 oz thrust, so the whole grid
    // completes.
    EXPECT_EQ(t.meanBurnWeights[0], 0.95);
    EXPECT_EQ(t.rocketWeights[2], 3 * 0.2);  // 0.6000000000000001: no decimal correction
    EXPECT_EQ(t.liftoffWeights[79], 17.0);
    EXPECT_EQ(t.meanBurnWeights[79], 16.75);
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(0, 0), "4159.33"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(0, 1), "3978.94"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(0, 2), "3664.12"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(1, 0), "2777.64"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(12, 0), "688.99"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(21, 0), "192.12"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(0, 79), "8.39"));
    EXPECT_TRUE(MatchesDigits(t.altitudeAt(21, 79), "8.31"));
    EXPECT_TRUE(MatchesDigits(t.coastTimeAt(0, 0), "14.307"));
    EXPECT_TRUE(MatchesDigits(t.coastTimeAt(0, 1), "14.347"));
    EXPECT_TRUE(MatchesDigits(t.coastTimeAt(0, 2), "14.026"));
    EXPECT_TRUE(MatchesDigits(t.coastTimeAt(21, 79), "0.289"));
    // The two peaks are tracked separately and fall in different cells: the lightest rocket flies
    // highest, but the second lightest coasts longest, 14.347 s against 14.307 s.
    EXPECT_EQ(s.data.MaxAltitude, t.altitudeAt(0, 0));
    EXPECT_EQ(s.data.CoastTime, t.coastTimeAt(0, 1));
    for (std::size_t c = 0; c < 22; ++c) EXPECT_EQ(t.cdaValues[c], GetCDA(c));
}

TEST(DesignSweep, EveryCellEqualsCalculateBitForBit) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    for (std::size_t c = 0; c < 22; ++c)
        for (std::size_t w = 0; w < 80; ++w) {
            // A new flight for each cell, so no result carries over from the one before. The
            // weight comes from the sweep's own table, which makes both sides start from the same
            // double.
            FlightData single;
            single.WtRocket = s.tables.rocketWeights[w];
            single.WtEng = 1.0;
            const std::string cda = GeneralText(GetCDA(c));
            MaxAlt(single, {"0.5", "20", "1.5", cda});
            ASSERT_EQ(single.MaxAltitude, s.tables.altitudeAt(c, w)) << c << "," << w;
            ASSERT_EQ(single.CoastTime, s.tables.coastTimeAt(c, w)) << c << "," << w;
        }
}

// A lighter grid: rocket weights w x 0.1 as the standard grid's are w x 0.2, each cell the
// flight Calculate gives.
TEST(DesignSweep, ALighterGridSweepsItsStepsRocketWeights) {
    const Sweep s = sweep("12.5", "0.11", "0.5", "0.55", 0.1);
    ASSERT_FALSE(s.failure.has_value());
    const SweepTables& t = s.tables;
    EXPECT_EQ(s.data.TotImp, 1.74);
    for (std::size_t w = 0; w < 80; ++w) {
        // Exact equality requires each weight to be a product; adding 0.1 again and again would
        // gather rounding errors and differ in the last bits.
        ASSERT_EQ(t.rocketWeights[w], static_cast<double>(w + 1) * 0.1) << w;
        ASSERT_EQ(t.liftoffWeights[w], t.rocketWeights[w] + 0.55) << w;
    }
    EXPECT_EQ(t.rocketWeights[2], 3 * 0.1);  // 0.30000000000000004: no decimal correction
    EXPECT_EQ(t.liftoffWeights[79], 8.55);
    for (std::size_t c = 0; c < 22; ++c)
        for (std::size_t w = 0; w < 80; ++w) {
            FlightData single;
            single.WtRocket = t.rocketWeights[w];
            single.WtEng = 0.55;
            MaxAlt(single, {"0.11", "12.5", "0.5", GeneralText(GetCDA(c))});
            ASSERT_EQ(single.MaxAltitude, t.altitudeAt(c, w)) << c << "," << w;
            ASSERT_EQ(single.CoastTime, t.coastTimeAt(c, w)) << c << "," << w;
        }
}

// The largest step whose heaviest rocket, 80 steps, lifts off: the thrust strictly above
// its mean burn weight (80 x step + engine weight - propellant weight x 0.5).
TEST(LiftingRocketWeightStep, TheLargestStepWhoseHeaviestRocketLiftsOff) {
    struct Case {
        double thrust, prop, engine;
        // Empty when even the smallest step leaves the heaviest rocket too heavy.
        std::optional<double> step;
    };
    // The thrusts sit on or just above a limit, to show that equality is not enough. With 4.25 oz,
    // a step of 0.05 gives 4 + 0.5 - 0.25 = 4.25, a tie, so the answer drops to 0.025, which needs
    // more than 2.25 oz.
    const Case cases[] = {
        {16.75, 0.5, 1, 0.1},  // the standard grid completes at equality; this rule wants more
        {16.7500001, 0.5, 1, 0.2},
        {12.5, 0.11, 0.55, 0.1},  // 8.495 oz at 0.1
        {8.25, 0.5, 0.5, 0.05},   // exactly 0.1's 8.25 oz
        {8.2500001, 0.5, 0.5, 0.1},
        {4.25, 0.5, 0.5, 0.025},         // exactly 0.05's
        {2.25, 0.5, 0.5, 0.02},          // exactly 0.025's
        {1.85, 0.5, 0.5, 0.01},          // exactly 0.02's 1.6 + 0.25
        {1.05, 0.5, 0.5, 0.005},         // exactly 0.01's
        {0.65, 0.5, 0.5, std::nullopt},  // exactly 0.005's 0.4 + 0.25
        {0.6500001, 0.5, 0.5, 0.005},
        {0, 0.5, 0.5, std::nullopt},
        {20, 0.5, 1e308, std::nullopt},  // the weights leave the range
        {20, 0.5, -3, 0.2},
    };
    for (const Case& c : cases) {
        FlightData engine;
        engine.AvgThrust = c.thrust;
        engine.WtProp = c.prop;
        engine.WtEng = c.engine;
        EXPECT_EQ(LiftingRocketWeightStep(engine), c.step) << c.thrust << " oz, " << c.engine << " oz engine";
    }
}

// Thrust equal to the mean weight puts zero under the square root, which gives a flight of no
// height instead of a failure; 0.01 oz less makes it negative.
TEST(DesignSweep, CompletesExactlyAtTheHeaviestMeanWeight) {
    // 16 + WtEng - WtProp / 2 = 16 + 1 - 0.25
    const Sweep equal = sweep("16.75", "0.5", "1.5", "1");
    ASSERT_FALSE(equal.failure.has_value());
    EXPECT_EQ(equal.tables.altitudeAt(0, 79), 0.0);
    EXPECT_EQ(equal.tables.coastTimeAt(0, 79), 0.0);

    const Sweep below = sweep("16.74", "0.5", "1.5", "1");
    ASSERT_TRUE(below.failure.has_value());
    // Weights run inside each CDA, so the first failure is the last weight of the first row. The
    // weight before it has a mean of 15.8 + 0.75 = 16.55 oz and still lifts at 16.74.
    EXPECT_EQ(below.failure->cdaIndex, 0u);
    EXPECT_EQ(below.failure->weightIndex, 79u);
    EXPECT_EQ(below.failure->error.kind(), FailureKind::NegativeSquareRoot);
    // What came before the failing cell stays; the peaks were tracked up to it.
    EXPECT_NE(below.tables.altitudeAt(0, 78), 0.0);
    EXPECT_EQ(below.tables.altitudeAt(1, 0), 0.0);
    EXPECT_EQ(below.tables.cdaValues[1], 0.0);
    EXPECT_EQ(below.data.MaxAltitude, below.tables.altitudeAt(0, 0));
}

// Without thrust even the lightest rocket, with a mean weight of 0.95 oz, cannot lift, so both
// indices stay at 0.
TEST(DesignSweep, EmptyThrustStopsAtTheFirstCell) {
    const Sweep s = sweep("", "0.5", "1.5", "1");
    ASSERT_TRUE(s.failure.has_value());
    EXPECT_EQ(s.failure->cdaIndex, 0u);
    EXPECT_EQ(s.failure->weightIndex, 0u);
    EXPECT_EQ(s.data.TotImp, 0.0);
}

TEST(DesignSweep, FailuresBeforeTheGrid) {
    const Sweep unreadable = sweep("20", "0.5", "1.5", "1e400");
    ASSERT_TRUE(unreadable.failure.has_value());
    // An empty cell marks a failure before the grid; the indices alone could not tell it from one
    // in the first cell.
    EXPECT_FALSE(unreadable.failure->cell.has_value());
    EXPECT_EQ(unreadable.failure->error.step(), Step::ReadWtEng);
    EXPECT_EQ(unreadable.data.BurnTime, 1.5);  // read before the failing text

    // Both texts can be read as doubles, but their product, 1e600, is beyond the range, so the
    // failure belongs to the impulse and not to the reading.
    const Sweep impulse = sweep("1e300", "0.5", "1e300", "1");
    ASSERT_TRUE(impulse.failure.has_value());
    EXPECT_EQ(impulse.failure->error.step(), Step::TotalImpulse);
    EXPECT_EQ(impulse.failure->error.kind(), FailureKind::Overflow);
}

}  // namespace
}  // namespace rocket
