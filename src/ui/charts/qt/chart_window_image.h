// The image of a chart window as a printed page shows it: the client area, margin and
// chart, scaled to fit `area` of the painter's device keeping its proportions, centred.
// The chart is drawn from its scene, so lines and text stay sharp at any resolution, and a
// window that was never on screen is laid out first.
#pragma once

#include <QRect>

#include "output/qt/print_page.h"

class QPainter;

namespace rocket {

class ChartWindow;

// False when the window has no size to draw.
bool PaintWindowImage(ChartWindow& window, QPainter& painter, const QRect& area);

// The window's image as a page of a print job; a child of the window.
class ChartWindowPage final : public PrintPage {
public:
    explicit ChartWindowPage(ChartWindow& window);
    bool paint(QPainter& painter, const QRect& area) override;

private:
    ChartWindow& window_;
};

}  // namespace rocket
