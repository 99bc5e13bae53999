// The rules every thrust curve keeps, whichever file it comes from.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/motor_file_failure.h"
#include "motor_files/motor.h"

namespace rocket {

// What is wrong with `next` as the point after `curve`: a time before 0 or before the point
// above it, or a thrust below zero. The items are the texts the file wrote. The problem has
// no place yet: the reader gives it its line or element.
std::optional<MotorFileFailure> CheckNextPoint(const std::vector<ThrustPoint>& curve, ThrustPoint next,
                                               std::string_view timeItem, std::string_view thrustItem);

// What is wrong with a motor's whole curve, of at least one point: no impulse (NoImpulse, with the
// burn time as its item unless every thrust is 0 over a burn time above 0). A curve whose
// impulse is beyond the range of numbers passes: its field texts tell that. No place yet.
std::optional<MotorFileFailure> CheckWholeCurve(const Motor& motor);

}  // namespace rocket
