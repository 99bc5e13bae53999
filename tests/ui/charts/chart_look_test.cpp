// The rules behind a legend that never cuts a label and behind charts on a dark desktop.
#include <gtest/gtest.h>

#include "ui/charts/chart_curve_style.h"
#include "ui/charts/chart_legend_fit.h"
#include "ui/charts/chart_look.h"

namespace rocket {
namespace {

// Rows that fit whole set the columns needed, and the entries are then spread evenly, rounding up.
// A height of 239 holds 11 rows of 20, so 23 entries need 3 columns of 8, while 240 holds 12 and
// two columns do. The widest column count wins over the height: 100 holds only 5 rows, yet a limit
// of 2 gives 2 columns of 12. A limit of 0 still gives one column.
TEST(LegendFit, OneColumnWhileTheRowsFitThenEvenColumns) {
    struct Case {
        const char* name;
        int entries;
        double rowHeight, height;
        int widestColumns;
        LegendFit expected;
    };
    const Case cases[] = {
        {"a window at its layout size", 23, 20, 467, 9, {1, 23}},
        {"exactly the height of all rows", 23, 20, 460, 9, {1, 23}},
        {"one pixel short: two columns, 12 and 11", 23, 20, 459, 9, {2, 12}},
        {"two columns exactly", 23, 20, 240, 9, {2, 12}},
        {"one pixel short of two: three of 8, 8 and 7", 23, 20, 239, 9, {3, 8}},
        {"no room at all: every entry a column", 23, 20, 5, 99, {23, 1}},
        {"too narrow for more: the columns cut at the bottom", 23, 20, 100, 2, {2, 12}},
        {"not even one column wide", 23, 20, 100, 0, {1, 23}},
        {"no entries", 0, 20, 100, 9, {1, 0}},
    };
    for (const Case& c : cases) {
        const LegendFit fit = FitLegendRows(c.entries, c.rowHeight, c.height, c.widestColumns);
        EXPECT_EQ(fit.columns, c.expected.columns) << c.name;
        EXPECT_EQ(fit.rowsPerColumn, c.expected.rowsPerColumn) << c.name;
        // Holds in every case, also where the height or the column limit is too small: the grid
        // always has a place for each entry, such as 2 x 12 = 24 places for 23.
        EXPECT_GE(fit.columns * fit.rowsPerColumn, c.entries) << c.name;
    }
}

// The heading alone on the top row; the entries run down the columns from the row below.
TEST(LegendFit, EntriesStandInColumnsUnderTheHeading) {
    struct Case {
        const char* name;
        int entry;
        LegendFit fit;
        LegendCell expected;
    };
    // Rows are counted without the heading, so entry e > 0 stands in column (e - 1) / rows at row
    // (e - 1) % rows + 1. Entry 22 with 8 rows gives 21 / 8 = 2 and 21 % 8 + 1 = 6. A fit with no
    // rows has to answer {0, 0} instead of dividing by zero.
    const Case cases[] = {
        {"the heading", 0, {2, 11}, {0, 0}},
        {"the first entry, below the heading", 1, {2, 11}, {0, 1}},
        {"the last of the first column", 11, {2, 11}, {0, 11}},
        {"the first of the second column, not on the heading's row", 12, {2, 11}, {1, 1}},
        {"the last of three columns", 22, {3, 8}, {2, 6}},
        {"one row per column", 3, {22, 1}, {2, 1}},
        {"no rows", 5, {1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const LegendCell cell = CellUnderHeading(c.entry, c.fit);
        EXPECT_EQ(cell.column, c.expected.column) << c.name;
        EXPECT_EQ(cell.row, c.expected.row) << c.name;
    }
}

TEST(DarkLook, APaletteIsDarkWhenItsWindowIsDarkerThanItsText) {
    EXPECT_FALSE(IsDarkPalette({239, 239, 239}, {0, 0, 0}));  // the usual light desktop
    EXPECT_TRUE(IsDarkPalette({53, 53, 53}, {255, 255, 255}));
    EXPECT_TRUE(IsDarkPalette({20, 30, 80}, {200, 200, 120}));  // by lightness, not by one channel
    // Equal colours count as light, so the comparison is strict.
    EXPECT_FALSE(IsDarkPalette({128, 128, 128}, {128, 128, 128}));
}

TEST(DarkLook, ContrastRunsFromOneToTwentyOne) {
    // With relative luminance 1 for white and 0 for black, the ratio is (1 + 0.05) / (0 + 0.05) =
    // 21, whichever colour comes first.
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({31, 119, 180}, {31, 119, 180}), 1.0);
}

// Every curve colour stands out from a dark base afterwards; those that did already keep
// their colour, the others are lightened only as far as needed.
TEST(DarkLook, CurveColoursAreLightenedOnlyWhereTheyWouldBeUnreadable) {
    for (const Rgb base : {Rgb{35, 35, 35}, Rgb{0, 0, 0}, Rgb{42, 46, 50}}) {
        int lightened = 0;
        // Eleven curves cover the colours: curve 14 is the dashed twin of curve 3, eleven places
        // on.
        for (std::size_t c = 0; c < 11; ++c) {
            const CurveStyle style = CurveStyleFor(c);
            const Rgb colour{style.red, style.green, style.blue};
            const Rgb shown = ReadableOn(colour, base);
            const std::string what = "curve " + std::to_string(c) + " on grey " + std::to_string(base.red);
            EXPECT_GE(ContrastRatio(shown, base), kReadableLineContrast) << what;
            if (ContrastRatio(colour, base) >= kReadableLineContrast) {
                EXPECT_EQ(shown, colour) << what;
                continue;
            }
            ++lightened;
            EXPECT_GE(shown.red, colour.red) << what;
            EXPECT_GE(shown.green, colour.green) << what;
            EXPECT_GE(shown.blue, colour.blue) << what;
            // Without this upper bound, answering plain white for each unreadable colour would
            // meet the checks above.
            EXPECT_LT(ContrastRatio(shown, base), kReadableLineContrast + 0.3) << what << ": lightened too far";
        }
        // Together the two bounds prove that both branches of the loop ran on this base.
        EXPECT_GT(lightened, 0) << "the navy and teal curves need lightening on grey " << base.red;
        EXPECT_LT(lightened, 11);
    }
}

TEST(DarkLook, OnALightBackgroundAPaleColourIsDarkened) {
    const Rgb pale{240, 240, 120};
    const Rgb shown = ReadableOn(pale, {255, 255, 255});
    EXPECT_GE(ContrastRatio(shown, {255, 255, 255}), kReadableLineContrast);
    EXPECT_LT(shown.red, pale.red);
    // Black on white is already at the greatest contrast, so it must come back unchanged.
    EXPECT_EQ(ReadableOn({0, 0, 0}, {255, 255, 255}), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace rocket
