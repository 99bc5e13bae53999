// A long session with the program's own windows, as a user who works all evening has it:
// one command again and again, each time as a person does it, while the process's resident
// memory is read. One of these:
//   --charts=N           Chart N times, four engines in turn, each time through the Save
//                        dialog onto the same file, the replace question answered Yes
//   --charts=N --cancel  the Save dialog cancelled with Escape each time, one engine, the
//                        "No results file written" box answered
//   --calculate=N        Calculate in the main window N times, two inputs in turn
//   --thrust=N, --cda=N  the calculator opened once and its Calculate pressed N times, two
//                        inputs in turn, then OK
// Prints "rss_kb STEP KB" after each step listed in --marks=A,B,... and, at the end,
// "growth_kb N": the growth from the step --settle=S (20 unless told) to the last. With
// --max_growth_kb=K it fails when the growth is above K. --no_teardown ends the process
// straight after the last step, for heap profilers. Exits with 0 only when every step
// did what a user would see it do.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChartView>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "qt_modal_watch.h"
#include "qt_typing.h"
#include "resident_memory.h"
#include "session/session_driver.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"

namespace rocket::session {
namespace {

using test::ResidentKb;

// Four engines whose axes and labels differ, so that every Chart changes them.
const std::vector<test::Typing> kEngines[] = {
    {{"txtAvgThrust", "20"}, {"txtBurnTime", "1.5"}, {"txtWtProp", "0.5"}, {"txtWtEng", "1"}},
    {{"txtAvgThrust", "40"}, {"txtBurnTime", "1.5"}, {"txtWtProp", "2"}, {"txtWtEng", "3"}},
    {{"txtAvgThrust", "30"}, {"txtBurnTime", "1.2"}, {"txtWtProp", "1"}, {"txtWtEng", "2"}},
    {{"txtAvgThrust", "60"}, {"txtBurnTime", "0.9"}, {"txtWtProp", "1.5"}, {"txtWtEng", "2.5"}},
};

enum class Kind { Charts, Calculate, Thrust, Cda };

struct Options {
    Kind kind = Kind::Charts;
    int steps = 0;
    bool cancel = false;
    int settle = 20;
    std::set<int> marks;
    long maxGrowthKb = -1;
    // Ends the process at once after the last step, its windows and services still
    // standing, so that a heap profiler counts all they hold as never freed.
    bool noTeardown = false;
};

// Counts the paints of the chart views, so that each Chart waits until both have painted
// what it gave them.
class PaintCount final : public QObject {
public:
    void watch(QWidget& viewport) {
        if (watched_.insert(&viewport).second) viewport.installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    std::set<QObject*> watched_;
};

class LongSession {
public:
    LongSession(MainWindow& window, ChartWindows& charts, QString folder, const Options& options)
        : window_(window),
          charts_(charts),
          folder_(std::move(folder)),
          options_(options),
          watch_([this](QWidget& modal) { answer(modal); }) {}

    // Runs every step; false, with the reason on standard error, when one went wrong.
    bool run() {
        if (!Activate(window_)) return fail("the main window did not become active");
        switch (options_.kind) {
        case Kind::Charts: return steps([this](int n) { return chart(n); });
        case Kind::Calculate: return steps([this](int n) { return calculate(n); });
        case Kind::Thrust: return calculator("cmdAvgThrust", "frmAvgThrust");
        case Kind::Cda: return calculator("cmdCalcCDA", "frmCalcCDA");
        }
        return false;
    }
    long growthKb() const { return growthKb_; }

private:
    bool fail(const QString& why) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(why));
        return false;
    }
    static QLineEdit& box(const QWidget& in, const char* name) { return *in.findChild<QLineEdit*>(name); }
    QString status() const { return window_.findChild<QLabel*>("lblAlt")->text(); }

    // Runs `step` for 1 to N, reading the resident memory after each.
    bool steps(const std::function<bool(int)>& step) {
        long settled = -1, last = -1;
        for (int n = 1; n <= options_.steps; ++n) {
            if (!step(n)) return false;
            last = ResidentKb();
            if (options_.marks.contains(n)) {
                // Beside it, what the allocator holds: in use, and freed but kept.
                const struct mallinfo2 heap = mallinfo2();
                std::printf("rss_kb %d %ld heap_in_use_kb %zu heap_free_kb %zu\n", n, last, heap.uordblks / 1024,
                            heap.fordblks / 1024);
                std::fflush(stdout);
            }
            if (n == options_.settle) settled = last;
        }
        growthKb_ = settled < 0 ? 0 : last - settled;
        std::printf("growth_kb %ld\n", growthKb_);
        std::fflush(stdout);
        return true;
    }

