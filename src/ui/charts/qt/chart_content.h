// What a chart shows: the two axes, the 22 curves and the legend headed "CDA", set from a
// chart plan.
#pragma once

#include <QChart>
#include <QList>
#include <QPen>
#include <QString>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_plan.h"
#include "ui/charts/qt/chart_legend_columns.h"

class QLineSeries;
class QValueAxis;

namespace rocket {

// A chart window's chart: it owns its two axes, its 22 curves, the legend's heading and the
// scales its plan gave the axes, so that the grid can be chosen again whenever the plot area
// changes size.
class PlannedChart final : public QChart {
public:
    // The content of a new chart window: the window's caption as title, a horizontal weight
    // axis and a vertical value axis, no curves and no legend.
    explicit PlannedChart(const QString& caption);

    // Sets the title and both axes from the plan and gives the chart's 22 curves the points
    // and labels of the plan's curves, in order. The curves are made by the first plan and
    // kept from then on.
    void showPlan(const ChartPlan& plan);

    QValueAxis* weightAxis() const { return weightAxis_; }  // horizontal
    QValueAxis* valueAxis() const { return valueAxis_; }    // vertical
    const QList<QLineSeries*>& curves() const { return curves_; }  // in CDA order
    // The marker-less first legend entry that heads the list of CDA labels.
    QLineSeries* legendHeading() const { return heading_; }
    // How many columns the legend takes at the chart's present size.
    int legendColumns() const { return legendColumns_.columns(); }

private:
    void showGrids();
    void showCurves(const ChartPlan& plan);
    void addCurve(const ChartCurve& planned, int curveIndex);
    void showHoverNote(const QLineSeries& curve, const QPointF& point) const;

    QValueAxis* weightAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QLineSeries* heading_ = nullptr;
    QList<QLineSeries*> curves_;
    AxisScale weightScale_;
    AxisScale valueScale_;
    bool planned_ = false;
    LegendColumns legendColumns_{*this};
};

// The pens of an axis's grid lines (style code 1 solid, 3 dotted) and of curve `curveIndex`.
QPen GridLinePen(const GridPen& pen);
QPen CurvePen(int curveIndex);

// Adds the legend's heading: a series without points or pen, labelled "CDA" in bold with
// an invisible marker, which the chart owns. Added before the curves, it is the first
// legend entry.
QLineSeries* AddLegendHeading(QChart& chart);

}  // namespace rocket
