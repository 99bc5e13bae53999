#include "ui/charts/qt/chart_legend_columns.h"

#include <QChart>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QLegend>

#include <algorithm>
#include <cmath>

#include "ui/charts/chart_legend_fit.h"
#include "ui/charts/qt/chart_legend_entries.h"

namespace rocket {

namespace {

// The size of the largest entry as the legend last laid it out. While the legend has room,
// entries keep their own size.
QSizeF largestEntry(const QLegend& legend) {
    QSizeF largest;
    for (const QGraphicsItem* entry : LegendEntryItems(legend)) largest = largest.expandedTo(entry->boundingRect().size());
    return largest;
}

// The share of the chart's width a legend in columns may take at most.
constexpr double kWidestShare = 0.5;

}  // namespace

LegendColumns::LegendColumns(QChart& chart) : chart_(chart), chartMargins_(chart.margins()) {}

void LegendColumns::fit() {
    QLegend& legend = *chart_.legend();
    const int entries = static_cast<int>(legend.markers().size());
    if (!legend.isVisible() || entries == 0) return;
    const QSizeF chartSize = chart_.size();
    if (columns_ == 1) {
        const QRectF placed = legend.geometry();
        if (placed.isEmpty()) return;
        topInset_ = placed.top();
        bottomInset_ = chartSize.height() - placed.bottom();
        rightInset_ = chartSize.width() - placed.right();
        plotGap_ = placed.left() - chart_.plotArea().right();
        measured_ = true;
    }
    if (!measured_) return;

    // The legend's layout keeps margins of its own inside the legend.
    double left = 0, top = 0, right = 0, bottom = 0;
    legend.layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QSizeF entry = largestEntry(legend);
    if (entry.isEmpty()) return;
    const double band = chartSize.height() - topInset_ - bottomInset_;
    // Like the chart's own legend, one in columns takes at most a share of the chart's width.
    const int widestColumns =
        static_cast<int>(std::floor((chartSize.width() * kWidestShare - left - right) / entry.width()));
    const LegendFit fit = FitLegendRows(entries, entry.height(), band - top - bottom, widestColumns);
    if (fit.columns == 1) {
        if (columns_ != 1) attach();
        return;
    }
    if (columns_ == 1) detach();
    columns_ = fit.columns;
    // The legend lays out its entries top to bottom and starts a new column where the next
    // entry would cross its lower edge: half a row more than the rows wanted keeps that
    // edge between the last row and the one after it.
    const double width = fit.columns * entry.width() + left + right;
    const double height =
        std::min(band, fit.rowsPerColumn * entry.height() + entry.height() / 2.0 + top + bottom);
    const QRectF place(chartSize.width() - rightInset_ - width, topInset_ + (band - height) / 2.0, width, height);
    if (legend.geometry() != place) legend.setGeometry(place);
    QMargins margins = chartMargins_;
    margins.setRight(static_cast<int>(std::ceil(rightInset_ + width + plotGap_)));
    if (chart_.margins() != margins) chart_.setMargins(margins);
}

void LegendColumns::detach() {
    chartMargins_ = chart_.margins();
    // The wider margin would raise the least size of the chart, and with it that of its view
    // (which never lowers it again): the chart keeps the least size it has with one column.
    chart_.setMinimumSize(chart_.effectiveSizeHint(Qt::MinimumSize));
    QLegend& legend = *chart_.legend();
    legend.detachFromChart();
    // Columns follow one another left to right, the first under the heading.
    legend.setAlignment(Qt::AlignLeft);
}

void LegendColumns::attach() {
    columns_ = 1;
    QLegend& legend = *chart_.legend();
    legend.setAlignment(Qt::AlignRight);
    legend.attachToChart();
    chart_.setMargins(chartMargins_);
    chart_.setMinimumSize(-1, -1);
}

}  // namespace rocket
