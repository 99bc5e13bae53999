#include "output/chart_window.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QLayout>

#include "output/chart_content.h"
#include "ui/layouts/layout_builder.h"

namespace rocket {

ChartWindow::ChartWindow(const WindowLayout& layout) {
    setObjectName(QString::fromUtf8(layout.name.data(), static_cast<qsizetype>(layout.name.size())));
    setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    setAttribute(Qt::WA_DeleteOnClose);
    createActions(layout);
    createWidgets(layout);
    placeOnScreen(layout);
}

void ChartWindow::createActions(const WindowLayout& layout) {
    const MenuCommand& print = layout.menu.front();
    printAction_ = menuBar()->addAction(
        QString::fromUtf8(print.caption.data(), static_cast<qsizetype>(print.caption.size())));
    printAction_->setObjectName(QString::fromUtf8(print.name.data(), static_cast<qsizetype>(print.name.size())));
    connect(printAction_, &QAction::triggered, this, &ChartWindow::printChosen);
}

void ChartWindow::createWidgets(const WindowLayout& layout) {
    const double dotsPerInch = LogicalDpi(this);
    // The central widget follows the window when the user resizes it; the client area of
    // the table inside it keeps its size and the chart its rectangle.
    auto* central = new QWidget(this);
    clientArea_ = new QWidget(central);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    // The narrow margin around the chart shows the colour of active title-bar text; the
    // nearest colour Qt's palette names is the text on a highlighted selection.
    const QColor marginColour = palette().color(QPalette::Active, QPalette::HighlightedText);
    for (QWidget* area : {central, clientArea_}) {
        QPalette margin = area->palette();
        margin.setColor(QPalette::Window, marginColour);
        area->setPalette(margin);
        area->setAutoFillBackground(true);
    }
    setCentralWidget(central);

    chart_ = new QChart;
    SetUpEmptyChart(*chart_, windowTitle());
    const auto makeChartView = [this, marginColour](const ControlLayout&, QWidget& parent) -> QWidget* {
        chartView_ = new QChartView(chart_, &parent);
        chartView_->setRenderHint(QPainter::Antialiasing);
        chartView_->setBackgroundBrush(marginColour);
        chartView_->setFrameShape(QFrame::NoFrame);
        chartView_->setFocusPolicy(Qt::StrongFocus);
        return chartView_;
    };
    BuildWindowContents(layout, *clientArea_, dotsPerInch, makeChartView);
    central->setMinimumSize(clientArea_->size());
    chartView_->setFocus();
}

void ChartWindow::placeOnScreen(const WindowLayout& layout) {
    const double dotsPerInch = LogicalDpi(this);
    layout_ = &layout;
    resize(clientArea_->width(), clientArea_->height() + menuBar()->sizeHint().height());
    if (QLayout* frame = this->layout()) frame->activate();
    PlaceWindow(*this, *clientArea_, layout, dotsPerInch);
}

void ChartWindow::showOnTop() {
    show();
    if (!placedWhenShown_) {
        // Once on screen the window has its frame: place the client area again.
        placedWhenShown_ = true;
        PlaceWindow(*this, *clientArea_, *layout_, LogicalDpi(this));
    }
    raise();
    activateWindow();
}

void ChartWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    discarded_ = event->isAccepted();
}

void ChartWindow::prepareImage() {
    ensurePolished();
    if (isVisible()) return;
    // A window that was never shown still has its resize events pending, so the chart has
    // not taken the view's size yet: give it that size and let its layout run now.
    chart_->resize(chartView_->size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

}  // namespace rocket
