// The graphics items that draw a legend's entries. Qt Charts gives a legend marker no item
// of its own to reach, but draws each entry as one item holding the entry's line and its
// label text, made in the order of the markers.
#pragma once

#include <QList>

class QGraphicsItem;
class QLegend;

namespace rocket {

// The entries' items in the order of the legend's markers; empty until the legend has
// made one for every marker.
QList<QGraphicsItem*> LegendEntryItems(const QLegend& legend);

}  // namespace rocket
