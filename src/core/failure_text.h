// Plain words for a flight computation that could not be done.
#pragma once

#include <string>

#include "core/arithmetic.h"
#include "core/flight_model.h"

namespace rocket {

// Why one flight evaluation with these inputs failed, in a rocketeer's words: names the
// input that makes the flight impossible where one does, else the quantity and the fault.
std::string ExplainFlightFailure(const FlightInputs& in, const ArithmeticError& error);

// Whether the failure came before the flight evaluation: reading a field, or forming the
// liftoff or mean burn weight.
bool IsBeforeFlight(const ArithmeticError& error);

// A failure before any flight evaluation (an unreadable field, the liftoff weight sum).
std::string ExplainInputFailure(const ArithmeticError& error);

}  // namespace rocket
