// The Chart command as the running program does it, minus the file dialog: the design
// sweep, the results file written for real, both chart windows refilled and shown, then the
// event loop until both charts have painted, with the deferred deletions, layouts and paints
// the program's own loop runs. Beside it, iteration by iteration: the same two charts in a
// bare Qt Charts program that keeps its series and only replaces their points. Then the
// command's parts, each on its own.
#include "chart_command_bench.h"

#include <benchmark/benchmark.h>

#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "bare_charts.h"
#include "fixed_path_results_file.h"
#include "loop_until_painted.h"
#include "output/results_file.h"
#include "process_cost.h"
#include "ui/charts/chart_plan.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"
#include "ui/main/qt/qt_results_file_service.h"

namespace rocket::bench {
namespace {

// The worked example's engine: 20 oz average thrust, 0.5 oz propellant, 1.5 s burn, 1 oz
// engine weight.
constexpr SweepTexts kExampleEngine{"20", "0.5", "1.5", "1"};
// An engine whose charts have other axes: 40 oz thrust, 2 oz propellant, 1.5 s, 3 oz weight.
constexpr SweepTexts kBiggerEngine{"40", "2", "1.5", "3"};

// The sweep's results and chart plans for the worked example's engine, from the program's
// own sweep and chart planning, as its Chart command makes them.
struct ExampleResults {
    FlightData data;
    SweepTables tables;
    ChartPlans plans;
    bool complete = false;

    explicit ExampleResults(const SweepTexts& engine = kExampleEngine) {
        if (RunDesignSweep(data, tables, engine)) return;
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
        enter(kExampleEngine);
        MainWindowModel& model = program_.window().model();
        model.chart();
        ChartWindows& charts = program_.charts();
        ready_ = charts.altitudeWindow() && charts.coastTimeWindow() &&
                 WaitUntilPainted(*altitudeView().viewport(), *coastTimeView().viewport());
    }

