#include <gtest/gtest.h>

#include "core/design_sweep.h"
#include "core/numbers.h"
#include "digits.h"

namespace rocket {
namespace {

using testing::MatchesDigits;

struct Sweep {
    FlightData data;
    SweepTables tables;
    std::optional<SweepFailure> failure;
};

Sweep sweep(const char* thrust, const char* prop, const char* burn, const char* engine) {
    Sweep s;
    s.failure = RunDesignSweep(s.data, s.tables, {thrust, prop, burn, engine});
    return s;
}

TEST(GetCDA, GridAndOutsideIndices) {
    const double grid[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                           0.9,  1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 5.0, 7.5, 10.0};
    for (std::int16_t i = 1; i <= 22; ++i) EXPECT_EQ(GetCDA(i), grid[i - 1]) << i;
    for (std::int16_t i : {0, 23, -1}) EXPECT_EQ(GetCDA(i), 0.0) << i;
}

TEST(DesignSweep, WorkedExample) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    const SweepTables& t = s.tables;
    EXPECT_EQ(s.data.TotImp, 8.34);
    EXPECT_EQ(t.RocketWtList[1], 0.2);
    EXPECT_EQ(t.LiftoffWtList[1], 1.2);
    EXPECT_EQ(t.AvgWtList[1], 0.95);
    EXPECT_EQ(t.RocketWtList[3], 3 * 0.2);  // 0.6000000000000001: no decimal correction
    EXPECT_EQ(t.LiftoffWtList[80], 17.0);
    EXPECT_EQ(t.AvgWtList[80], 16.75);
    EXPECT_TRUE(MatchesDigits(t.AltTable(1, 1), "4159.33"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(1, 2), "3978.94"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(1, 3), "3664.12"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(2, 1), "2777.64"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(13, 1), "688.99"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(22, 1), "192.12"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(1, 80), "8.39"));
    EXPECT_TRUE(MatchesDigits(t.AltTable(22, 80), "8.31"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(1, 1), "14.307"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(1, 2), "14.347"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(1, 3), "14.026"));
    EXPECT_TRUE(MatchesDigits(t.CstTable(22, 80), "0.289"));
    EXPECT_EQ(s.data.MaxAltitude, t.AltTable(1, 1));
    EXPECT_EQ(s.data.CoastTime, t.CstTable(1, 2));
    EXPECT_EQ(t.CdaIdx, 23);
    EXPECT_EQ(t.WtIdx, 81);
    for (int c = 1; c <= 22; ++c) EXPECT_EQ(t.CDAList[c], GetCDA(static_cast<std::int16_t>(c)));
}

TEST(DesignSweep, EveryCellEqualsCalculateBitForBit) {
    const Sweep s = sweep("20", "0.5", "1.5", "1");
    ASSERT_FALSE(s.failure.has_value());
    for (int c = 1; c <= 22; ++c)
        for (int w = 1; w <= 80; ++w) {
            FlightData single;
            single.WtRocket = s.tables.RocketWtList[w];
            single.WtEng = 1.0;
            const std::string cda = GeneralText(GetCDA(static_cast<std::int16_t>(c)));
            MaxAlt(single, {"0.5", "20", "1.5", cda});
            ASSERT_EQ(single.MaxAltitude, s.tables.AltTable(c, w)) << c << "," << w;
            ASSERT_EQ(single.CoastTime, s.tables.CstTable(c, w)) << c << "," << w;
        }
}

TEST(DesignSweep, CompletesExactlyAtTheHeaviestMeanWeight) {
    // 16 + WtEng - WtProp / 2 = 16 + 1 - 0.25
    const Sweep equal = sweep("16.75", "0.5", "1.5", "1");
    ASSERT_FALSE(equal.failure.has_value());
    EXPECT_EQ(equal.tables.AltTable(1, 80), 0.0);
    EXPECT_EQ(equal.tables.CstTable(1, 80), 0.0);

    const Sweep below = sweep("16.74", "0.5", "1.5", "1");
    ASSERT_TRUE(below.failure.has_value());
    EXPECT_EQ(below.failure->cdaIndex, 1);
    EXPECT_EQ(below.failure->weightIndex, 80);
    EXPECT_EQ(below.failure->error.kind(), FailureKind::NegativeSquareRoot);
    // What came before the failing cell stays; the peaks were tracked up to it.
    EXPECT_NE(below.tables.AltTable(1, 79), 0.0);
    EXPECT_EQ(below.tables.AltTable(2, 1), 0.0);
    EXPECT_EQ(below.tables.CDAList[2], 0.0);
    EXPECT_EQ(below.data.MaxAltitude, below.tables.AltTable(1, 1));
}

TEST(DesignSweep, EmptyThrustStopsAtTheFirstCell) {
    const Sweep s = sweep("", "0.5", "1.5", "1");
    ASSERT_TRUE(s.failure.has_value());
    EXPECT_EQ(s.failure->cdaIndex, 1);
    EXPECT_EQ(s.failure->weightIndex, 1);
    EXPECT_EQ(s.data.TotImp, 0.0);
}

TEST(DesignSweep, FailuresBeforeTheGrid) {
    const Sweep unreadable = sweep("20", "0.5", "1.5", "1e400");
    ASSERT_TRUE(unreadable.failure.has_value());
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
