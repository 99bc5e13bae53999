// The design sweep's fast path: the same formulas on a whole row of weights in plain IEEE
// arithmetic, whose faults only raise the sticky floating-point flags. The flags are
// tested once per batch (the weights, then each CDA's 80 cells); the sweep evaluates a
// batch again step by step, checked, wherever a flag was raised, so results, partial
// tables and failures are those of the checked sweep.
//
// A row is worked through a block of four weights at a time, each step one vector
// operation on the block. Short blocks let the processor overlap the long dependency
// chains of one block's last library calls (the arctangents) with the next block's first
// ones; whole rows of 80 took about a sixth longer against the same library calls.
#pragma once

#include <array>

#include "core/design_sweep.h"
#include "core/flight_formulas.h"
#include "core/step_policies.h"

namespace rocket::flagged {

inline constexpr std::size_t kBlockLength = 4;
inline constexpr std::size_t kBlockCount = kWeightCount / kBlockLength;
static_assert(kBlockCount * kBlockLength == kWeightCount);

using BlockSteps = FlaggedBlockSteps<kBlockLength>;
using Block = BlockSteps::Value;
using Row = std::array<double, kWeightCount>;

// Whether this machine raises the sticky flags for division by zero, overflow and invalid
// operations, in plain arithmetic and in the mathematics library. Measured once; false
// under emulators that do not model them (Valgrind) and on compilers without the barrier
// this path needs, where the sweep stays checked step by step.
bool FloatingPointFlagsWork();

// The engine, as the sweep read it, and the step between the grid's rocket weights.
struct Engine {
    double WtProp = 0.0;
    double AvgThrust = 0.0;
    double BurnTime = 0.0;
    double WtEng = 0.0;
    double rocketWeightStep = kRocketWeightStep;
};

// Four of the grid's weights with their CDA-independent terms.
struct WeightBlock {
    Block rocketWt{};
    Block liftoffWt{};
    Block avgWt{};
    formulas::FormedWeightTerms<Block> terms;
};

// The grid's 80 weights, lightest first.
using Weights = std::array<WeightBlock, kBlockCount>;

// The weights, the engine's step apart, and their terms; false when a flag was raised.
bool FormWeights(const Engine& given, Weights& weights);

// Altitude and coast time of one CDA at every weight; false when a flag was raised.
bool EvaluateRow(double givenCda, const Engine& given, const Weights& weights, Row& altitudes, Row& coastTimes);

}  // namespace rocket::flagged
