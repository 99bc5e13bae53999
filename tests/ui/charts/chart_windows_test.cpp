// The two chart windows as the main window's commands use them: created when needed,
// filled and shown by Chart, discarded on closing, printed hidden or shown.
#include <gtest/gtest.h>

#include <QAccessible>

#include <time.h>

#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include "output/print_test_support.h"
#include "qt_patience.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/chart_look.h"
#include "ui/charts/chart_summary.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/legend_entries.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_curve_readout.h"
#include "ui/charts/qt/chart_window_image.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/window_layouts.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::PageTitles;
using test::RecordingPrintSystem;
using testing::EngineTexts;
using testing::kWorkedExampleEngine;
using testing::PlansForEngine;

// Deletes what closing a window handed to the event loop.
void settle() {
    // A plain processEvents() may leave deferred deletions waiting, since Qt runs them only when
    // control returns to the event loop they were requested from. A test body has no such loop, so
    // the events are sent by hand, and the null receiver means for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Runs second, so that whatever the deletions themselves have posted is dealt with too before
    // the caller looks at the windows again.
    QCoreApplication::processEvents();
}

// Logs the order in which the chart windows are shown.
class ShowLog final : public QObject {
public:
    QStringList shown;

protected:
    // Installed on the application, the filter sees the events of every object in the main thread,
    // child widgets included. The class name keeps only the chart windows, and the object name
    // tells which of the two it was. Returning false lets each event go on to its receiver, so
    // watching changes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits("rocket::ChartWindow")) {
            shown << watched->objectName();
        }
        return false;
    }
};

// Gives each test its own print system, its own pair of window slots and the worked example's
// plans. The members are built in the order declared: the print system must stand before the
// windows, which are given it on construction, and so it is also destroyed after them.
class ChartWindowsTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members go, so windows that a test closed without
    // settling are deleted here, while `windows` and `printSystem` still exist, and do not leak
    // into the next test.
    ~ChartWindowsTest() override { settle(); }

    // The titles on the pages of the last job printed.
    QStringList printedTitles() const {
        // With nothing printed there is no last document, and back() on an empty container is
        // undefined. An empty list makes the comparison in the test fail in the normal way
        // instead.
        return printSystem.documents.empty() ? QStringList() : PageTitles(printSystem.documents.back());
    }

    RecordingPrintSystem printSystem;
    ChartWindows windows{printSystem};
    // Worked out anew for each test. PlansForEngine throws if the sweep stops, which fails the
    // test before its body runs.
    const ChartPlans plans = PlansForEngine(kWorkedExampleEngine);
};

TEST_F(ChartWindowsTest, ChartShowsCoastTimeWindowThenAltitudeWindowOnTop) {
    ShowLog log;
    // Qt delivers show events inside the call that shows the window, so the log is complete when
    // present returns and no event loop needs to run. The filter covers that one call only. The
    // window shown last is the one expected on top, hence coast time first.
    qApp->installEventFilter(&log);
    windows.present(plans);
    qApp->removeEventFilter(&log);

    EXPECT_EQ(log.shown, (QStringList{"frmCstChart", "frmAltChart"}));
    ChartWindow* altitude = windows.altitudeWindow();
    ChartWindow* coast = windows.coastTimeWindow();
    ASSERT_NE(altitude, nullptr);
    ASSERT_NE(coast, nullptr);
    EXPECT_EQ(altitude->chart().title(), QStringLiteral("Altitude vs. Lift-off Weight"));
    EXPECT_EQ(coast->chart().title(), QStringLiteral("Coast Time vs. Lift-off Weight"));
    EXPECT_EQ(altitude->chart().curves().size(), kCdaCount);
    EXPECT_EQ(coast->chart().curves().size(), kCdaCount);
    EXPECT_EQ(coast->chart().valueAxis()->max(), 16.0);
    for (ChartWindow* window : {altitude, coast}) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        // A child window would stay above its parent and be destroyed with it. Having no parent is
        // what lets the charts lie behind the main window and outlive it, as the later tests on
        // ending the program require.
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_FALSE(window->isModal());
    }
}

// The user presses Chart in the main window: the altitude window ends up the active
// window each time, also when the charts were already open behind it.
TEST_F(ChartWindowsTest, ChartMakesTheAltitudeWindowTheActiveWindow) {
    QWidget mainWindow;
    mainWindow.show();
    for (int press = 0; press < 2; ++press) {
        mainWindow.activateWindow();
        // Activation goes through the window system and takes effect only later, so it has to be
        // waited for. Without this wait the second round could find the altitude window still
        // active from the first press and pass without present having done anything.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &mainWindow; }, test::kPatienceMs));
        windows.present(plans);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == windows.altitudeWindow(); },
                                    test::kPatienceMs))
            << "after press " << press + 1;
        EXPECT_TRUE(windows.coastTimeWindow()->isVisible());
    }
}

// Counts the paints a widget gets.
class PaintCount final : public QObject {
public:
    // The widget to pass is a chart view's viewport, not the view: a scroll area draws its
    // contents in the viewport, and the paint events arrive there. Qt drops the filter by itself
    // when the counter is destroyed, so a counter may go before its widget.
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A chart looks the same in an active and an inactive window, so going from window to
// window (or a dialog coming up over a chart) draws neither chart again.
TEST_F(ChartWindowsTest, ActivatingAnotherWindowAndBackDrawsNoChartAgain) {
    QWidget other;
    other.show();
    windows.present(plans);
    ChartWindow* altitude = windows.altitudeWindow();
    ChartWindow* coast = windows.coastTimeWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == altitude; }, test::kPatienceMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(coast));
    ASSERT_TRUE(test::WaitUntilPlacedForItsFrame());  // the windows and the charts' own layout settle
    const QImage activeLook = altitude->chartView().grab().toImage();
    PaintCount altitudePaints(*altitude->chartView().viewport());
    PaintCount coastPaints(*coast->chartView().viewport());

    for (QWidget* next :
         {static_cast<QWidget*>(&other), static_cast<QWidget*>(coast), static_cast<QWidget*>(altitude)}) {
        next->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == next; }, test::kPatienceMs));
        ASSERT_TRUE(test::WaitUntilIdle());  // any drawing the activation brings has come
    }
    EXPECT_EQ(altitudePaints.paints, 0);
    EXPECT_EQ(coastPaints.paints, 0);

    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, test::kPatienceMs));
    EXPECT_EQ(altitude->chartView().grab().toImage(), activeLook) << "the chart in an inactive window";
}

