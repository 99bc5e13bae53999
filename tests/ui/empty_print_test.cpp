// The main window's Print where a chart is empty, as a user meets it: Alt+P on the real
// window, the question answered at the keyboard, the real chart windows printed through a
// print system that keeps what it is handed.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <optional>

#include "output/print_test_support.h"
#include "qt_typing.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::PageTitles;

// Drives Print end to end with real key presses and compares two records: the questions asked and
// the page titles of the newest job. A test puts the charts in some state, empty, filled or
// closed, then calls `print`, which presses Alt+P and answers whatever box comes up. `questions`
// grows across calls, so a test that prints again clears it before checking the next question.
class EmptyPrintTest : public testing::Test {
protected:
    EmptyPrintTest() {
        window.show();
        EXPECT_TRUE(test::WaitUntilTakingKeys(window));
    }
    // Runs before the members are destroyed, so the chart windows close while the main window and
    // print system still exist.
    ~EmptyPrintTest() override { charts.closeAll(); }

    // Alt+P, each question answered with `answer` once the box takes keys; the titles of
    // the pages printed, or nothing when no job went to the printer.
    std::optional<QStringList> print(Qt::Key answer) {
        // Counting jobs tells a declined Print from an earlier one's pages: with one job already
        // kept, a "no" leaves the count at 1 and gives nothing, not the old titles.
        const std::size_t jobsBefore = system.documents.size();
        // Set up before Alt+P is pressed, so that the box finds its handler waiting.
        test::ModalWatch watch([this, answer](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (!box) {
                // Any other modal window is closed unanswered and leaves no entry in `questions`.
                modal.close();
                return;
            }
            questions << box->windowTitle() + ": " + box->text();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, test::kPatienceMs));
            QTest::keyClick(box, answer);
        });
        window.activateWindow();
        EXPECT_TRUE(test::WaitUntilTakingKeys(window));
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(test::WaitUntilKeyPressShownOver(window));
        if (system.documents.size() == jobsBefore) return std::nullopt;
        return PageTitles(system.documents.back());
    }

    // A failed ASSERT here leaves only this function; the calling test carries on.
    void chart() {
        test::TypeAll(window, test::kChartEngine);
        window.activateWindow();
        EXPECT_TRUE(test::WaitUntilTakingKeys(window));
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(test::WaitUntilKeyPressShownOver(window));
        ASSERT_TRUE(charts.altitudeWindow() && charts.altitudeWindow()->isVisible());
    }

    // The order matters: `charts` holds on to `system` and `window` is built from `charts`, so
    // each is declared after what it needs and destroyed before it.
    test::RecordingPrintSystem system;
    ChartWindows charts{system};
    test::RecordingResultsFile resultsFile;
    MainWindow window{charts, &resultsFile};
    QStringList questions;
};

// Title and text joined by ": ", just as `print` records them.
const QString kBothEmpty = "Print: The charts are empty: no Chart has filled them yet. Print them anyway?";

TEST_F(EmptyPrintTest, BeforeAnyChartPrintAsksAndNoOrReturnPrintsNothing) {
    for (Qt::Key no : {Qt::Key_N, Qt::Key_Return, Qt::Key_Escape}) {
        questions.clear();
        EXPECT_EQ(print(no), std::nullopt) << no;
        EXPECT_EQ(questions, QStringList{kBothEmpty}) << no;
    }
    EXPECT_EQ(charts.altitudeWindow(), nullptr) << "no window made for a print declined";
    EXPECT_EQ(charts.coastTimeWindow(), nullptr);
}

TEST_F(EmptyPrintTest, BeforeAnyChartYesPrintsTodaysPagesOfNewHiddenWindows) {
    EXPECT_EQ(print(Qt::Key_Y), (QStringList{"Altitude Chart", "Coast Time"}));
    EXPECT_EQ(questions, QStringList{kBothEmpty});
    ASSERT_TRUE(charts.altitudeWindow() && charts.coastTimeWindow());
    EXPECT_FALSE(charts.altitudeWindow()->isVisible());
    // The hidden windows are still empty: the next Print asks again.
    questions.clear();
    EXPECT_EQ(print(Qt::Key_N), std::nullopt);
    EXPECT_EQ(questions, QStringList{kBothEmpty});
}

TEST_F(EmptyPrintTest, AfterChartPrintAsksNothingUntilAChartWindowIsClosed) {
    chart();
    // Answering N proves the point twice: had a box come up, the job would have been declined and
    // no titles returned.
    EXPECT_EQ(print(Qt::Key_N), (QStringList{"Altitude vs. Lift-off Weight", "Coast Time vs. Lift-off Weight"}));
    EXPECT_TRUE(questions.isEmpty()) << questions.join("\n").toStdString();

    charts.coastTimeWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return charts.coastTimeWindow() == nullptr; }, test::kPatienceMs))
        << "a closed window is deleted by the event loop";
    // The page titles differ by state: the filled chart keeps its "vs." title, while the closed
    // one prints under its plain name.
    EXPECT_EQ(print(Qt::Key_Y), (QStringList{"Altitude vs. Lift-off Weight", "Coast Time"}));
    EXPECT_EQ(questions, QStringList{"Print: The coast time chart is empty: its window was closed after the last "
                                     "Chart. Print both charts anyway?"});

    charts.closeAll();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !charts.altitudeWindow() && !charts.coastTimeWindow(); }, test::kPatienceMs));
    // Drops the coast time question recorded above, which would otherwise make two entries.
    questions.clear();
    EXPECT_EQ(print(Qt::Key_N), std::nullopt);
    EXPECT_EQ(questions, QStringList{kBothEmpty});
}

}  // namespace
}  // namespace rocket
