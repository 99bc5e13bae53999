/*
 * Tests one new thrust point against the last point of the curve so far, time before thrust, and
 * reports the first fault found.
 */
#include "engines/curve_check.h"

#include <string>

#include "core/numbers.h"

namespace rocket {

std::optional<MotorFileProblem> CheckNextPoint(const std::vector<ThrustPoint>& curve, ThrustPoint next,
                                               std::string_view timeItem, std::string_view thrustItem) {
    MotorFileProblem problem;
    // Equal times pass, so a curve may step straight up or down at one instant.
    if (next.time < 0.0 || (!curve.empty() && next.time < curve.back().time)) {
        problem.fault = MotorFileFault::TimeBackwards;
        problem.item = std::string(timeItem);
        if (!curve.empty()) problem.before = GeneralText(curve.back().time);
        return problem;
    }
    if (next.thrust < 0.0) {
        problem.fault = MotorFileFault::NegativeThrust;
        problem.item = std::string(thrustItem);
        return problem;
    }
    return std::nullopt;
}

}  // namespace rocket