// Each Chart draws each chart once: the first, which makes the windows, a later one whose
// engine changes both charts' axes, and one after the user has closed both windows.
TEST_F(ChartWindowsTest, EachChartDrawsEachChartOnce) {
    struct Case {
        const char* what;
        EngineTexts engine;
        bool closedBefore;
    };
    for (const Case& c : {Case{"first Chart", kWorkedExampleEngine, false},
                          Case{"later Chart, other engine", EngineTexts{"40", "1.5", "2", "3"}, false},
                          Case{"Chart after closing the windows", kWorkedExampleEngine, true}}) {
        if (c.closedBefore) {
            windows.closeAll();
            settle();
        }
        windows.present(PlansForEngine(c.engine));
        PaintCount altitudePaints(*windows.altitudeWindow()->chartView().viewport());
        PaintCount coastPaints(*windows.coastTimeWindow()->chartView().viewport());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return altitudePaints.paints > 0 && coastPaints.paints > 0; }, test::kPatienceMs))
            << c.what;
        ASSERT_TRUE(test::WaitUntilIdle()) << c.what;  // room for a second drawing to come
        EXPECT_EQ(altitudePaints.paints, 1) << c.what;
        EXPECT_EQ(coastPaints.paints, 1) << c.what;
    }
}

TEST_F(ChartWindowsTest, WindowsFollowTheirLayoutTables) {
    windows.present(plans);
    // The layout tables are in twips, 1440 to the inch, so pixel values depend on the screen's
    // resolution: at 96 dpi 15 twips make one pixel. All expected sizes and positions below use
    // this same dpi.
    const double dpi = LogicalDpi();
    struct Case {
        ChartWindow* window;
        const WindowLayout& layout;
        const char* chartName;
        QString caption;
    };
    for (const Case& c : {Case{windows.altitudeWindow(), AltChartLayout(), "AltChart", "Altitude Chart"},
                          Case{windows.coastTimeWindow(), CstChartLayout(), "CstChart", "Coast Time"}}) {
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_EQ(c.window->clientArea().size(), ClientPixelSize(c.layout, dpi)) << c.chartName;
        // The layout's origin is that of the client area, not of the window frame. The check
        // therefore maps the client area's corner to the screen instead of comparing the window's
        // own position, which would be off by the title bar and the menu bar.
        const QPoint origin(TwipsToPixels(c.layout.originLeft, dpi), TwipsToPixels(c.layout.originTop, dpi));
        EXPECT_EQ(c.window->clientArea().mapToGlobal(QPoint(0, 0)), origin) << c.chartName;
        // The client area lies below the menu bar.
        EXPECT_GE(c.window->clientArea().mapTo(c.window, QPoint(0, 0)).y(), c.window->menuBar()->height());
        auto* view = c.window->findChild<QChartView*>(QString::fromLatin1(c.chartName));
        ASSERT_NE(view, nullptr) << c.chartName;
        EXPECT_EQ(view->geometry(), PixelRect(ControlNamed(c.layout, c.chartName).rect, dpi)) << c.chartName;
        // A screen reader announces the window by its caption and its chart by the chart's title.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.window)->text(QAccessible::Name), c.caption) << c.chartName;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), c.window->chart().title())
            << c.chartName;
        const QList<QAction*> menu = c.window->menuBar()->actions();
        // The menu bar holds a single action with no submenu, so choosing it prints at once. The
        // ampersand in its text marks P as the mnemonic, which the Alt+P test relies on.
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu.front()->text(), QStringLiteral("&Print"));
        EXPECT_EQ(menu.front()->menu(), nullptr);
    }
}

TEST_F(ChartWindowsTest, ChartReusesOpenWindowsAndReplacesTheirCurves) {
    windows.present(plans);
    ChartWindow* altitude = windows.altitudeWindow();
    // An engine unlike the worked example's, so that curves left over from the first plans could
    // not pass for the second ones.
    const ChartPlans second = PlansForEngine({"40", "1.5", "2", "3"});
    windows.present(second);
    EXPECT_EQ(windows.altitudeWindow(), altitude);
    EXPECT_EQ(altitude->chart().series().size(), kCdaCount + 1);  // curves and legend heading
    // The first point of the first curve is enough to tell the two sets apart. It is compared as a
    // weight and value pair, the form in which the line series holds the plan's points.
    const ChartPoint& lightest = second.altitude.curves.front().points.front();
    EXPECT_EQ(altitude->chart().curves().front()->points().front(), QPointF(lightest.weight, lightest.value));
}

// A screen reader meets each chart view by its chart's title, with a summary of the chart
// as its description.
TEST_F(ChartWindowsTest, EachChartViewIsNamedAndDescribedForAScreenReader) {
    const auto told = [](QChartView& view) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
        return std::pair{reader->text(QAccessible::Name).toStdString(),
                         reader->text(QAccessible::Description).toStdString()};
    };
    ChartWindow fresh(AltChartLayout());
    EXPECT_EQ(told(fresh.chartView()), std::pair(fresh.windowTitle().toStdString(), EmptyChartSummary()));

    windows.present(plans);
    EXPECT_EQ(told(windows.altitudeWindow()->chartView()),
              std::pair(std::string("Altitude vs. Lift-off Weight"), ChartSummary(plans.altitude)));
    EXPECT_EQ(told(windows.coastTimeWindow()->chartView()),
              std::pair(std::string("Coast Time vs. Lift-off Weight"), ChartSummary(plans.coastTime)));
    const ChartPlans second = PlansForEngine({"40", "1.5", "2", "3"});
    windows.present(second);
    EXPECT_EQ(told(windows.altitudeWindow()->chartView()).second, ChartSummary(second.altitude)) << "the new chart's";
}

// What both chart windows show on screen and on paper, for comparing pixel by pixel.
struct ChartPictures {
    QImage altitudeScreen, coastTimeScreen, altitudePage, coastTimePage;
    // Compares member by member, and a QImage compares by its contents. Both sides must have the
    // same size and pixel format for that, which is why picturesOf brings every image to ARGB32.
    bool operator==(const ChartPictures&) const = default;
};

