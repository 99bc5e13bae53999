/*
 * Turns the available height into a column count, rounded up, then spreads the entries over those
 * columns.
 */
#include "ui/charts/chart_legend_fit.h"

#include <algorithm>
#include <cmath>

namespace rocket {

LegendFit FitLegendRows(int entries, double rowHeight, double height, int widestColumns) {
    if (entries <= 0) return {1, 0};
    const double fitting = rowHeight > 0.0 ? std::floor(height / rowHeight) : entries;
    const int rowsThatFit = static_cast<int>(std::clamp(fitting, 1.0, static_cast<double>(entries)));
    // With 22 entries and 10 fitting rows this gives 3 columns, then 8 rows each; entry 9 then
    // starts column 1.
    const int columns = std::clamp((entries + rowsThatFit - 1) / rowsThatFit, 1, std::max(widestColumns, 1));
    return {columns, (entries + columns - 1) / columns};
}

LegendCell CellUnderHeading(int entry, const LegendFit& fit) {
    if (entry <= 0 || fit.rowsPerColumn <= 0) return {};
    return {(entry - 1) / fit.rowsPerColumn, 1 + (entry - 1) % fit.rowsPerColumn};
}

}  // namespace rocket
