// The image of a chart window as a printed page shows it: the client area, margin and
// chart, scaled to fit `area` of the painter's device keeping its proportions, centred.
// The chart is drawn from its scene, so lines and text stay sharp at any resolution, and a
// window that was never on screen is laid out first.
#pragma once

#include <QRect>

class QPainter;

namespace rocket {

class ChartWindow;

// False when the window has no size to draw.
bool PaintWindowImage(ChartWindow& window, QPainter& painter, const QRect& area);

}  // namespace rocket
