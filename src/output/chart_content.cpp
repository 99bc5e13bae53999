/*
 * Fills a Qt chart in two stages: first a bare frame with axes, title and legend heading, later
 * the title, scales and curves of a computed plan. The axes, heading and curves are found again in
 * the chart by object name or by a dynamic property. ShowChartPlan dereferences the axes it looks
 * up, so SetUpEmptyChart has to run first, once per chart. After that each plan replaces the
 * curves of the one before, while the axes and heading stay.
 */
#include "output/chart_content.h"

#include <QChart>
#include <QCursor>
#include <QFont>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "output/chart_axis_scale.h"
#include "output/chart_curve_style.h"
#include "output/chart_hover_text.h"

namespace rocket {

namespace {

const char* const kWeightAxisName = "weightAxis";
const char* const kValueAxisName = "valueAxis";
const char* const kHeadingName = "legendHeading";
// CurvesOf recognises a curve by the mere presence of this property. The legend heading is a line
// series too but never gets it, so it survives removeCurves.
const char* const kCurveProperty = "cdaIndex";

constexpr double kCurveWidth = 2.0;

QValueAxis* namedAxis(const QChart& chart, Qt::Orientation orientation, const char* name) {
    for (QAbstractAxis* axis : chart.axes(orientation)) {
        if (axis->objectName() == QLatin1String(name)) return qobject_cast<QValueAxis*>(axis);
    }
    return nullptr;
}

QPen gridPen(const GridPen& pen) {
    QPen result(QColor(pen.red, pen.green, pen.blue));
    result.setWidthF(1.0);
    // Style code 1 is a solid line, 3 a dotted one.
    result.setStyle(pen.style == 3 ? Qt::DotLine : Qt::SolidLine);
    return result;
}

QPen curvePen(int curve) {
    const CurveStyle style = CurveStyleFor(curve);
    QPen pen(QColor(style.red, style.green, style.blue));
    pen.setWidthF(kCurveWidth);
    // Qt counts dash lengths in pen widths: at width 2 the dashes are 6 long and the gaps 4. With
    // 11 colours, curve 12 repeats the blue of curve 1 and differs by its dashes.
    if (style.dashed) pen.setDashPattern({3.0, 2.0});
    return pen;
}

void applyAxis(QValueAxis& axis, const AxisPlan& plan, double lowestValue) {
    const AxisScale scale = ScaleForAxis(plan, lowestValue);
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setRange(scale.minimum, scale.maximum);
    axis.setTickCount(scale.tickCount);
    axis.setMinorTickCount(scale.minorTickCount);
    axis.setGridLineVisible(true);
    axis.setMinorGridLineVisible(true);
    axis.setGridLinePen(gridPen(plan.majorPen));
    axis.setMinorGridLinePen(gridPen(plan.minorPen));
    axis.setTitleText(QString::fromStdString(plan.title));
    // The tick count includes both ends and must be at least 2. From 0 to 5 with 11 ticks a
    // division is 0.5 and labels keep decimals; from 0 to 100 it is 10 and labels are whole
    // numbers.
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    axis.setLabelFormat(division == std::floor(division) ? QStringLiteral("%.0f")
                                                         : QStringLiteral("%g"));
}

void removeCurves(QChart& chart) {
    for (QLineSeries* curve : CurvesOf(chart)) {
        // removeSeries hands ownership back to the caller, hence the delete. CurvesOf returns a
        // list of its own, so the chart's series can shrink during the loop.
        chart.removeSeries(curve);
        delete curve;
    }
}

// The lowest horizontal (first column 1) or vertical (first column 2) coordinate.
double lowestValue(const ChartPlan& plan, int firstColumn) {
    double lowest = std::numeric_limits<double>::infinity();
    for (int row = 1; row <= kChartRows; ++row) {
        // Steps of two stay on one coordinate of the X-Y pairs: columns 1, 3, 5 for weights, 2, 4,
        // 6 for values. A NaN compares false in std::min and leaves the lowest value unchanged.
        for (int column = firstColumn; column <= kChartColumns; column += 2) {
            lowest = std::min(lowest, plan.at(row, column));
        }
    }
    return lowest;
}

void showHoverNote(const QLineSeries& curve, const QChart& chart, const QPointF& point) {
    const QString weightTitle = WeightAxisOf(chart)->titleText();
    const QString valueTitle = ValueAxisOf(chart)->titleText();
    const std::string text =
        CurveHoverText(curve.name().toStdString(), weightTitle.toStdString(), point.x(),
                       valueTitle.toStdString(), point.y());
    QToolTip::showText(QCursor::pos(), QString::fromStdString(text));
}

QLineSeries* addCurve(QChart& chart, const ChartPlan& plan, int curveIndex) {
    auto* curve = new QLineSeries;
    curve->setProperty(kCurveProperty, curveIndex);
    // Curve c takes its label and X from index 2c - 1 and its Y from column 2c: curve 3 uses label
    // 5 and columns 5 and 6.
    curve->setName(QString::fromStdString(plan.seriesLabels[static_cast<std::size_t>(2 * curveIndex - 1)]));
    curve->setPen(curvePen(curveIndex));
    QList<QPointF> points;
    points.reserve(kChartRows);
    for (int row = 1; row <= kChartRows; ++row) {
        points.append(QPointF(plan.at(row, 2 * curveIndex - 1), plan.at(row, 2 * curveIndex)));
    }
    curve->replace(points);
    // The series has to be in the chart before an axis can be attached to it. From here on the
    // chart owns the curve.
    chart.addSeries(curve);
    curve->attachAxis(WeightAxisOf(chart));
    curve->attachAxis(ValueAxisOf(chart));
    // The curve is also the connection's context object, so deleting it in removeCurves ends the
    // connection and the captured pointer is not used afterwards.
    QObject::connect(curve, &QLineSeries::hovered, curve,
                     [curve, &chart](const QPointF& point, bool entered) {
                         if (entered) showHoverNote(*curve, chart, point);
                         else QToolTip::hideText();
                     });
    return curve;
}

// Qt's legend has no title of its own: its first entry is a series without points or pen
// whose label reads "CDA", in bold, with an invisible marker.
QLineSeries* addLegendHeading(QChart& chart) {
    auto* heading = new QLineSeries;
    heading->setObjectName(QLatin1String(kHeadingName));
    heading->setName(QStringLiteral("CDA"));
    heading->setPen(Qt::NoPen);
    chart.addSeries(heading);
    for (QLegendMarker* marker : chart.legend()->markers(heading)) {
        marker->setPen(Qt::NoPen);
        marker->setBrush(Qt::NoBrush);
        QFont font = marker->font();
        font.setBold(true);
        marker->setFont(font);
    }
    return heading;
}

}  // namespace

void SetUpEmptyChart(QChart& chart, const QString& caption) {
    chart.setTitle(caption);
    QFont titleFont = chart.titleFont();
    // Scales the current size, 10 points to 13, so a second call would enlarge the title again.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    chart.setTitleFont(titleFont);

    auto* weightAxis = new QValueAxis;
    weightAxis->setObjectName(QLatin1String(kWeightAxisName));
    chart.addAxis(weightAxis, Qt::AlignBottom);
    auto* valueAxis = new QValueAxis;
    valueAxis->setObjectName(QLatin1String(kValueAxisName));
    chart.addAxis(valueAxis, Qt::AlignLeft);

    QLegend* legend = chart.legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QLineSeries* heading = addLegendHeading(chart);
    // Qt draws only axes that carry a series: the empty heading keeps a new chart's plot
    // frame and grid on screen until the first curves arrive.
    heading->attachAxis(weightAxis);
    heading->attachAxis(valueAxis);
    legend->setVisible(false);
}

void ShowChartPlan(QChart& chart, const ChartPlan& plan) {
    chart.setTitle(QString::fromStdString(plan.title));
    removeCurves(chart);
    // A plan holds only an axis maximum, so the lowest value is passed along for ScaleForAxis to
    // extend the axis below 0 where needed.
    applyAxis(*WeightAxisOf(chart), plan.weightAxis, lowestValue(plan, 1));
    applyAxis(*ValueAxisOf(chart), plan.valueAxis, lowestValue(plan, 2));
    for (int curveIndex = 1; curveIndex <= kCdaCount; ++curveIndex) addCurve(chart, plan, curveIndex);
    chart.legend()->setVisible(true);
}

QValueAxis* WeightAxisOf(const QChart& chart) {
    return namedAxis(chart, Qt::Horizontal, kWeightAxisName);
}

QValueAxis* ValueAxisOf(const QChart& chart) {
    return namedAxis(chart, Qt::Vertical, kValueAxisName);
}

QList<QLineSeries*> CurvesOf(const QChart& chart) {
    QList<QLineSeries*> curves;
    for (QAbstractSeries* series : chart.series()) {
        if (series->property(kCurveProperty).isValid()) {
            curves.append(qobject_cast<QLineSeries*>(series));
        }
    }
    return curves;
}

QLineSeries* LegendHeadingOf(const QChart& chart) {
    for (QAbstractSeries* series : chart.series()) {
        if (series->objectName() == QLatin1String(kHeadingName)) return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

}  // namespace rocket
