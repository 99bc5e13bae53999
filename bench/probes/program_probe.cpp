// The program's own windows, built as its main() builds them. Without arguments: reports
// "painted" once the main window's first paint is done. With `--chart` or `--first-chart`:
// then runs the Chart command on the worked example's engine, its file named in advance
// and written for real, and once both chart views have painted reports "peak_kb" (the
// peak memory) or "first_chart_us" (the microseconds from the command's start). With
// `--chart-saved`: Chart as a user runs it, its file named in the program's own Save dialog
// and saved, and "peak_kb" once both chart views have painted.
// With `--save-dialog=first` or `--calculator=first`: runs Chart, its file chosen in the
// program's own Save dialog, or opens the average-thrust calculator, and reports
// "dialog_us", the microseconds from the command to the dialog's first paint; the first
// command comes a quarter of a second after the main window's first paint. With
// `=later` it does that twice, the first Chart's file saved and both charts painted (the
// first calculator closed) before the second, and reports the second; with `=later-paused`
// the second comes a quarter of a second after that, as a user's would. With
// `--open-engine=later` it opens "Open Engine File" (Alt+E), closes it and opens it again,
// and reports the second. With `--last-paint` it reports "last_paint_us", the microseconds
// from the probe's start to the main window's last paint once it has settled. With
// `--button-centres` it prints the centres of Calculate and Chart in the main window
// ("cmdCalc X Y", one line each) after the window's size ("window WIDTH HEIGHT"), for tools
// that click them from outside.
// Every command comes as a user gives it, a key or a click delivered to the window, and
// times run from that input: Alt+C for Chart, Alt+E for the Engine command, a click on the
// average-thrust calculator's button.
#include <QApplication>
#include <QChartView>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "fixed_path_results_file.h"
#include "probes/first_paint.h"
#include "probes/last_paint.h"
#include "probes/probe_report.h"
#include "probes/typed_input.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"
#include "ui/main/qt/qt_results_file_service.h"

namespace {

using rocket::probe::FirstPaint;

// Between the main window's first paint and a user's first command.
constexpr int kUserPauseMs = 250;

enum class ChartReport { PeakMemory, Time };

// Types `key` with Alt into `window` as a user does: the window made active first (a shortcut
// goes to the active window only), then the key, `typed` set to the moment it is sent (the
// command, and a dialog it opens, run before this returns). False when the window never
// became active.
bool TypeAltKey(QWidget& window, Qt::Key key, std::chrono::steady_clock::time_point& typed) {
    if (!rocket::probe::MakeActive(window)) {
        std::fprintf(stderr, "the main window did not become active\n");
        QApplication::exit(1);
        return false;
    }
    typed = std::chrono::steady_clock::now();
    rocket::probe::TypeKey(window, key, Qt::AltModifier);
    return true;
}

// Runs Chart and reports once both charts are on screen.
class ChartRun {
public:
    ChartRun(rocket::MainWindow& window, rocket::ChartWindows& charts, ChartReport report)
        : window_(window), charts_(charts), report_(report) {}

    void start() {
        rocket::MainWindowModel& model = window_.model();
        model.setText(rocket::Field::AvgThrust, "20");
        model.setText(rocket::Field::BurnTime, "1.5");
        model.setText(rocket::Field::WtProp, "0.5");
        model.setText(rocket::Field::WtEng, "1");
        if (!TypeAltKey(window_, Qt::Key_C, started_)) return;
        if (model.statusText().rfind("Done!", 0) != 0 || !charts_.altitudeWindow() || !charts_.coastTimeWindow()) {
            std::fprintf(stderr, "the Chart command did not finish: %s\n", model.statusText().c_str());
            QApplication::exit(1);
            return;
        }
        for (rocket::ChartWindow* chart : {charts_.altitudeWindow(), charts_.coastTimeWindow()})
            painted_.push_back(std::make_unique<FirstPaint>(*chart->chartView().viewport(), [this] { check(); }));
    }

private:
    void check() {
        if (reported_) return;
        for (const auto& paint : painted_)
            if (!paint->seen()) return;
        reported_ = true;
        if (report_ == ChartReport::Time) {
            const auto elapsed = std::chrono::steady_clock::now() - started_;
            rocket::probe::Report(
                "first_chart_us",
                static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
        } else {
            rocket::probe::Report("peak_kb", rocket::probe::PeakResidentKb());
        }
        QApplication::quit();
    }

    rocket::MainWindow& window_;
    rocket::ChartWindows& charts_;
    ChartReport report_;
    std::chrono::steady_clock::time_point started_;
    std::vector<std::unique_ptr<FirstPaint>> painted_;
    bool reported_ = false;
};

// Opens a dialog by a command, times it until the dialog's first paint and answers it.
class DialogRun final : public QObject {
public:
    enum class Dialog { Save, Calculator, Engine };

