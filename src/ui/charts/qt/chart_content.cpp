#include "ui/charts/qt/chart_content.h"

#include <QChart>
#include <QCursor>
#include <QFont>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/chart_hover_text.h"

namespace rocket {

namespace {

const char* const kWeightAxisName = "weightAxis";
const char* const kValueAxisName = "valueAxis";
const char* const kHeadingName = "legendHeading";
const char* const kCurveProperty = "cdaIndex";
const char* const kScalesName = "plannedScales";

constexpr double kCurveWidth = 2.0;

QValueAxis* namedAxis(const QChart& chart, Qt::Orientation orientation, const char* name) {
    for (QAbstractAxis* axis : chart.axes(orientation)) {
        if (axis->objectName() == QLatin1String(name)) return qobject_cast<QValueAxis*>(axis);
    }
    return nullptr;
}

}  // namespace

QPen GridLinePen(const GridPen& pen) {
    QPen result(QColor(pen.red, pen.green, pen.blue));
    result.setWidthF(1.0);
    // Style code 1 is a solid line, 3 a dotted one.
    result.setStyle(pen.style == 3 ? Qt::DotLine : Qt::SolidLine);
    return result;
}

QPen CurvePen(int curveIndex) {
    const CurveStyle style = CurveStyleFor(curveIndex);
    QPen pen(QColor(style.red, style.green, style.blue));
    pen.setWidthF(kCurveWidth);
    if (style.dashed) pen.setDashPattern({3.0, 2.0});
    return pen;
}

namespace {

// Sets a property only where it changes: Qt lays a chart out and draws it whole again after
// most setters, even one that sets what is already there.
template <class Object, class Getter, class Setter, class Value>
void setIfChanged(Object& object, Getter get, Setter set, const Value& value) {
    if (!((object.*get)() == value)) (object.*set)(value);
}

// Before its first layout a chart has no plot area yet; these lengths, about what a chart
// window's plot shows, choose its first grid lines until the real plot area is known.
constexpr double kUnlaidPlotWidth = 600.0;
constexpr double kUnlaidPlotHeight = 450.0;

// Labelled grid lines closer than this would run their labels into one another: the widest
// label and a blank's worth of air side by side, a line's height and a fifth above another.
double leastPixelsApart(const QValueAxis& axis, const AxisScale& scale, Qt::Orientation orientation) {
    const QFontMetricsF metrics(axis.labelsFont());
    if (orientation == Qt::Vertical) return metrics.height() * 1.2;
    double widest = 0.0;
    for (const double end : {scale.minimum, scale.maximum})
        widest = std::max(widest, metrics.horizontalAdvance(QString::asprintf(axis.labelFormat().toLatin1().constData(), end)));
    return widest + metrics.height() / 2.0;
}

// Shows the scale's own ticks where the plot has room for them, and fewer, on whole
// multiples of a division from 0, where it has not; the axis keeps its range either way.
void showReadableGrid(QValueAxis& axis, const AxisScale& scale, double lengthPixels) {
    const Qt::Orientation orientation = axis.orientation();
    const GridSpacing spacing =
        ReadableSpacing(scale, lengthPixels, leastPixelsApart(axis, scale, orientation));
    if (spacing.divisionsPerLine == 1) {
        setIfChanged(axis, &QValueAxis::tickType, &QValueAxis::setTickType, QValueAxis::TicksFixed);
        setIfChanged(axis, &QValueAxis::tickCount, &QValueAxis::setTickCount, scale.tickCount);
        setIfChanged(axis, &QValueAxis::minorTickCount, &QValueAxis::setMinorTickCount, spacing.minorTickCount);
        return;
    }
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    const double interval = division * spacing.divisionsPerLine;
    // Qt counts the lines of a fixed grid even when it draws them by interval: keep that
    // count as small as the lines shown.
    setIfChanged(axis, &QValueAxis::tickType, &QValueAxis::setTickType, QValueAxis::TicksDynamic);
    setIfChanged(axis, &QValueAxis::tickCount, &QValueAxis::setTickCount,
                 std::max(2, (scale.tickCount - 1) / spacing.divisionsPerLine + 1));
    setIfChanged(axis, &QValueAxis::tickAnchor, &QValueAxis::setTickAnchor, 0.0);
    setIfChanged(axis, &QValueAxis::tickInterval, &QValueAxis::setTickInterval, interval);
    setIfChanged(axis, &QValueAxis::minorTickCount, &QValueAxis::setMinorTickCount, spacing.minorTickCount);
}

// The scales a chart's plan gives its two axes, kept with the chart so that its grid can be
// chosen again whenever the plot area changes size.
class PlannedScales final : public QObject {
public:
    explicit PlannedScales(QChart& chart) : QObject(&chart), chart_(chart) {
        setObjectName(QLatin1String(kScalesName));
        connect(&chart, &QChart::plotAreaChanged, this, [this] { showGrids(); });
    }

    void setScales(const AxisScale& weight, const AxisScale& value) {
        weight_ = weight;
        value_ = value;
        planned_ = true;
        showGrids();
    }

private:
    void showGrids() {
        if (!planned_) return;
        const QRectF plot = chart_.plotArea();
        const bool laidOut = plot.width() > 0.0 && plot.height() > 0.0;
        showReadableGrid(*WeightAxisOf(chart_), weight_, laidOut ? plot.width() : kUnlaidPlotWidth);
        showReadableGrid(*ValueAxisOf(chart_), value_, laidOut ? plot.height() : kUnlaidPlotHeight);
    }