ChartPictures picturesOf(ChartWindows& windows) {
    ChartPictures pictures;
    for (auto [window, screen, page] :
         {std::tuple{windows.altitudeWindow(), &pictures.altitudeScreen, &pictures.altitudePage},
          std::tuple{windows.coastTimeWindow(), &pictures.coastTimeScreen, &pictures.coastTimePage}}) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        *screen = window->chartView().grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Twice the client area's size, so the page is drawn at another scale than the screen
        // picture, and a difference that appears only when the chart is scaled would show up too.
        QImage image(window->clientArea().size() * 2, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_TRUE(PaintWindowImage(*window, painter, image.rect()));
        // The painter has to finish before the image is handed on, since an image should not be
        // copied or destroyed while a painter is still active on it.
        painter.end();
        *page = image;
    }
    return pictures;
}

// Chart keeps the curves of open windows and only replaces their points: the windows then
// look, and print, exactly as new windows given the same plans.
TEST_F(ChartWindowsTest, RefilledChartsLookExactlyLikeNewOnes) {
    const ChartPlans other = PlansForEngine({"40", "1.5", "2", "3"});
    for (const ChartPlans* shown : {&plans, &other}) {
        // Each set of plans takes both parts in turn. In the first round the worked example is the
        // one shown and the other engine fills the windows before it; in the second the parts are
        // swapped. A leftover that shows in one direction only, such as an axis that grows but
        // does not shrink, is caught that way.
        const ChartPlans* before = shown == &plans ? &other : &plans;
        windows.present(*shown);
        const ChartPictures fresh = picturesOf(windows);
        // The reference pictures are taken, so these windows must really go. Were they kept, the
        // next present would refill them, and the comparison would no longer be between refilled
        // windows and new ones.
        windows.closeAll();
        settle();

        windows.present(*before);
        // Holds pointers, not points. Comparing the two lists after the second present shows that
        // the same series objects are still in the chart, and the pictures then show that their
        // contents were replaced completely.
        QList<QLineSeries*> curves = windows.altitudeWindow()->chart().curves();
        windows.present(*shown);
        EXPECT_EQ(windows.altitudeWindow()->chart().curves(), curves);  // the same curves, refilled
        EXPECT_TRUE(picturesOf(windows) == fresh);
        windows.closeAll();
        settle();
    }
}

TEST_F(ChartWindowsTest, ClosingDiscardsAWindowAndChartCreatesItAfresh) {
    windows.present(plans);
    // A QPointer becomes null when its object is deleted, so the test can ask whether the window
    // is gone. A plain pointer would dangle after settle() and could not be examined.
    QPointer<ChartWindow> altitude = windows.altitudeWindow();
    altitude->close();
    settle();
    EXPECT_TRUE(altitude.isNull());
    EXPECT_EQ(windows.altitudeWindow(), nullptr);
    ASSERT_NE(windows.coastTimeWindow(), nullptr);

    windows.present(plans);
    ASSERT_NE(windows.altitudeWindow(), nullptr);
    EXPECT_TRUE(windows.altitudeWindow()->isVisible());
    EXPECT_EQ(windows.altitudeWindow()->chart().curves().size(), kCdaCount);
}

TEST_F(ChartWindowsTest, ChartRightAfterClosingMakesANewWindow) {
    windows.present(plans);
    QPointer<ChartWindow> old = windows.altitudeWindow();
    old->close();  // not yet deleted by the event loop
    windows.present(plans);
    // Checked before settle(), so the old window must be gone by the time present returns, not
    // merely when the event loop next runs.
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(windows.altitudeWindow(), nullptr);
    EXPECT_TRUE(windows.altitudeWindow()->isVisible());
    // Runs deletions still waiting from the earlier close. The new window must survive them, and
    // altitudeWindow() must go on naming it.
    settle();
    EXPECT_NE(windows.altitudeWindow(), nullptr);
}

TEST_F(ChartWindowsTest, CloseAllClosesAltitudeThenCoastTime) {
    windows.closeAll();  // nothing to close yet
    windows.present(plans);
    QStringList closed;
    for (ChartWindow* window : {windows.altitudeWindow(), windows.coastTimeWindow()}) {
        // The name is copied into the lambda beforehand, because destroyed is emitted when the
        // window part of the object is already gone. Deferred deletions run in the order they were
        // requested, so the order of names logged is the order of closing.
        QObject::connect(window, &QObject::destroyed, [&closed, name = window->objectName()] { closed << name; });
    }
    windows.closeAll();
    settle();
    EXPECT_EQ(closed, (QStringList{"frmAltChart", "frmCstChart"}));
    EXPECT_EQ(windows.altitudeWindow(), nullptr);
    EXPECT_EQ(windows.coastTimeWindow(), nullptr);
}

TEST_F(ChartWindowsTest, PrintBeforeChartPrintsNewHiddenWindowsThatChartThenShows) {
    // Both windows are made on demand and stay hidden, and both pages belong to one print job.
    // With no plan shown the charts have no title, so the pages carry the window captions instead.
    windows.printBoth();
    EXPECT_EQ(printSystem.documents.size(), 1u);
    EXPECT_EQ(printedTitles(), (QStringList{"Altitude Chart", "Coast Time"}));
    ChartWindow* altitude = windows.altitudeWindow();
    ChartWindow* coast = windows.coastTimeWindow();
    ASSERT_NE(altitude, nullptr);
    ASSERT_NE(coast, nullptr);
    EXPECT_FALSE(altitude->isVisible());
    EXPECT_FALSE(coast->isVisible());
    EXPECT_TRUE(altitude->chart().curves().isEmpty());

    windows.present(plans);
    // The same pointers as after printing: present fills and shows the hidden windows and does not
    // make a second pair beside them.
    EXPECT_EQ(windows.altitudeWindow(), altitude);
    EXPECT_EQ(windows.coastTimeWindow(), coast);
    EXPECT_TRUE(altitude->isVisible());
    EXPECT_TRUE(coast->isVisible());
}

TEST_F(ChartWindowsTest, PrintAfterChartAndAfterClosingAWindow) {
    windows.present(plans);
    windows.printBoth();
    EXPECT_EQ(printedTitles(), (QStringList{"Altitude vs. Lift-off Weight", "Coast Time vs. Lift-off Weight"}));

    // Only one window is discarded, so the next job mixes both cases: the altitude page still has
    // its chart's title, while the coast time window is made again, empty and hidden, and its page
    // falls back to the caption.
    windows.coastTimeWindow()->close();
    settle();
    windows.printBoth();
    EXPECT_EQ(printedTitles(), (QStringList{"Altitude vs. Lift-off Weight", "Coast Time"}));
    ASSERT_NE(windows.coastTimeWindow(), nullptr);
    EXPECT_FALSE(windows.coastTimeWindow()->isVisible());
}

