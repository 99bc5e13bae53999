// The Chart command as a user meets it: the engine typed into the real main window, Alt+C,
// the real Save dialog answered with a name, a real file, the real chart windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "core/numbers.h"
#include "core/step_by_step_reference.h"
#include "output/results_file.h"
#include "qt_typing.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"
#include "ui/main/qt/qt_results_file_service.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

// Answers every modal window the command opens: the file dialog with `fileName` (nothing
// means Cancel), the question before a stored file is replaced with the key `replaceKey`,
// and each other message box by recording and closing it.
class ModalAnswers {
public:
    explicit ModalAnswers(std::optional<QString> fileName, Qt::Key replaceKey = Qt::Key_N)
        : fileName_(std::move(fileName)), replaceKey_(replaceKey), watch_([this](QWidget& modal) { answer(modal); }) {}
    QStringList notices;
    QStringList questions;
    int fileDialogs = 0;
    // Types the name into the dialog and presses Return, instead of choosing it directly.
    bool typeName = false;

private:
    void answer(QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            ++fileDialogs;
            if (!fileName_) {
                dialog->reject();
            } else if (typeName) {
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                // Keys go where the window system sends them once the dialog is active.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, test::kPatienceMs));
                QTest::keyClicks(name, *fileName_);
                // Return goes first to the completion list where one came up: it closes the
                // list and the dialog takes the name as typed. Otherwise Return saves.
                if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
                if (dialog->isVisible()) QTest::keyClick(name, Qt::Key_Return);
            } else {
                // Typing a name can bring up the dialog's completion list; most tests choose
                // the name directly, as its Save button then takes it.
                // The dialog is kept from one Chart to the next, and selectFile() leaves the
                // name box alone while it has the focus, as it has on a later showing.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(*fileName_);
                else
                    dialog->selectFile(*fileName_);
                acceptUntilClosed(*dialog);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            if (box->button(QMessageBox::Yes)) {
                questions << box->text();
                // The box's Y and N keys work once the box is the active window.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, test::kPatienceMs));
                QTest::keyClick(box, replaceKey_);
                return;
            }
            notices << box->text();
            box->accept();
        }
    }

    // A dialog accepted while a busy machine is still showing it can stay open: it is
    // accepted again, from the event loop, for as long as it is still on the screen. The
    // dialog is kept for the next Chart, so the retry ends with this showing.
    static void acceptUntilClosed(QFileDialog& dialog) {
        static_cast<QDialog&>(dialog).accept();
        if (!dialog.isVisible()) return;
        auto* retry = new QTimer(&dialog);
        QObject::connect(&dialog, &QDialog::finished, retry, [retry] {
            retry->stop();
            retry->deleteLater();
        });
        QObject::connect(retry, &QTimer::timeout, &dialog, [&dialog] { static_cast<QDialog&>(dialog).accept(); });
        retry->start(200);
    }

    std::optional<QString> fileName_;
    Qt::Key replaceKey_;
    test::ModalWatch watch_;
};

class ChartCommandTest : public ::testing::Test {
protected:
    ChartCommandTest() : window(charts) {
        window.show();
        EXPECT_TRUE(test::WaitUntilTakingKeys(window));
    }
    ~ChartCommandTest() override { charts.closeAll(); }

    void enterEngine(const char* thrust, const char* burn, const char* prop, const char* engine) {
        test::TypeAll(window,
                      {{"txtAvgThrust", thrust}, {"txtBurnTime", burn}, {"txtWtProp", prop}, {"txtWtEng", engine}});
    }

    QString field(const char* name) { return child<QLineEdit>(window, name)->text(); }
    // An access key runs its button's command, its modal windows included, within the key
    // press; the button then shows itself pressed for a moment.
    void pressChart() {
        // The chart windows come up on top; the user goes back to the main window first.
        window.activateWindow();
        EXPECT_TRUE(test::WaitUntilTakingKeys(window));
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(test::WaitUntilKeyPressShownOver(window));
    }

