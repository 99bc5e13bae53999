// Runs the benchmarks (nine repetitions unless told otherwise) and prints, for each
// measured thing, the ratio of its median time to the median time of its floor; then
// measures whole programs in processes of their own (start-up, peak memory) against the
// least Qt program of their kind, and prints those ratios too.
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
#include <string>
#include <vector>

#include "process_cost.h"
#include "ui/layouts/layout_builder.h"

namespace {

using rocket::bench::Environment;
using rocket::bench::ProbeCall;

struct Comparison {
    const char* label;
    const char* thing;
    const char* floor;
};

// Each benchmark measured against the least work that could produce its results.
constexpr Comparison comparisons[] = {
    {"sweep", "BM_DesignSweep", "BM_DesignSweepFloor"},
    {"sweep vs the earlier floor", "BM_DesignSweep", "BM_DesignSweepEarlierFloor"},
    {"sweep vs the same formulas unchecked", "BM_DesignSweep", "BM_DesignSweepUnchecked"},
    {"chart command", "BM_ChartCommand", "BM_DesignSweepFloor"},
    {"chart command vs the checked sweep", "BM_ChartCommand", "BM_DesignSweep"},
};

enum class Quantity { StartUp, PeakMemory };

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
};

// Shows everything as the console reporter does and keeps each benchmark's median time
// per iteration in seconds (wall-clock time for benchmarks measured so, CPU time
// otherwise); a single run stands for its own median.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool wallClock = run.run_name.time_type == "real_time";
            const double perIteration = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (median || single) medians_[name] = perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    const std::map<std::string, double>& medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

// Medians of `runs` runs of thing and floor, taken in turns so that both see the same
// machine; prints them and the ratio. Returns false when a probe failed.
bool CompareProcesses(const ProcessComparison& c, const char* display, const Environment& environment, int runs) {
    std::vector<double> thing, floor;
    const auto value = [&](const rocket::bench::ProbeResult& r) {
        return c.quantity == Quantity::StartUp ? r.secondsToReport * 1000.0 : r.reported / 1024.0;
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
    const char* unit = c.quantity == Quantity::StartUp ? "ms" : "MB";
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
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    // The Chart command needs the program's application object; without a display its
    // windows live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtCount = 1;
    QApplication app(qtCount, argv);
    QApplication::setFont(rocket::DefaultUiFont());

    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int missing = 0;
    for (const Comparison& c : comparisons) {
        const auto thing = collector.medians().find(c.thing);
        const auto floor = collector.medians().find(c.floor);
        if (thing == collector.medians().end() || floor == collector.medians().end() ||
            floor->second <= 0.0) {
            std::printf("%s / floor: not measured\n", c.label);
            ++missing;
            continue;
        }
        std::printf("%s: median %.1f us, floor median %.1f us\n", c.label, thing->second * 1e6,
                    floor->second * 1e6);
        std::printf("%s / floor = %.2f\n", c.label, thing->second / floor->second);
    }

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
