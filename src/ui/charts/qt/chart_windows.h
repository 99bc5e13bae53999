// The two chart windows, frmAltChart and frmCstChart, as the main window's commands use
// them: filled and shown by Chart, printed by Print, closed by Exit.
#pragma once

#include <QPointer>

#include <vector>

#include "output/qt/print_command.h"
#include "ui/charts/qt/chart_window.h"
#include "ui/main/main_window_ports.h"

namespace rocket {

class ChartWindows final : public ChartService {
public:
    // Prints through this computer's print system.
    ChartWindows() = default;
    // Prints through `system`, which must outlive this object.
    explicit ChartWindows(PrintSystem& system) : print_(system) {}
    ~ChartWindows() override;
    ChartWindows(const ChartWindows&) = delete;
    ChartWindows& operator=(const ChartWindows&) = delete;

    EmptyCharts emptyCharts() const override;
    void present(const ChartPlans& plans) override;
    void printBoth() override;
    void closeAll() override;

    // The windows as they stand; null where a window does not exist.
    ChartWindow* altitudeWindow() const { return altitude_.data(); }
    ChartWindow* coastTimeWindow() const { return coastTime_.data(); }
    const PrintCommand& printCommand() const { return print_; }

private:
    enum class Which { Altitude, CoastTime };

    // The window, created (hidden, with a new window's content) when it does not exist.
    ChartWindow& window(Which which);
    // Whether the window does not exist, or shows no plan.
    static bool isEmpty(const QPointer<ChartWindow>& window);
    void printAlone(Which which);

    PrintCommand print_;
    QPointer<ChartWindow> altitude_;
    QPointer<ChartWindow> coastTime_;
};

}  // namespace rocket
