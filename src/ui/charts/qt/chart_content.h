// What a chart shows: the two axes, the 22 curves and the legend headed "CDA", set from a
// chart plan.
#pragma once

#include <QChart>
#include <QList>
#include <QPen>
#include <QString>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_plan.h"
#include "ui/charts/qt/chart_colours.h"
#include "ui/charts/qt/chart_legend_columns.h"

class QEvent;
class QLineSeries;
class QObject;
class QPalette;
class QValueAxis;

namespace rocket {

// A chart window's chart: it owns its two axes, its 22 curves, the legend's heading and the
// scales its plan gave the axes, so that the grid can be chosen again whenever the plot area
// changes size. A click on a curve's legend entry hides the curve or shows it again.
class PlannedChart final : public QChart {
public:
    // The content of a new chart window: the window's caption as title, a horizontal weight
    // axis and a vertical value axis, no curves and no legend.
    explicit PlannedChart(const QString& caption);

    // Sets the title and both axes from the plan and gives the chart's 22 curves the points
    // and labels of the plan's curves, in order. The curves are made by the first plan and
    // kept from then on. Every curve is shown, also one that was hidden.
    void showPlan(const ChartPlan& plan);

    // Hides or shows curve `curveIndex` (in CDA order), as a click on its legend entry does;
    // the entry of a hidden curve is drawn faded.
    void setCurveShown(int curveIndex, bool shown);

    // Takes the screen's colours from `palette`: the dark look on a dark palette, the paper
    // colours otherwise.
    void followPalette(const QPalette& palette);
    // While true the chart is drawn in its paper colours, whatever the screen's are.
    void setOnPaper(bool onPaper);
    bool isOnPaper() const { return onPaper_; }
    // True where the screen's colours are not the paper colours.
    bool isDarkOnScreen() const { return screenColours_.darkBase.has_value(); }
    const ChartColours& screenColours() const { return screenColours_; }

    QValueAxis* weightAxis() const { return weightAxis_; }         // horizontal
    QValueAxis* valueAxis() const { return valueAxis_; }           // vertical
    const QList<QLineSeries*>& curves() const { return curves_; }  // in CDA order
    // The marker-less first legend entry that heads the list of CDA labels.
    QLineSeries* legendHeading() const { return heading_; }
    // How many columns the legend takes at the chart's present size.
    int legendColumns() const { return legendColumns_.columns(); }

protected:
    // Keeps the legend from laying itself out again when it is told twice that it is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGrids();
    void showCurves(const ChartPlan& plan);
    void addCurve(const ChartCurve& planned, int curveIndex);
    void showColours();
    void showCurvePens(const ChartColours& colours);
    void showHiddenEntriesFaded();

    QValueAxis* weightAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QLineSeries* heading_ = nullptr;
    QList<QLineSeries*> curves_;
    AxisScale weightScale_;
    AxisScale valueScale_;
    AxisPlan weightPlan_;
    AxisPlan valuePlan_;
    bool planned_ = false;
    ChartColours paperColours_;
    ChartColours screenColours_;
    bool onPaper_ = false;
    LegendColumns legendColumns_{*this};
};

// The pen of an axis's grid lines (style code 1 solid, 3 dotted) in `colours` (by default
// the paper's).
QPen GridLinePen(const GridPen& pen, const ChartColours& colours = {});

// Adds the legend's heading: a series without points or pen, labelled "CDA" in bold with
// an invisible marker, which the chart owns. Added before the curves, it is the first
// legend entry.
QLineSeries* AddLegendHeading(QChart& chart);

}  // namespace rocket
