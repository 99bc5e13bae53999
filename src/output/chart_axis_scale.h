// How an axis plan becomes the scale a chart draws: where the axis starts, how many tick
// lines it carries and how many minor lines lie between two of them. No chart toolkit.
#pragma once

#include "output/chart_plan.h"

namespace rocket {

struct AxisScale {
    double minimum = 0.0;
    double maximum = 1.0;
    int tickCount = 2;       // major grid lines, both ends included
    int minorTickCount = 0;  // minor grid lines inside one major division
};

// The axis runs from 0 to the plan's maximum in its major divisions. Where the data reach
// below 0 (a rocket too heavy to coast upwards gives a negative coast time) the axis grows
// downwards by whole divisions, so every tick stays on a multiple of the division width.
// A plan's minor divisions split one major division into that many parts.
AxisScale ScaleForAxis(const AxisPlan& plan, double lowestValue);

}  // namespace rocket