TEST_F(ChartWindowsTest, AChartWindowsOwnPrintPrintsThatWindowAlone) {
    windows.present(plans);
    for (ChartWindow* window : {windows.coastTimeWindow(), windows.altitudeWindow()}) {
        window->printAction().trigger();
        // Each trigger makes a job of its own, and printedTitles() looks at the last job only. A
        // single title here means the other window's page was not printed along with it, and the
        // count of two below confirms one job for each trigger.
        EXPECT_EQ(printedTitles(), QStringList{window->chart().title()});
    }
    EXPECT_EQ(printSystem.documents.size(), 2u);
}

TEST_F(ChartWindowsTest, AltPChoosesPrint) {
    windows.present(plans);
    ChartWindow* coast = windows.coastTimeWindow();
    coast->activateWindow();
    // Qt matches a menu mnemonic against the active window, so the key press would go unnoticed if
    // it were sent before the activation has taken effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(coast, test::kPatienceMs));
    QTest::keyClick(coast, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(printedTitles(), QStringList{"Coast Time vs. Lift-off Weight"});
}

// Runs the application's event loop, does `action` in it, and tells whether the program
// then ended by itself (the last visible window closed) rather than running on.
bool programEndsAfter(const std::function<void()>& action) {
    QTimer stillRunning;
    // The fallback that ends the loop when nothing else does. It exits with code 1, whereas Qt's
    // own quit after the last window has closed gives 0, and so the return value of exec() tells
    // the two endings apart.
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // A zero timer fires only once the loop is running. Called directly, the action would close
    // the window before exec() had started, and the quit it brings about would be lost.
    QTimer::singleShot(0, qApp, action);
    stillRunning.start(500);
    const bool ended = QApplication::exec() == 0;
    // If the program ended by itself, the timeout is still pending. It must not fire into a later
    // loop and end that one with code 1.
    stillRunning.stop();
    return ended;
}

TEST_F(ChartWindowsTest, HiddenChartWindowsDoNotKeepTheProgramRunning) {
    // Qt quits by itself when the last visible window without a parent has closed. Hidden windows
    // do not count, although these two still exist, so closing the main window must be enough.
    windows.printBoth();  // two hidden chart windows
    QWidget mainWindow;
    mainWindow.show();
    EXPECT_TRUE(programEndsAfter([&mainWindow] { mainWindow.close(); }));
    EXPECT_NE(windows.altitudeWindow(), nullptr);  // still there for the next Chart
}

TEST_F(ChartWindowsTest, ShownChartWindowsOutliveTheMainWindow) {
    QWidget mainWindow;
    mainWindow.show();
    windows.present(plans);
    // Here the charts are visible, so the loop runs on until the timer stops it after half a
    // second. The second run closes the charts, the last visible windows, and must then end by
    // itself.
    EXPECT_FALSE(programEndsAfter([&mainWindow] { mainWindow.close(); }));
    EXPECT_TRUE(windows.altitudeWindow()->isVisible());
    EXPECT_TRUE(programEndsAfter([this] { windows.closeAll(); }));
}

// Resizes the window and waits until its chart has followed and been laid out.
void resizeChartWindow(ChartWindow& window, const QSize& size) {
    window.resize(size);
    // The chart takes its new size from the view in response to events, not within resize(). Only
    // when the two sizes agree does it make sense to send the posted layout requests, which put
    // the legend in its final place before anything is measured.
    QTRY_COMPARE_WITH_TIMEOUT(window.chart().size(), QSizeF(window.chartView().size()), 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Where the window leaves room the legend is the chart's own single column, so the window
// looks as it always did; where it does not, the legend takes more columns.
TEST_F(ChartWindowsTest, TheLegendShowsEveryLabelInFull) {
    windows.present(plans);
    for (ChartWindow* window : {windows.altitudeWindow(), windows.coastTimeWindow()}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        const QList<QLegendMarker*> markers = window->chart().legend()->markers();
        ASSERT_EQ(markers.size(), kCdaCount + 1);
        for (QLegendMarker* marker : markers) EXPECT_TRUE(marker->isVisible()) << marker->label().toStdString();
        struct Case {
            const char* name;
            QSize size;
            bool oneColumn;
        };
        for (const Case& c : {Case{"at the layout size", window->size(), true}, Case{"at 640 x 480", {640, 480}, false},
                              Case{"at 420 x 320", {420, 320}, false}, Case{"at 1100 x 900", {1100, 900}, true},
                              Case{"back at the layout size", window->size(), true}}) {
            resizeChartWindow(*window, c.size);
            const std::string what = window->objectName().toStdString() + " " + c.name;
            const PlannedChart& chart = window->chart();
            EXPECT_EQ(chart.legendColumns() == 1, c.oneColumn) << what << ": " << chart.legendColumns() << " columns";
            EXPECT_EQ(chart.legend()->isAttachedToChart(), c.oneColumn) << what;
            // The legend lies right of the plot, inside the chart.
            const QRectF legend = chart.legend()->geometry();
            EXPECT_GE(legend.left(), chart.plotArea().right()) << what;
            EXPECT_LE(legend.right(), chart.size().width()) << what;
            test::expectWholeLegend(window->chartView(), what);
        }
    }
}

// The pixels of an RGB colour inside `area` of `image`.
int pixelsOf(const QImage& image, QRgb colour, const QRect& area) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

// The least lightness inside `area`: how dark the darkest stroke of a label there is.
int darkestIn(const QImage& image, const QRect& area) {
    int darkest = 255;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
    }
    return darkest;
}

QImage viewImage(ChartWindow& window) {
    // Lets pending updates and layouts take effect first, so that the picture shows the chart as
    // it stands after the last click or resize.
    QCoreApplication::processEvents();
    return window.chartView().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void clickLegendLabel(ChartWindow& window, const QString& label) {
    const QRect where = test::labelInView(window.chartView(), label);
    // Ends only this helper, not the calling test, which goes on and fails at its own checks as
    // well.
    ASSERT_FALSE(where.isEmpty()) << label.toStdString();
    QTest::mouseClick(window.chartView().viewport(), Qt::LeftButton, {}, where.center());
}

// A click on an entry of the legend hides its curve and fades the entry; another click shows
// it again, and so does a new Chart. The heading is no switch. In one column and in two.
TEST_F(ChartWindowsTest, ClickingALegendEntryHidesAndShowsItsCurve) {
    windows.present(plans);
    ChartWindow& window = *windows.altitudeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int curve = 3;  // CDA 0.2, solid orange
    const QString label = window.chart().curves()[curve]->name();
    const CurveStyle style = CurveStyleFor(curve);
    const QRgb colour = qRgb(style.red, style.green, style.blue);
    for (const QSize size : {window.size(), QSize(640, 480)}) {
        resizeChartWindow(window, size);
        const std::string what = std::to_string(size.width()) + " x " + std::to_string(size.height());
        const QRect plot = window.chartView().mapFromScene(window.chart().plotArea()).boundingRect();
        const QRect entry = test::labelInView(window.chartView(), label);
        // From the legend's left edge to the end of the label: the entry's line and label alone,
        // not those of the entry beside it in the next column.
        const QRect entryRow(
            QPoint(window.chartView().mapFromScene(window.chart().legend()->sceneBoundingRect()).boundingRect().left(),
                   entry.top()),
            entry.bottomRight());
        const QImage allShown = viewImage(window);

        clickLegendLabel(window, label);
        for (int c = 0; c < kCdaCount; ++c) EXPECT_EQ(window.chart().curves()[c]->isVisible(), c != curve) << what;
        const QImage hidden = viewImage(window);
        // The curve leaves the plot: only its dashed twin, CDA 1.5, still draws the colour.
        EXPECT_LT(pixelsOf(hidden, colour, plot), pixelsOf(allShown, colour, plot) * 3 / 4) << what;
        EXPECT_GT(pixelsOf(allShown, colour, entryRow), 0) << what;
        EXPECT_EQ(pixelsOf(hidden, colour, entryRow), 0) << what << ": the entry's line is faded";
        EXPECT_GT(darkestIn(hidden, entry), darkestIn(allShown, entry) + 60) << what << ": the label is faded";
        test::expectWholeLegend(window.chartView(), what + ", one curve hidden");

        clickLegendLabel(window, QStringLiteral("CDA"));
        EXPECT_TRUE(viewImage(window) == hidden) << what << ": the heading switches nothing";

        clickLegendLabel(window, label);
        EXPECT_TRUE(window.chart().curves()[curve]->isVisible()) << what;
        EXPECT_TRUE(viewImage(window) == allShown) << what << ": shown again as before";

        clickLegendLabel(window, label);
        ASSERT_FALSE(window.chart().curves()[curve]->isVisible()) << what;
        windows.present(plans);
        EXPECT_TRUE(window.chart().curves()[curve]->isVisible()) << what << ": a new Chart shows every curve";
        EXPECT_TRUE(viewImage(window) == allShown) << what;
    }
}

TEST_F(ChartWindowsTest, RestingOnACurveTellsItsCdaWeightAndValue) {
    windows.present(plans);
    windows.coastTimeWindow()->hide();  // the pointer meets the altitude window alone
    ChartWindow* altitude = windows.altitudeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(altitude));
    QLineSeries* curve = altitude->chart().curves().front();
    const QPointF point = curve->points().at(10);
    QChartView& view = altitude->chartView();
    const QPoint onCurve = view.mapFromScene(altitude->chart().mapToPosition(point, curve));
    QTest::mouseMove(view.viewport(), onCurve - QPoint(20, 20));
    QTest::mouseMove(view.viewport(), onCurve);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, test::kPatienceMs));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("CDA 0.05\nLiftoff Weight (oz.): ")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Altitude (ft.): "))) << QToolTip::text().toStdString();
}

