// Each calculator dialog, opened from the main window by its button, is drawn once: from its
// showing until it is the active window, on screen, and the program has nothing left to do, the dialog
// gets one paint event. A window manager activates a window only after it is mapped and
// drawn, so this runs under Xvfb and openbox (window_manager_test.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <string>

#include "qt_patience.h"
#include "qt_waits.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

// Counts the events the application delivers, and the paint events of the window named.
class EventCount final : public QObject {
public:
    explicit EventCount(QString window) : window_(std::move(window)) { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int all() const { return all_; }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        ++all_;
        if (event->type() == QEvent::Paint && watched->objectName() == window_) ++paints_;
        return false;
    }

private:
    QString window_;
    int all_ = 0;
    int paints_ = 0;
};

// Handles events until a turn of the event loop delivers none.
void HandleUntilIdle(const EventCount& events) {
    int before = -1;
    while (events.all() != before) {
        before = events.all();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The longest a calculator dialog waits for its activation before it draws anyway.
constexpr int kDrawingDeadlineMs = 300;

struct Calculator {
    const char* button;
    const char* dialog;
};

class DialogPaintTest : public testing::TestWithParam<Calculator> {};

TEST_P(DialogPaintTest, TheDialogIsDrawnOnceWhenItOpens) {
    // A blinking text cursor repaints its field, and the dialog beneath it, twice a second.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
    window.show();
    ASSERT_TRUE(test::WaitUntilTakingKeys(window));

    EventCount events(QString::fromUtf8(GetParam().dialog));
    int paints = -1;
    bool active = false;
    bool settled = false;
    QString name;
    test::OnModal onDialog([&](QWidget& modal) {
        name = modal.objectName();
        // Mapped and activated in either order; the X server tells both.
        active = QTest::qWaitForWindowActive(&modal, test::kPatienceMs) &&
                 QTest::qWaitForWindowExposed(&modal, test::kPatienceMs);
        // The paint itself may come a frame later on a loaded machine; any second one would
        // come by the dialog's own deadline for drawing without activation, waited out here.
        settled = QTest::qWaitFor([&] { return events.paints() > 0; }, test::kPatienceMs) &&
                  test::WaitPastTimersDueWithin(2 * kDrawingDeadlineMs);
        HandleUntilIdle(events);
        paints = events.paints();
        modal.close();
    });
    QTest::mouseClick(test::child<QPushButton>(window.clientArea(), GetParam().button), Qt::LeftButton);
    ASSERT_TRUE(onDialog.ran());
    EXPECT_EQ(name, GetParam().dialog);
    EXPECT_TRUE(active) << "the window manager never made the dialog active";
    EXPECT_TRUE(settled) << "the dialog was never drawn, or its timers never came round";
    EXPECT_EQ(paints, 1);
}

INSTANTIATE_TEST_SUITE_P(Calculators, DialogPaintTest,
                         testing::Values(Calculator{"cmdAvgThrust", "frmAvgThrust"},
                                         Calculator{"cmdCalcCDA", "frmCalcCDA"}),
                         [](const testing::TestParamInfo<Calculator>& info) { return std::string(info.param.dialog); });

}  // namespace
}  // namespace rocket