    // The modal windows of one command, as they came and were answered.
    struct Answers {
        int fileDialogs = 0;
        int questions = 0;
        int notices = 0;
        int calculators = 0;
        bool calculatorRan = false;
    };

    void answer(QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            ++answers_.fileDialogs;
            if (!WaitFor([&] { return QApplication::activeWindow() == dialog; })) return;
            if (options_.cancel) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // The name typed over whatever the box holds, then Return; a first Return
            // closes the completion list where one came up. As a user does, the folder is
            // typed only where the dialog is not already in it.
            QLineEdit& name = *dialog->findChild<QLineEdit*>("fileNameEdit");
            const bool inFolder = QDir(dialog->directory()) == QDir(folder_);
            test::TypeOver(name, inFolder ? QString("flight") : folder_ + "/flight");
            if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
            if (dialog->isVisible()) QTest::keyClick(&name, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            if (!WaitFor([&] { return QApplication::activeWindow() == box; })) return;
            if (box->button(QMessageBox::Yes)) {
                ++answers_.questions;
                QTest::keyClick(box, Qt::Key_Y);
            } else {
                ++answers_.notices;
                std::fprintf(stderr, "notice: %s\n", qPrintable(box->text()));
                QTest::keyClick(box, Qt::Key_Return);
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(&modal); dialog && dialog->objectName() == calculator_) {
            ++answers_.calculators;
            answers_.calculatorRan = inCalculator(*dialog);
            auto* ok = dialog->findChild<QPushButton*>("cmdOK");
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Space);
        } else {
            std::fprintf(stderr, "FAILED: an unexpected window: %s\n", qPrintable(modal.objectName()));
            modal.close();
        }
    }

    bool chart(int n) {
        const std::vector<test::Typing>& engine = kEngines[options_.cancel ? 0 : (n - 1) % 4];
        if (!Activate(window_)) return fail("the main window did not become active");
        test::TypeAll(window_, engine);
        answers_ = {};
        const int paintsBefore = paints_.paints;
        QTest::keyClick(&window_, Qt::Key_C, Qt::AltModifier);
        // The command runs from the event loop, its modal windows inside it: it is done
        // once its last window has been answered and closed.
        const int questions = options_.cancel || n == 1 ? 0 : 1;
        const int notices = options_.cancel ? 1 : 0;
        const bool done = WaitFor([&] {
            return answers_.fileDialogs == 1 && answers_.questions == questions && answers_.notices == notices &&
                   !QApplication::activeModalWidget();
        });
        if (!done)
            return fail(QString("Chart %1 did not run its course (%2 file dialogs, %3 questions, %4 notices)")
                            .arg(n)
                            .arg(answers_.fileDialogs)
                            .arg(answers_.questions)
                            .arg(answers_.notices));
        if (options_.cancel) return true;
        const QString expected = "Done! Open " + folder_ + "/flight.txt to see results";
        if (status() != expected) return fail(QString("after Chart %1 the status reads \"%2\"").arg(n).arg(status()));
        ChartWindow* altitude = charts_.altitudeWindow();
        ChartWindow* coast = charts_.coastTimeWindow();
        if (!altitude || !coast) return fail("the chart windows were not made");
        paints_.watch(*altitude->chartView().viewport());
        paints_.watch(*coast->chartView().viewport());
        if (!WaitFor([&] { return paints_.paints >= paintsBefore + 2; }))
            return fail(QString("the charts of Chart %1 were not painted").arg(n));
        return true;
    }

    // Odd steps give example A's 224.58 ft; even steps, with more thrust, another altitude,
    // the same each time.
    bool calculate(int n) {
        test::TypeAll(window_, {{"txtAvgThrust", n % 2 ? "16" : "18"},
                                {"txtBurnTime", "0.8"},
                                {"txtWtProp", "0.5"},
                                {"txtWtEng", "1"},
                                {"txtWtRocket", "2"}});
        QTest::keyClick(&window_, Qt::Key_A, Qt::AltModifier);
        const QString exampleA = "224.58";
        const auto shown = [&] { return box(window_, "txtMaxAlt").text(); };
        const bool done = WaitFor([&] {
            if (n % 2) return shown() == exampleA;
            return shown() != exampleA && (evenAltitude_.isEmpty() || shown() == evenAltitude_);
        });
        if (!done) return fail(QString("Calculate %1 shows %2").arg(n).arg(shown()));
        if (n == 2) {
            evenAltitude_ = shown();
            std::fprintf(stderr, "the even Calculates show %s ft\n", qPrintable(evenAltitude_));
        }
        return true;
    }

