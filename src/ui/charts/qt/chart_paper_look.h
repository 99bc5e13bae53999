// Pages, PDF files and images that leave the program show a chart as on paper: a white
// background with dark axes, grid, titles and legend, whatever colours the screen uses.
#pragma once

#include <QColor>

namespace rocket {

class PlannedChart;

// While it lives, `chart` is drawn in its paper colours; the screen's colours come back
// when it ends. Every drawing of a chart for paper or an image is made inside one.
class PaperLook {
public:
    explicit PaperLook(PlannedChart& chart);
    ~PaperLook();
    PaperLook(const PaperLook&) = delete;
    PaperLook& operator=(const PaperLook&) = delete;

    // The colour of the page around the chart, for a window whose margin shows `margin` on
    // screen: that colour, unless the screen shows the chart dark, when the page is white.
    QColor pageColour(const QColor& margin) const;

private:
    PlannedChart& chart_;  // the chart whose colours are switched
    bool wasOnPaper_;      // for a paper look inside another
};

}  // namespace rocket