// A dark desktop's palette, set for the whole program while it lives, as a desktop that
// switches to dark does; the palette before comes back at its end.
class DarkDesktop {
public:
    DarkDesktop() {
        QPalette dark;
        for (const auto& [role, colour] :
             {std::pair{QPalette::Window, QColor(53, 53, 53)}, std::pair{QPalette::WindowText, QColor(238, 238, 238)},
              std::pair{QPalette::Base, QColor(35, 35, 35)}, std::pair{QPalette::Text, QColor(238, 238, 238)},
              std::pair{QPalette::Button, QColor(53, 53, 53)}, std::pair{QPalette::ButtonText, QColor(238, 238, 238)},
              std::pair{QPalette::Highlight, QColor(42, 130, 218)},
              std::pair{QPalette::HighlightedText, QColor(255, 255, 255)}}) {
            dark.setColor(role, colour);
        }
        QApplication::setPalette(dark);
        // Lets the open windows handle the change of palette at once, so that a caller may take
        // pictures straight after constructing the object.
        QCoreApplication::processEvents();
    }
    ~DarkDesktop() {
        QApplication::setPalette(light_);
        QCoreApplication::processEvents();
    }
    // A copy would put the old palette back a second time, at the end of its own life and perhaps
    // in the middle of another dark stretch.
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    // Initialised before the constructor's body runs, and so it holds the palette from before the
    // switch. Assigned after setPalette it would keep the dark one, and every later test would run
    // on a dark desktop.
    QPalette light_ = QApplication::palette();
};

// The window's client area as a printed page or a saved image draws it, on `ground`.
QImage paperImage(ChartWindow& window, Qt::GlobalColor ground = Qt::gray) {
    QImage image(window.clientArea().size(), QImage::Format_RGB32);
    // The ground shows through wherever PaintWindowImage paints nothing. On gray, an unpainted
    // patch differs from white paper and does not pass for it.
    image.fill(ground);
    QPainter painter(&image);
    EXPECT_TRUE(PaintWindowImage(window, painter, image.rect()));
    painter.end();
    return image;
}

int meanLightness(const QImage& image) {
    // An int would overflow for large images: at lightness 255, 8.5 million pixels already add up
    // to about 2.17 billion, above the limit of 2.147 billion. The image must not be empty, since
    // its pixel count is the divisor.
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightness();
    return static_cast<int>(sum / (static_cast<long long>(image.width()) * image.height()));
}

// A place near the first curve, CDA 0.05, the highest of all: `pixels` from its point
// `index` along the normal that points up, away from the other curves, in the view.
QPoint nearFirstCurve(ChartWindow& window, int index, double pixels) {
    PlannedChart& chart = window.chart();
    QLineSeries* curve = chart.curves().front();
    const auto inView = [&](int i) {
        return window.chartView().mapFromScene(chart.mapToScene(chart.mapToPosition(curve->points().at(i), curve)));
    };
    const QPointF chord = inView(index + 1) - inView(index - 1);
    QPointF normal(chord.y(), -chord.x());
    normal /= std::hypot(normal.x(), normal.y());
    if (normal.y() > 0) normal = -normal;
    return (QPointF(inView(index)) + normal * pixels).toPoint();
}

