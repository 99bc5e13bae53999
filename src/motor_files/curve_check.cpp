/*
 * Checks a thrust curve in two stages: each point against the one before it as it is read, then
 * the impulse of the finished curve. Both return nothing when all is well, and otherwise a problem
 * whose line and motor the caller fills in.
 */
#include "motor_files/curve_check.h"

#include <algorithm>
#include <string>

#include "core/arithmetic.h"
#include "core/numbers.h"
#include "motor_files/engine_texts.h"

namespace rocket {

std::optional<MotorFileFailure> CheckNextPoint(const std::vector<ThrustPoint>& curve, ThrustPoint next,
                                               std::string_view timeItem, std::string_view thrustItem) {
    MotorFileFailure problem;
    // Equal times pass, so thrust may jump: after 0.5, another 0.5 is accepted and 0.4 is not.
    if (next.time < 0.0 || (!curve.empty() && next.time < curve.back().time)) {
        problem.fault = MotorFileFailureKind::TimeBackwards;
        problem.item = std::string(timeItem);
        if (!curve.empty()) problem.before = GeneralText(curve.back().time);
        return problem;
    }
    if (next.thrust < 0.0) {
        problem.fault = MotorFileFailureKind::NegativeThrust;
        problem.item = std::string(thrustItem);
        return problem;
    }
    return std::nullopt;
}

std::optional<MotorFileFailure> CheckWholeCurve(const Motor& motor) {
    try {
        if (MotorImpulse(motor) > 0.0) return std::nullopt;
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
    MotorFileFailure problem;
    problem.fault = MotorFileFailureKind::NoImpulse;
    const double burnTime = motor.curve.back().time;
    const bool everyThrustZero =
        std::all_of(motor.curve.begin(), motor.curve.end(), [](ThrustPoint p) { return p.thrust == 0.0; });
    // Points (0, 5), (0, 0), (2, 0) enclose no area although one thrust is 5, so the item is "2".
    if (!everyThrustZero || burnTime == 0.0) problem.item = GeneralText(burnTime);
    return problem;
}

}  // namespace rocket
