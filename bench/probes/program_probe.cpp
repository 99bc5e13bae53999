// The program's own windows, built as its main() builds them. Without arguments: reports
// "painted" once the main window's first paint is done. With `--chart` or `--first-chart`:
// then runs the Chart command on the worked example's engine, its file named in advance
// and written for real, and once both chart views have painted reports "peak_kb" (the
// peak memory) or "first_chart_us" (the microseconds from the command's start).
#include <QApplication>
#include <QChartView>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "fixed_path_results_file.h"
#include "output/qt/chart_windows.h"
#include "app/program.h"
#include "output/qt/qt_results_file_service.h"
#include "probes/first_paint.h"
#include "probes/probe_report.h"
#include "ui/main/qt/main_window.h"

namespace {

using rocket::probe::FirstPaint;

enum class ChartReport { PeakMemory, Time };

// Runs Chart and reports once both charts are on screen.
class ChartRun {
public:
    ChartRun(rocket::MainWindow& window, rocket::ChartWindows& charts, ChartReport report)
        : window_(window), charts_(charts), report_(report) {}

    void start() {
        started_ = std::chrono::steady_clock::now();
        rocket::MainWindowModel& model = window_.model();
        model.setText(rocket::Field::AvgThrust, "20");
        model.setText(rocket::Field::BurnTime, "1.5");
        model.setText(rocket::Field::WtProp, "0.5");
        model.setText(rocket::Field::WtEng, "1");
        model.chart();
        if (model.statusText().rfind("Done!", 0) != 0 || !charts_.altitudeWindow() ||
            !charts_.coastTimeWindow()) {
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
            rocket::probe::Report("first_chart_us",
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

}  // namespace

int main(int argc, char* argv[]) {
    const bool firstChartTime = argc > 1 && std::strcmp(argv[1], "--first-chart") == 0;
    const bool chart = firstChartTime || (argc > 1 && std::strcmp(argv[1], "--chart") == 0);
    QApplication app(argc, argv);
    rocket::PrepareApplication();

    // Only the Chart run needs a folder for its file; start-up does exactly what main() does.
    std::optional<QTemporaryDir> folder;
    if (chart) folder.emplace();
    rocket::QtResultsFileService writer;
    rocket::bench::FixedPathResultsFile namedFile(writer, folder ? folder->filePath("flight").toStdString() : "");
    rocket::Program program(chart ? &namedFile : nullptr);
    rocket::MainWindow& window = program.window();
    rocket::ChartWindows& charts = program.charts();

    ChartRun chartRun(window, charts, firstChartTime ? ChartReport::Time : ChartReport::PeakMemory);
    FirstPaint firstPaint(window, [&] {
        if (!chart) {
            rocket::probe::Report("painted");
            QApplication::quit();
        } else {
            chartRun.start();
        }
    });
    window.show();
    // A probe that never paints must not hang its benchmark.
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "no paint within 30 s\n");
        QApplication::exit(1);
    });
    return QApplication::exec();
}
