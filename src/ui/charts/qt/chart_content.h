// What a chart shows: the two axes, the 22 curves and the legend headed "CDA", set from a
// chart plan on the Qt Charts objects of a chart window.
#pragma once

#include <QList>
#include <QPen>
#include <QString>

#include "ui/charts/chart_plan.h"

class QChart;
class QLineSeries;
class QValueAxis;

namespace rocket {

// The content of a new chart window: the window's caption as title, a horizontal weight
// axis and a vertical value axis, no curves and no legend.
void SetUpEmptyChart(QChart& chart, const QString& caption);

// Sets the title and both axes from the plan and gives the chart's 22 curves the points
// and labels of the plan's curves, in order. The curves are made by the first plan and
// kept from then on.
void ShowChartPlan(QChart& chart, const ChartPlan& plan);

// The pens of an axis's grid lines (style code 1 solid, 3 dotted) and of curve `curveIndex`.
QPen GridLinePen(const GridPen& pen);
QPen CurvePen(int curveIndex);

QValueAxis* WeightAxisOf(const QChart& chart);  // axis 0, horizontal
QValueAxis* ValueAxisOf(const QChart& chart);   // axis 1, vertical
QList<QLineSeries*> CurvesOf(const QChart& chart);  // in CDA order, without the heading
// Adds the legend's heading: a series without points or pen, labelled "CDA" in bold with
// an invisible marker, which the chart owns. Added before the curves, it is the first
// legend entry.
QLineSeries* AddLegendHeading(QChart& chart);
// The marker-less first legend entry that heads the list of CDA labels.
QLineSeries* LegendHeadingOf(const QChart& chart);

}  // namespace rocket
