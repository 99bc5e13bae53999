// The whole Chart command as the main window runs it, minus the file dialog: the design
// sweep, the results file written for real, both chart windows filled, shown, laid out
// and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QEvent>
#include <QTemporaryDir>

#include "fixed_path_results_file.h"
#include "output/chart_windows.h"
#include "output/qt_results_file_service.h"
#include "ui/main/main_window.h"

namespace rocket {
namespace {

// Counts the paint events of one widget.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Runs the event loop until both charts have painted since `before`; false when they do
// not within a generous number of passes.
bool PaintBoth(const PaintCount& altitude, const PaintCount& coastTime, int altitudeBefore, int coastTimeBefore) {
    for (int pass = 0; pass < 1000; ++pass) {
        QApplication::processEvents();
        if (altitude.count > altitudeBefore && coastTime.count > coastTimeBefore) return true;
    }
    return false;
}

void BM_ChartCommand(benchmark::State& state) {
    QTemporaryDir folder;
    QtResultsFileService writer;
    bench::FixedPathResultsFile file(writer, folder.filePath("flight").toStdString());
    ChartWindows charts;
    MainWindow window(file, charts);
    writer.setOwner(&window);
    window.show();
    QApplication::processEvents();

    // The worked example's engine.
    MainWindowModel& model = window.model();
    model.setText(Field::AvgThrust, "20");
    model.setText(Field::BurnTime, "1.5");
    model.setText(Field::WtProp, "0.5");
    model.setText(Field::WtEng, "1");
    // A first Chart creates the windows; then their chart views can be watched.
    model.chart();
    if (!charts.altitudeWindow() || !charts.coastTimeWindow()) {
        state.SkipWithError("the Chart command showed no charts");
        return;
    }
    PaintCount altitude(*charts.altitudeWindow()->chartView().viewport());
    PaintCount coastTime(*charts.coastTimeWindow()->chartView().viewport());
    QApplication::processEvents();

    for (auto _ : state) {
        const int altitudeBefore = altitude.count, coastTimeBefore = coastTime.count;
        model.chart();
        if (model.statusText().rfind("Done!", 0) != 0) {
            state.SkipWithError("the Chart command did not finish");
            break;
        }
        // Layouts, show events and the paint of both chart views.
        if (!PaintBoth(altitude, coastTime, altitudeBefore, coastTimeBefore)) {
            state.SkipWithError("the charts were not painted");
            break;
        }
    }
    charts.closeAll();
    QApplication::processEvents();
}
BENCHMARK(BM_ChartCommand)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rocket
