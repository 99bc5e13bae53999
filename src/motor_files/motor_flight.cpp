/*
 * Converts a motor's thrust curve point by point from newtons to ounces, then passes it to the rod
 * calculations that take a curve; a null motor or one without points goes to the calculations that
 * use the flight inputs alone.
 */
#include "motor_files/motor_flight.h"

#include "core/arithmetic.h"
#include "core/units.h"

namespace rocket {

std::vector<CurvePoint> CurveInOunces(const Motor& motor) {
    std::vector<CurvePoint> curve;
    curve.reserve(motor.curve.size());
    for (const ThrustPoint& point : motor.curve) {
        // Both steps are checked and carry their own Step, so an arithmetic failure names the
        // conversion that failed.
        const double pounds = checked::div(point.thrust, kNewtonsPerPound, Step::ThrustInPounds);
        curve.push_back({point.time, checked::mul(pounds, kOuncesPerPound, Step::ThrustInOunces)});
    }
    return curve;
}

std::optional<double> RodExitSpeedOf(const FlightInputs& in, const Motor* motor, double rodLength) {
    if (motor == nullptr || motor->curve.empty()) return RodExitSpeed(in, rodLength);
    return RodExitSpeedOnCurve(in, CurveInOunces(*motor), rodLength);
}

std::optional<double> RodLengthForSpeedOf(const FlightInputs& in, const Motor* motor, double speed) {
    if (motor == nullptr || motor->curve.empty()) return RodLengthForSpeed(in, speed);
    return RodLengthForSpeedOnCurve(in, CurveInOunces(*motor), speed);
}

}  // namespace rocket
