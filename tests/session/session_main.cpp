// A whole session with the program's own windows, as a user at the keyboard has it: start,
// example A and Calculate, both calculators, Chart with a file in a temporary folder (or the
// one named as its argument), Exit.
// Ends with the program's event loop; exits with 0 only if every expected text appeared
// and Exit ended the program.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "app/program.h"
#include "qt_typing.h"
#include "qt_waits.h"
#include "session/session_driver.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"

namespace rocket::session {
namespace {

class Session {
public:
    Session(MainWindow& window, ChartWindows& charts, QString folder, Failures& failures)
        : window_(window), charts_(charts), folder_(std::move(folder)), failures_(failures), hand_(failures) {}

    // The whole script; false when it could not go on. A wrong text is noted and the
    // session goes on.
    bool run() { return start() && calculateExampleA() && averageThrust() && calcCda() && chart() && exit(); }

private:
    QLineEdit* box(QWidget& in, const char* name) { return in.findChild<QLineEdit*>(name); }
    QString text(const char* name) { return box(window_, name)->text(); }
    QString status() { return window_.findChild<QLabel*>("lblAlt")->text(); }

    // Keys to the control that has the focus, once it is the one named: the focus moves
    // as the window system activates the window, which takes its time.
    bool focusOn(const char* name) {
        if (WaitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name; }))
            return true;
        const QWidget* focus = QApplication::focusWidget();
        failures_.note(QString("the focus is on %1, not on %2").arg(focus ? focus->objectName() : "nothing", name));
        return false;
    }
    bool keys(const char* name, const QString& typed) {
        if (!focusOn(name)) return false;
        QTest::keyClicks(QApplication::focusWidget(), typed);
        return true;
    }
    bool key(const char* name, Qt::Key k) {
        if (!focusOn(name)) return false;
        QTest::keyClick(QApplication::focusWidget(), k);
        return true;
    }

    bool mainWindowActive() {
        if (Activate(window_)) return true;
        failures_.note("the main window did not become active");
        return false;
    }

    bool start() {
        if (!mainWindowActive()) return false;
        failures_.expectEqual("Maximum Altitude at start", text("txtMaxAlt"), "0");
        failures_.expectEqual("CDA at start", text("txtCDA"), "0.75");
        return true;
    }

    bool calculateExampleA() {
        test::TypeAll(window_, test::kExampleA);
        QTest::keyClick(&window_, Qt::Key_A, Qt::AltModifier);
        WaitFor([&] { return text("txtMaxAlt") != "0"; });
        failures_.expectEqual("Maximum Altitude of example A", text("txtMaxAlt"), "224.58");
        failures_.expectEqual("Coast Time of example A", text("txtCstTime"), "3.34");
        failures_.expectEqual("Liftoff Weight of example A", text("txtLiftoffWt"), "3");
        return true;
    }

