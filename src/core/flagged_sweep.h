// The design sweep's fast path: the same formulas on a whole row of weights in plain IEEE
// arithmetic, whose faults only raise the sticky floating-point flags. The flags are
// tested once per batch (the weights, then each CDA's 80 cells); the sweep evaluates a
// batch again step by step, checked, wherever a flag was raised, so results, partial
// tables and failures are those of the checked sweep.
#pragma once

#include <array>

#include "core/design_sweep.h"
#include "core/flight_formulas.h"
#include "core/step_policies.h"

namespace rocket::flagged {

using RowSteps = FlaggedRowSteps<kWeightCount>;
using Row = RowSteps::Value;

// Whether this machine raises the sticky flags for division by zero, overflow and invalid
// operations, in plain arithmetic and in the mathematics library. Measured once; false
// under emulators that do not model them (Valgrind) and on compilers without the barrier
// this path needs, where the sweep stays checked step by step.
bool FloatingPointFlagsWork();

// The engine, as the sweep read it.
struct Engine {
    double WtProp = 0.0;
    double AvgThrust = 0.0;
    double BurnTime = 0.0;
    double WtEng = 0.0;
};

// The grid's 80 weights with their CDA-independent terms.
struct Weights {
    Row rocketWt{};
    Row liftoffWt{};
    Row avgWt{};
    formulas::FormedWeightTerms<Row> terms;
};

// The weights, 0.2 oz apart, and their terms; false when a flag was raised.
bool FormWeights(const Engine& engine, Weights& weights);

// Altitude and coast time of one CDA at every weight; false when a flag was raised.
bool EvaluateRow(double cda, const Engine& engine, const Weights& weights, Row& altitudes,
                 Row& coastTimes);

}  // namespace rocket::flagged