    // Closes both chart windows and waits until the event loop has deleted them.
    bool closeCharts() {
        charts.closeAll();
        return QTest::qWaitFor([this] { return !charts.altitudeWindow() && !charts.coastTimeWindow(); },
                               test::kPatienceMs);
    }

    static int curveCount(const PlannedChart& chart) {
        int curves = 0;
        for (auto* series : chart.series())
            if (series != chart.legendHeading() && qobject_cast<QLineSeries*>(series)->count() == 80) ++curves;
        return curves;
    }

    QTemporaryDir dir;
    ChartWindows charts;
    MainWindow window;
};

TEST_F(ChartCommandTest, WorkedExampleWritesTheFileFillsTheFieldsAndShowsBothCharts) {
    test::TypeAll(window, test::kChartEngine);
    ModalAnswers answers(dir.filePath("flight"));
    pressChart();

    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_TRUE(answers.notices.isEmpty()) << answers.notices.join("\n").toStdString();
    EXPECT_EQ(field("txtLiftoffWt"), "17");
    EXPECT_EQ(field("txtCDA"), "0.05");
    EXPECT_EQ(field("txtMaxAlt"), "4159.3");
    EXPECT_EQ(field("txtCstTime"), "14.35");

    const QString path = dir.filePath("flight.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 169);
    EXPECT_TRUE(bytes.startsWith("\"Tot Impulse (N)\",\"Avg Thrust (oz)\""));
    EXPECT_TRUE(bytes.contains("\r\n8.34,20,1.5,0.5,1\r\n"));
    EXPECT_EQ(child<QLabel>(window, "lblAlt")->text(), "Done! Open " + path + " to see results");

    ChartWindow* altitude = charts.altitudeWindow();
    ChartWindow* coast = charts.coastTimeWindow();
    ASSERT_TRUE(altitude && coast);
    EXPECT_TRUE(altitude->isVisible());
    EXPECT_TRUE(coast->isVisible());
    EXPECT_TRUE(altitude->isWindow());
    EXPECT_EQ(altitude->parentWidget(), nullptr);  // not a child of the main window
    EXPECT_EQ(curveCount(altitude->chart()), 22);
    EXPECT_EQ(curveCount(coast->chart()), 22);
    EXPECT_EQ(altitude->chart().weightAxis()->max(), 18);
    EXPECT_EQ(altitude->chart().valueAxis()->max(), 5000);
    EXPECT_EQ(coast->chart().valueAxis()->max(), 16);
}

TEST_F(ChartCommandTest, ASecondChartReplacesEverything) {
    test::TypeAll(window, test::kChartEngine);
    {
        ModalAnswers answers(dir.filePath("flight"), Qt::Key_Y);
        pressChart();
    }
    enterEngine("40", "1", "0.5", "1.5");
    ModalAnswers answers(dir.filePath("flight"), Qt::Key_Y);
    pressChart();

    EXPECT_EQ(answers.questions.size(), 1) << "the first run's file is replaced on Yes";
    QFile file(dir.filePath("flight.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 169);
    EXPECT_TRUE(bytes.contains("\r\n11.12,40,1,0.5,1.5\r\n"));
    EXPECT_EQ(field("txtLiftoffWt"), "17.5");
    ASSERT_TRUE(charts.altitudeWindow());
    EXPECT_EQ(curveCount(charts.altitudeWindow()->chart()), 22);
    EXPECT_EQ(charts.altitudeWindow()->chart().weightAxis()->max(), 20);
}

TEST_F(ChartCommandTest, WithoutAFileTheUserIsToldAndStillGetsTheCharts) {
    // Cancel, a folder that does not exist, a full disk (a name that keeps its extension,
    // leading to /dev/full). A dialog always returns a full path, so the name too short for
    // the extension rule is left to the model's tests.
    ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("full.txt")));
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "No file was chosen"},
        {dir.filePath("no/such/folder/x"), "does not exist"},
        {dir.filePath("full.txt"), "disk is full"}};
    // Each follows a complete run to a.txt and a new burn time, which leaves that run's
    // completion line standing: the new results are in no file, and none is named.
    const QString done = "Done! Open " + dir.filePath("a.txt") + " to see results";
    for (const auto& [answer, words] : cases) {
        ASSERT_TRUE(closeCharts());
        test::TypeAll(window, test::kChartEngine);
        {
            ModalAnswers first(dir.filePath("a.txt"), Qt::Key_Y);
            pressChart();
        }
        ASSERT_EQ(child<QLabel>(window, "lblAlt")->text(), done);
        test::TypeAll(window, {{"txtBurnTime", "1.6"}});
        ASSERT_EQ(child<QLabel>(window, "lblAlt")->text(), done);
        ModalAnswers answers(answer);
        pressChart();
        const std::string name = answer ? answer->toStdString() : "cancel";
        ASSERT_EQ(answers.notices.size(), 1) << name;
        EXPECT_TRUE(answers.notices.front().contains(words)) << answers.notices.front().toStdString();
        EXPECT_EQ(child<QLabel>(window, "lblAlt")->text(), "") << name;
        EXPECT_EQ(child<QLabel>(window, "lblAlt")->toolTip(), "") << name;
        ASSERT_TRUE(charts.altitudeWindow() && charts.coastTimeWindow()) << name;
        EXPECT_TRUE(charts.altitudeWindow()->isVisible()) << name;
        EXPECT_EQ(field("txtCstTime"), "14.63") << name << ": the new results";
    }
}

