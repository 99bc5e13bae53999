// The Chart command as the running program does it, minus the file dialog: the design
// sweep, the results file written for real, both chart windows refilled and shown, then the
// event loop until both charts have painted, with the deferred deletions, layouts and paints
// the program's own loop runs. Against it: the same two charts in a bare Qt Charts program
// that keeps its series and only replaces their points. Then the command's parts, each on
// its own.
#include "chart_command_bench.h"

#include <benchmark/benchmark.h>

#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include "app/program.h"
#include "bare_charts.h"
#include "fixed_path_results_file.h"
#include "loop_until_painted.h"
#include "output/chart_plan.h"
#include "output/qt/chart_windows.h"
#include "output/qt/qt_results_file_service.h"
#include "output/results_file.h"
#include "ui/main/qt/main_window.h"

namespace rocket::bench {
namespace {

// The worked example's engine: 20 oz average thrust, 0.5 oz propellant, 1.5 s burn, 1 oz
// engine weight.
constexpr SweepTexts kExampleEngine{"20", "0.5", "1.5", "1"};

// The sweep's results and chart plans for the worked example's engine, from the program's
// own sweep and chart planning, as its Chart command makes them.
struct ExampleResults {
    FlightData data;
    SweepTables tables;
    ChartPlans plans;
    bool complete = false;

    ExampleResults() {
        if (RunDesignSweep(data, tables, kExampleEngine)) return;
        plans = BuildChartPlans(data, tables);
        complete = true;
    }
};

// The program as main() builds it, its main window on screen, the worked example's engine
// entered and a first Chart done and painted, so that the chart windows exist.
class ProgramWithCharts {
public:
    ProgramWithCharts() {
        program_.window().show();
        MainWindowModel& model = program_.window().model();
        model.setText(Field::AvgThrust, "20");
        model.setText(Field::BurnTime, "1.5");
        model.setText(Field::WtProp, "0.5");
        model.setText(Field::WtEng, "1");
        model.chart();
        ChartWindows& charts = program_.charts();
        ready_ = charts.altitudeWindow() && charts.coastTimeWindow() &&
                 WaitUntilPainted(*altitudeView().viewport(), *coastTimeView().viewport());
    }

