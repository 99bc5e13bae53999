/*
 * Flies the model once for its trace, then forms the coast time again from that trace with the
 * burnout weight, each step checked.
 */
#include "core/burnout_coast.h"

#include "core/arithmetic.h"
#include "core/flight_formulas.h"

namespace rocket {

std::optional<BurnoutCoast> CoastAtBurnoutWeight(const FlightInputs& in) {
    using namespace checked;
    try {
        FlightTrace trace;
        EvaluateFlight(in, &trace);
        const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
        const double factor = sqrt(div(burnoutWeight, trace.k, Step::CoastTimeFactor), Step::CoastTimeFactor);
        const double timeScale = mul(div(1.0, formulas::gravity, Step::CoastTime), factor, Step::CoastTime);
        return BurnoutCoast{burnoutWeight, mul(timeScale, trace.a, Step::CoastTime)};
    } catch (const ArithmeticError&) {
        // Faults of the flight and of the steps after it both end here, such as a negative
        // quotient under the root.
        return std::nullopt;
    }
}

}  // namespace rocket
