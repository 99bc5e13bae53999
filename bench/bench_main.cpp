// Runs the benchmarks (nine repetitions unless told otherwise; the Chart command and its
// bare Qt Charts floor as that many single runs in turns) and prints, for each measured
// thing, the ratio of its median time to the median time of its floor, and where the Chart
// command's time goes; then measures whole programs in processes of their own (start-up,
// peak memory, the first Chart) against the least Qt program of their kind, and prints
// those ratios too.
//
// Own flags: --cost_runs=N (runs of each program, 15 unless told), --cost_displays=LIST
// (offscreen and/or xvfb, both unless told; xvfb is skipped where Xvfb is missing).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart_command_bench.h"
#include "process_cost.h"
#include "ui/layouts/qt/layout_builder.h"

namespace {

using rocket::bench::Environment;
using rocket::bench::ProbeCall;

struct Comparison {
    const char* label;
    const char* floorLabel;
    const char* thing;
    const char* floor;
};

// Each benchmark measured against the least work that could produce its results.
constexpr Comparison comparisons[] = {
    {"sweep", "floor", "BM_DesignSweep", "BM_DesignSweepFloor"},
    {"sweep vs the same calls in its own order", "row-order floor", "BM_DesignSweep", "BM_DesignSweepRowOrderFloor"},
    {"sweep vs the earlier floor", "earlier floor", "BM_DesignSweep", "BM_DesignSweepEarlierFloor"},
    {"sweep vs the same formulas unchecked", "floor", "BM_DesignSweep", "BM_DesignSweepUnchecked"},
    {"Chart command", "bare Qt Charts refill", "BM_ChartCommand", "BM_BareChartRefill"},
    {"chart refill", "bare series replace", "BM_ChartRefill", "BM_BareChartReplace"},
    {"chart layout and paint", "bare layout and paint", "BM_ChartLayoutPaint", "BM_BareChartLayoutPaint"},
};

struct Part {
    const char* label;
    const char* benchmark;
};

// Where the Chart command's time goes, in the order it does things.
constexpr Part chartCommandParts[] = {
    {"sweep", "BM_DesignSweep"},
    {"results-file text", "BM_ResultsFileText"},
    {"file write", "BM_ResultsFileWrite"},
    {"chart plans", "BM_ChartPlans"},
    {"chart refill", "BM_ChartRefill"},
    {"layout and paint", "BM_ChartLayoutPaint"},
};

// The time to the probe's report line, the peak memory it reports, or a time in
// microseconds it measured itself.
enum class Quantity { StartUp, PeakMemory, ReportedTime };

struct ProcessComparison {
    const char* label;
    Quantity quantity;
    ProbeCall thing;
    ProbeCall floor;
};

// Whole programs, each against the least Qt program that does the same kind of thing.
const ProcessComparison processComparisons[] = {
    {"start-up to the first painted main window", Quantity::StartUp, {"rocket_probe_program", {}},
     {"rocket_probe_empty_window", {}}},
    {"start-up vs a window with one line of text", Quantity::StartUp, {"rocket_probe_program", {}},
     {"rocket_probe_empty_window", {"--text"}}},
    {"peak memory after Chart", Quantity::PeakMemory, {"rocket_probe_program", {"--chart"}},
     {"rocket_probe_empty_chart", {}}},
    {"first Chart in a fresh process", Quantity::ReportedTime, {"rocket_probe_program", {"--first-chart"}},
     {"rocket_probe_bare_charts", {}}},
};

// Shows everything as the console reporter does and keeps each benchmark's median time
// per iteration in seconds (wall-clock or manually measured time for benchmarks measured
// so, CPU time otherwise). A benchmark registered as several single runs gets the median
// of those.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool wallClock = run.run_name.time_type == "real_time" || run.run_name.time_type == "manual_time";
            const double perIteration = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (median || single) times_[name].push_back(perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }
    // The median in seconds, or nothing when the benchmark did not run or failed.
    std::optional<double> median(const std::string& name) const {
        const auto found = times_.find(name);
        if (found == times_.end()) return std::nullopt;
        return rocket::bench::Median(found->second);
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

// The offscreen platform tells of every window function it lacks (raise() on each chart
// window's showing, among others) each time it is called; everything else goes through as
// Qt would print it.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support "))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// A time in seconds in the unit that suits it.
std::string TimeText(double seconds) {
    char text[32];
    if (seconds < 1e-3) std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

// The turns in which the Chart command and its floor are measured: as many as repetitions
// of the other benchmarks, the last --benchmark_repetitions= given.
int ChartTurns(const std::vector<char*>& args) {
    int turns = 1;
    for (const char* a : args)
        if (std::strncmp(a, "--benchmark_repetitions=", 24) == 0) turns = std::max(1, std::atoi(a + 24));
    return turns;
}

// Medians of `runs` runs of thing and floor, taken in turns so that both see the same
// machine; prints them and the ratio. Returns false when a probe failed.
bool CompareProcesses(const ProcessComparison& c, const char* display, const Environment& environment, int runs) {
    std::vector<double> thing, floor;
    const auto value = [&](const rocket::bench::ProbeResult& r) {
        switch (c.quantity) {
            case Quantity::StartUp: return r.secondsToReport * 1000.0;
            case Quantity::PeakMemory: return r.reported / 1024.0;
            case Quantity::ReportedTime: return r.reported / 1000.0;
        }
        return 0.0;
    };
    // One unmeasured run each first: the libraries into the page cache.
    rocket::bench::RunProbe(c.thing, environment);
    rocket::bench::RunProbe(c.floor, environment);
    for (int i = 0; i < runs; ++i) {
        const auto t = rocket::bench::RunProbe(c.thing, environment);
        const auto f = rocket::bench::RunProbe(c.floor, environment);
        if (!t || !f || value(*t) <= 0 || value(*f) <= 0) {
            std::printf("%s (%s) / floor: not measured (%s failed)\n", c.label, display,
                        !t || value(*t) <= 0 ? c.thing.executable.c_str() : c.floor.executable.c_str());
            return false;
        }
        thing.push_back(value(*t));
        floor.push_back(value(*f));
    }
    const double t = rocket::bench::Median(thing), f = rocket::bench::Median(floor);
    const char* unit = c.quantity == Quantity::PeakMemory ? "MB" : "ms";
    std::printf("%s (%s): median %.1f %s, floor median %.1f %s, %d runs each\n", c.label, display, t, unit, f, unit,
                runs);
    std::printf("%s (%s) / floor = %.2f\n", c.label, display, t / f);
    return true;
}

// Takes out --cost_runs= and --cost_displays=, leaving the rest for the benchmark library.
struct CostFlags {
    int runs = 15;
    bool offscreen = true;
    bool xvfb = true;
};
CostFlags TakeCostFlags(std::vector<char*>& args) {
    CostFlags flags;
    std::vector<char*> rest;
    for (char* a : args) {
        if (std::strncmp(a, "--cost_runs=", 12) == 0) {
            flags.runs = std::max(1, std::atoi(a + 12));
        } else if (std::strncmp(a, "--cost_displays=", 16) == 0) {
            flags.offscreen = std::strstr(a + 16, "offscreen") != nullptr;
            flags.xvfb = std::strstr(a + 16, "xvfb") != nullptr;
        } else {
            rest.push_back(a);
        }
    }
    args = rest;
    return flags;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that the same flags given on the command line win.
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    const CostFlags cost = TakeCostFlags(args);
    const int chartTurns = ChartTurns(args);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    // The Chart command needs the program's application object; without a display its
    // windows live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtCount = 1;
    QApplication app(qtCount, argv);
    qInstallMessageHandler(DropPlatformNotices);
    QApplication::setFont(rocket::DefaultUiFont());

    rocket::bench::RegisterChartCommandInTurns(chartTurns);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int missing = 0;
    for (const Comparison& c : comparisons) {
        const auto thing = collector.median(c.thing);
        const auto floor = collector.median(c.floor);
        if (!thing || !floor || *floor <= 0.0) {
            std::printf("%s / %s: not measured\n", c.label, c.floorLabel);
            ++missing;
            continue;
        }
        std::printf("%s: median %s, %s median %s\n", c.label, TimeText(*thing).c_str(), c.floorLabel,
                    TimeText(*floor).c_str());
        std::printf("%s / %s = %.2f\n", c.label, c.floorLabel, *thing / *floor);
    }

    double partsTotal = 0;
    std::string partsText;
    for (const Part& part : chartCommandParts) {
        const auto time = collector.median(part.benchmark);
        if (!time) {
            std::printf("Chart command part %s: not measured\n", part.label);
            ++missing;
            continue;
        }
        partsTotal += *time;
        partsText += std::string(partsText.empty() ? "" : ", ") + part.label + " " + TimeText(*time);
    }
    const auto whole = collector.median("BM_ChartCommand");
    std::printf("Chart command parts (medians): %s; together %s of the whole command's %s\n", partsText.c_str(),
                TimeText(partsTotal).c_str(), whole ? TimeText(*whole).c_str() : "(not measured)");

    std::vector<std::pair<const char*, Environment>> displays;
    if (cost.offscreen) displays.push_back({"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}});
    std::unique_ptr<rocket::bench::VirtualDisplay> x;
    if (cost.xvfb) {
        x = std::make_unique<rocket::bench::VirtualDisplay>();
        if (x->running()) displays.push_back({"Xvfb", x->environment()});
        else std::printf("Xvfb could not be started: no measurements on an X display\n");
    }
    for (const auto& [display, environment] : displays)
        for (const ProcessComparison& c : processComparisons)
            if (!CompareProcesses(c, display, environment, cost.runs)) ++missing;

    if (missing == 0) std::printf("all ratios measured\n");
    return missing == 0 ? 0 : 1;
}
