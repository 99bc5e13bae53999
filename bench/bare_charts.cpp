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

#include "output/chart_axis_scale.h"
#include "output/chart_curve_style.h"
#include "output/qt/chart_content.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/window_layouts.h"

namespace rocket::bench {
namespace {

QValueAxis* makeAxis(const AxisPlan& plan, double lowest) {
    const AxisScale scale = ScaleForAxis(plan, lowest);
    auto* axis = new QValueAxis;
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(scale.minimum, scale.maximum);
    axis->setTickCount(scale.tickCount);
    axis->setMinorTickCount(scale.minorTickCount);
    axis->setGridLineVisible(true);
    axis->setMinorGridLineVisible(true);
    axis->setGridLinePen(GridLinePen(plan.majorPen));
    axis->setMinorGridLinePen(GridLinePen(plan.minorPen));
    axis->setTitleText(QString::fromStdString(plan.title));
    const double division = (scale.maximum - scale.minimum) / (scale.tickCount - 1);
    axis->setLabelFormat(division == std::floor(division) ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return axis;
}

}  // namespace

BareCharts::BareCharts(const ChartPlans& plans) {
    build(altitude_, plans.altitude, AltChartLayout());
    build(coastTime_, plans.coastTime, CstChartLayout());
}

BareCharts::~BareCharts() = default;

void BareCharts::build(Chart& chart, const ChartPlan& plan, const WindowLayout& layout) {
    auto* qchart = new QChart;
    qchart->setTitle(QString::fromStdString(plan.title));
    QFont titleFont = qchart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    qchart->setTitleFont(titleFont);
    QValueAxis* x = makeAxis(plan.weightAxis, LowestCoordinate(plan, &ChartPoint::weight));
    QValueAxis* y = makeAxis(plan.valueAxis, LowestCoordinate(plan, &ChartPoint::value));
    qchart->addAxis(x, Qt::AlignBottom);
    qchart->addAxis(y, Qt::AlignLeft);
    qchart->legend()->setAlignment(Qt::AlignRight);
    qchart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QLineSeries* heading = AddLegendHeading(*qchart);
    heading->attachAxis(x);
    heading->attachAxis(y);

    for (int c = 0; c < kCdaCount; ++c) {
        const ChartCurve& planned = plan.curves[c];
        QList<QPointF>& points = chart.points[c];
        for (const ChartPoint& point : planned.points) points.append(QPointF(point.weight, point.value));
        auto* curve = new QLineSeries;
        curve->setName(QString::fromStdString(planned.label));
        curve->setPen(CurvePen(c));
        curve->replace(points);
        qchart->addSeries(curve);
        curve->attachAxis(x);
        curve->attachAxis(y);
        chart.curves[c] = curve;
    }

    chart.view = std::make_unique<QChartView>(qchart);  // the view's scene owns the chart
    QChartView& view = *chart.view;
    view.setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    view.setRenderHint(QPainter::Antialiasing);
    view.setBackgroundBrush(view.palette().color(QPalette::Active, QPalette::HighlightedText));
    view.setFrameShape(QFrame::NoFrame);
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

void BareCharts::refill(Chart& chart) {
    for (std::size_t c = 0; c < chart.curves.size(); ++c) chart.curves[c]->replace(chart.points[c]);
}

}  // namespace rocket::bench
