// Where on the first CDA's curve the peaks of a complete sweep lie. The sweep keeps the
// value at the last weight where the curve rose above the weight before it (or the first
// weight's value), which for a curve with one top is the curve's highest value.
#pragma once

#include <cstddef>

#include "core/design_sweep.h"

namespace rocket {

enum class SweptQuantity { Altitude, CoastTime };

struct CurvePeak {
    std::size_t kept = 0;     // weight index of the value the sweep keeps as its peak
    std::size_t highest = 0;  // weight index of the curve's highest value, the first of equals
};

CurvePeak FirstCurvePeak(const SweepTables& tables, SweptQuantity quantity);

}  // namespace rocket
