/*
 * Finds entry items by searching the legend's item tree depth first for label texts.
 */
#include "ui/charts/qt/chart_legend_entries.h"

#include <QGraphicsTextItem>
#include <QLegend>

namespace rocket {

namespace {

void collectEntries(QGraphicsItem& item, QList<QGraphicsItem*>& entries) {
    for (QGraphicsItem* child : item.childItems()) {
        if (qgraphicsitem_cast<QGraphicsTextItem*>(child)) {
            // The text's parent is the entry, added once however many texts it holds.
            entries.append(&item);
            return;
        }
        collectEntries(*child, entries);
    }
}

}  // namespace

QList<QGraphicsItem*> LegendEntryItems(const QLegend& legend) {
    QList<QGraphicsItem*> entries;
    collectEntries(const_cast<QLegend&>(legend), entries);
    // A partial list would pair items with the wrong markers.
    if (entries.size() != legend.markers().size()) entries.clear();
    return entries;
}

}  // namespace rocket
