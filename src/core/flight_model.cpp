#include "core/flight_model.h"

#include "core/arithmetic.h"
#include "core/numbers.h"

namespace rocket {
namespace {

using namespace checked;

// Gravity in inches per second squared, and twice it.
constexpr double gravity = 386.4;
constexpr double twiceGravity = 772.8;
// Air density in ounce-seconds squared per inch to the fourth.
constexpr double airDensity = 1.835e-6;
constexpr double inchesPerFoot = 12.0;

// The thrust-to-weight excess (T / W) - 1, which several steps form afresh.
double excessThrust(const FlightInputs& in) {
    const double ratio = div(in.AvgThrust, in.AvgWt, "the thrust-to-weight ratio");
    return sub(ratio, 1.0, "the excess thrust ratio");
}

// W / Wb with the burnout weight Wb = liftoff weight - propellant weight.
double meanToBurnoutRatio(const FlightInputs& in) {
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, "the burnout weight");
    return div(in.AvgWt, burnoutWeight, "the mean-to-burnout weight ratio");
}

// s = sqrt((k / W) * (T / W - 1)) and u = (s * g) * tb, formed the same way twice.
struct BurnArgument {
    double s;
    double u;
};

BurnArgument burnArgument(const FlightInputs& in, double k) {
    const double dragPerWeight = div(k, in.AvgWt, "the drag factor per ounce of mean weight");
    const double excess = excessThrust(in);
    const double q = mul(dragPerWeight, excess, "the burn-phase speed factor");
    const double s = checked::sqrt(q, "the burn-phase speed factor");
    const double u = mul(mul(s, gravity, "the burn argument"), in.BurnTime, "the burn argument");
    return {s, u};
}

}  // namespace

double Hcos(double x) {
    const double up = checked::exp(x, "the hyperbolic cosine");
    const double down = checked::exp(-x, "the hyperbolic cosine");
    return div(add(up, down, "the hyperbolic cosine"), 2.0, "the hyperbolic cosine");
}

double Htan(double x) {
    const double up = checked::exp(x, "the hyperbolic tangent");
    const double down = checked::exp(-x, "the hyperbolic tangent");
    const double numerator = sub(up, down, "the hyperbolic tangent");
    const double denominator = add(down, up, "the hyperbolic tangent");
    return div(numerator, denominator, "the hyperbolic tangent");
}

// Each step below is one statement, so that the steps run, and fail, in the order the
// model states them (the order of evaluation of function arguments is unspecified).
FlightResult EvaluateFlight(const FlightInputs& in, FlightTrace* trace) {
    FlightTrace t;

    // Burn phase: drag factor k = (CDA * 0.5) * density; burn altitude from ln cosh u.
    t.k = mul(mul(in.CDA, 0.5, "the drag factor"), airDensity, "the drag factor");
    const BurnArgument burn = burnArgument(in, t.k);
    t.s = burn.s;
    t.u = burn.u;
    t.L1 = ln(Hcos(t.u), "the burn altitude logarithm");

    // Burnout: k v^2 / Wb = (W / Wb) * (T / W - 1) * tanh^2 u.
    t.u = burnArgument(in, t.k).u;
    t.h = Htan(t.u);
    const double hSquared = square(t.h, "the burnout speed factor");
    const double burnoutRatio = meanToBurnoutRatio(in);
    const double burnoutExcess = excessThrust(in);
    const double speedFactor = mul(hSquared, mul(burnoutRatio, burnoutExcess, "the burnout speed factor"),
                                   "the burnout speed factor");
    t.L2 = ln(add(speedFactor, 1.0, "the coast altitude logarithm"), "the coast altitude logarithm");

    // Apogee: coast altitude Wb / (2 g k) * L2 plus burn altitude W / (g k) * L1, inches.
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, "the burnout weight");
    const double coastScale = mul(burnoutWeight, div(1.0, twiceGravity, "the coast altitude"),
                                  "the coast altitude");
    t.coastTerm = mul(div(coastScale, t.k, "the coast altitude"), t.L2, "the coast altitude");
    const double burnScale = mul(div(1.0, gravity, "the burn altitude"), in.AvgWt, "the burn altitude");
    t.burnTerm = mul(div(burnScale, t.k, "the burn altitude"), t.L1, "the burn altitude");
    FlightResult result;
    result.MaxAltitude = div(add(t.coastTerm, t.burnTerm, "the maximum altitude"), inchesPerFoot,
                             "the maximum altitude");

    // Coast time (1 / g) * c * a, where the factor c = sqrt(W / k) uses the mean burn
    // weight, not the burnout weight.
    t.c = checked::sqrt(div(in.AvgWt, t.k, "the coast-time factor"), "the coast-time factor");
    const double coastExcess = excessThrust(in);
    const double speedSquared =
        div(mul(coastExcess, t.k, "the burnout speed factor"), in.AvgWt, "the burnout speed factor");
    t.sPrime = checked::sqrt(speedSquared, "the burnout speed factor");
    t.uPrime = mul(mul(t.sPrime, gravity, "the burn argument"), in.BurnTime, "the burn argument");
    t.hPrime = Htan(t.uPrime);
    const double angleRatio = meanToBurnoutRatio(in);
    const double angleExcess = excessThrust(in);
    const double coastSpeed = checked::sqrt(mul(angleRatio, angleExcess, "the coast speed factor"),
                                            "the coast speed factor");
    t.a = checked::atan(mul(coastSpeed, t.hPrime, "the coast angle"), "the coast angle");
    const double timeScale = mul(div(1.0, gravity, "the coast time"), t.c, "the coast time");
    result.CoastTime = mul(timeScale, t.a, "the coast time");

    if (trace) *trace = t;
    return result;
}

FlightInputs FlightInputsOf(const FlightData& data) {
    return {data.LiftoffWt, data.AvgWt, data.CDA, data.WtProp, data.AvgThrust, data.BurnTime};
}

void MaxAlt(FlightData& data, const FlightTexts& texts) {
    data.LiftoffWt = add(data.WtEng, data.WtRocket, "the liftoff weight");

    data.WtProp = ReadNumber(texts.WtProp, kWtPropCaption);
    data.AvgThrust = ReadNumber(texts.AvgThrust, kAvgThrustCaption);
    data.BurnTime = ReadNumber(texts.BurnTime, kBurnTimeCaption);
    data.CDA = ReadNumber(texts.CDA, kCdaCaption);

    const double halfPropellant = mul(data.WtProp, 0.5, "the mean burn weight");
    data.AvgWt = sub(data.LiftoffWt, halfPropellant, "the mean burn weight");

    const FlightResult result = EvaluateFlight(FlightInputsOf(data));
    data.MaxAltitude = result.MaxAltitude;
    data.CoastTime = result.CoastTime;
}

}  // namespace rocket
