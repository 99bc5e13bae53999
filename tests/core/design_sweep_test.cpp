/*
 * Checks the sweep that computes altitude and coast time over 22 CDA values and 80 rocket weights.
 * The sweep tests enter four texts through sweep(), which returns record, tables and failure
 * together, so that a test can also look at what an early stop left behind. Expected values come
 * from worked decimals, from single MaxAlt runs and from inputs placed on either side of a
 * failure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/design_sweep.h"
#include "core/numbers.h"
#include "digits.h"

namespace rocket {
namespace {

using testing::MatchesDigits;

// One sweep's outputs; failure stays empty when the whole grid was completed.
struct Sweep {
    FlightData data;
    SweepTables tables;
    std::optional<SweepFailure> failure;
};

// The texts go in as thrust, prop, burn, engine, while MaxAlt takes prop before thrust; all are
// texts, so a swap would compile.
Sweep sweep(const char* thrust, const char* prop, const char* burn, const char* engine) {
    Sweep s;
    s.failure = RunDesignSweep(s.data, s.tables, {thrust, prop, burn, engine});
    return s;
}

// An index past the 22 grid values yields 0 instead of failing.
TEST(GetCDA, GridAndOutsideIndices) {
    const double grid[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                           0.9,  1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 5.0, 7.5, 10.0};
    for (std::size_t i = 0; i < 22; ++i) EXPECT_EQ(GetCDA(i), grid[i]) << i;
    for (std::size_t i : {std::size_t{22}, std::size_t{23}, std::numeric_limits<std::size_t>::max()}) EXPECT_EQ(GetCDA(i), 0.0) << i;
}

TEST(DesignSweep, WorkedExample) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    const SweepTables& t = s.tables;
    EXPECT_EQ(s.data.TotImp, 8.34);
    EXPECT_EQ(t.RocketWtList[0], 0.2);
    EXPECT_EQ(t.LiftoffWtList[0], 1.2);
    // The mean weight is the liftoff weight less half of prop: 1.2 - 0.5 / 2 = 0.95.
    EXPECT_EQ(t.AvgWtList[0], 0.95);
    EXPECT_EQ(t.RocketWtList[2], 3 * 0.2);  // 0.6000000000000001: no decimal correction
    EXPECT_EQ(t.LiftoffWtList[79], 17.0);
    EXPECT_EQ(t.AvgWtList[79], 16.75);
    EXPECT_TRUE(MatchesDigits(t.AltTable(0, 0), "4159.33"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(0, 1), "3978.94"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(0, 2), "3664.12"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(1, 0), "2777.64"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(12, 0), "688.99"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(21, 0), "192.12"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(0, 79), "8.39"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(21, 79), "8.31"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(0, 0), "14.307"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(0, 1), "14.347"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(0, 2), "14.026"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(21, 79), "0.289"));
    EXPECT_EQ(s.data.MaxAltitude, t.AltTable(0, 0));
    // The two peaks may lie at different weights: coast time still rises from 14.307 to 14.347 at
    // the second weight, where altitude already falls.
    EXPECT_EQ(s.data.CoastTime, t.CstTable(0, 1));
    for (std::size_t c = 0; c < 22; ++c) EXPECT_EQ(t.CDAList[c], GetCDA(c));
}

TEST(DesignSweep, EveryCellEqualsCalculateBitForBit) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    for (std::size_t c = 0; c < 22; ++c)
        for (std::size_t w = 0; w < 80; ++w) {
            FlightData single;
            single.WtRocket = s.tables.RocketWtList[w];
            single.WtEng = 1.0;
            // CDA enters MaxAlt as text, so the exact equality below also needs GeneralText's
            // output to read back as the same double.
            const std::string cda = GeneralText(GetCDA(c));
            MaxAlt(single, {"0.5", "20", "1.5", cda});
            ASSERT_EQ(single.MaxAltitude, s.tables.AltTable(c, w)) << c << "," << w;
            ASSERT_EQ(single.CoastTime, s.tables.CstTable(c, w)) << c << "," << w;
        }
}

TEST(DesignSweep, CompletesExactlyAtTheHeaviestMeanWeight) {
    // 16 + WtEng - WtProp / 2 = 16 + 1 - 0.25
    const Sweep equal = sweep("16.75", "0.5", "1.5", "1");
    ASSERT_FALSE(equal.failure.has_value());
    EXPECT_EQ(equal.tables.AltTable(0, 79), 0.0);
    EXPECT_EQ(equal.tables.CstTable(0, 79), 0.0);

    // 16.74 falls short only at the last weight; the one before it has a mean weight of 15.8 + 1 -
    // 0.25 = 16.55 and still passes.
    const Sweep below = sweep("16.74", "0.5", "1.5", "1");
    ASSERT_TRUE(below.failure.has_value());
    EXPECT_EQ(below.failure->cdaIndex, 0u);
    EXPECT_EQ(below.failure->weightIndex, 79u);
    EXPECT_EQ(below.failure->error.kind(), FailureKind::NegativeSquareRoot);
    // What came before the failing cell stays; the peaks were tracked up to it.
    EXPECT_NE(below.tables.AltTable(0, 78), 0.0);
    // All weights of one CDA are done before the next CDA starts, so a stop in the first row
    // leaves the second at 0.
    EXPECT_EQ(below.tables.AltTable(1, 0), 0.0);
    EXPECT_EQ(below.tables.CDAList[1], 0.0);
    EXPECT_EQ(below.data.MaxAltitude, below.tables.AltTable(0, 0));
}

// Empty text reads as 0, and the first mean weight, 0.95 oz, already exceeds that thrust.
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
    // The grid was never entered, so only the step tells where it failed.
    EXPECT_FALSE(unreadable.failure->cell.has_value());
    EXPECT_EQ(unreadable.failure->error.step(), Step::ReadWtEng);
    EXPECT_EQ(unreadable.data.BurnTime, 1.5);  // read before the failing text

    const Sweep impulse = sweep("1e300", "0.5", "1e300", "1");
    ASSERT_TRUE(impulse.failure.has_value());
    EXPECT_EQ(impulse.failure->error.step(), Step::TotalImpulse);
    EXPECT_EQ(impulse.failure->error.kind(), FailureKind::Overflow);
}

}  // namespace
}  // namespace rocket