TEST_F(ChartCommandTest, AStoredFileIsReplacedOnlyAfterTheUserSaysYes) {
    // Typed with and without its extension, the name leads to the same stored file, and the
    // question about it comes exactly once.
    const QString path = dir.filePath("flight.txt");
    const std::pair<QString, Qt::Key> cases[] = {
        {dir.filePath("flight"), Qt::Key_N}, {path, Qt::Key_N}, {dir.filePath("flight"), Qt::Key_Y}, {path, Qt::Key_Y}};
    for (const auto& [typed, key] : cases) {
        const std::string name = typed.toStdString() + (key == Qt::Key_Y ? " yes" : " no");
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("OLD\n") == 4);
        }
        ASSERT_TRUE(closeCharts());
        enterEngine("20", "1.5", "0.5", "1");
        const QString statusBefore = child<QLabel>(window, "lblAlt")->text();
        ModalAnswers answers(typed, key);
        answers.typeName = true;
        pressChart();

        EXPECT_EQ(answers.fileDialogs, 1) << name;
        EXPECT_EQ(answers.questions, QStringList{"flight.txt already exists.\nDo you want to replace it?"}) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (key == Qt::Key_Y) {
            EXPECT_TRUE(answers.notices.isEmpty()) << answers.notices.join("\n").toStdString();
            EXPECT_EQ(bytes.count("\r\n"), 169) << name;
            EXPECT_EQ(child<QLabel>(window, "lblAlt")->text(), "Done! Open " + path + " to see results");
        } else {
            EXPECT_EQ(bytes, "OLD\n") << name;
            ASSERT_EQ(answers.notices.size(), 1) << name;
            EXPECT_TRUE(answers.notices.front().contains(path + " was kept as it was"))
                << answers.notices.front().toStdString();
            EXPECT_EQ(child<QLabel>(window, "lblAlt")->text(), statusBefore) << name;
        }
        ASSERT_TRUE(charts.altitudeWindow() && charts.coastTimeWindow()) << name;
        EXPECT_TRUE(charts.altitudeWindow()->isVisible()) << name;
        EXPECT_EQ(field("txtMaxAlt"), "4159.3") << name;
    }
}

// Counts the paints of a widget while no modal window is up.
class PaintsWithoutModal : public QObject {
public:
    explicit PaintsWithoutModal(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && QApplication::activeModalWidget() == nullptr) ++paints;
        return false;
    }
};

