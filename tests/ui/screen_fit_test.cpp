// Every window on the screen it opens on, run once per screen and scale (see CMakeLists.txt):
// where its layout fits, the window opens as the layout says; where it does not, it is moved
// and, only as far as needed, shrunk into the screen's available area.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include "output/print_test_support.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/legend_entries.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/layout_pixels.h"
#include "ui/layouts/screen_fit.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

// The outer frame the layout asks for: its client area with the window's menu bar and the
// frame around it.
QSize layoutFrameSize(const QWidget& window, const QWidget& client, const test::WindowPixels& layout) {
    const QPoint clientOffset = client.mapTo(&window, QPoint(0, 0));
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    return layout.client + QSize(clientOffset.x(), clientOffset.y()) + frameExtra;
}

void expectFitted(const QWidget& window, const QWidget& client, const test::WindowPixels& layout) {
    const std::string name(layout.name);
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << name << " reaches beyond the screen's available area";
    const QSize wanted = layoutFrameSize(window, client, layout);
    // Away from scale 1 each border counts a few pixels wider, as the toolkit rounds it.
    const int allowance = 2 * RoundingAllowance(window.devicePixelRatioF());
    EXPECT_EQ(frame.size(), wanted.boundedTo(available.size() - QSize(allowance, allowance)))
        << name << " shrunk more than the screen needs";
    if (layout.clientOrigin && wanted.width() <= available.width() && wanted.height() <= available.height()) {
        const QPoint origin = *layout.clientOrigin;
        const QRect atLayout(frame.topLeft() + (origin - client.mapToGlobal(QPoint(0, 0))), frame.size());
        if (available.contains(atLayout)) {
            EXPECT_EQ(client.mapToGlobal(QPoint(0, 0)), origin) << name << " moved though it fits";
        }
    }
}

// Charts the worked example's engine and waits until both windows are up and settled.
bool presentTheWorkedExample(ChartWindows& charts) {
    charts.present(testing::PlansForEngine(testing::kWorkedExampleEngine));
    for (ChartWindow* chart : {charts.altitudeWindow(), charts.coastTimeWindow()})
        if (!QTest::qWaitForWindowExposed(chart, test::kPatienceMs)) return false;
    return test::WaitUntilPlacedForItsFrame();
}

class ScreenFitTest : public ::testing::Test {
protected:
    test::RecordingResultsFile resultsFile;
    test::RecordingCharts recordingCharts;
    MainWindow window{recordingCharts, &resultsFile};
};

TEST_F(ScreenFitTest, MainWindowAndBothDialogsFitTheScreen) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kPatienceMs));
    ASSERT_TRUE(test::WaitUntilPlacedForItsFrame());
    expectFitted(window, window.clientArea(), test::kMainWindowPixels);

    for (const char* button : {"cmdAvgThrust", "cmdCalcCDA"}) {
        bool seen = false;
        test::OnModal onDialog([&](QWidget& modal) {
            seen = true;
            EXPECT_TRUE(test::WaitUntilPlacedForItsFrame());
            const test::WindowPixels& layout =
                modal.objectName() == "frmAvgThrust" ? test::kAverageThrustPixels : test::kCalcCdaPixels;
            auto* ok = test::child<QPushButton>(modal, "cmdOK");
            ASSERT_NE(ok, nullptr);
            expectFitted(modal, *ok->parentWidget(), layout);
            modal.close();
        });
        QTest::mouseClick(test::child<QPushButton>(window.clientArea(), button), Qt::LeftButton);
        EXPECT_TRUE(seen) << button;
    }
}

TEST_F(ScreenFitTest, BothChartWindowsFitTheScreenAndTheirChartsFillThem) {
    test::RecordingPrintSystem printSystem;
    ChartWindows charts{printSystem};
    ASSERT_TRUE(presentTheWorkedExample(charts));
    for (const auto& [chart, layout] : {std::pair{charts.altitudeWindow(), &test::kAltChartPixels},
                                        std::pair{charts.coastTimeWindow(), &test::kCstChartPixels}}) {
        expectFitted(*chart, chart->clientArea(), *layout);
        const QRect view = chart->chartView().geometry();
        const QSize client = chart->clientArea().size();
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(view)) << layout->name;
        EXPECT_GT(view.width(), client.width() * 9 / 10) << layout->name;
        EXPECT_GT(view.height(), client.height() * 9 / 10) << layout->name;
        EXPECT_EQ(chart->chart().size(), QSizeF(view.size())) << layout->name;
    }
    charts.closeAll();
}

// However far a window had to shrink to fit the screen, its legend shows the heading and
// every CDA label whole; at its layout size the legend is the chart's own single column.
TEST_F(ScreenFitTest, EveryLegendLabelShowsWholeOnThisScreen) {
    test::RecordingPrintSystem printSystem;
    ChartWindows charts{printSystem};
    ASSERT_TRUE(presentTheWorkedExample(charts));
    for (const auto& [chart, layout] : {std::pair{charts.altitudeWindow(), &test::kAltChartPixels},
                                        std::pair{charts.coastTimeWindow(), &test::kCstChartPixels}}) {
        const std::string where = std::string(layout->name) + " at " + std::to_string(chart->width()) + " x " +
                                  std::to_string(chart->height()) + ", scale " +
                                  std::to_string(chart->devicePixelRatioF());
        test::expectWholeLegend(chart->chartView(), where);
        if (chart->clientArea().size() == layout->client) {
            EXPECT_EQ(chart->chart().legendColumns(), 1) << where;
        }
    }
    charts.closeAll();
}

}  // namespace
}  // namespace rocket