    // Presses a main-window button with the space bar; a calculator opens modally and
    // `inside` fills it, calculates and presses OK.
    bool runCalculator(const char* button, const char* dialogName, const std::function<void(QDialog&)>& inside) {
        bool opened = false;
        hand_.expect([&, dialogName, inside](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog || dialog->objectName() != dialogName) {
                failures_.note(QString("expected %1, got %2").arg(dialogName, modal.objectName()));
                modal.close();
                return;
            }
            opened = true;
            if (!Activate(*dialog)) failures_.note(QString(dialogName) + " not active");
            inside(*dialog);
            if (dialog->isVisible()) {
                failures_.note(QString("OK did not close ") + dialogName);
                dialog->close();
            }
        });
        auto* push = window_.findChild<QPushButton*>(button);
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Space);
        WaitFor([&] { return hand_.allAnswered() && !QApplication::activeModalWidget(); });
        if (!opened) failures_.note(QString(dialogName) + " did not open");
        return opened;
    }

    bool averageThrust() {
        const bool ran = runCalculator("cmdAvgThrust", "frmAvgThrust", [&](QDialog& dialog) {
            // The focus starts on the total impulse; Tab leads on to the burn time and
            // the two buttons.
            if (!(keys("txtTotImp", "10") && key("txtTotImp", Qt::Key_Tab) && keys("txtBurnTime", "2") &&
                  key("txtBurnTime", Qt::Key_Tab) && key("cmdCalc", Qt::Key_Space)))
                return;
            failures_.expectEqual("average thrust in its calculator", box(dialog, "txtAvgThrust")->text(), "17.98");
            if (key("cmdCalc", Qt::Key_Tab)) key("cmdOK", Qt::Key_Space);
        });
        failures_.expectEqual("Average Thrust from its calculator", text("txtAvgThrust"), "17.98");
        failures_.expectEqual("Burn Time from the thrust calculator", text("txtBurnTime"), "2");
        return ran;
    }

    bool calcCda() {
        const bool ran = runCalculator("cmdCalcCDA", "frmCalcCDA", [&](QDialog& dialog) {
            if (!(keys("txtMajDia", "1") && key("txtMajDia", Qt::Key_Tab) && keys("txtCD", "0.75") &&
                  key("txtCD", Qt::Key_Tab) && key("cmdCalc", Qt::Key_Space)))
                return;
            failures_.expectEqual("CDA in its calculator", box(dialog, "txtCDA")->text(), "0.59");
            if (key("cmdCalc", Qt::Key_Tab)) key("cmdOK", Qt::Key_Space);
        });
        failures_.expectEqual("CDA from its calculator", text("txtCDA"), "0.59");
        return ran;
    }

    bool chart() {
        const QString name = folder_ + "/flight";
        bool asked = false;
        hand_.expect([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) {
                failures_.note("expected the file dialog, got " + modal.windowTitle());
                modal.close();
                return;
            }
            asked = true;
            // Into the name box, as typed: selectFile() leaves a box that has the focus
            // as it is, and the dialog may already be active.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        });
        if (!mainWindowActive()) return false;
        QTest::keyClick(&window_, Qt::Key_C, Qt::AltModifier);
        const QString path = name + ".txt";
        WaitFor([&] { return status().startsWith("Done!"); });
        if (!asked) failures_.note("Chart asked for no file");
        failures_.expectEqual("status after Chart", status(), "Done! Open " + path + " to see results");

        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failures_.note("no results file at " + path);
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (bytes.count("\r\n") != 169 || !bytes.contains(",17.98,2,0.5,1\r\n"))
            failures_.note("the results file is not the one of this engine");
        const auto shown = [&] {
            return charts_.altitudeWindow() && charts_.coastTimeWindow() && charts_.altitudeWindow()->isVisible() &&
                   charts_.coastTimeWindow()->isVisible();
        };
        if (!WaitFor(shown)) {
            failures_.note("the chart windows were not shown");
            return false;
        }
        // Drawn on the screen, and all that led to over.
        for (ChartWindow* window : {charts_.altitudeWindow(), charts_.coastTimeWindow()})
            if (!QTest::qWaitForWindowExposed(window, kPatienceMs)) failures_.note("a chart window was never drawn");
        if (!test::WaitUntilIdle(kPatienceMs)) failures_.note("the chart windows never stopped drawing");
        return true;
    }

    bool exit() {
        if (!mainWindowActive()) return false;
        QTest::keyClick(&window_, Qt::Key_X, Qt::AltModifier);
        if (!WaitFor([&] { return !window_.isVisible(); })) {
            failures_.note("Exit left the main window open");
            return false;
        }
        if ((charts_.altitudeWindow() && charts_.altitudeWindow()->isVisible()) ||
            (charts_.coastTimeWindow() && charts_.coastTimeWindow()->isVisible())) {
            failures_.note("Exit left a chart window open");
            return false;
        }
        return true;
    }

    MainWindow& window_;
    ChartWindows& charts_;
    QString folder_;
    Failures& failures_;
    ModalHand hand_;
};

}  // namespace
}  // namespace rocket::session

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    rocket::PrepareProcess();
    // The program's start, as its main() has it.
    QApplication app(argc, argv);
    rocket::PrepareApplication();
    rocket::Program program;
    rocket::MainWindow& window = program.window();
    rocket::ChartWindows& charts = program.charts();

    // The results file goes into the folder named on the command line, or a temporary one.
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    rocket::session::Failures failures;
    rocket::session::Session session(window, charts, folder, failures);
    bool completed = false;
    QTimer::singleShot(0, &app, [&] {
        completed = session.run();
        if (!completed) {
            QApplication::exit(1);
            return;
        }
        // Exit closed every window, so the event loop should end by itself.
        QTimer::singleShot(rocket::session::kPatienceMs, &app, [&] {
            failures.note("the program did not end after Exit");
            QApplication::exit(1);
        });
    });
    window.show();
    const int code = QApplication::exec();

    const bool passed = code == 0 && completed && failures.none();
    std::printf(passed ? "session passed\n" : "session failed\n");
    return passed ? 0 : 1;
}
