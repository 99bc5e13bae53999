// A motor's own thrust curve in the flight model's units, and the rod figures flown on it:
// on the curve where the motor has one, with its average thrust where it states only totals.
#pragma once

#include <optional>
#include <vector>

#include "core/flight_figures.h"
#include "motor_files/motor.h"

namespace rocket {

// The curve in ounces of thrust: N / (N per lb) * (oz per lb). Throws ArithmeticError.
std::vector<CurvePoint> CurveInOunces(const Motor& motor);

// The speed at the end of a rod of `rodLength` inches, in in/s; nothing where the rocket
// never gets there. `motor` is null for an engine typed in.
std::optional<double> RodExitSpeedOf(const FlightInputs& in, const Motor* motor, double rodLength);

// The rod length at which the burn first reaches `speed` in/s, in inches; nothing where it
// never does.
std::optional<double> RodLengthForSpeedOf(const FlightInputs& in, const Motor* motor, double speed);

}  // namespace rocket
