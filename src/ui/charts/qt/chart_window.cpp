#include "ui/charts/qt/chart_window.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include "ui/charts/chart_summary.h"
#include "ui/charts/qt/chart_colours.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_curve_readout.h"
#include "ui/charts/qt/chart_export.h"
#include "ui/charts/qt/chart_view.h"
#include "ui/charts/qt/chart_view_activation.h"
#include "ui/charts/qt/chart_window_image.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/screen_fit.h"

namespace rocket {
namespace {

// The client area of a chart window: the chart keeps its margins in proportion to the
// area's size, so that it grows and shrinks with the window.
class ChartClientArea final : public QWidget {
public:
    using QWidget::QWidget;

    // Takes the chart's rectangle at the area's present size as its opening rectangle.
    void follow(QWidget& chart) {
        chart_ = &chart;
        openingSize_ = size();
        const QRect rect = chart.geometry();
        opening_ = {rect.x(), rect.y(), rect.width(), rect.height()};
    }

    void placeChart() {
        if (!chart_) return;
        const PixelBox box = FollowingBox(opening_, openingSize_.width(), openingSize_.height(), width(), height());
        chart_->setGeometry(box.left, box.top, box.width, box.height);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeChart();
    }

private:
    QWidget* chart_ = nullptr;
    QSize openingSize_;
    PixelBox opening_;
};

}  // namespace

ChartWindow::ChartWindow(const WindowLayout& layout) {
    NameWindow(*this, layout);
    setAttribute(Qt::WA_DeleteOnClose);
    printAction_ = &AddMenuCommands(*menuBar(), layout)[MenuKey::Print];
    connect(printAction_, &QAction::triggered, this, &ChartWindow::printChosen);
    createWidgets(layout);
    createContextMenu();
    printPage_ = new ChartWindowPage(*this);
    PlaceOnScreen(*this, *clientArea_, layout);
}

void ChartWindow::createWidgets(const WindowLayout& layout) {
    const double dotsPerInch = LogicalDpi(this);
    auto* clientArea = new ChartClientArea(this);
    clientArea_ = clientArea;
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    clientArea_->setAutoFillBackground(true);

    chart_ = new PlannedChart(windowTitle());
    const auto makeChartView = [this](const ControlLayout&, QWidget& parent) -> QWidget* {
        chartView_ = new ChartView(chart_, &parent, [this](const QPoint& at) { contextMenu_->popup(at); });
        chartView_->setRenderHint(QPainter::Antialiasing);
        chartView_->setFrameShape(QFrame::NoFrame);
        chartView_->setFocusPolicy(Qt::StrongFocus);
        chartView_->setAccessibleName(windowTitle());
        chartView_->setAccessibleDescription(QString::fromStdString(EmptyChartSummary()));
        KeepOutOfWindowActivation(*chartView_);
        curveReadout_ = new CurveReadout(*chartView_, *chart_);
        return chartView_;
    };
    BuildWindowContents(layout, *clientArea_, dotsPerInch, makeChartView);
    followPalette();
    // The table gives the opening size; from then on the client area is whatever the window
    // leaves below its menu bar, and the chart follows it.
    clientArea->follow(*chartView_);
    clientArea_->setMinimumSize(0, 0);
    clientArea_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setCentralWidget(clientArea_);
    chartView_->setFocus();
}

void ChartWindow::createContextMenu() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("chartMenu"));
    copyImageAction_ = contextMenu_->addAction(QStringLiteral("&Copy Image"), this, [this] { CopyChartImage(*this); });
    // Ctrl+C belongs to the window, not to its menu bar: the menu bar keeps Print alone.
    copyImageAction_->setShortcut(QKeySequence::Copy);
    copyImageAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(copyImageAction_);
    saveImageAction_ =
        contextMenu_->addAction(QStringLiteral("Save &Image\u2026"), this, [this] { SaveChartImage(*this); });
    saveDataAction_ =
        contextMenu_->addAction(QStringLiteral("Save &Data\u2026"), this, [this] { SaveChartData(*this); });
    // A chart without curves has no numbers yet.
    saveDataAction_->setEnabled(false);
}

void ChartWindow::showPlan(const ChartPlan& plan) {
    chart_->showPlan(plan);
    plan_ = plan;
    saveDataAction_->setEnabled(true);
    chartView_->setAccessibleName(QString::fromStdString(plan.title));
    chartView_->setAccessibleDescription(QString::fromStdString(ChartSummary(plan)));
}

void ChartWindow::followPalette() {
    chart_->followPalette(palette());
    const QColor marginColour = MarginColour(palette(), chart_->screenColours());
    QPalette margin = clientArea_->palette();
    margin.setColor(QPalette::Window, marginColour);
    clientArea_->setPalette(margin);
    chartView_->setBackgroundBrush(marginColour);
}

void ChartWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) followPalette();
}

void ChartWindow::showAbove() {
    show();
    raise();
}

void ChartWindow::showOnTop() {
    showAbove();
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
    static_cast<ChartClientArea*>(clientArea_)->placeChart();
    chart_->resize(chartView_->size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

PrintPages PrintPagesOf(const std::vector<QPointer<ChartWindow>>& windows) {
    PrintPages pages;
    for (const QPointer<ChartWindow>& window : windows) pages.emplace_back(window ? &window->printPage() : nullptr);
    return pages;
}

}  // namespace rocket