// The results file into a pipe whose reader takes nothing: the window goes on painting while
// the write waits, the write is given up after five seconds and told, and the charts come.
TEST_F(ChartCommandTest, APipeThatTakesNothingIsGivenUpWhileTheWindowKeepsPainting) {
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A pipe that holds less than the file.
    ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    test::TypeAll(window, test::kChartEngine);

    PaintsWithoutModal counter(window);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [this] { window.update(); });
    repaint.start(100);
    ModalAnswers answers(fifo);
    pressChart();
    repaint.stop();
    close(reader);

    EXPECT_EQ(answers.fileDialogs, 1);
    ASSERT_EQ(answers.notices.size(), 1);
    EXPECT_EQ(answers.notices.front(), "The results file " + fifo + " could not be written: the program reading from " +
                                           fifo + " has stopped reading: it took nothing for 5 seconds");
    // About ten a second for five seconds; a window that stood still would paint only
    // around the command.
    EXPECT_GE(counter.paints, 20);
    ASSERT_TRUE(charts.altitudeWindow() && charts.coastTimeWindow());
    EXPECT_TRUE(charts.altitudeWindow()->isVisible());
}

// The stop at a rocket the engine cannot lift: where a lighter grid's rockets lift off the
// message asks whether to chart them (N answers no), otherwise it is told alone.
TEST_F(ChartCommandTest, AStoppedSweepShowsNoChartAndChangesNoField) {
    const std::pair<const char*, bool> cases[] = {{"16.7", true}, {"0.6", false}};
    for (const auto& [thrust, offered] : cases) {
        enterEngine(thrust, "1.5", "0.5", "1");
        ModalAnswers answers(dir.filePath("never"));
        pressChart();
        EXPECT_EQ(answers.fileDialogs, 0) << thrust;
        const QStringList& told = offered ? answers.questions : answers.notices;
        ASSERT_EQ(told.size(), 1) << thrust;
        EXPECT_EQ(answers.questions.size() + answers.notices.size(), 1) << thrust;
        EXPECT_TRUE(told.front().contains("cannot lift off")) << told.front().toStdString();
        EXPECT_EQ(told.front().contains("Chart the rocket weights this engine can lift?"), offered) << thrust;
        EXPECT_EQ(field("txtLiftoffWt"), "1");
        EXPECT_EQ(field("txtMaxAlt"), "0");
        EXPECT_EQ(charts.altitudeWindow(), nullptr);
        EXPECT_FALSE(QFile::exists(dir.filePath("never.txt")));
    }
}

