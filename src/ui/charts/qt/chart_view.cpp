#include "ui/charts/qt/chart_view.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QKeyEvent>

namespace rocket {

ChartView::ChartView(QChart* chart, QWidget* parent, std::function<void(const QPoint&)> openMenu)
    : QChartView(chart, parent), openMenu_(std::move(openMenu)) {
    // A chart's few hundred items move at every refill: a spatial index of them would be
    // rebuilt each time for no gain, and it holds some 150 kB per shown pair of charts.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
}

// The window system sends this for the right mouse button and, on X11, for the Menu key;
// a menu asked for by a key opens at the middle of the view whichever way the key came.
void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    openMenu_(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : middle());
    event->accept();
}

// Where the window system sends the keys themselves (the Menu key elsewhere, Shift+F10).
void ChartView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QChartView::keyPressEvent(event);
        return;
    }
    openMenu_(middle());
    event->accept();
}

QPoint ChartView::middle() const { return mapToGlobal(rect().center()); }

}  // namespace rocket
