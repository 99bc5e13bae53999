// Where the numbers of the result fields come from: the peaks the sweep keeps on its first
// CDA's curve, and the coast at burnout weight beside the model's coast time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/burnout_coast.h"
#include "core/flight_notes.h"
#include "core/sweep_peaks.h"

namespace rocket {
namespace {

// Tables whose first CDA's curves start with `altitudes` and `coastTimes` and then fall
// away below them, over the rocket weights `step` apart.
SweepTables firstCurves(const std::vector<double>& altitudes, const std::vector<double>& coastTimes,
                        double step = kRocketWeightStep) {
    SweepTables t;
    t.cdaValues[0] = 0.05;
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        t.rocketWeights[w] = static_cast<double>(w + 1) * step;
        t.liftoffWeights[w] = t.rocketWeights[w] + 1.0;
        t.altitudeAt(0, w) = w < altitudes.size() ? altitudes[w] : -1.0 - static_cast<double>(w);
        t.coastTimeAt(0, w) = w < coastTimes.size() ? coastTimes[w] : -1.0 - static_cast<double>(w);
    }
    return t;
}

TEST(FirstCurvePeak, TheKeptPeakAndTheHighestValue) {
    struct Case {
        const char* name;
        std::vector<double> curve;
        std::size_t kept;
        std::size_t highest;
    };
    const Case cases[] = {
        {"falls from the first weight", {9, 8, 7}, 0, 0},         {"one top", {1, 5, 3}, 1, 1},
        {"a flat top keeps its first value", {1, 5, 5, 3}, 1, 1}, {"a lower second top is kept", {1, 9, 2, 4, 3}, 3, 1},
        {"a higher second top is both", {1, 4, 2, 9, 3}, 3, 3},
    };
    for (const Case& c : cases) {
        const SweepTables t = firstCurves(c.curve, {0});
        const CurvePeak peak = FirstCurvePeak(t, SweptQuantity::Altitude);
        EXPECT_EQ(peak.kept, c.kept) << c.name;
        EXPECT_EQ(peak.highest, c.highest) << c.name;
        EXPECT_EQ(FirstCurvePeak(t, SweptQuantity::CoastTime).kept, 0u) << c.name << ": the other curve";
    }
}

TEST(SweepOrigins, NameTheKeptPeakAndWhereALowerOneIsKeptTheHighestToo) {
    FlightData data;
    data.WtEng = 1.0;
    const SweepOrigins origins = SweepOriginsOf(data, firstCurves({100, 300.004, 150, 200.5, 180}, {2, 3.456, 1}));
    EXPECT_EQ(origins.maxAlt,
              "From the chart: the altitude where the CDA 0.05 curve last rose, 200.50 ft (61.11 m) at a liftoff "
              "weight of 1.8 oz; its highest altitude is 300.00 ft (91.44 m) at 1.4 oz.");
    EXPECT_EQ(origins.cstTime,
              "From the chart: the longest coast time of the CDA 0.05 curve, 3.46 s, at a liftoff weight of 1.4 oz.");
    EXPECT_EQ(origins.liftoffWt,
              "From the chart: the heaviest liftoff weight it swept, a 16 oz rocket with the 1 oz engine.");

    // The lighter grids of an engine too weak for 16 oz: the article as the weight is spoken.
    const std::pair<double, const char*> lighter[] = {{0.1, "an 8 oz"}, {0.05, "a 4 oz"}, {0.01, "a 0.8 oz"}};
    for (const auto& [step, rocket] : lighter)
        EXPECT_EQ(SweepOriginsOf(data, firstCurves({1}, {1}, step)).liftoffWt,
                  std::string("From the chart: the heaviest liftoff weight it swept, ") + rocket +
                      " rocket with the 1 oz engine.");
}

TEST(CalculatedOrigins, TheAltitudeInFeetAndMetres) {
    EXPECT_EQ(CalculatedOrigin(), "Calculated for the inputs shown");
    // Near example A's altitude; a foot is 0.3048 m exactly.
    EXPECT_EQ(CalculatedAltitudeOrigin(224.579602), "Calculated for the inputs shown: 224.58 ft (68.45 m).");
    EXPECT_EQ(CalculatedAltitudeOrigin(1000.0), "Calculated for the inputs shown: 1000.00 ft (304.80 m).");
    EXPECT_EQ(CalculatedAltitudeOrigin(-10.0), "Calculated for the inputs shown: -10.00 ft (-3.05 m).");
}

// The values go by position: liftoff weight, mean weight, CDA, WtProp, thrust, burn time. Unlike
// Entered's rocket weight of 2, the first number already includes the engine.
FlightInputs exampleA() { return {3.0, 2.75, 0.75, 0.5, 16.0, 0.8}; }

// The model's coast is longer than a coast at burnout weight by sqrt(W / Wb).
TEST(CoastAtBurnoutWeight, ShorterBySquareRootOfMeanOverBurnoutWeight) {
    const auto burnout = CoastAtBurnoutWeight(exampleA());
    ASSERT_TRUE(burnout.has_value());
    EXPECT_EQ(burnout->burnoutWeight, 2.5);
    const double modelCoast = 3.338216197;  // example A's coast time
    EXPECT_NEAR(burnout->coastTime, modelCoast / std::sqrt(2.75 / 2.5), 1e-8);
    EXPECT_NEAR(modelCoast / burnout->coastTime, 1.0488, 1e-4) << "about 5 % longer";

    EXPECT_EQ(
        CoastConvention(exampleA()),
        "The coast-time factor of this model uses the mean burn weight, which gives a coast longer than a coast "
        "at burnout weight by \u221a(mean weight \u00f7 burnout weight). Here that is \u221a(2.75 oz \u00f7 2.5 oz): "
        "at burnout weight the coast takes 3.18 s.");
}

TEST(CoastAtBurnoutWeight, NoneWhereTheArithmeticFails) {
    FlightInputs noMeanWeight = exampleA();
    noMeanWeight.AvgWt = 0.0;
    FlightInputs noBurnoutWeight = exampleA();
    // Using up the whole liftoff weight makes the burnout weight 3 - 3 = 0.
    noBurnoutWeight.WtProp = noBurnoutWeight.LiftoffWt;
    for (const FlightInputs& in : {noMeanWeight, noBurnoutWeight}) {
        EXPECT_FALSE(CoastAtBurnoutWeight(in).has_value());
        // The text then keeps its general sentence and drops the one with numbers, which starts
        // with "Here".
        EXPECT_EQ(CoastConvention(in).find("Here"), std::string::npos) << "the convention alone";
    }
}

}  // namespace
}  // namespace rocket