// A made-up A-class motor: Y at the question charts the rocket weights 0.1 to 8 oz, in the
// same file, fields and charts as the standard grid's, every cell the flight model's.
TEST_F(ChartCommandTest, ASmallMotorIsChartedOnTheRocketWeightsItCanLiftOnYes) {
    enterEngine("12.5", "0.5", "0.11", "0.55");
    ModalAnswers answers(dir.filePath("small"), Qt::Key_Y);
    pressChart();

    ASSERT_EQ(answers.questions.size(), 1);
    EXPECT_TRUE(answers.questions.front().endsWith(
        "Chart the rocket weights this engine can lift? The chart then sweeps rocket weights of 0.1 to 8 oz, in "
        "steps of 0.1 oz."))
        << answers.questions.front().toStdString();
    EXPECT_TRUE(answers.notices.isEmpty()) << answers.notices.join("\n").toStdString();
    EXPECT_EQ(answers.fileDialogs, 1);

    FlightData engine = reference::SmallEngine();
    engine.TotImp = 1.74;
    SweepTables expected;
    ASSERT_FALSE(reference::sweep(engine, expected, 0.1).has_value());
    const QString path = dir.filePath("small.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.toStdString(), ResultsFileText(engine, expected)) << "the cells of the step-by-step flight model";
    EXPECT_TRUE(bytes.contains("\r\n0.65,")) << "column 1: the liftoff weights from 0.1 + 0.55 oz";
    EXPECT_TRUE(bytes.contains("\r\n8.55,"));
    EXPECT_EQ(child<QLabel>(window, "lblAlt")->text(), "Done! Open " + path + " to see results");

    EXPECT_EQ(field("txtLiftoffWt"), "8.55");
    EXPECT_EQ(field("txtCDA"), "0.05");
    EXPECT_EQ(field("txtMaxAlt"), QString::fromStdString(FixedText(engine.MaxAltitude, 1)));
    EXPECT_EQ(field("txtCstTime"), QString::fromStdString(FixedText(engine.CoastTime, 2)));
    const QLineEdit* liftoff = child<QLineEdit>(window, "txtLiftoffWt");
    EXPECT_EQ(liftoff->accessibleDescription(),
              "From the chart: the heaviest liftoff weight it swept, an 8 oz rocket with the 0.55 oz engine.");

    ChartWindow* altitude = charts.altitudeWindow();
    ChartWindow* coast = charts.coastTimeWindow();
    ASSERT_TRUE(altitude && coast);
    EXPECT_TRUE(altitude->isVisible() && coast->isVisible());
    EXPECT_EQ(curveCount(altitude->chart()), 22);
    EXPECT_EQ(altitude->chart().weightAxis()->max(), 10);  // 8.55 oz rounds to 9, odd
    EXPECT_EQ(coast->chart().weightAxis()->max(), 10);
    EXPECT_EQ(altitude->chart().valueAxis()->max(), 1000.0 + 1000.0 * std::nearbyint(engine.MaxAltitude / 1000.0));
    const double coastRounded = std::nearbyint(engine.CoastTime);
    EXPECT_EQ(coast->chart().valueAxis()->max(), coastRounded + (std::fmod(coastRounded, 2.0) != 0.0 ? 1.0 : 2.0));
}

TEST_F(ChartCommandTest, ChartWindowsOutliveTheMainWindowsCloseBoxButNotExit) {
    test::TypeAll(window, test::kChartEngine);
    {
        ModalAnswers answers(dir.filePath("flight"));
        pressChart();
    }
    window.close();  // the window system's close control
    QApplication::processEvents();
    ASSERT_TRUE(charts.altitudeWindow() && charts.coastTimeWindow());
    EXPECT_TRUE(charts.altitudeWindow()->isVisible());

    window.show();
    window.activateWindow();
    ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
    // Closed chart windows are deleted by the event loop.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !charts.altitudeWindow() && !charts.coastTimeWindow(); }, test::kPatienceMs));
}

TEST_F(ChartCommandTest, RepeatedCommandsLeaveOneWindowEachAndLeakNoDialogs) {
    const auto count = [](auto isKind) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (isKind(w)) ++n;
        return n;
    };
    const auto isChartWindow = [](QWidget* w) { return qobject_cast<ChartWindow*>(w) != nullptr; };
    const auto isDialog = [](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; };

    test::TypeAll(window, test::kChartEngine);
    for (int run = 0; run < 8; ++run) {
        ModalAnswers answers(dir.filePath("flight"), Qt::Key_Y);
        pressChart();
        ASSERT_TRUE(answers.notices.isEmpty()) << run;
    }
    // Closed windows are deleted by the event loop; a window kept beyond them is a leak.
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(isChartWindow) == 2; }, test::kPatienceMs)) << count(isChartWindow);
    EXPECT_EQ(charts.altitudeWindow()->chart().series().size(), 23);  // 22 curves and the legend heading
    EXPECT_EQ(curveCount(charts.coastTimeWindow()->chart()), 22);
    QFile file(dir.filePath("flight.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 169);

    const int dialogsBefore = count(isDialog);
    for (int opening = 0; opening < 20; ++opening) {
        const char* button = opening % 2 ? "cmdCalcCDA" : "cmdAvgThrust";
        test::OnModal close([](QWidget& dialog) { dialog.close(); }, nullptr);
        window.activateWindow();
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        ASSERT_TRUE(close.ran()) << opening;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(isDialog) == dialogsBefore; }, test::kPatienceMs))
        << count(isDialog) << " dialogs, " << dialogsBefore << " before";
}

}  // namespace
}  // namespace rocket
