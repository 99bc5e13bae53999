#include "ui/charts/chart_axis_scale.h"

#include <algorithm>
#include <cmath>

namespace rocket {

namespace {

constexpr double kMostDivisionsBelowZero = 100.0;

// A chart axis needs its two ends apart and at least the two end ticks.
AxisScale degenerateScale(const AxisPlan& plan, double lowestValue) {
    AxisScale scale;
    scale.minimum = std::min(0.0, lowestValue);
    scale.maximum = std::max(plan.maximum, scale.minimum + 1.0);
    scale.tickCount = 2;
    scale.minorTickCount = std::max(0, plan.minorDivisions - 1);
    return scale;
}

}  // namespace

AxisScale ScaleForAxis(const AxisPlan& plan, double lowestValue) {
    if (plan.majorDivisions < 1 || !(plan.maximum > 0.0) || !std::isfinite(lowestValue)) {
        return degenerateScale(plan, std::isfinite(lowestValue) ? lowestValue : 0.0);
    }
    const double division = plan.maximum / plan.majorDivisions;
    const double divisionsNeeded = lowestValue < 0.0 ? std::ceil(-lowestValue / division) : 0.0;
    // Beyond this many divisions the tick lines would merge into a solid band.
    if (divisionsNeeded > kMostDivisionsBelowZero) return degenerateScale(plan, lowestValue);
    const int divisionsBelowZero = static_cast<int>(divisionsNeeded);
    AxisScale scale;
    scale.minimum = -divisionsBelowZero * division;
    scale.maximum = plan.maximum;
    scale.tickCount = plan.majorDivisions + divisionsBelowZero + 1;
    scale.minorTickCount = std::max(0, plan.minorDivisions - 1);
    return scale;
}

GridSpacing ReadableSpacing(const AxisScale& scale, double lengthPixels, double leastPixelsApart) {
    const int divisions = std::max(1, scale.tickCount - 1);
    const double pixelsPerDivision = std::max(0.0, lengthPixels) / divisions;
    if (pixelsPerDivision >= leastPixelsApart) return {1, scale.minorTickCount};
    // 2, 5, 10, 20, 50, 100 ... divisions a line.
    constexpr int kSteps[] = {2, 5, 10};
    int power = 1;
    for (;;) {
        for (const int step : kSteps) {
            const int perLine = step * power;
            if (perLine * pixelsPerDivision >= leastPixelsApart || perLine >= divisions) {
                // A half of an interval of 2 x 10^n divisions, a fifth of 5 x 10^n or 10^(n+1).
                return {perLine, step == 2 ? 1 : 4};
            }
        }
        power *= 10;
    }
}

}  // namespace rocket