    DialogRun(rocket::MainWindow& window, rocket::ChartWindows& charts, Dialog dialog, bool later, bool paused,
              const QString& folder, bool peakAfterFirst = false)
        : window_(window),
          charts_(charts),
          dialog_(dialog),
          runsLeft_(later ? 2 : 1),
          pauseMs_(paused ? kUserPauseMs : 0),
          folder_(folder),
          peakAfterFirst_(peakAfterFirst) {
        qApp->installEventFilter(this);
    }

    void start() {
        rocket::MainWindowModel& model = window_.model();
        awaiting_ = true;
        if (dialog_ == Dialog::Calculator || dialog_ == Dialog::Engine) {
            auto* button = window_.findChild<QPushButton*>(QStringLiteral("cmdAvgThrust"));
            if (dialog_ == Dialog::Calculator && button == nullptr) {
                std::fprintf(stderr, "no average-thrust button\n");
                QApplication::exit(1);
                return;
            }
            if (dialog_ == Dialog::Calculator) {
                started_ = std::chrono::steady_clock::now();
                rocket::probe::Click(*button);
            } else if (!TypeAltKey(window_, Qt::Key_E, started_)) {
                return;
            }
            if (runsLeft_ > 0) QTimer::singleShot(pauseMs_, this, [this] { start(); });
            return;
        }
        model.setText(rocket::Field::AvgThrust, "20");
        model.setText(rocket::Field::BurnTime, "1.5");
        model.setText(rocket::Field::WtProp, "0.5");
        model.setText(rocket::Field::WtEng, "1");
        if (!TypeAltKey(window_, Qt::Key_C, started_)) return;
        if (runsLeft_ == 0) return;
        // The first Chart is done: the later one once both charts are on screen.
        if (!charts_.altitudeWindow() || !charts_.coastTimeWindow()) {
            std::fprintf(stderr, "the first Chart showed no charts: %s\n", model.statusText().c_str());
            QApplication::exit(1);
            return;
        }
        for (rocket::ChartWindow* chart : {charts_.altitudeWindow(), charts_.coastTimeWindow()})
            chartsPainted_.push_back(std::make_unique<FirstPaint>(*chart->chartView().viewport(), [this] {
                for (const auto& paint : chartsPainted_)
                    if (!paint->seen()) return;
                if (std::exchange(laterStarted_, true)) return;
                if (peakAfterFirst_) {
                    rocket::probe::Report("peak_kb", rocket::probe::PeakResidentKb());
                    QApplication::quit();
                    return;
                }
                if (pauseMs_ == 0)
                    start();
                else
                    QTimer::singleShot(pauseMs_, this, [this] { start(); });
            }));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow() && awaiting_) {
            awaiting_ = false;
            painted_ = std::make_unique<FirstPaint>(*dialog, [this, dialog] { answer(*dialog); });
        }
        return false;
    }

private:
    void answer(QDialog& dialog) {
        const auto elapsed = std::chrono::steady_clock::now() - started_;
        --runsLeft_;
        if (runsLeft_ > 0) {
            // The first Save dialog saves the file, as a user's first Chart does.
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (files != nullptr && dialog_ == Dialog::Save) {
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(folder_ + QStringLiteral("/flight"));
                static_cast<QDialog*>(files)->accept();  // QFileDialog's own, through QDialog's public slot
            } else {
                dialog.reject();
            }
            return;
        }
        rocket::probe::Report(
            "dialog_us", static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
        dialog.reject();
        QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    }

    rocket::MainWindow& window_;
    rocket::ChartWindows& charts_;
    Dialog dialog_;
    int runsLeft_;
    int pauseMs_;  // before the later command
    QString folder_;
    bool peakAfterFirst_;  // reports the peak memory once the first Chart's charts are on screen
    std::chrono::steady_clock::time_point started_;
    bool awaiting_ = false;  // from the command until its dialog shows
    bool laterStarted_ = false;
    std::unique_ptr<FirstPaint> painted_;
    std::vector<std::unique_ptr<FirstPaint>> chartsPainted_;
};

// `--save-dialog=first` and the like.
struct DialogCall {
    DialogRun::Dialog dialog;
    bool later;   // the second command timed
    bool paused;  // it comes a user's pause after the first
};
std::optional<DialogCall> DialogArgument(int argc, char* argv[]) {
    if (argc < 2) return std::nullopt;
    const std::string argument = argv[1];
    for (const auto& [name, dialog] : {std::pair{"--save-dialog=", DialogRun::Dialog::Save},
                                       std::pair{"--calculator=", DialogRun::Dialog::Calculator},
                                       std::pair{"--open-engine=", DialogRun::Dialog::Engine}})
        if (argument.rfind(name, 0) == 0) {
            const std::string when = argument.substr(std::strlen(name));
            return DialogCall{dialog, when != "first", when == "later-paused"};
        }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool firstChartTime = argc > 1 && std::strcmp(argv[1], "--first-chart") == 0;
    const bool chart = firstChartTime || (argc > 1 && std::strcmp(argv[1], "--chart") == 0);
    const auto dialog = DialogArgument(argc, argv);
    const bool lastPaint = argc > 1 && std::strcmp(argv[1], "--last-paint") == 0;
    const bool chartSaved = argc > 1 && std::strcmp(argv[1], "--chart-saved") == 0;
    const bool buttonCentres = argc > 1 && std::strcmp(argv[1], "--button-centres") == 0;
    rocket::PrepareProcess();
    QApplication app(argc, argv);
    rocket::PrepareApplication();

    // Only the Chart runs need a folder for their file; start-up does exactly what main() does.
    std::optional<QTemporaryDir> folder;
    if (chart || dialog || chartSaved) folder.emplace();
    rocket::QtResultsFileService writer;
    rocket::bench::FixedPathResultsFile namedFile(writer, folder ? folder->filePath("flight").toStdString() : "");
    rocket::Program program(chart ? &namedFile : nullptr);
    rocket::MainWindow& window = program.window();
    rocket::ChartWindows& charts = program.charts();

    ChartRun chartRun(window, charts, firstChartTime ? ChartReport::Time : ChartReport::PeakMemory);
    std::optional<DialogRun> dialogRun;
    if (dialog) dialogRun.emplace(window, charts, dialog->dialog, dialog->later, dialog->paused, folder->path());
    if (chartSaved) dialogRun.emplace(window, charts, DialogRun::Dialog::Save, true, false, folder->path(), true);
    FirstPaint firstPaint(window, [&] {
        if (dialogRun) {
            // A user's first key comes some while after the window is up: by then the
            // program's idle work after its first paint is done.
            QTimer::singleShot(kUserPauseMs, &app, [&] { dialogRun->start(); });
        } else if (buttonCentres) {
            std::printf("window %d %d\n", window.width(), window.height());
            for (const char* name : {"cmdCalc", "cmdChart"})
                if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name))) {
                    const QPoint centre = button->mapTo(&window, button->rect().center());
                    std::printf("%s %d %d\n", name, centre.x(), centre.y());
                }
            std::fflush(stdout);
            QApplication::quit();
        } else if (lastPaint) {
            return;
        } else if (!chart) {
            rocket::probe::Report("painted");
            QApplication::quit();
        } else {
            chartRun.start();
        }
    });
    std::optional<rocket::probe::LastPaint> settled;
    if (lastPaint)
        settled.emplace(window, rocket::probe::kSettledQuietMs, [](long us) {
            rocket::probe::Report("last_paint_us", us);
            QApplication::quit();
        });
    window.show();
    // A probe that never paints must not hang its benchmark.
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "no paint within 30 s\n");
        QApplication::exit(1);
    });
    return QApplication::exec();
}
