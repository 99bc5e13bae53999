// How an axis plan becomes the scale a chart draws: where the axis starts, how many tick
// lines it carries and how many minor lines lie between two of them, and which of those
// lines an axis of a given length can show legibly. No chart toolkit.
#pragma once

#include "ui/charts/chart_plan.h"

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

// The labelled grid lines an axis shows: one every `divisionsPerLine` divisions of its
// scale, counted from 0, with `minorTickCount` minor lines inside each interval.
struct GridSpacing {
    int divisionsPerLine = 1;
    int minorTickCount = 0;
};

// Every division of the scale where an axis `lengthPixels` long keeps its labelled lines at
// least `leastPixelsApart` apart: the scale's own ticks and minor lines. Otherwise the
// fewest divisions of 2, 5, 10, 20, 50 ... that keep them that far apart (at most one
// interval for the whole axis), with minor lines at every division or, for longer
// intervals, at a half or a fifth of one, so that a huge scale draws a few dozen lines
// rather than tens of thousands.
GridSpacing ReadableSpacing(const AxisScale& scale, double lengthPixels, double leastPixelsApart);

}  // namespace rocket
