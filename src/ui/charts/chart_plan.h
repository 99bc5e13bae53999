// What the two charts show after a Chart command, worked out without any chart toolkit:
// titles, axis scales and the 22 curves, each with its label and its 80 points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/design_sweep.h"
#include "core/flight_model.h"

namespace rocket {

// A grid pen: a style code (1 solid, 3 dotted) and a colour.
struct GridPen {
    int style = 1;
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct AxisPlan {
    double maximum = 0.0;
    std::int16_t majorDivisions = 0;
    std::int16_t minorDivisions = 0;
    GridPen majorPen{1, 0, 0, 0};
    GridPen minorPen{3, 128, 128, 128};
    std::string title;
};

// A point of a curve: a liftoff weight and the altitude or coast time there.
struct ChartPoint {
    double weight = 0.0;
    double value = 0.0;
};

// The curve of one CDA value: its label (the CDA in general number form) and one point per
// weight of the sweep, lightest first.
struct ChartCurve {
    std::string label;
    std::array<ChartPoint, kWeightCount> points{};
};

struct ChartPlan {
    std::string title;
    AxisPlan weightAxis;                         // axis 0, horizontal
    AxisPlan valueAxis;                          // axis 1, vertical: altitude or coast time
    std::array<ChartCurve, kCdaCount> curves{};  // in the order of the sweep's CDA list
};

struct ChartPlans {
    ChartPlan altitude;
    ChartPlan coastTime;
};

// value x 10^place rounded to a whole number (a half to the even neighbour), divided by
// 10^place again; a negative place is first moved one toward 0, so that -1 rounds to units
// and -4 to thousands. Throws an overflow ArithmeticError when the scaled value is outside the
// 32-bit range.
double Round(double value, std::int16_t place);

// The chart phase of the Chart command: axis rules, labels and both charts' curves, from a
// complete sweep. Throws an overflow ArithmeticError where a rounding or a division count
// leaves its integer range.
ChartPlans BuildChartPlans(const FlightData& data, const SweepTables& tables);

// The lowest weight or the lowest value over all the plan's curves, weight by weight: of
// equal values (0 and -0) the first one found is kept.
double LowestCoordinate(const ChartPlan& plan, double ChartPoint::*coordinate);

}  // namespace rocket