// The readout as a person sees it: the note's text, and where the marker stands in the view.
struct ReadoutSeen {
    bool shown = false;
    QString text;
    QPointF marker;
};

ReadoutSeen readoutOf(ChartWindow& window) {
    const QGraphicsEllipseItem& marker = window.curveReadout().marker();
    if (!marker.isVisible() || !QToolTip::isVisible()) return {};
    return {true, QToolTip::text(), QPointF(window.chartView().mapFromScene(marker.scenePos()))};
}

// The liftoff weight and the value a note reads.
QPointF readValues(const QString& note) {
    const QStringList lines = note.split(QLatin1Char('\n'));
    if (lines.size() != 3) return {};
    return {lines[1].section(QStringLiteral(": "), 1).toDouble(), lines[2].section(QStringLiteral(": "), 1).toDouble()};
}

// The altitude window shown alone, so that the pointer meets no other window over it, its
// chart laid out at the view's size.
ChartWindow& shownAltitudeWindow(ChartWindows& windows) {
    windows.coastTimeWindow()->hide();
    ChartWindow& window = *windows.altitudeWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.chart().size() == QSizeF(window.chartView().size()); }, test::kPatienceMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return window;
}

bool readoutShows(ChartWindow& window, bool shown) {
    return QTest::qWaitFor([&] { return readoutOf(window).shown == shown; }, test::kPatienceMs);
}

// Moves the pointer far from every curve first, so that each case starts with no readout.
void moveTo(ChartWindow& window, const QPoint& where) {
    QWidget* viewport = window.chartView().viewport();
    QTest::mouseMove(viewport, nearFirstCurve(window, 8, 40));
    QTest::mouseMove(viewport, where);
}

// Within 6 pixels of a curve, not only on its 2-pixel line, the note names the curve and
// reads the weight and value at the curve's point nearest the pointer, where the marker
// stands; farther away nothing is read.
TEST_F(ChartWindowsTest, TheCurveWithinSixPixelsOfThePointerIsRead) {
    windows.present(plans);
    ChartWindow& window = shownAltitudeWindow(windows);
    const int index = 8;
    const QPointF point = window.chart().curves().front()->points().at(index);
    const QPointF onCurve = nearFirstCurve(window, index, 0);
    const QRectF plot = window.chart().plotArea();
    const QValueAxis& weightAxis = *window.chart().weightAxis();
    const QValueAxis& valueAxis = *window.chart().valueAxis();
    const double weightPerPixel = (weightAxis.max() - weightAxis.min()) / plot.width();
    const double valuePerPixel = (valueAxis.max() - valueAxis.min()) / plot.height();
    struct Case {
        double pixels;
        bool read;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{5.5, true}, Case{8, false}, Case{15, false}}) {
        moveTo(window, nearFirstCurve(window, index, c.pixels));
        const std::string what = std::to_string(c.pixels) + " pixels off the curve";
        if (!c.read) {
            EXPECT_TRUE(readoutShows(window, false)) << what;
            continue;
        }
        ASSERT_TRUE(readoutShows(window, true)) << what;
        const ReadoutSeen seen = readoutOf(window);
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("CDA 0.05\nLiftoff Weight (oz.): "))) << what;
        EXPECT_TRUE(seen.text.contains(QStringLiteral("\nAltitude (ft.): "))) << what;
        EXPECT_LE(std::hypot(seen.marker.x() - onCurve.x(), seen.marker.y() - onCurve.y()), 1.5) << what;
        // The values of the curve's point, not of the pointer beside it.
        const QPointF values = readValues(seen.text);
        EXPECT_NEAR(values.x(), point.x(), 2 * weightPerPixel + 0.005) << what;
        EXPECT_NEAR(values.y(), point.y(), 2 * valuePerPixel + 0.005) << what;
    }
}

// The note stays while the pointer rests, follows it along the curve, and goes when the
// pointer leaves the curves or the chart.
TEST_F(ChartWindowsTest, TheReadoutStaysWhileThePointerRestsAndFollowsIt) {
    windows.present(plans);
    ChartWindow& window = shownAltitudeWindow(windows);
    QWidget* viewport = window.chartView().viewport();
    moveTo(window, nearFirstCurve(window, 6, 2));
    ASSERT_TRUE(readoutShows(window, true));
    const ReadoutSeen first = readoutOf(window);
    // Resting, longer than a passing hover lasts: until the toolkit tells the chart so.
    struct Rests final : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ToolTip) ++told;
            return false;
        }
        int told = 0;
    } rests;
    viewport->installEventFilter(&rests);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rests.told > 0; }, test::kPatienceMs));
    ASSERT_TRUE(test::WaitUntilIdle());
    const ReadoutSeen rested = readoutOf(window);
    EXPECT_TRUE(rested.shown) << "after resting";
    EXPECT_EQ(rested.text, first.text);

    const QList<QPointF> points = window.chart().curves().front()->points();
    for (int index = 7; index <= 10; ++index) {
        QTest::mouseMove(viewport, nearFirstCurve(window, index, 2));
        const ReadoutSeen seen = readoutOf(window);
        const QPointF onCurve = nearFirstCurve(window, index, 0);
        ASSERT_TRUE(seen.shown) << "at point " << index;
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("CDA 0.05\n"))) << "at point " << index;
        EXPECT_NEAR(readValues(seen.text).x(), points[index].x(), 0.1) << "at point " << index;
        EXPECT_LE(std::hypot(seen.marker.x() - onCurve.x(), seen.marker.y() - onCurve.y()), 1.5)
            << "at point " << index;
    }

    QTest::mouseMove(viewport, nearFirstCurve(window, 10, 20));
    EXPECT_TRUE(readoutShows(window, false));
    EXPECT_FALSE(window.curveReadout().marker().isVisible()) << "off every curve";
    QTest::mouseMove(viewport, nearFirstCurve(window, 10, 1));
    ASSERT_TRUE(readoutShows(window, true));
    QTest::mouseMove(window.menuBar(), window.menuBar()->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, test::kPatienceMs)) << "out of the chart";
    EXPECT_FALSE(window.curveReadout().marker().isVisible()) << "out of the chart";
}

