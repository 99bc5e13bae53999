// Keeps every entry of a chart's legend whole. While the entries fit one column beside the
// plot the legend stays where the chart itself lays it out; where they do not (a small
// window, a large screen scale) it takes as many columns as it needs, in the same band
// right of the plot, under its heading, which stands alone on the top row, and the plot
// narrows to leave it room. The legend stays a part of the
// chart, so printed pages and images show it as the window does.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSizeF>

#include "ui/charts/chart_legend_fit.h"

class QChart;
class QEvent;

namespace rocket {

class LegendColumns final : public QObject {
public:
    explicit LegendColumns(QChart& chart);

    // Lays the legend out again for the chart's present size; called after each layout of
    // the chart. Changes nothing while the legend is hidden or empty.
    void fit();

    // 1 while the chart lays the legend out itself.
    int columns() const { return columns_; }

protected:
    // The legend lays its entries out again whenever an entry changes; in columns they are
    // placed under the heading once more straight after.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void detach();
    void placeEntries();

    QChart& chart_;
    QMargins chartMargins_;  // the chart's own margins, while it lays the legend out
    // Where the chart put its one-column legend: its distance from the chart's top, bottom
    // and right edges and its gap to the plot, kept for the legend in columns.
    double topInset_ = 0.0;
    double bottomInset_ = 0.0;
    double rightInset_ = 0.0;
    double plotGap_ = 0.0;
    bool measured_ = false;
    int columns_ = 1;
    LegendFit fit_;
    QSizeF entrySize_;
};

}  // namespace rocket
