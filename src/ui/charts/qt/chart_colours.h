// The colours a chart is drawn in. On paper, and on a light desktop, a chart keeps the
// colours the chart toolkit gives a new chart. On a dark desktop the screen shows it on
// the palette's dark base with its light text: titles, axis labels, axis lines and legend
// in the text colour, the black grid lines in the text colour too, and any grid or curve
// colour that would not stand out from the dark base lightened until it does.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>

#include <optional>

#include "ui/charts/chart_look.h"
#include "ui/charts/chart_plan.h"

class QChart;
class QPalette;
class QValueAxis;

namespace rocket {

struct ChartColours {
    QBrush background;
    QPen backgroundPen;
    QBrush title;
    QBrush axisLabels;
    QBrush axisTitles;
    QPen axisLine;
    QBrush legendLabels;
    // Set on a dark desktop: the base the grid and curve colours are made readable on.
    std::optional<Rgb> darkBase;
};

// The colours of a chart as the toolkit made it, with `axis` one of its axes.
ChartColours PaperColours(const QChart& chart, const QValueAxis& axis);

// The colours for the screen: `paper` on a light palette, the dark look on a dark one.
ChartColours ScreenColours(const QPalette& palette, const ChartColours& paper);

// The colour of the window around the chart: the narrow margin and what the chart's rounded
// corners let through. On a light palette the colour of active title-bar text, which Qt's
// palette names best as the text on a highlighted selection; on a dark one the chart's own
// dark base, so that no light frame stands around the chart.
QColor MarginColour(const QPalette& palette, const ChartColours& screen);

// A planned grid pen's colour, and curve `curveIndex`'s pen, in `colours` (by default the
// paper's).
QColor GridColour(const GridPen& pen, const ChartColours& colours);
QPen CurvePen(int curveIndex, const ChartColours& colours = {});

}  // namespace rocket
