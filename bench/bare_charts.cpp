/*
 * Builds two Qt Charts windows once and afterwards changes only their contents. Each plan is first
 * worked out into axis scales, label formats and point lists, kept in the chart's list of plans;
 * the constructor puts the first entry there. Refilling then hands kept data to the existing axes
 * and series, so no scale is computed and no object is created at that point. The altitude and
 * coast-time charts gain plans together, which lets one index serve both.
 */
#include "bare_charts.h"

#include <QChart>
#include <QChartView>
#include <QFont>
#include <QLegend>
#include <QLineSeries>
#include <QPalette>
#include <QPen>
#include <QString>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/window_layouts.h"

namespace rocket::bench {
namespace {

bool WholeDivisions(const AxisScale& scale) {
    // Ticks stand at both ends, so there is one division fewer than ticks, and a scale needs at
    // least two. From 0 to 100 with 5 ticks the step is 25, which is whole; from 0 to 10 it is
    // 2.5, which "%.0f" labels would round, so "%g" is used.
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    return division == std::floor(division);
}

// The ticks and labels first, the range last: set the other way round, the axis holds the
// new range with the old ticks for a moment, and Qt lays out and labels that too.
void setScale(QValueAxis& axis, const AxisScale& scale, bool wholeLabels) {
    axis.setTickCount(scale.tickCount);
    axis.setMinorTickCount(scale.minorTickCount);
    axis.setLabelFormat(wholeLabels ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    axis.setRange(scale.minimum, scale.maximum);
}

QValueAxis* makeAxis(const AxisPlan& plan, const AxisScale& scale, bool wholeLabels) {
    auto* axis = new QValueAxis;
    axis->setTickType(QValueAxis::TicksFixed);
    setScale(*axis, scale, wholeLabels);
    axis->setGridLineVisible(true);
    axis->setMinorGridLineVisible(true);
    axis->setGridLinePen(GridLinePen(plan.majorPen));
    axis->setMinorGridLinePen(GridLinePen(plan.minorPen));
    axis->setTitleText(QString::fromStdString(plan.title));
    return axis;
}

}  // namespace

BareCharts::BareCharts(const ChartPlans& plans) {
    build(altitude_, plans.altitude, AltChartLayout());
    build(coastTime_, plans.coastTime, CstChartLayout());
}

// Defined here, where QChartView is a complete type: the header only declares it, and unique_ptr
// must see the whole class to delete it.
BareCharts::~BareCharts() = default;

BareCharts::Shown BareCharts::prepare(const ChartPlan& plan) {
    Shown shown;
    // The scale depends on the lowest coordinate in the plan as well as on the axis plan, so it is
    // worked out anew for each plan.
    shown.weight = ScaleForAxis(plan.weightAxis, LowestCoordinate(plan, &ChartPoint::weight));
    shown.value = ScaleForAxis(plan.valueAxis, LowestCoordinate(plan, &ChartPoint::value));
    shown.wholeWeightLabels = WholeDivisions(shown.weight);
    shown.wholeValueLabels = WholeDivisions(shown.value);
    for (int c = 0; c < kCdaCount; ++c)
        for (const ChartPoint& point : plan.curves[c].points)
            shown.points[c].append(QPointF(point.weight, point.value));
    return shown;
}

// Runs once for each chart, on an empty list of plans, so front() is the entry just added.
void BareCharts::build(Chart& chart, const ChartPlan& plan, const WindowLayout& layout) {
    chart.plans.push_back(prepare(plan));
    const Shown& shown = chart.plans.front();
    auto* qchart = new QChart;
    qchart->setTitle(QString::fromStdString(plan.title));
    QFont titleFont = qchart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    qchart->setTitleFont(titleFont);
    QValueAxis* x = makeAxis(plan.weightAxis, shown.weight, shown.wholeWeightLabels);
    QValueAxis* y = makeAxis(plan.valueAxis, shown.value, shown.wholeValueLabels);
    chart.weightAxis = x;
    chart.valueAxis = y;
    qchart->addAxis(x, Qt::AlignBottom);
    qchart->addAxis(y, Qt::AlignLeft);
    qchart->legend()->setAlignment(Qt::AlignRight);
    qchart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // Added before the curves because the legend lists series in the order they were added.
    QLineSeries* heading = AddLegendHeading(*qchart);
    heading->attachAxis(x);
    heading->attachAxis(y);

    for (int c = 0; c < kCdaCount; ++c) {
        auto* curve = new QLineSeries;
        curve->setName(QString::fromStdString(plan.curves[c].label));
        curve->setPen(CurvePen(c));
        curve->replace(shown.points[c]);
        qchart->addSeries(curve);
        // A series can be attached only to axes its chart already has, and only after joining that
        // chart itself, hence addAxis, addSeries, attachAxis.
        curve->attachAxis(x);
        curve->attachAxis(y);
        // A plain pointer for later refills; the chart owns the series, so it lasts as long as the
        // view.
        chart.curves[c] = curve;
    }

    chart.view = std::make_unique<QChartView>(qchart);  // the view's scene owns the chart
    QChartView& view = *chart.view;
    view.setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    view.setRenderHint(QPainter::Antialiasing);
    view.setBackgroundBrush(view.palette().color(QPalette::Active, QPalette::HighlightedText));
    view.setFrameShape(QFrame::NoFrame);
    // The layout's first control gives the chart's size, so the layout must have at least one.
    view.resize(PixelRect(layout.controls.front().rect, LogicalDpi()).size());
}

void BareCharts::show() {
    coastTime_.view->show();
    altitude_.view->show();
}

void BareCharts::refill() {
    refill(altitude_);
    refill(coastTime_);
}

void BareCharts::addPlans(const ChartPlans& plans) {
    // Growing the vector may move its entries, so no reference to a kept plan may be held across
    // this call.
    altitude_.plans.push_back(prepare(plans.altitude));
    coastTime_.plans.push_back(prepare(plans.coastTime));
}

void BareCharts::refill(std::size_t index) {
    // at() throws std::out_of_range for an unknown index, here before either chart has changed.
    refill(altitude_, altitude_.plans.at(index));
    refill(coastTime_, coastTime_.plans.at(index));
}

// Leaves the axes alone, so the first plan's points match the scales only while that plan's scales
// are set.
void BareCharts::refill(Chart& chart) {
    const Shown& shown = chart.plans.front();
    for (std::size_t c = 0; c < chart.curves.size(); ++c) chart.curves[c]->replace(shown.points[c]);
}

void BareCharts::refill(Chart& chart, const Shown& shown) {
    setScale(*chart.weightAxis, shown.weight, shown.wholeWeightLabels);
    setScale(*chart.valueAxis, shown.value, shown.wholeValueLabels);
    for (std::size_t c = 0; c < chart.curves.size(); ++c) chart.curves[c]->replace(shown.points[c]);
}

}  // namespace rocket::bench
