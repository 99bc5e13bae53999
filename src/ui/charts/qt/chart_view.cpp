#include "ui/charts/qt/chart_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace rocket {

ChartView::ChartView(QChart* chart, QWidget* parent, std::function<void(const QPoint&)> openMenu)
    : QChartView(chart, parent), openMenu_(std::move(openMenu)) {}

// The window system sends this for the right mouse button and, on some systems, for the
// Menu key.
void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    openMenu_(event->globalPos());
    event->accept();
}

// Where the window system sends the keys themselves, the menu opens at the middle of the
// view, as a keyboard's context menu does in Qt.
void ChartView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QChartView::keyPressEvent(event);
        return;
    }
    openMenu_(mapToGlobal(rect().center()));
    event->accept();
}

}  // namespace rocket
