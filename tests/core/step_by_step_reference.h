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

inline double excessThrust(const FlightInputs& in) {
    const double ratio = div(in.AvgThrust, in.AvgWt, "the thrust-to-weight ratio");
    return sub(ratio, 1.0, "the excess thrust ratio");
}

inline double meanToBurnoutRatio(const FlightInputs& in) {
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, "the burnout weight");
    return div(in.AvgWt, burnoutWeight, "the mean-to-burnout weight ratio");
}

inline double burnArgument(const FlightInputs& in, double k) {
    const double dragPerWeight = div(k, in.AvgWt, "the drag factor per ounce of mean weight");
    const double excess = excessThrust(in);
    const double q = mul(dragPerWeight, excess, "the burn-phase speed factor");
    const double s = checked::sqrt(q, "the burn-phase speed factor");
    const double sg = mul(s, 386.4, "the burn argument");
    return mul(sg, in.BurnTime, "the burn argument");
}

inline double hcos(double x) {
    const double up = checked::exp(x, "the hyperbolic cosine");
    const double down = checked::exp(-x, "the hyperbolic cosine");
    const double sum = add(up, down, "the hyperbolic cosine");
    return div(sum, 2.0, "the hyperbolic cosine");
}

inline double htan(double x) {
    const double up = checked::exp(x, "the hyperbolic tangent");
    const double down = checked::exp(-x, "the hyperbolic tangent");
    const double numerator = sub(up, down, "the hyperbolic tangent");
    const double denominator = add(down, up, "the hyperbolic tangent");
    return div(numerator, denominator, "the hyperbolic tangent");
}

inline FlightResult evaluate(const FlightInputs& in) {
    // Step 4
    const double halfCda = mul(in.CDA, 0.5, "the drag factor");
    const double k = mul(halfCda, 1.835e-6, "the drag factor");
    const double u = burnArgument(in, k);
    const double L1 = ln(hcos(u), "the burn altitude logarithm");
    // Step 5: s and u formed again
    const double u5 = burnArgument(in, k);
    const double h = htan(u5);
    const double hSquared = mul(h, h, "the burnout speed factor");
    const double ratio5 = meanToBurnoutRatio(in);
    const double excess5 = excessThrust(in);
    const double product5 = mul(ratio5, excess5, "the burnout speed factor");
    const double speedFactor = mul(hSquared, product5, "the burnout speed factor");
    const double L2 = ln(add(speedFactor, 1.0, "the coast altitude logarithm"), "the coast altitude logarithm");
    // Step 6
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, "the burnout weight");
    const double coastInverse = div(1.0, 772.8, "the coast altitude");
    const double coastScale = mul(burnoutWeight, coastInverse, "the coast altitude");
    const double coastTerm = mul(div(coastScale, k, "the coast altitude"), L2, "the coast altitude");
    const double burnInverse = div(1.0, 386.4, "the burn altitude");
    const double burnScale = mul(burnInverse, in.AvgWt, "the burn altitude");
    const double burnTerm = mul(div(burnScale, k, "the burn altitude"), L1, "the burn altitude");
    FlightResult result;
    result.MaxAltitude = div(add(coastTerm, burnTerm, "the maximum altitude"), 12.0, "the maximum altitude");
    // Step 7
    const double c = checked::sqrt(div(in.AvgWt, k, "the coast-time factor"), "the coast-time factor");
    // Step 8
    const double excess8 = excessThrust(in);
    const double excessDrag = mul(excess8, k, "the burnout speed factor");
    const double sPrime = checked::sqrt(div(excessDrag, in.AvgWt, "the burnout speed factor"),
                                        "the burnout speed factor");
    const double uPrime = mul(mul(sPrime, 386.4, "the burn argument"), in.BurnTime, "the burn argument");
    const double hPrime = htan(uPrime);
    // Step 9
    const double ratio9 = meanToBurnoutRatio(in);
    const double excess9 = excessThrust(in);
    const double coastSpeed = checked::sqrt(mul(ratio9, excess9, "the coast speed factor"),
                                            "the coast speed factor");
    const double a = checked::atan(mul(coastSpeed, hPrime, "the coast angle"), "the coast angle");
    // Step 10
    const double timeScale = mul(div(1.0, 386.4, "the coast time"), c, "the coast time");
    result.CoastTime = mul(timeScale, a, "the coast time");
    return result;
}

struct Failure {
    FailureKind kind;
    std::string quantity;
    int c, w;
};

// The grid part of the sweep (after the engine was read), every cell checked in turn.
inline std::optional<Failure> sweep(FlightData& data, SweepTables& t) {
    for (int c = 1; c <= kCdaCount; ++c) {
        t.CDAList[c] = GetCDA(static_cast<std::int16_t>(c));
        for (int w = 1; w <= kWeightCount; ++w) {
            try {
                t.RocketWtList[w] = static_cast<double>(w) * 0.2;
                t.LiftoffWtList[w] = add(t.RocketWtList[w], data.WtEng, "the liftoff weight");
                const double half = mul(data.WtProp, 0.5, "the mean burn weight");
                t.AvgWtList[w] = sub(t.LiftoffWtList[w], half, "the mean burn weight");
                const FlightResult r = evaluate({t.LiftoffWtList[w], t.AvgWtList[w], t.CDAList[c],
                                                 data.WtProp, data.AvgThrust, data.BurnTime});
                t.AltTable(c, w) = r.MaxAltitude;
                t.CstTable(c, w) = r.CoastTime;
            } catch (const ArithmeticError& e) {
                return Failure{e.kind(), e.quantity(), c, w};
            }
            if (c != 1) continue;
            if (w == 1) {
                data.MaxAltitude = t.AltTable(1, 1);
                data.CoastTime = t.CstTable(1, 1);
            } else {
                if (t.AltTable(1, w) > t.AltTable(1, w - 1)) data.MaxAltitude = t.AltTable(1, w);
                if (t.CstTable(1, w) > t.CstTable(1, w - 1)) data.CoastTime = t.CstTable(1, w);
            }
        }
    }
    return std::nullopt;
}

}  // namespace rocket::reference
