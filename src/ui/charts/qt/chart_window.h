// A chart window (frmAltChart or frmCstChart): a top-level window of its own holding the
// chart view, which grows and shrinks with the window, one menu-bar command, Print, and a
// context menu on the chart with Copy Image (also Ctrl+C), Save Image… and Save Data….
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <optional>
#include <vector>

#include "output/qt/print_page.h"
#include "ui/charts/chart_plan.h"
#include "ui/layouts/window_layout.h"

class QAction;
class QCloseEvent;
class QEvent;
class QChartView;
class QMenu;

namespace rocket {

class CurveReadout;
class PlannedChart;

class ChartWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The window of `layout` as a new chart window starts: caption, client size and screen
    // position from the table, an empty chart titled with the caption. Closing the window
    // discards it.
    explicit ChartWindow(const WindowLayout& layout);

    // Shows the plan's chart and describes it for a screen reader; its numbers can be saved
    // from then on.
    void showPlan(const ChartPlan& plan);
    // The plan shown; null before the first.
    const ChartPlan* plan() const { return plan_ ? &*plan_ : nullptr; }

    PlannedChart& chart() const { return *chart_; }
    QChartView& chartView() const { return *chartView_; }
    // The readout of the curve nearest the pointer.
    const CurveReadout& curveReadout() const { return *curveReadout_; }
    // The client area below the menu bar: what a printed page shows.
    QWidget& clientArea() const { return *clientArea_; }
    QAction& printAction() const { return *printAction_; }
    // The chart view's context menu and its three commands, in the menu's order.
    QMenu& contextMenu() const { return *contextMenu_; }
    QAction& copyImageAction() const { return *copyImageAction_; }
    QAction& saveImageAction() const { return *saveImageAction_; }
    QAction& saveDataAction() const { return *saveDataAction_; }
    // The window's image as a printed page shows it.
    PrintPage& printPage() const { return *printPage_; }

    // Shows the window above the others, leaving the active window as it was.
    void showAbove();
    // Shows the window above the others and makes it the active window.
    void showOnTop();

    // True once the user (or Exit) has closed the window: it is about to be deleted and a
    // command that needs the window creates a new one.
    bool isDiscarded() const { return discarded_; }

    // Lays out a window that has never been on screen as it would be shown, so that an
    // image of it is complete.
    void prepareImage();

signals:
    void printChosen();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new palette (a desktop switched to dark, say) gives the margin and chart new colours.
    void changeEvent(QEvent* event) override;

private:
    void createWidgets(const WindowLayout& layout);
    void createContextMenu();
    void followPalette();

    QWidget* clientArea_ = nullptr;
    QChartView* chartView_ = nullptr;
    PlannedChart* chart_ = nullptr;
    CurveReadout* curveReadout_ = nullptr;
    QAction* printAction_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* copyImageAction_ = nullptr;
    QAction* saveImageAction_ = nullptr;
    QAction* saveDataAction_ = nullptr;
    std::optional<ChartPlan> plan_;
    PrintPage* printPage_ = nullptr;
    bool discarded_ = false;
};

// The printed pages of `windows`, in order; null for a window that is gone.
PrintPages PrintPagesOf(const std::vector<QPointer<ChartWindow>>& windows);

}  // namespace rocket
