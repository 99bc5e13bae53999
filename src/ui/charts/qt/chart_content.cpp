#include "ui/charts/qt/chart_content.h"

#include <QChart>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/qt/chart_legend_entries.h"
#include "ui/layouts/qt/layout_builder.h"

namespace rocket {

QPen GridLinePen(const GridPen& pen, const ChartColours& colours) {
    QPen result(GridColour(pen, colours));
    result.setWidthF(1.0);
    // Style code 1 is a solid line, 3 a dotted one.
    result.setStyle(pen.style == 3 ? Qt::DotLine : Qt::SolidLine);
    return result;
}

namespace {

// A hidden curve's legend entry keeps this share of its opacity.
constexpr double kHiddenEntryOpacity = 0.3;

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
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::asprintf(axis.labelFormat().toLatin1().constData(), end)));
    return widest + metrics.height() / 2.0;
}

// Shows the scale's own ticks where the plot has room for them, and fewer, on whole
// multiples of a division from 0, where it has not; the axis keeps its range either way.
void showReadableGrid(QValueAxis& axis, const AxisScale& scale, double lengthPixels) {
    const Qt::Orientation orientation = axis.orientation();
    const GridSpacing spacing = ReadableSpacing(scale, lengthPixels, leastPixelsApart(axis, scale, orientation));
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

// Everything of an axis but its range and grid lines, which wait for the scales of both axes.
AxisScale applyAxis(QValueAxis& axis, const AxisPlan& plan, double lowestValue) {
    const AxisScale scale = ScaleForAxis(plan, lowestValue);
    setIfChanged(axis, &QValueAxis::isGridLineVisible, &QValueAxis::setGridLineVisible, true);
    setIfChanged(axis, &QValueAxis::isMinorGridLineVisible, &QValueAxis::setMinorGridLineVisible, true);
    setIfChanged(axis, &QValueAxis::titleText, &QValueAxis::setTitleText, QString::fromStdString(plan.title));
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    setIfChanged(axis, &QValueAxis::labelFormat, &QValueAxis::setLabelFormat,
                 division == std::floor(division) ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return scale;
}

void fillCurve(QLineSeries& curve, const ChartCurve& planned) {
    const QString label = QString::fromStdString(planned.label);
    if (curve.name() != label) curve.setName(label);
    QList<QPointF> points;
    points.reserve(kWeightCount);
    for (const ChartPoint& point : planned.points) points.append(QPointF(point.weight, point.value));
    curve.replace(points);
}

// A font like `font` whose line height, halved, is the default size of a legend marker:
// 10 pixels, for a line of 15.
QFont FontForFirstEntryLine(QFont font) {
    constexpr int kDefaultMarkerSize = 10;
    for (int pixels = 1; pixels < 8 * kDefaultMarkerSize; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() / 2 >= kDefaultMarkerSize) break;
    }
    return font;
}

}  // namespace

PlannedChart::PlannedChart(const QString& caption) {
    // A chart takes the application's font for its texts when it is made, and a desktop's
    // platform theme replaces that font with its own: the chart's texts are given the
    // program's font here, as its windows are.
    const QFont programFont = DefaultUiFont();
    setTitleFont(programFont);
    legend()->setFont(programFont);
    setTitle(caption);
    QFont font = titleFont();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    setTitleFont(font);

    weightAxis_ = new QValueAxis;
    addAxis(weightAxis_, Qt::AlignBottom);
    valueAxis_ = new QValueAxis;
    addAxis(valueAxis_, Qt::AlignLeft);
    QFont axisTitleFont = programFont;
    axisTitleFont.setBold(true);
    for (QValueAxis* axis : {weightAxis_, valueAxis_}) {
        axis->setLabelsFont(programFont);
        axis->setTitleFont(axisTitleFont);
    }

    QLegend* legend = this->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
    heading_ = AddLegendHeading(*this);
    // Qt draws only axes that carry a series: the empty heading keeps a new chart's plot
    // frame and grid on screen until the first curves arrive.
    heading_->attachAxis(weightAxis_);
    heading_->attachAxis(valueAxis_);
    legend->setVisible(false);
    legend->installEventFilter(this);
    paperColours_ = PaperColours(*this, *weightAxis_);
    screenColours_ = paperColours_;
    connect(this, &QChart::plotAreaChanged, this, [this] {
        legendColumns_.fit();
        showGrids();
    });
}

