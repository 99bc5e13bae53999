// What the two charts show after a Chart command, worked out without any chart toolkit:
// titles, axis scales, the 44 series labels and the 80 x 44 grid of X-Y pairs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

inline constexpr int kChartRows = kWeightCount;   // one row per weight index
inline constexpr int kChartColumns = 2 * kCdaCount;  // an X-Y column pair per CDA index

struct ChartPlan {
    std::string title;
    AxisPlan weightAxis;  // axis 0, horizontal
    AxisPlan valueAxis;   // axis 1, vertical: altitude or coast time
    // Label of series 1..44 (index 0 unused); series 2c - 1 and 2c carry CDA c.
    std::array<std::string, kChartColumns + 1> seriesLabels{};
    // Rows 1..80, columns 1..44, stored row by row without the unused index 0.
    std::vector<double> data = std::vector<double>(kChartRows * kChartColumns, 0.0);

    double& at(int row, int column) { return data[index(row, column)]; }
    double at(int row, int column) const { return data[index(row, column)]; }

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row - 1) * kChartColumns + static_cast<std::size_t>(column - 1);
    }
};

struct ChartPlans {
    ChartPlan altitude;
    ChartPlan coastTime;
};

// value x 10^place rounded to a whole number (a half to the even neighbour), divided by
// 10^place again. A negative place is first increased by 1 in the caller's variable.
// Throws an overflow ArithmeticError when value x 10^place is outside the 32-bit range.
double Round(const double& value, std::int16_t& place);

// The chart phase of the Chart command: axis rules, labels and both grids, from a complete
// sweep. Uses the sweep's counters CdaIdx and WtIdx as its loop counters. Throws an
// overflow ArithmeticError where a rounding or a division count leaves its integer range.
ChartPlans BuildChartPlans(const FlightData& data, SweepTables& tables);

}  // namespace rocket
