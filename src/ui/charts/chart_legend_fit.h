// How the entries of a chart's legend share the room beside the plot: one column while they
// fit its height, otherwise as few columns as hold them all, the entries shared out evenly
// so that the columns end at about the same row. No chart toolkit.
#pragma once

namespace rocket {

struct LegendFit {
    int columns = 1;
    int rowsPerColumn = 0;
};

// `entries` rows of `rowHeight` pixels in `height` pixels, in at most `widestColumns`
// columns: where even those are too few, each column holds more rows than fit, and the
// legend is cut at the bottom. A height below one row still gives one row per column.
LegendFit FitLegendRows(int entries, double rowHeight, double height, int widestColumns);

struct LegendCell {
    int column = 0;
    int row = 0;
};

// Where entry `entry` of a legend in columns stands: the heading (entry 0) alone on the top
// row, the entries after it down the columns of `fit` from the row below.
LegendCell CellUnderHeading(int entry, const LegendFit& fit);

}  // namespace rocket
