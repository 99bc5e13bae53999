/*
 * Checks the altitude and coast-time model against expected digits, at its boundaries and where
 * its arithmetic fails. Weights enter as numbers and the other four inputs as text, so a case also
 * passes through the reading of those texts. MaxAlt fills a FlightData record in place; the tests
 * then inspect that record, a trace of the working values, or the ArithmeticError it throws. The
 * last test takes the two hyperbolic functions alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/arithmetic.h"
#include "core/flight_model.h"
#include "digits.h"

namespace rocket {
namespace {

using testing::MatchesDigits;

// Cases fill this by position, so the field order is part of every table row below: both weights,
// then propellant, thrust, burn time and CDA.
struct Entered {
    double WtRocket, WtEng;
    const char *WtProp, *AvgThrust, *BurnTime, *CDA;
};

FlightData run(const Entered& e) {
    FlightData data;
    data.WtRocket = e.WtRocket;
    data.WtEng = e.WtEng;
    // A failure leaves run() as an exception and the half-filled record is lost with it, which is
    // why the test of partial results calls MaxAlt directly.
    MaxAlt(data, {e.WtProp, e.AvgThrust, e.BurnTime, e.CDA});
    return data;
}

const Entered exampleA{2, 1, "0.5", "16", "0.8", "0.75"};

TEST(FlightModel, ExampleAReproducesEveryWorkingValue) {
    const FlightData data = run(exampleA);
    FlightTrace t;
    // The record keeps no intermediate values, so the model is evaluated again from the record's
    // own inputs to get the trace.
    const FlightResult r = EvaluateFlight(FlightInputsOf(data), &t);

    EXPECT_EQ(data.LiftoffWt, 3.0);
    // Liftoff weight less half the propellant: 3 - 0.5 / 2 = 2.75, exact in binary, so plain
    // equality will do.
    EXPECT_EQ(data.AvgWt, 2.75);
    EXPECT_TRUE(MatchesDigits(t.k, "6.88125e-7"));
    EXPECT_TRUE(MatchesDigits(t.s, "0.001098016619"));
    EXPECT_TRUE(MatchesDigits(t.u, "0.3394188973"));
    EXPECT_TRUE(MatchesDigits(t.L1, "0.05652940716"));
    EXPECT_TRUE(MatchesDigits(t.h, "0.3269585117"));
    EXPECT_TRUE(MatchesDigits(t.L2, "0.4488948371"));
    EXPECT_TRUE(MatchesDigits(t.coastTerm, "2110.329012"));
    EXPECT_TRUE(MatchesDigits(t.burnTerm, "584.6590421"));
    // The two terms above, added and divided by 12: (2110.329012 + 584.6590421) / 12 =
    // 224.5823378.
    EXPECT_TRUE(MatchesDigits(data.MaxAltitude, "224.5823378"));
    EXPECT_TRUE(MatchesDigits(t.c, "1999.091528"));
    EXPECT_TRUE(MatchesDigits(t.a, "0.6452364588"));
    EXPECT_TRUE(MatchesDigits(data.CoastTime, "3.338216197"));
    // The record holds exactly what one evaluation of its inputs gives.
    EXPECT_EQ(r.MaxAltitude, data.MaxAltitude);
    EXPECT_EQ(r.CoastTime, data.CoastTime);
}

TEST(FlightModel, ExampleB) {
    const FlightData data = run({1.5, 0.85, "0.44", "12", "0.8", "0.75"});
    EXPECT_EQ(data.LiftoffWt, 2.35);
    EXPECT_TRUE(MatchesDigits(data.AvgWt, "2.13"));
    EXPECT_TRUE(MatchesDigits(data.MaxAltitude, "200.8624779"));
    EXPECT_TRUE(MatchesDigits(data.CoastTime, "3.129929258"));
}

TEST(FlightModel, BoundaryInputsThatSucceed) {
    // Thrust equal to the mean weight, or no burn at all: the rocket stays on the pad.
    for (const Entered& e : {Entered{2, 1, "0.5", "2.75", "0.8", "0.75"}, Entered{2, 1, "0.5", "16", "0", "0.75"}}) {
        // Thrust 2.75 over mean weight 2.75, less 1, leaves no excess thrust; a zero burn time
        // zeroes the same burn argument. Both logarithms and the arctangent then come out as 0.
        const FlightData data = run(e);
        EXPECT_EQ(data.MaxAltitude, 0.0) << e.AvgThrust << " " << e.BurnTime;
        EXPECT_EQ(data.CoastTime, 0.0) << e.AvgThrust << " " << e.BurnTime;
    }
    // A negative burn time mirrors the coast time and keeps the altitude.
    const FlightData forward = run(exampleA);
    const FlightData backward = run({2, 1, "0.5", "16", "-0.8", "0.75"});
    // Exact equality holds because the altitude uses only the even cosh and the square of tanh,
    // while the coast time takes tanh unsquared and so flips its sign.
    EXPECT_EQ(backward.MaxAltitude, forward.MaxAltitude);
    EXPECT_EQ(backward.CoastTime, -forward.CoastTime);
}

// Kind and step are both compared because one kind can arise in several places: DivisionByZero
// appears below with three different steps.
struct FailureCase {
    const char* name;
    Entered entered;
    FailureKind kind;
    Step step;
};

TEST(FlightModel, FailsAtTheListedStep) {
    // Each row expects the first step that fails in evaluation order. With 1.5 oz of propellant in
    // a 1 oz liftoff weight, the burnout weight is -0.5, its ratio is accepted, and only the later
    // logarithm gets a negative argument. With CDA 0 both logarithms are 0, and the division by
    // the drag factor is the first to fail.
    const FailureCase cases[] = {
        {"startup: all weights 0", {0, 0, "0", "0", "0", "0.75"}, FailureKind::DivisionByZero, Step::DragPerWeight},
        {"thrust below mean weight",
         {2, 1, "0.5", "2", "0.8", "0.75"},
         FailureKind::NegativeSquareRoot,
         Step::BurnSpeedFactor},
        {"negative CDA", {2, 1, "0.5", "16", "0.8", "-0.75"}, FailureKind::NegativeSquareRoot, Step::BurnSpeedFactor},
        {"burn argument overflows", {2, 1, "0.5", "16", "1e6", "0.75"}, FailureKind::Overflow, Step::HyperbolicCosine},
        {"burnout weight 0", {0, 1, "1", "16", "0.8", "0.75"}, FailureKind::DivisionByZero, Step::MeanToBurnoutRatio},
        {"burnout weight below 0",
         {0, 1, "1.5", "16", "0.8", "0.75"},
         FailureKind::NonPositiveLogarithm,
         Step::CoastAltitudeLogarithm},
        {"CDA 0 fails only at the altitude",
         {2, 1, "0.5", "16", "0.8", "0"},
         FailureKind::DivisionByZero,
         Step::CoastAltitude},
        {"unreadable thrust", {2, 1, "0.5", "1e999", "0.8", "0.75"}, FailureKind::Overflow, Step::ReadAvgThrust},
    };
    for (const auto& c : cases) {
        try {
            run(c.entered);
            // Without this line a case that throws nothing would pass unnoticed.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_EQ(e.step(), c.step) << c.name;
        }
    }
}

TEST(FlightModel, KeepsWhatWasWrittenBeforeAFailure) {
    FlightData data;
    data.WtRocket = 2;
    data.WtEng = 1;
    data.MaxAltitude = 99;
    // Thrust 2 is below the mean weight 2.75, so the square root fails after the texts were read
    // and the weights formed.
    EXPECT_THROW(MaxAlt(data, {"0.5", "2", "0.8", "0.75"}), ArithmeticError);
    EXPECT_EQ(data.LiftoffWt, 3.0);
    EXPECT_EQ(data.AvgThrust, 2.0);
    EXPECT_EQ(data.AvgWt, 2.75);
    EXPECT_EQ(data.WtRocket, 2.0);  // never written by the model
}

TEST(Hyperbolic, ValuesAndOverflow) {
    EXPECT_EQ(Hcos(0.0), 1.0);
    EXPECT_EQ(Htan(0.0), 0.0);
    EXPECT_TRUE(MatchesDigits(Hcos(1.0), "1.543080634815"));
    EXPECT_TRUE(MatchesDigits(Htan(-1.0), "-0.761594155956"));
    EXPECT_EQ(Htan(30.0), 1.0);  // e^-x underflows quietly
    for (double x : {710.0, -710.0}) {
        // e^710 exceeds the largest double, and both e^x and e^-x are formed, so either sign
        // overflows.
        EXPECT_THROW(Hcos(x), ArithmeticError) << x;
        EXPECT_THROW(Htan(x), ArithmeticError) << x;  // no levelling off at +-1
    }
}

}  // namespace
}  // namespace rocket