    bool ready() const { return ready_; }
    // Types the engine into the main window's fields.
    void enter(const SweepTexts& engine) {
        MainWindowModel& model = program_.window().model();
        model.setText(Field::AvgThrust, std::string(engine.AvgThrust));
        model.setText(Field::WtProp, std::string(engine.WtProp));
        model.setText(Field::BurnTime, std::string(engine.BurnTime));
        model.setText(Field::WtEng, std::string(engine.WtEng));
    }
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

// The two chart views one side of a comparison paints, and what it does per iteration.
struct Side {
    QChartView& altitude;
    QChartView& coastTime;
    std::function<void()> command;
    std::function<bool()> succeeded = [] { return true; };
    // Done before the command and not timed, with what it leaves queued: typing in the fields.
    std::function<void()> prepare = {};
};

// The times of one side over the iterations, and its scene items after the first two and
// the last of them: where the engines alternate, the last is compared with the first of
// its engine.
struct SideTimes {
    std::vector<double> command, total;
    std::array<SceneItems, 2> first;
    SceneItems last;
};

// One iteration of one side: the command from the event loop, then the loop until both its
// views painted. Returns an error text, or nothing when all went well.
std::optional<std::string> RunSide(Side& side, SideTimes& times) {
    if (side.prepare) {
        side.prepare();
        QCoreApplication::processEvents();
    }
    const auto run = RunUntilPainted(side.command, *side.altitude.viewport(), *side.coastTime.viewport());
    if (!run) return "the charts were not painted";
    if (!side.succeeded()) return "the command did not finish";
    times.command.push_back(run->commandSeconds);
    times.total.push_back(run->totalSeconds);
    times.last = SceneItemsOf(side.altitude, side.coastTime);
    if (times.total.size() <= 2) times.first[times.total.size() - 1] = times.last;
    return std::nullopt;
}

// Work left queued from one iteration to the next shows as scene items that pile up.
std::optional<std::string> Grown(const char* side, const SideTimes& t) {
    const SceneItems& first = t.first[(t.total.size() - 1) % 2];
    if (t.last.altitude <= first.altitude && t.last.coastTime <= first.coastTime) return std::nullopt;
    return std::string(side) + " scene items grew over the run: altitude " + std::to_string(first.altitude) + " to " +
           std::to_string(t.last.altitude) + ", coast time " + std::to_string(first.coastTime) + " to " +
           std::to_string(t.last.coastTime);
}

// Per iteration, the program's side and then the bare program's, each from the event loop
// until its two views painted: a virtual machine's speed changes from one second to the
// next, and the two sides of one iteration see the same machine. The iteration's time is
// the program's; the counters give both sides' medians (ms) and the medians of the ratios:
// of the whole iteration ("ratio"), of the command alone ("command_ratio") and of what the
// loop did after it ("after_ratio").
void MeasureBesideBare(benchmark::State& state, Side& program, Side& bare) {
    SideTimes p, b;
    for (auto _ : state) {
        for (auto [side, times] : {std::pair{&program, &p}, std::pair{&bare, &b}}) {
            if (const auto error = RunSide(*side, *times)) {
                state.SkipWithError(error->c_str());
                return;
            }
        }
        state.SetIterationTime(p.total.back());
    }
    for (const auto& grown : {Grown("program", p), Grown("bare", b)}) {
        if (grown) {
            state.SkipWithError(grown->c_str());
            return;
        }
    }
    const auto after = [](const SideTimes& t) {
        std::vector<double> a;
        for (std::size_t i = 0; i < t.total.size(); ++i) a.push_back(t.total[i] - t.command[i]);
        return a;
    };
    state.counters["ms"] = Median(p.total) * 1e3;
    state.counters["bare_ms"] = Median(b.total) * 1e3;
    state.counters["command_ms"] = Median(p.command) * 1e3;
    state.counters["bare_command_ms"] = Median(b.command) * 1e3;
    state.counters["after_ms"] = Median(after(p)) * 1e3;
    state.counters["bare_after_ms"] = Median(after(b)) * 1e3;
    // Each pair was taken back to back, so both sides of it saw the same machine.
    for (const auto& [name, ratio] : {std::pair{"ratio", MedianOfRatios(p.total, b.total)},
                                      std::pair{"command_ratio", MedianOfRatios(p.command, b.command)},
                                      std::pair{"after_ratio", MedianOfRatios(after(p), after(b))}})
        if (ratio) state.counters[name] = *ratio;
    state.counters["items"] = static_cast<double>(p.last.altitude + p.last.coastTime);
    state.counters["bare_items"] = static_cast<double>(b.last.altitude + b.last.coastTime);
}

// A top-level view grabs without an alpha channel, a child view with one: compared in one
// format, pixel by pixel.
bool SamePixels(QWidget& a, QWidget& b) {
    return a.grab().toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the program is asked to do per iteration: the whole Chart command, the Chart command
// on the two engines in turn, or only what the command asks of the chart windows.
enum class ProgramStep { ChartCommand, ChartCommandChangingEngines, PresentPlans };

// The program's step beside the bare refill, once the bare charts are shown to draw what
// the program's chart windows draw, pixel for pixel.
void MeasureProgramBesideBare(benchmark::State& state, ProgramStep step) {
    ProgramWithCharts program;
    const ExampleResults example;
    if (!program.ready() || !example.complete) {
        state.SkipWithError("the Chart command showed no charts");
        return;
    }
    BareCharts bare(example.plans);
    bare.show();
    if (!WaitUntilPainted(*bare.altitudeView().viewport(), *bare.coastTimeView().viewport())) {
        state.SkipWithError("the bare charts were not painted");
        return;
    }
    if (!SamePixels(bare.altitudeView(), program.altitudeView()) ||
        !SamePixels(bare.coastTimeView(), program.coastTimeView())) {
        state.SkipWithError("the bare charts do not draw what the program's chart windows draw");
        return;
    }
    MainWindowModel& model = program.model();
    ChartWindows& charts = program.charts();
    Side programSide{program.altitudeView(), program.coastTimeView(), [&] {
                         if (step == ProgramStep::PresentPlans)
                             charts.present(example.plans);
                         else
                             model.chart();
                     }};
    if (step != ProgramStep::PresentPlans)
        programSide.succeeded = [&] { return model.statusText().rfind("Done!", 0) == 0; };
    Side bareSide{bare.altitudeView(), bare.coastTimeView(), [&] { bare.refill(); }};
    if (step == ProgramStep::ChartCommandChangingEngines) {
        const ExampleResults bigger(kBiggerEngine);
        if (!bigger.complete) {
            state.SkipWithError("the sweep stopped on the bigger engine");
            return;
        }
        bare.addPlans(bigger.plans);
        // Both sides on the bigger engine once, and the same pixels there too: every axis and
        // label the program changes, the bare side changes as well.
        program.enter(kBiggerEngine);
        if (!RunUntilPainted([&] { model.chart(); }, *program.altitudeView().viewport(),
                             *program.coastTimeView().viewport()) ||
            !RunUntilPainted([&] { bare.refill(1); }, *bare.altitudeView().viewport(),
                             *bare.coastTimeView().viewport()) ||
            !SamePixels(bare.altitudeView(), program.altitudeView()) ||
            !SamePixels(bare.coastTimeView(), program.coastTimeView())) {
            state.SkipWithError("on the bigger engine the bare charts do not draw what the program's draw");
            return;
        }
        // From here the engines alternate, the worked example's first.
        std::size_t programTurn = 0, bareTurn = 0;
        programSide.prepare = [&] { program.enter(programTurn++ % 2 == 0 ? kExampleEngine : kBiggerEngine); };
        bareSide.command = [&] { bare.refill(bareTurn++ % 2); };
    }
    MeasureBesideBare(state, programSide, bareSide);
}

void BM_ChartCommandBesideBareRefill(benchmark::State& state) {
    MeasureProgramBesideBare(state, ProgramStep::ChartCommand);
}
// The Chart command with the worked example's engine and the bigger one in turn, so that both
// charts' axes and labels change every time; the bare side alternates its two plans alike.
void BM_ChartCommandChangingEngines(benchmark::State& state) {
    MeasureProgramBesideBare(state, ProgramStep::ChartCommandChangingEngines);
}
// The command's chart part alone: what the model hands the chart windows, and what the loop
// does after.
void BM_ChartRefillBesideBareRefill(benchmark::State& state) {
    MeasureProgramBesideBare(state, ProgramStep::PresentPlans);
}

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

void RegisterChartCommandBesideBare(int iterations) {
    for (const auto& [name, function] : {std::pair{"BM_ChartCommandBesideBareRefill", &BM_ChartCommandBesideBareRefill},
                                         std::pair{"BM_ChartCommandChangingEngines", &BM_ChartCommandChangingEngines},
                                         std::pair{"BM_ChartRefillBesideBareRefill", &BM_ChartRefillBesideBareRefill}})
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace rocket::bench