// A chart window's scene polishes the chart's items in a call it queues when the window is
// made, so after the first Chart has shown the legend, and tells each item once more that it
// is shown. The legend would lay itself out again, exactly as it is, after the window's first
// paint, and the whole chart would be drawn a second time: a legend already shown is not
// told again.
bool PlannedChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == legend() && event->type() == QEvent::Show && legend()->isVisible()) return true;
    return QChart::eventFilter(watched, event);
}

void PlannedChart::showPlan(const ChartPlan& plan) {
    setIfChanged(*this, &QChart::title, &QChart::setTitle, QString::fromStdString(plan.title));
    const AxisScale weight = applyAxis(*weightAxis_, plan.weightAxis, LowestCoordinate(plan, &ChartPoint::weight));
    const AxisScale value = applyAxis(*valueAxis_, plan.valueAxis, LowestCoordinate(plan, &ChartPoint::value));
    weightScale_ = weight;
    valueScale_ = value;
    weightPlan_ = plan.weightAxis;
    valuePlan_ = plan.valueAxis;
    planned_ = true;
    // The grid lines for the new scales first, then the ranges: so that no axis, not even for
    // a moment, holds a huge range with the few lines' spacing of a small one.
    showGrids();
    weightAxis_->setRange(weightScale_.minimum, weightScale_.maximum);
    valueAxis_->setRange(valueScale_.minimum, valueScale_.maximum);
    showCurves(plan);
    for (QLineSeries* curve : curves_) setIfChanged(*curve, &QLineSeries::isVisible, &QLineSeries::setVisible, true);
    showColours();
    legend()->setVisible(true);
}

void PlannedChart::setCurveShown(int curveIndex, bool shown) {
    QLineSeries& curve = *curves_.at(curveIndex);
    if (curve.isVisible() == shown) return;
    curve.setVisible(shown);
    // A hidden series hides its legend entry too: the entry stays, to show the curve again.
    for (QLegendMarker* marker : legend()->markers(&curve)) marker->setVisible(true);
    showColours();
}

void PlannedChart::followPalette(const QPalette& palette) {
    screenColours_ = ScreenColours(palette, paperColours_);
    showColours();
}

void PlannedChart::setOnPaper(bool onPaper) {
    if (onPaper_ == onPaper) return;
    onPaper_ = onPaper;
    showColours();
}

// Every colour of the chart, from the paper or the screen colours; the faded entries of
// hidden curves included.
void PlannedChart::showColours() {
    const ChartColours& colours = onPaper_ ? paperColours_ : screenColours_;
    setIfChanged(*this, &QChart::backgroundBrush, &QChart::setBackgroundBrush, colours.background);
    setIfChanged(*this, &QChart::backgroundPen, &QChart::setBackgroundPen, colours.backgroundPen);
    setIfChanged(*this, &QChart::titleBrush, &QChart::setTitleBrush, colours.title);
    for (const auto& [axis, plan] : {std::pair{weightAxis_, &weightPlan_}, std::pair{valueAxis_, &valuePlan_}}) {
        setIfChanged(*axis, &QValueAxis::labelsBrush, &QValueAxis::setLabelsBrush, colours.axisLabels);
        setIfChanged(*axis, &QValueAxis::titleBrush, &QValueAxis::setTitleBrush, colours.axisTitles);
        setIfChanged(*axis, &QValueAxis::linePen, &QValueAxis::setLinePen, colours.axisLine);
        if (!planned_) continue;
        setIfChanged(*axis, &QValueAxis::gridLinePen, &QValueAxis::setGridLinePen,
                     GridLinePen(plan->majorPen, colours));
        setIfChanged(*axis, &QValueAxis::minorGridLinePen, &QValueAxis::setMinorGridLinePen,
                     GridLinePen(plan->minorPen, colours));
    }
    showCurvePens(colours);
    for (QLegendMarker* marker : legend()->markers()) {
        setIfChanged(*marker, &QLegendMarker::labelBrush, &QLegendMarker::setLabelBrush, colours.legendLabels);
    }
    showHiddenEntriesFaded();
}

