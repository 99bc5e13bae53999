// The two chart windows, frmAltChart and frmCstChart, as the main window's commands use
// them: filled and shown by Chart, printed by Print, closed by Exit.
#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "output/qt/chart_print.h"
#include "ui/charts/qt/chart_window.h"
#include "ui/main/main_window_ports.h"

namespace rocket {

class ChartWindows final : public ChartService {
public:
    // Prints to the system's default printer and asks and tells the user in message boxes.
    ChartWindows();
    // Prints through `targets` and talks to the user through `notices`; both must outlive
    // this object.
    ChartWindows(PrintTargets& targets, PrintNotices& notices);
    ~ChartWindows() override;
    ChartWindows(const ChartWindows&) = delete;
    ChartWindows& operator=(const ChartWindows&) = delete;

    void present(const ChartPlans& plans) override;
    void printBoth() override;
    void closeAll() override;

    // The windows as they stand; null where a window does not exist.
    ChartWindow* altitudeWindow() const { return altitude_.data(); }
    ChartWindow* coastTimeWindow() const { return coastTime_.data(); }

private:
    enum class Which { Altitude, CoastTime };

    // The window, created (hidden, with a new window's content) when it does not exist.
    ChartWindow& window(Which which);
    void printAlone(Which which);

    std::unique_ptr<PrintTargets> ownTargets_;
    std::unique_ptr<PrintNotices> ownNotices_;
    PrintTargets& targets_;
    PrintNotices& notices_;
    QPointer<ChartWindow> altitude_;
    QPointer<ChartWindow> coastTime_;
};

}  // namespace rocket
