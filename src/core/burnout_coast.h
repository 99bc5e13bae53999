// The coast time at burnout weight, beside the model's own. The model's coast-time factor
// c = sqrt(W / k) uses the mean burn weight W; with the burnout weight Wb in its place the
// same coast angle gives (1 / g) * sqrt(Wb / k) * a, shorter by sqrt(W / Wb). For the user's
// information only: the results shown stay those of the model.
#pragma once

#include <optional>

#include "core/flight_model.h"

namespace rocket {

struct BurnoutCoast {
    double burnoutWeight = 0.0;  // oz
    double coastTime = 0.0;      // s
};

// Nothing where the flight or the burnout weight's factor cannot be formed.
std::optional<BurnoutCoast> CoastAtBurnoutWeight(const FlightInputs& in);

}  // namespace rocket