    QChart& chart_;
    AxisScale weight_;
    AxisScale value_;
    bool planned_ = false;
};

// Everything of an axis but its range and grid lines, which wait for the scales of both axes.
AxisScale applyAxis(QValueAxis& axis, const AxisPlan& plan, double lowestValue) {
    const AxisScale scale = ScaleForAxis(plan, lowestValue);
    setIfChanged(axis, &QValueAxis::isGridLineVisible, &QValueAxis::setGridLineVisible, true);
    setIfChanged(axis, &QValueAxis::isMinorGridLineVisible, &QValueAxis::setMinorGridLineVisible, true);
    setIfChanged(axis, &QValueAxis::gridLinePen, &QValueAxis::setGridLinePen, GridLinePen(plan.majorPen));
    setIfChanged(axis, &QValueAxis::minorGridLinePen, &QValueAxis::setMinorGridLinePen, GridLinePen(plan.minorPen));
    setIfChanged(axis, &QValueAxis::titleText, &QValueAxis::setTitleText, QString::fromStdString(plan.title));
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    setIfChanged(axis, &QValueAxis::labelFormat, &QValueAxis::setLabelFormat,
                 division == std::floor(division) ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return scale;
}

void removeCurves(QChart& chart) {
    for (QLineSeries* curve : CurvesOf(chart)) {
        chart.removeSeries(curve);
        delete curve;
    }
}

void showHoverNote(const QLineSeries& curve, const QChart& chart, const QPointF& point) {
    const QString weightTitle = WeightAxisOf(chart)->titleText();
    const QString valueTitle = ValueAxisOf(chart)->titleText();
    const std::string text =
        CurveHoverText(curve.name().toStdString(), weightTitle.toStdString(), point.x(),
                       valueTitle.toStdString(), point.y());
    QToolTip::showText(QCursor::pos(), QString::fromStdString(text));
}

void fillCurve(QLineSeries& curve, const ChartCurve& planned) {
    const QString label = QString::fromStdString(planned.label);
    if (curve.name() != label) curve.setName(label);
    QList<QPointF> points;
    points.reserve(kWeightCount);
    for (const ChartPoint& point : planned.points) points.append(QPointF(point.weight, point.value));
    curve.replace(points);
}

// A curve is added to the chart with its label, pen and points already set, so that its
// legend entry is drawn from the finished curve.
void addCurve(QChart& chart, const ChartCurve& planned, int curveIndex) {
    auto* curve = new QLineSeries;
    curve->setProperty(kCurveProperty, curveIndex);
    curve->setPen(CurvePen(curveIndex));
    fillCurve(*curve, planned);
    chart.addSeries(curve);
    curve->attachAxis(WeightAxisOf(chart));
    curve->attachAxis(ValueAxisOf(chart));
    QObject::connect(curve, &QLineSeries::hovered, curve,
                     [curve, &chart](const QPointF& point, bool entered) {
                         if (entered) showHoverNote(*curve, chart, point);
                         else QToolTip::hideText();
                     });
}

// The chart's 22 curves are made by its first plan; later plans only replace their points
// and labels, which costs a fraction of making the curves, their legend entries and axis
// links again.
void showCurves(QChart& chart, const ChartPlan& plan) {
    const QList<QLineSeries*> curves = CurvesOf(chart);
    if (curves.size() == kCdaCount) {
        for (int c = 0; c < kCdaCount; ++c) fillCurve(*curves[c], plan.curves[c]);
        return;
    }
    removeCurves(chart);
    for (int c = 0; c < kCdaCount; ++c) addCurve(chart, plan.curves[c], c);
}

}  // namespace

void SetUpEmptyChart(QChart& chart, const QString& caption) {
    chart.setTitle(caption);
    QFont titleFont = chart.titleFont();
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
    QLineSeries* heading = AddLegendHeading(chart);
    // Qt draws only axes that carry a series: the empty heading keeps a new chart's plot
    // frame and grid on screen until the first curves arrive.
    heading->attachAxis(weightAxis);
    heading->attachAxis(valueAxis);
    legend->setVisible(false);
    new PlannedScales(chart);
}

void ShowChartPlan(QChart& chart, const ChartPlan& plan) {
    setIfChanged(chart, &QChart::title, &QChart::setTitle, QString::fromStdString(plan.title));
    const AxisScale weight = applyAxis(*WeightAxisOf(chart), plan.weightAxis, LowestCoordinate(plan, &ChartPoint::weight));
    const AxisScale value = applyAxis(*ValueAxisOf(chart), plan.valueAxis, LowestCoordinate(plan, &ChartPoint::value));
    // The grid lines for the new scales first, then the ranges: so that no axis, not even for
    // a moment, holds a huge range with the few lines' spacing of a small one.
    chart.findChild<PlannedScales*>(QLatin1String(kScalesName), Qt::FindDirectChildrenOnly)->setScales(weight, value);
    WeightAxisOf(chart)->setRange(weight.minimum, weight.maximum);
    ValueAxisOf(chart)->setRange(value.minimum, value.maximum);
    showCurves(chart, plan);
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

// Qt's legend has no title of its own: its first entry is a series without points or pen
// whose label reads "CDA", in bold, with an invisible marker.
QLineSeries* AddLegendHeading(QChart& chart) {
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

QLineSeries* LegendHeadingOf(const QChart& chart) {
    for (QAbstractSeries* series : chart.series()) {
        if (series->objectName() == QLatin1String(kHeadingName)) return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

}  // namespace rocket
