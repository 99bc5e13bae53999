// An independent evaluation of the flight model and the design sweep, written straight
// from the numbered steps with every working value formed afresh where a step names it,
// each step checked as it runs. The program's own evaluation shares its working values
// and the sweep tests the floating-point flags per row; both must agree with this one bit
// for bit, in every cell, every partial table and every failure.
#pragma once

#include <optional>

#include "core/arithmetic.h"
#include "core/design_sweep.h"
#include "core/flight_model.h"

namespace rocket::reference {

using namespace checked;

// A thrust of 16 over a mean weight of 2.75 gives 5.818 - 1 = 4.818. A thrust below the mean
// weight makes the result negative, and it goes on like that into the square roots of the callers.
inline double excessThrust(const FlightInputs& in) {
    const double ratio = div(in.AvgThrust, in.AvgWt, Step::ThrustToWeight);
    return sub(ratio, 1.0, Step::ExcessThrust);
}

inline double meanToBurnoutRatio(const FlightInputs& in) {
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    return div(in.AvgWt, burnoutWeight, Step::MeanToBurnoutRatio);
}

// The order of the operations decides which step a failure names. The drag division comes before
// the thrust ratio, so when both would fail on the same mean weight, DragPerWeight is the one
// reported.
inline double burnArgument(const FlightInputs& in, double k) {
    const double dragPerWeight = div(k, in.AvgWt, Step::DragPerWeight);
    const double excess = excessThrust(in);
    const double q = mul(dragPerWeight, excess, Step::BurnSpeedFactor);
    const double s = checked::sqrt(q, Step::BurnSpeedFactor);
    const double sg = mul(s, 386.4, Step::BurnArgument);
    return mul(sg, in.BurnTime, Step::BurnArgument);
}

// Both exponentials are formed for either sign of x, so a magnitude above about 709.78 overflows
// one of them and fails here, whichever way the burn time points.
inline double hcos(double x) {
    const double up = checked::exp(x, Step::HyperbolicCosine);
    const double down = checked::exp(-x, Step::HyperbolicCosine);
    const double sum = add(up, down, Step::HyperbolicCosine);
    return div(sum, 2.0, Step::HyperbolicCosine);
}

// Built from the exponentials rather than std::tanh, which levels off at 1 for large arguments and
// would return a value where this form overflows.
inline double htan(double x) {
    const double up = checked::exp(x, Step::HyperbolicTangent);
    const double down = checked::exp(-x, Step::HyperbolicTangent);
    const double numerator = sub(up, down, Step::HyperbolicTangent);
    const double denominator = add(down, up, Step::HyperbolicTangent);
    return div(numerator, denominator, Step::HyperbolicTangent);
}

inline FlightResult evaluate(const FlightInputs& in) {
    // Step 4
    const double halfCda = mul(in.CDA, 0.5, Step::DragFactor);
    const double k = mul(halfCda, 1.835e-6, Step::DragFactor);
    const double u = burnArgument(in, k);
    const double L1 = ln(hcos(u), Step::BurnAltitudeLogarithm);
    // Step 5: s and u formed again
    const double u5 = burnArgument(in, k);
    const double h = htan(u5);
    const double hSquared = mul(h, h, Step::BurnoutSpeedFactor);
    const double ratio5 = meanToBurnoutRatio(in);
    const double excess5 = excessThrust(in);
    const double product5 = mul(ratio5, excess5, Step::BurnoutSpeedFactor);
    const double speedFactor = mul(hSquared, product5, Step::BurnoutSpeedFactor);
    const double L2 = ln(add(speedFactor, 1.0, Step::CoastAltitudeLogarithm), Step::CoastAltitudeLogarithm);
    // Step 6
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    const double coastInverse = div(1.0, 772.8, Step::CoastAltitude);
    const double coastScale = mul(burnoutWeight, coastInverse, Step::CoastAltitude);
    const double coastTerm = mul(div(coastScale, k, Step::CoastAltitude), L2, Step::CoastAltitude);
    const double burnInverse = div(1.0, 386.4, Step::BurnAltitude);
    const double burnScale = mul(burnInverse, in.AvgWt, Step::BurnAltitude);
    const double burnTerm = mul(div(burnScale, k, Step::BurnAltitude), L1, Step::BurnAltitude);
    FlightResult result;
    result.MaxAltitude = div(add(coastTerm, burnTerm, Step::MaximumAltitude), 12.0, Step::MaximumAltitude);
    // Step 7
    const double c = checked::sqrt(div(in.AvgWt, k, Step::CoastTimeFactor), Step::CoastTimeFactor);
    // Step 8
    const double excess8 = excessThrust(in);
    const double excessDrag = mul(excess8, k, Step::BurnoutSpeedFactor);
    const double sPrime = checked::sqrt(div(excessDrag, in.AvgWt, Step::BurnoutSpeedFactor), Step::BurnoutSpeedFactor);
    const double uPrime = mul(mul(sPrime, 386.4, Step::BurnArgument), in.BurnTime, Step::BurnArgument);
    const double hPrime = htan(uPrime);
    // Step 9
    const double ratio9 = meanToBurnoutRatio(in);
    const double excess9 = excessThrust(in);
    const double coastSpeed = checked::sqrt(mul(ratio9, excess9, Step::CoastSpeedFactor), Step::CoastSpeedFactor);
    const double a = checked::atan(mul(coastSpeed, hPrime, Step::CoastAngle), Step::CoastAngle);
    // Step 10
    const double timeScale = mul(div(1.0, 386.4, Step::CoastTime), c, Step::CoastTime);
    result.CoastTime = mul(timeScale, a, Step::CoastTime);
    return result;
}

struct Failure {
    FailureKind kind;
    Step step;
    std::size_t c, w;
};

// The grid part of the sweep (after the engine was read), every cell checked in turn, over
// the rocket weights 1, 2 ... 80 times `step`.
inline std::optional<Failure> sweep(FlightData& data, SweepTables& t, double step = 0.2) {
    for (std::size_t c = 0; c < kCdaCount; ++c) {
        t.cdaValues[c] = GetCDA(c);
        for (std::size_t w = 0; w < kWeightCount; ++w) {
            try {
                t.rocketWeights[w] = static_cast<double>(w + 1) * step;
                t.liftoffWeights[w] = add(t.rocketWeights[w], data.WtEng, Step::LiftoffWeight);
                const double half = mul(data.WtProp, 0.5, Step::MeanBurnWeight);
                t.meanBurnWeights[w] = sub(t.liftoffWeights[w], half, Step::MeanBurnWeight);
                const FlightResult r = evaluate({t.liftoffWeights[w], t.meanBurnWeights[w], t.cdaValues[c], data.WtProp,
                                                 data.AvgThrust, data.BurnTime});
                t.altitudeAt(c, w) = r.MaxAltitude;
                t.coastTimeAt(c, w) = r.CoastTime;
            } catch (const ArithmeticError& e) {
                return Failure{e.kind(), e.step(), c, w};
            }
            if (c != 0) continue;
            if (w == 0) {
                data.MaxAltitude = t.altitudeAt(0, 0);
                data.CoastTime = t.coastTimeAt(0, 0);
            } else {
                if (t.altitudeAt(0, w) > t.altitudeAt(0, w - 1)) data.MaxAltitude = t.altitudeAt(0, w);
                if (t.coastTimeAt(0, w) > t.coastTimeAt(0, w - 1)) data.CoastTime = t.coastTimeAt(0, w);
            }
        }
    }
    return std::nullopt;
}

// A made-up engine too weak for the chart's standard grid (12.5 oz for 0.5 s, 0.11 oz of
// propellant in a 0.55 oz engine): the sweep of the lighter rockets it can lift, step 0.1 oz.
inline FlightData SmallEngine() {
    FlightData engine;
    engine.AvgThrust = 12.5;
    engine.BurnTime = 0.5;
    engine.WtProp = 0.11;
    engine.WtEng = 0.55;
    return engine;
}

}  // namespace rocket::reference
