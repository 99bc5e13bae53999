/*
 * Turns a motor's metric figures into the ounce and second texts of the engine fields. The impulse
 * is formed first, then divided by the burn time for the average thrust, while the weights are
 * converted separately. Each checked step carries a Step value naming the calculation it belongs
 * to.
 */
#include "motor_files/engine_texts.h"

#include "core/arithmetic.h"
#include "core/numbers.h"
#include "core/units.h"

namespace rocket {
namespace {

double ounces(const Motor& motor, double weight, Step step) {
    const double kilograms = motor.weightsInGrams ? checked::div(weight, kGramsPerKilogram, step) : weight;
    return checked::mul(kilograms, kOuncesPerKilogram, step);
}

// With neither points nor a stated time this is 0, which makes the thrust division throw.
double burnTime(const Motor& motor) {
    if (!motor.curve.empty()) return motor.curve.back().time;
    return motor.statedBurnTime.value_or(0.0);
}

}  // namespace

double MotorImpulse(const Motor& motor) {
    if (motor.curve.empty()) return motor.statedImpulse.value_or(0.0);
    using namespace checked;
    double impulse = 0.0;
    // Starting at (0, 0) counts the rise to a late first point: (0.1, 10), (1, 0) gives 0.5 + 4.5
    // = 5 N s. A first point at time 0 adds nothing.
    ThrustPoint previous{0.0, 0.0};
    for (const ThrustPoint& point : motor.curve) {
        // (t1 - t0) * (f0 + f1) / 2 for each step of the curve.
        const double width = sub(point.time, previous.time, Step::MotorImpulse);
        const double sum = add(previous.thrust, point.thrust, Step::MotorImpulse);
        impulse = add(impulse, div(mul(width, sum, Step::MotorImpulse), 2.0, Step::MotorImpulse), Step::MotorImpulse);
        previous = point;
    }
    return impulse;
}

EngineTexts EngineFieldTexts(const Motor& motor) { return EngineFieldTexts(motor, MotorImpulse(motor)); }

EngineTexts EngineFieldTexts(const Motor& motor, double impulse) {
    const double time = burnTime(motor);
    // thrust (oz) = ((impulse (N s) / burn time (s)) / (N per lb)) * (oz per lb)
    const double newtons = checked::div(impulse, time, Step::ThrustInNewtons);
    const double pounds = checked::div(newtons, kNewtonsPerPound, Step::ThrustInPounds);
    const double thrust = checked::mul(pounds, kOuncesPerPound, Step::ThrustInOunces);
    const double propellant = ounces(motor, motor.propellantWeight, Step::MotorPropellantWeight);
    const double engine = ounces(motor, motor.totalWeight, Step::MotorEngineWeight);
    return {FormatTwoDecimals(thrust), GeneralText(time), FixedText(propellant, 3), FixedText(engine, 3)};
}

// Delays "4-6-8" on an F32 give the maker, then "F32, delays 4-6-8"; empty delays drop the comma
// too.
std::string MotorLabel(const Motor& motor) {
    std::string label = motor.maker + " " + motor.designation;
    if (!motor.delays.empty()) label += ", delays " + motor.delays;
    return label;
}

}  // namespace rocket