// Qt draws the line of a new legend entry as long as a marker of its default size, 15 pixels,
// but that of an entry whose curve changes its pen as long as the entry's font is high
// (10 pixels in the program's font): too short to show the dashes of a dashed curve. While
// the pens change, the entries hold a font that gives the first length, and then take
// their own font back, so that every entry keeps the line it was drawn with at first.
void PlannedChart::showCurvePens(const ChartColours& colours) {
    QList<int> changed;
    for (int c = 0; c < curves_.size(); ++c) {
        if (curves_[c]->pen() != CurvePen(c, colours)) changed.append(c);
    }
    if (changed.isEmpty()) return;
    QList<std::pair<QLegendMarker*, QFont>> fonts;
    for (const int c : changed) {
        for (QLegendMarker* marker : legend()->markers(curves_[c])) {
            fonts.append({marker, marker->font()});
            marker->setFont(FontForFirstEntryLine(marker->font()));
        }
    }
    for (const int c : changed) curves_[c]->setPen(CurvePen(c, colours));
    for (const auto& [marker, font] : fonts) marker->setFont(font);
}

// The entry of a hidden curve, its line and label, is drawn faded into the background.
void PlannedChart::showHiddenEntriesFaded() {
    const QList<QLegendMarker*> markers = legend()->markers();
    const QList<QGraphicsItem*> entries = LegendEntryItems(*legend());
    for (int m = 0; m < entries.size(); ++m) {
        const QAbstractSeries* series = markers[m]->series();
        const double opacity = series == heading_ || series->isVisible() ? 1.0 : kHiddenEntryOpacity;
        if (entries[m]->opacity() != opacity) entries[m]->setOpacity(opacity);
    }
}

void PlannedChart::showGrids() {
    if (!planned_) return;
    const QRectF plot = plotArea();
    const bool laidOut = plot.width() > 0.0 && plot.height() > 0.0;
    showReadableGrid(*weightAxis_, weightScale_, laidOut ? plot.width() : kUnlaidPlotWidth);
    showReadableGrid(*valueAxis_, valueScale_, laidOut ? plot.height() : kUnlaidPlotHeight);
}

// The chart's 22 curves are made by its first plan; later plans only replace their points
// and labels, which costs a fraction of making the curves, their legend entries and axis
// links again.
void PlannedChart::showCurves(const ChartPlan& plan) {
    if (curves_.size() == kCdaCount) {
        for (int c = 0; c < kCdaCount; ++c) fillCurve(*curves_[c], plan.curves[c]);
        return;
    }
    for (int c = 0; c < kCdaCount; ++c) addCurve(plan.curves[c], c);
}

// A curve is added to the chart with its label, pen and points already set, so that its
// legend entry is drawn from the finished curve.
void PlannedChart::addCurve(const ChartCurve& planned, int curveIndex) {
    auto* curve = new QLineSeries;
    curve->setPen(CurvePen(curveIndex, onPaper_ ? paperColours_ : screenColours_));
    fillCurve(*curve, planned);
    addSeries(curve);
    curve->attachAxis(weightAxis_);
    curve->attachAxis(valueAxis_);
    curves_.append(curve);
    for (QLegendMarker* marker : legend()->markers(curve)) {
        connect(marker, &QLegendMarker::clicked, curve,
                [this, curve] { setCurveShown(static_cast<int>(curves_.indexOf(curve)), !curve->isVisible()); });
    }
}

// Qt's legend has no title of its own: its first entry is a series without points or pen
// whose label reads "CDA", in bold, with an invisible marker.
QLineSeries* AddLegendHeading(QChart& chart) {
    auto* heading = new QLineSeries;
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

}  // namespace rocket
