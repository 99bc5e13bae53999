#include "ui/charts/qt/chart_legend_columns.h"

#include <QChart>
#include <QEvent>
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
    for (const QGraphicsItem* entry : LegendEntryItems(legend))
        largest = largest.expandedTo(entry->boundingRect().size());
    return largest;
}

// The share of the chart's width a legend in columns may take at most.
constexpr double kWidestShare = 0.5;

}  // namespace

LegendColumns::LegendColumns(QChart& chart) : chart_(chart), chartMargins_(chart.margins()) {
    chart_.legend()->installEventFilter(this);
}

bool LegendColumns::eventFilter(QObject* watched, QEvent* event) {
    if (columns_ == 1 || watched != chart_.legend() || event->type() != QEvent::LayoutRequest) return false;
    const bool handled = watched->event(event);
    placeEntries();
    return handled;
}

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
    // The heading takes a row of its own above the entries of the curves.
    const LegendFit fit =
        FitLegendRows(entries - 1, entry.height(), band - top - bottom - entry.height(), widestColumns);
    if (fit.columns == 1) {
        if (columns_ != 1) attach();
        return;
    }
    if (columns_ == 1) detach();
    columns_ = fit.columns;
    fit_ = fit;
    entrySize_ = entry;
    const double width = fit.columns * entry.width() + left + right;
    const double height = std::min(band, (1 + fit.rowsPerColumn) * entry.height() + top + bottom);
    const QRectF place(chartSize.width() - rightInset_ - width, topInset_ + (band - height) / 2.0, width, height);
    if (legend.geometry() != place) legend.setGeometry(place);
    placeEntries();
    QMargins margins = chartMargins_;
    margins.setRight(static_cast<int>(std::ceil(rightInset_ + width + plotGap_)));
    if (chart_.margins() != margins) chart_.setMargins(margins);
}

// The legend itself would start each column on the heading's row: every entry is placed
// in its cell, counted from where the legend put the heading.
void LegendColumns::placeEntries() {
    const QList<QGraphicsItem*> items = LegendEntryItems(*chart_.legend());
    if (items.isEmpty()) return;
    const QPointF origin = items.front()->pos();
    for (int e = 0; e < items.size(); ++e) {
        const LegendCell cell = CellUnderHeading(e, fit_);
        const QPointF at = origin + QPointF(cell.column * entrySize_.width(), cell.row * entrySize_.height());
        if (items[e]->pos() != at) items[e]->setPos(at);
    }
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
