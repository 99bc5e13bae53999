// The pictures of a chart window that leave the program: the page a printer gets, and the
// chart alone as an image or as SVG vectors. Each is drawn from the chart's scene, not
// grabbed from the screen, in the chart's paper colours, so lines and text stay sharp at
// any resolution, and a window that was never on screen is laid out first. A curve hidden
// on screen is missing from all of them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include "output/qt/print_page.h"

class QPainter;

namespace rocket {

class ChartWindow;

// The client area, margin and chart as a printed page shows them, scaled to fit `area` of
// the painter's device keeping its proportions, centred. False when the window has no size
// to draw.
bool PaintWindowImage(ChartWindow& window, QPainter& painter, const QRect& area);

// The chart as the window shows it, at the chart view's size times `pixelRatio`, which the
// image carries as its device pixel ratio; a null image when it cannot be made.
QImage ChartImage(ChartWindow& window, double pixelRatio);

// The same picture as an SVG document, the chart view's size in pixels at the window's
// resolution.
QByteArray ChartSvg(ChartWindow& window);

// The window's image as a page of a print job; a child of the window.
class ChartWindowPage final : public PrintPage {
public:
    explicit ChartWindowPage(ChartWindow& window);
    bool paint(QPainter& painter, const QRect& area) override;

private:
    ChartWindow& window_;
};

}  // namespace rocket