    // The calculator opened by its button (the space bar on it), its Calculate pressed at
    // every step inside it, then OK.
    bool calculator(const char* button, const char* dialog) {
        calculator_ = dialog;
        answers_ = {};
        auto* push = window_.findChild<QPushButton*>(button);
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Space);
        if (!WaitFor([&] { return answers_.calculators == 1 && !QApplication::activeModalWidget(); }))
            return fail(QString(dialog) + " did not open and close");
        return answers_.calculatorRan;
    }

    bool inCalculator(QDialog& dialog) {
        if (!WaitFor([&] { return QApplication::activeWindow() == &dialog; }))
            return fail(dialog.objectName() + " did not become active");
        const bool thrust = options_.kind == Kind::Thrust;
        return steps([&](int n) {
            const bool odd = n % 2;
            if (thrust)
                test::TypeAll(dialog, {{"txtTotImp", odd ? "10" : "20"}, {"txtBurnTime", "2"}});
            else
                test::TypeAll(dialog, {{"txtMajDia", odd ? "1" : "2"}, {"txtCD", "0.75"}});
            auto* calc = dialog.findChild<QPushButton*>("cmdCalc");
            calc->setFocus();
            QTest::keyClick(calc, Qt::Key_Space);
            const char* result = thrust ? "txtAvgThrust" : "txtCDA";
            const QString expected = thrust ? (odd ? "17.98" : "35.97") : (odd ? "0.59" : "2.36");
            if (WaitFor([&] { return box(dialog, result).text() == expected; })) return true;
            return fail(
                QString("%1 shows %2, expected %3").arg(dialog.objectName(), box(dialog, result).text(), expected));
        });
    }

    MainWindow& window_;
    ChartWindows& charts_;
    QString folder_;
    const Options& options_;
    Answers answers_;
    PaintCount paints_;
    QString calculator_;
    QString evenAltitude_;
    long growthKb_ = 0;
    test::ModalWatch watch_;
};

// The offscreen platform tells of every window function it lacks (raise() on each chart
// window's showing, among others) each time it is called: hundreds of lines a session.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support "))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool ReadOptions(int argc, char* argv[], Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return a.compare(0, n, flag) == 0 ? a.c_str() + n : nullptr;
        };
        if (const char* v = value("--charts="))
            options.kind = Kind::Charts, options.steps = std::atoi(v);
        else if (const char* v = value("--calculate="))
            options.kind = Kind::Calculate, options.steps = std::atoi(v);
        else if (const char* v = value("--thrust="))
            options.kind = Kind::Thrust, options.steps = std::atoi(v);
        else if (const char* v = value("--cda="))
            options.kind = Kind::Cda, options.steps = std::atoi(v);
        else if (a == "--cancel")
            options.cancel = true;
        else if (a == "--no_teardown")
            options.noTeardown = true;
        else if (const char* v = value("--settle="))
            options.settle = std::atoi(v);
        else if (const char* v = value("--max_growth_kb="))
            options.maxGrowthKb = std::atol(v);
        else if (const char* v = value("--marks=")) {
            for (const char* p = v; *p;) {
                char* end = nullptr;
                options.marks.insert(static_cast<int>(std::strtol(p, &end, 10)));
                if (end == p) return false;
                p = *end == ',' ? end + 1 : end;
            }
        } else {
            return false;
        }
    }
    return options.steps > 0;
}

}  // namespace
}  // namespace rocket::session

int main(int argc, char* argv[]) {
    rocket::session::Options options;
    if (!rocket::session::ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --charts=N [--cancel] | --calculate=N | --thrust=N | --cda=N "
                     "[--marks=A,B,...] [--settle=S] [--max_growth_kb=K] [--no_teardown]\n",
                     argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    rocket::PrepareProcess();
    // The program's start, as its main() has it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(rocket::session::DropPlatformNotices);
    rocket::PrepareApplication();
    rocket::Program program;
    QTemporaryDir folder;

    rocket::session::LongSession session(program.window(), program.charts(), folder.path(), options);
    bool completed = false;
    QTimer::singleShot(0, &app, [&] {
        completed = session.run();
        QApplication::exit(0);
    });
    program.window().show();
    QApplication::exec();

    int code = completed ? 0 : 1;
    if (completed && options.maxGrowthKb >= 0 && session.growthKb() > options.maxGrowthKb) {
        std::printf("FAILED: the resident memory grew by %ld kB after step %d, more than %ld kB\n", session.growthKb(),
                    options.settle, options.maxGrowthKb);
        code = 1;
    }
    std::fflush(stdout);
    // Not even the static objects are destroyed: every cache still holds what it holds.
    if (options.noTeardown) std::_Exit(code);
    return code;
}