// A hidden curve is never read, also where the pointer rests right on it; the marker is
// never on paper or in an image.
TEST_F(ChartWindowsTest, AHiddenCurveIsNeverReadAndTheMarkerStaysOffPaper) {
    windows.present(plans);
    ChartWindow& window = shownAltitudeWindow(windows);
    const QImage page = paperImage(window);
    for (const bool shown : {true, false, true}) {
        window.chart().setCurveShown(0, shown);
        moveTo(window, nearFirstCurve(window, 8, 0));
        QCoreApplication::processEvents();
        const ReadoutSeen seen = readoutOf(window);
        const bool readsTheFirst = seen.shown && seen.text.startsWith(QStringLiteral("CDA 0.05\n"));
        EXPECT_EQ(readsTheFirst, shown) << (shown ? "shown" : "hidden");
        if (shown) {
            EXPECT_TRUE(paperImage(window) == page) << "a page drawn while the readout shows";
        }
    }
}

// Pages printed the moment the first Chart has filled its new windows, before any event,
// show the charts as they are once settled on screen.
TEST_F(ChartWindowsTest, PagesPrintedAtOnceAfterTheFirstChartShowTheSettledCharts) {
    windows.present(plans);
    const QImage altitudeAtOnce = paperImage(*windows.altitudeWindow());
    const QImage coastAtOnce = paperImage(*windows.coastTimeWindow());
    for (ChartWindow* window : {windows.coastTimeWindow(), windows.altitudeWindow()})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(test::WaitUntilPlacedForItsFrame());
    EXPECT_EQ(paperImage(*windows.altitudeWindow()), altitudeAtOnce);
    EXPECT_EQ(paperImage(*windows.coastTimeWindow()), coastAtOnce);
}

// On a dark desktop the windows show dark charts with light text and lines, the desktop's
// switch followed while they are open; on paper the chart is exactly the light desktop's.
TEST_F(ChartWindowsTest, OnADarkDesktopTheChartsAreDarkOnScreenAndWhiteOnPaper) {
    windows.present(plans);
    for (ChartWindow* window : {windows.coastTimeWindow(), windows.altitudeWindow()})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ChartWindow& window = *windows.altitudeWindow();
    window.chart().setCurveShown(4, false);  // a faded entry on paper as on screen
    const QImage lightScreen = viewImage(window);
    const QImage lightPaper = paperImage(window);
    EXPECT_GT(meanLightness(lightScreen), 200);
    {
        const DarkDesktop dark;
        const QImage darkScreen = viewImage(window);
        EXPECT_LT(meanLightness(darkScreen), 80);
        const PlannedChart& chart = window.chart();
        const QColor background = chart.backgroundBrush().color();
        const auto rgb = [](const QColor& colour) { return Rgb{colour.red(), colour.green(), colour.blue()}; };
        for (const QValueAxis* axis : {chart.weightAxis(), chart.valueAxis()}) {
            EXPECT_GT(axis->labelsBrush().color().lightness(), 200);
            EXPECT_GT(axis->titleBrush().color().lightness(), 200);
            EXPECT_GT(axis->gridLinePen().color().lightness(), 200);  // black on paper
        }
        EXPECT_GT(chart.titleBrush().color().lightness(), 200);
        for (const QLegendMarker* marker : chart.legend()->markers())
            EXPECT_GT(marker->labelBrush().color().lightness(), 200);
        for (int c = 0; c < kCdaCount; ++c) {
            const QColor shown = chart.curves()[c]->pen().color();
            const CurveStyle style = CurveStyleFor(c);
            const Rgb own{style.red, style.green, style.blue};
            EXPECT_GE(ContrastRatio(rgb(shown), rgb(background)), kReadableLineContrast) << "curve " << c;
            if (ContrastRatio(own, rgb(background)) >= kReadableLineContrast) {
                EXPECT_EQ(rgb(shown), own) << "curve " << c;
            }
        }
        EXPECT_TRUE(paperImage(window) == lightPaper) << "on paper as on a light desktop";
        EXPECT_TRUE(viewImage(window) == darkScreen) << "the screen's dark colours back after the paper";
        // A window opened on the dark desktop is dark from the start.
        windows.closeAll();
        settle();
        windows.present(plans);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.altitudeWindow()));
        EXPECT_LT(meanLightness(viewImage(*windows.altitudeWindow())), 80);
        windows.altitudeWindow()->chart().setCurveShown(4, false);
        EXPECT_TRUE(paperImage(*windows.altitudeWindow()) == lightPaper) << "a new window on paper";
    }
    EXPECT_TRUE(viewImage(*windows.altitudeWindow()) == lightScreen) << "light again as the desktop turns light";
}

// The pixels of `image` outside `inner` that are not `colour`.
int pixelsNotOf(const QImage& image, QRgb colour, const QRect& inner) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inner.contains(x, y) && (image.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) ++count;
        }
    }
    return count;
}

// On a dark desktop the margin around the chart and the chart's own edge are the chart's
// dark base: no light frame, in windows open when the desktop turns dark and in new ones.
// Their pages stay white.
TEST_F(ChartWindowsTest, OnADarkDesktopNoLightFrameStandsAroundTheChart) {
    windows.present(plans);
    const DarkDesktop dark;
    for (const bool reopened : {false, true}) {
        if (reopened) {
            windows.closeAll();
            settle();
            windows.present(plans);
        }
        for (ChartWindow* window : {windows.altitudeWindow(), windows.coastTimeWindow()}) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QCoreApplication::processEvents();
            const std::string what =
                window->objectName().toStdString() + (reopened ? ", opened dark" : ", turned dark");
            const QRgb base = window->palette().color(QPalette::Base).rgb();
            const QImage client = window->clientArea().grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Everything but the chart view's inside, 4 pixels in from its edges.
            const QRect inside = window->chartView().geometry().adjusted(4, 4, -4, -4);
            EXPECT_EQ(pixelsNotOf(client, base, inside), 0) << what;
            const QImage page = paperImage(*window, Qt::gray);
            EXPECT_EQ(pixelsNotOf(page, qRgb(255, 255, 255), window->chartView().geometry().adjusted(4, 4, -4, -4)), 0)
                << what << ": the page around the chart is white";
        }
    }
}

