/*
 * Takes the chart's own brushes and pens as the paper look and derives the screen look from it,
 * unchanged on a light palette and recoloured on a dark one. Whether darkBase is set then decides
 * how margin, grid and curve colours are chosen.
 */
#include "ui/charts/qt/chart_colours.h"

#include <QChart>
#include <QLegend>
#include <QPalette>
#include <QValueAxis>

#include "ui/charts/chart_curve_style.h"

namespace rocket {

namespace {

constexpr double kCurveWidth = 2.0;

Rgb rgbOf(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

QColor colourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

// Reads the colours the chart has at the moment of the call, so it must run before a dark look is
// applied to that chart.
ChartColours PaperColours(const QChart& chart, const QValueAxis& axis) {
    return ChartColours{chart.backgroundBrush(),      chart.backgroundPen(), chart.titleBrush(),
                        axis.labelsBrush(),           axis.titleBrush(),     axis.linePen(),
                        chart.legend()->labelBrush(), std::nullopt};
}

ChartColours ScreenColours(const QPalette& palette, const ChartColours& paper) {
    if (!IsDarkPalette(rgbOf(palette.color(QPalette::Window)), rgbOf(palette.color(QPalette::WindowText)))) {
        return paper;
    }
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    ChartColours dark = paper;
    dark.background = base;
    dark.backgroundPen = Qt::NoPen;
    dark.title = text;
    dark.axisLabels = text;
    dark.axisTitles = text;
    // Copying the paper pen keeps its width and line style; only the colour changes.
    QPen line = paper.axisLine;
    line.setColor(text);
    dark.axisLine = line;
    dark.legendLabels = text;
    dark.darkBase = rgbOf(base);
    return dark;
}

QColor MarginColour(const QPalette& palette, const ChartColours& screen) {
    if (screen.darkBase) return colourOf(*screen.darkBase);
    return palette.color(QPalette::Active, QPalette::HighlightedText);
}

QColor GridColour(const GridPen& pen, const ChartColours& colours) {
    const Rgb planned{pen.red, pen.green, pen.blue};
    if (!colours.darkBase) return colourOf(planned);
    // Black lines, the strongest on paper, are the strongest on the dark base too.
    if (planned == Rgb{0, 0, 0}) return colours.title.color();
    return colourOf(ReadableOn(planned, *colours.darkBase));
}

// Default colours leave darkBase empty, so the curve keeps its planned colour.
QPen CurvePen(int curveIndex, const ChartColours& colours) {
    const CurveStyle style = CurveStyleFor(curveIndex);
    Rgb colour{style.red, style.green, style.blue};
    if (colours.darkBase) colour = ReadableOn(colour, *colours.darkBase);
    QPen pen(colourOf(colour));
    pen.setWidthF(kCurveWidth);
    // Qt counts dashes in pen widths: at width 2, dashes of 6 and gaps of 4.
    if (style.dashed) pen.setDashPattern({3.0, 2.0});
    return pen;
}

}  // namespace rocket
