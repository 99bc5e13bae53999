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
    const double ratio = div(in.AvgThrust, in.AvgWt, Step::ThrustToWeight);
    return sub(ratio, 1.0, Step::ExcessThrust);
}

// W / Wb with the burnout weight Wb = liftoff weight - propellant weight.
double meanToBurnoutRatio(const FlightInputs& in) {
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    return div(in.AvgWt, burnoutWeight, Step::MeanToBurnoutRatio);
}

// s = sqrt((k / W) * (T / W - 1)) and u = (s * g) * tb, formed the same way twice.
struct BurnArgument {
    double s;
    double u;
};

BurnArgument burnArgument(const FlightInputs& in, double k) {
    const double dragPerWeight = div(k, in.AvgWt, Step::DragPerWeight);
    const double excess = excessThrust(in);
    const double q = mul(dragPerWeight, excess, Step::BurnSpeedFactor);
    const double s = checked::sqrt(q, Step::BurnSpeedFactor);
    const double u = mul(mul(s, gravity, Step::BurnArgument), in.BurnTime, Step::BurnArgument);
    return {s, u};
}

}  // namespace

double Hcos(double x) {
    const double up = checked::exp(x, Step::HyperbolicCosine);
    const double down = checked::exp(-x, Step::HyperbolicCosine);
    return div(add(up, down, Step::HyperbolicCosine), 2.0, Step::HyperbolicCosine);
}

double Htan(double x) {
    const double up = checked::exp(x, Step::HyperbolicTangent);
    const double down = checked::exp(-x, Step::HyperbolicTangent);
    const double numerator = sub(up, down, Step::HyperbolicTangent);
    const double denominator = add(down, up, Step::HyperbolicTangent);
    return div(numerator, denominator, Step::HyperbolicTangent);
}

// Each step below is one statement, so that the steps run, and fail, in the order the
// model states them (the order of evaluation of function arguments is unspecified).
FlightResult EvaluateFlight(const FlightInputs& in, FlightTrace* trace) {
    FlightTrace t;

    // Burn phase: drag factor k = (CDA * 0.5) * density; burn altitude from ln cosh u.
    t.k = mul(mul(in.CDA, 0.5, Step::DragFactor), airDensity, Step::DragFactor);
    const BurnArgument burn = burnArgument(in, t.k);
    t.s = burn.s;
    t.u = burn.u;
    t.L1 = ln(Hcos(t.u), Step::BurnAltitudeLogarithm);

    // Burnout: k v^2 / Wb = (W / Wb) * (T / W - 1) * tanh^2 u.
    t.u = burnArgument(in, t.k).u;
    t.h = Htan(t.u);
    const double hSquared = square(t.h, Step::BurnoutSpeedFactor);
    const double burnoutRatio = meanToBurnoutRatio(in);
    const double burnoutExcess = excessThrust(in);
    const double speedFactor = mul(hSquared, mul(burnoutRatio, burnoutExcess, Step::BurnoutSpeedFactor),
                                   Step::BurnoutSpeedFactor);
    t.L2 = ln(add(speedFactor, 1.0, Step::CoastAltitudeLogarithm), Step::CoastAltitudeLogarithm);

    // Apogee: coast altitude Wb / (2 g k) * L2 plus burn altitude W / (g k) * L1, inches.
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    const double coastScale = mul(burnoutWeight, div(1.0, twiceGravity, Step::CoastAltitude),
                                  Step::CoastAltitude);
    t.coastTerm = mul(div(coastScale, t.k, Step::CoastAltitude), t.L2, Step::CoastAltitude);
    const double burnScale = mul(div(1.0, gravity, Step::BurnAltitude), in.AvgWt, Step::BurnAltitude);
    t.burnTerm = mul(div(burnScale, t.k, Step::BurnAltitude), t.L1, Step::BurnAltitude);
    FlightResult result;
    result.MaxAltitude = div(add(t.coastTerm, t.burnTerm, Step::MaximumAltitude), inchesPerFoot,
                             Step::MaximumAltitude);

    // Coast time (1 / g) * c * a, where the factor c = sqrt(W / k) uses the mean burn
    // weight, not the burnout weight.
    t.c = checked::sqrt(div(in.AvgWt, t.k, Step::CoastTimeFactor), Step::CoastTimeFactor);
    const double coastExcess = excessThrust(in);
    const double speedSquared =
        div(mul(coastExcess, t.k, Step::BurnoutSpeedFactor), in.AvgWt, Step::BurnoutSpeedFactor);
    t.sPrime = checked::sqrt(speedSquared, Step::BurnoutSpeedFactor);
    t.uPrime = mul(mul(t.sPrime, gravity, Step::BurnArgument), in.BurnTime, Step::BurnArgument);
    t.hPrime = Htan(t.uPrime);
    const double angleRatio = meanToBurnoutRatio(in);
    const double angleExcess = excessThrust(in);
    const double coastSpeed = checked::sqrt(mul(angleRatio, angleExcess, Step::CoastSpeedFactor),
                                            Step::CoastSpeedFactor);
    t.a = checked::atan(mul(coastSpeed, t.hPrime, Step::CoastAngle), Step::CoastAngle);
    const double timeScale = mul(div(1.0, gravity, Step::CoastTime), t.c, Step::CoastTime);
    result.CoastTime = mul(timeScale, t.a, Step::CoastTime);

    if (trace) *trace = t;
    return result;
}

FlightInputs FlightInputsOf(const FlightData& data) {
    return {data.LiftoffWt, data.AvgWt, data.CDA, data.WtProp, data.AvgThrust, data.BurnTime};
}

void MaxAlt(FlightData& data, const FlightTexts& texts) {
    data.LiftoffWt = add(data.WtEng, data.WtRocket, Step::LiftoffWeight);

    data.WtProp = ReadNumber(texts.WtProp, Step::ReadWtProp);
    data.AvgThrust = ReadNumber(texts.AvgThrust, Step::ReadAvgThrust);
    data.BurnTime = ReadNumber(texts.BurnTime, Step::ReadBurnTime);
    data.CDA = ReadNumber(texts.CDA, Step::ReadCda);

    const double halfPropellant = mul(data.WtProp, 0.5, Step::MeanBurnWeight);
    data.AvgWt = sub(data.LiftoffWt, halfPropellant, Step::MeanBurnWeight);

    const FlightResult result = EvaluateFlight(FlightInputsOf(data));
    data.MaxAltitude = result.MaxAltitude;
    data.CoastTime = result.CoastTime;
}

}  // namespace rocket