    bool ready() const { return ready_; }
    MainWindowModel& model() { return program_.window().model(); }
    ChartWindows& charts() { return program_.charts(); }
    QChartView& altitudeView() { return charts().altitudeWindow()->chartView(); }
    QChartView& coastTimeView() { return charts().coastTimeWindow()->chartView(); }

private:
    QTemporaryDir folder_;
    QtResultsFileService writer_;
    FixedPathResultsFile namedFile_{writer_, folder_.filePath("flight").toStdString()};
    Program program_{&namedFile_};
    bool ready_ = false;
};

struct SceneItems {
    qsizetype altitude = 0;
    qsizetype coastTime = 0;
};

SceneItems SceneItemsOf(QChartView& altitude, QChartView& coastTime) {
    return {altitude.scene()->items().size(), coastTime.scene()->items().size()};
}

// Which part of one iteration's times a benchmark reports.
using TimedPart = double (*)(const LoopTimes&);
double Whole(const LoopTimes& t) { return t.totalSeconds; }
double CommandOnly(const LoopTimes& t) { return t.commandSeconds; }
double AfterCommand(const LoopTimes& t) { return t.totalSeconds - t.commandSeconds; }

// Per iteration: `command` from the event loop and the loop until both views painted; the
// iteration's time is `timed` of that. Fails the benchmark when `succeeded` says the
// command did not finish, or when the scenes hold more items after the last iteration than
// after the first (work left queued from one iteration to the next).
void MeasureUntilPainted(benchmark::State& state, QChartView& altitude, QChartView& coastTime,
                         const std::function<void()>& command, const std::function<bool()>& succeeded,
                         TimedPart timed) {
    std::optional<SceneItems> first;
    SceneItems last;
    for (auto _ : state) {
        const auto times = RunUntilPainted(command, *altitude.viewport(), *coastTime.viewport());
        if (!times) {
            state.SkipWithError("the charts were not painted");
            return;
        }
        if (!succeeded()) {
            state.SkipWithError("the command did not finish");
            return;
        }
        state.SetIterationTime(timed(*times));
        last = SceneItemsOf(altitude, coastTime);
        if (!first) first = last;
    }
    if (!first) return;
    state.counters["alt_items_first"] = static_cast<double>(first->altitude);
    state.counters["alt_items_last"] = static_cast<double>(last.altitude);
    state.counters["cst_items_first"] = static_cast<double>(first->coastTime);
    state.counters["cst_items_last"] = static_cast<double>(last.coastTime);
    if (last.altitude > first->altitude || last.coastTime > first->coastTime) {
        const std::string grown = "scene items grew over the run: altitude " + std::to_string(first->altitude) +
                                  " to " + std::to_string(last.altitude) + ", coast time " +
                                  std::to_string(first->coastTime) + " to " + std::to_string(last.coastTime);
        state.SkipWithError(grown.c_str());
    }
}

// What the program is asked to do per iteration: the whole Chart command, or only what the
// command asks of the chart windows.
enum class ProgramStep { ChartCommand, PresentPlans };

void MeasureProgram(benchmark::State& state, ProgramStep step, TimedPart timed) {
    ProgramWithCharts program;
    const ExampleResults example;
    if (!program.ready() || !example.complete) {
        state.SkipWithError("the Chart command showed no charts");
        return;
    }
    MainWindowModel& model = program.model();
    ChartWindows& charts = program.charts();
    const auto command = [&] {
        if (step == ProgramStep::ChartCommand) model.chart();
        else charts.present(example.plans);
    };
    const auto succeeded = [&] {
        return step != ProgramStep::ChartCommand || model.statusText().rfind("Done!", 0) == 0;
    };
    MeasureUntilPainted(state, program.altitudeView(), program.coastTimeView(), command, succeeded, timed);
}

void BM_ChartCommand(benchmark::State& state) { MeasureProgram(state, ProgramStep::ChartCommand, Whole); }
// The command's chart part: what the model hands the chart windows, and what the loop does after.
void BM_ChartRefill(benchmark::State& state) { MeasureProgram(state, ProgramStep::PresentPlans, CommandOnly); }
void BM_ChartLayoutPaint(benchmark::State& state) { MeasureProgram(state, ProgramStep::PresentPlans, AfterCommand); }
BENCHMARK(BM_ChartRefill)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLayoutPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// A top-level view grabs without an alpha channel, a child view with one: compared in one
// format, pixel by pixel.
bool SamePixels(QWidget& a, QWidget& b) {
    return a.grab().toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// True when the bare charts draw what the program's chart windows draw, pixel for pixel.
bool BareChartsLookLikeProgram(const ChartPlans& plans) {
    ProgramWithCharts program;
    if (!program.ready()) return false;
    BareCharts bare(plans);
    bare.show();
    if (!WaitUntilPainted(*bare.altitudeView().viewport(), *bare.coastTimeView().viewport())) return false;
    return SamePixels(bare.altitudeView(), program.altitudeView()) &&
           SamePixels(bare.coastTimeView(), program.coastTimeView());
}

void MeasureBare(benchmark::State& state, TimedPart timed) {
    const ExampleResults example;
    static const bool same = example.complete && BareChartsLookLikeProgram(example.plans);
    if (!same) {
        state.SkipWithError("the bare charts do not draw what the program's chart windows draw");
        return;
    }
    BareCharts bare(example.plans);
    bare.show();
    if (!WaitUntilPainted(*bare.altitudeView().viewport(), *bare.coastTimeView().viewport())) {
        state.SkipWithError("the bare charts were not painted");
        return;
    }
    MeasureUntilPainted(
        state, bare.altitudeView(), bare.coastTimeView(), [&] { bare.refill(); }, [] { return true; }, timed);
}

void BM_BareChartRefill(benchmark::State& state) { MeasureBare(state, Whole); }
void BM_BareChartReplace(benchmark::State& state) { MeasureBare(state, CommandOnly); }
void BM_BareChartLayoutPaint(benchmark::State& state) { MeasureBare(state, AfterCommand); }
BENCHMARK(BM_BareChartReplace)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareChartLayoutPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The toolkit-free parts between the sweep (BM_DesignSweep) and the charts.
void BM_ResultsFileText(benchmark::State& state) {
    ExampleResults example;
    if (!example.complete) {
        state.SkipWithError("the sweep stopped on the example engine");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ResultsFileText(example.data, example.tables));
}
BENCHMARK(BM_ResultsFileText)->Unit(benchmark::kMicrosecond);

void BM_ChartPlans(benchmark::State& state) {
    ExampleResults example;
    if (!example.complete) {
        state.SkipWithError("the sweep stopped on the example engine");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(BuildChartPlans(example.data, example.tables));
}
BENCHMARK(BM_ChartPlans)->Unit(benchmark::kMicrosecond);

// The results file through the program's writer, as the Chart command writes it.
void BM_ResultsFileWrite(benchmark::State& state) {
    ExampleResults example;
    if (!example.complete) {
        state.SkipWithError("the sweep stopped on the example engine");
        return;
    }
    const std::string bytes = ResultsFileText(example.data, example.tables);
    QTemporaryDir folder;
    const std::string path = folder.filePath("flight.txt").toStdString();
    QtResultsFileService writer;
    for (auto _ : state) {
        if (writer.write(path, bytes)) {
            state.SkipWithError("the results file could not be written");
            break;
        }
    }
}
BENCHMARK(BM_ResultsFileWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

void RegisterChartCommandInTurns(int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        benchmark::RegisterBenchmark("BM_ChartCommand", BM_ChartCommand)
            ->Repetitions(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BareChartRefill", BM_BareChartRefill)
            ->Repetitions(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace rocket::bench