// Counts the pixels of the first curve's colour in an image of the window's client area.
int firstCurvePixels(ChartWindow& window) {
    const QImage image = paperImage(window, Qt::white);
    const CurveStyle style = CurveStyleFor(0);
    const QRgb colour = qRgb(style.red, style.green, style.blue);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // An RGB32 image returns full alpha for each pixel, and so does qRgb, so the values
        // compare directly without a mask. The image is drawn as for paper, which makes the count
        // independent of the desktop's colours.
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST_F(ChartWindowsTest, AChartWindowShrinksAndGrowsAndItsChartFollows) {
    windows.present(plans);
    ChartWindow& window = *windows.altitudeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize opening = window.size();
    const double dpi = LogicalDpi(&window);
    const QRect openingChart = PixelRect(ControlNamed(AltChartLayout(), "AltChart").rect, dpi);
    const QSize openingClient = ClientPixelSize(AltChartLayout(), dpi);
    const double wide = openingClient.width();
    const double high = openingClient.height();
    for (const QSize size : {QSize(400, 300), QSize(1100, 900), opening}) {
        window.resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(window.chart().size(), QSizeF(window.chartView().size()), 1000);
        const std::string what = std::to_string(size.width()) + " x " + std::to_string(size.height());
        EXPECT_EQ(window.size(), size) << what;
        const QSize client = window.clientArea().size();
        EXPECT_EQ(client, QSize(size.width(), size.height() - window.menuBar()->height())) << what;
        // The margins around the chart keep their share of the client area.
        const QRect chart = window.chartView().geometry();
        EXPECT_NEAR(chart.left(), openingChart.left() * client.width() / wide, 1.0) << what;
        EXPECT_NEAR(chart.top(), openingChart.top() * client.height() / high, 1.0) << what;
        EXPECT_NEAR(client.width() - chart.right() - 1, (wide - openingChart.right() - 1) * client.width() / wide, 1.0)
            << what;
        EXPECT_NEAR(client.height() - chart.bottom() - 1, (high - openingChart.bottom() - 1) * client.height() / high,
                    1.0)
            << what;
        EXPECT_GT(firstCurvePixels(window), 100) << what;
    }
    EXPECT_EQ(window.chartView().geometry(), openingChart) << "back at the opening size";
}

TEST_F(ChartWindowsTest, AWindowNeverShownGivesACompleteImage) {
    windows.printBoth();  // created hidden, never on screen
    ChartWindow& hidden = *windows.altitudeWindow();
    hidden.chart().showPlan(plans.altitude);
    const int hiddenPixels = firstCurvePixels(hidden);
    EXPECT_EQ(hidden.chart().size(), hidden.chartView().size());
    EXPECT_GT(hidden.chart().plotArea().width(), hidden.chartView().width() / 2);

    ChartWindows shownWindows{printSystem};
    shownWindows.present(plans);
    const int shownPixels = firstCurvePixels(*shownWindows.altitudeWindow());
    EXPECT_GT(hiddenPixels, 300);
    EXPECT_NEAR(hiddenPixels, shownPixels, shownPixels / 10.0);
}

// How many labelled grid lines an axis draws, and how far apart they lie along `length`.
struct GridSeen {
    int lines = 0;
    double pixelsApart = 0.0;
};

// The processor time this thread has taken: the work itself, which a loaded machine's other
// programs do not stretch as they stretch the wall clock.
std::chrono::nanoseconds ThreadCpuTime() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

GridSeen gridOf(const QValueAxis& axis, double length) {
    const double span = axis.max() - axis.min();
    if (axis.tickType() == QValueAxis::TicksFixed) return {axis.tickCount(), length / (axis.tickCount() - 1)};
    const double firstLine = std::ceil(axis.min() / axis.tickInterval()) * axis.tickInterval();
    const int lines = static_cast<int>(std::floor((axis.max() - firstLine) / axis.tickInterval())) + 1;
    return {lines, length * axis.tickInterval() / span};
}

TEST_F(ChartWindowsTest, ExtremeEnginesChartWithinASecondOnTheirFullScales) {
    struct Case {
        const char* name;
        testing::EngineTexts engine;
        bool everyDivision;  // the plot has room for a labelled line at every division
    };
    const Case cases[] = {
        {"worked example", kWorkedExampleEngine, true},
        {"weight axis to 65518 oz", {"70000", "1", "1", "65500"}, false},
        {"huge thrust on the heaviest rockets", {"1e7", "1", "1", "65500"}, false},
        {"altitude near 32 million ft, coast time 1332 s", {"1e6", "1", "100", "65500"}, false},
        {"altitude of 23 million ft on light rockets", {"1000", "200", "2000", "200"}, false},
    };
    for (const Case& c : cases) {
        const ChartPlans extreme = PlansForEngine(c.engine);
        const std::chrono::nanoseconds start = ThreadCpuTime();
        windows.present(extreme);
        for (ChartWindow* window : {windows.coastTimeWindow(), windows.altitudeWindow()}) {
            QCoreApplication::sendPostedEvents();
            window->grab();  // laid out and painted
        }
        EXPECT_LT(ThreadCpuTime() - start, std::chrono::seconds(1)) << c.name;

        for (const auto& [window, plan] : {std::pair{windows.altitudeWindow(), &extreme.altitude},
                                           std::pair{windows.coastTimeWindow(), &extreme.coastTime}}) {
            const PlannedChart& chart = window->chart();
            const QRectF plot = chart.plotArea();
            for (const auto& [axis, axisPlan, length] :
                 {std::tuple{chart.weightAxis(), &plan->weightAxis, plot.width()},
                  std::tuple{chart.valueAxis(), &plan->valueAxis, plot.height()}}) {
                const std::string what = std::string(c.name) + ", " + axis->titleText().toStdString();
                EXPECT_EQ(axis->max(), axisPlan->maximum) << what;
                const GridSeen grid = gridOf(*axis, length);
                EXPECT_GE(grid.pixelsApart, 12.0) << what;
                EXPECT_GE(grid.lines, 2) << what;
                const double division = axisPlan->maximum / axisPlan->majorDivisions;
                if (c.everyDivision) {
                    EXPECT_EQ(axis->tickType(), QValueAxis::TicksFixed) << what;
                    EXPECT_EQ(axis->tickCount(), axisPlan->majorDivisions + 1) << what;
                } else if (axis->tickType() == QValueAxis::TicksDynamic) {
                    // Labelled lines stay on whole multiples of the rule's division.
                    const double perLine = axis->tickInterval() / division;
                    EXPECT_EQ(perLine, std::round(perLine)) << what;
                    EXPECT_EQ(axis->tickAnchor(), 0.0) << what;
                }
            }
        }
    }
}

}  // namespace
}  // namespace rocket
