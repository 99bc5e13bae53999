#include "ui/charts/qt/chart_windows.h"

#include "ui/charts/qt/chart_content.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {

ChartWindows::~ChartWindows() {
    delete altitude_.data();
    delete coastTime_.data();
}

ChartWindow& ChartWindows::window(Which which) {
    QPointer<ChartWindow>& slot = which == Which::Altitude ? altitude_ : coastTime_;
    if (!slot.isNull() && slot->isDiscarded()) {
        // Closed but not yet deleted by the event loop: finish it off now.
        delete slot.data();
    }
    if (slot.isNull()) {
        // A top-level window of its own, not a child of the main window, so that it stays
        // open when the main window is closed with its close box.
        slot = new ChartWindow(which == Which::Altitude ? AltChartLayout() : CstChartLayout());
        QObject::connect(slot.data(), &ChartWindow::printChosen, slot.data(), [this, which] { printAlone(which); });
    }
    return *slot;
}

bool ChartWindows::isEmpty(const QPointer<ChartWindow>& window) {
    return window.isNull() || window->isDiscarded() || window->plan() == nullptr;
}

EmptyCharts ChartWindows::emptyCharts() const { return {isEmpty(altitude_), isEmpty(coastTime_)}; }

void ChartWindows::present(const ChartPlans& plans) {
    // The coast-time window comes up first and the altitude window last, on top of it and
    // active. Activating the coast-time window on the way would change nothing a user sees
    // but would make every window involved draw itself again for each change.
    ChartWindow& coastTime = window(Which::CoastTime);
    coastTime.showPlan(plans.coastTime);
    coastTime.showAbove();
    ChartWindow& altitude = window(Which::Altitude);
    altitude.showPlan(plans.altitude);
    altitude.showOnTop();
}

void ChartWindows::printBoth() {
    print_.run([this] { return PrintPagesOf({&window(Which::Altitude), &window(Which::CoastTime)}); });
}

void ChartWindows::printAlone(Which which) {
    print_.run([this, which] { return PrintPagesOf({&window(which)}); });
}

void ChartWindows::closeAll() {
    if (!altitude_.isNull()) altitude_->close();
    if (!coastTime_.isNull()) coastTime_->close();
}

}  // namespace rocket
