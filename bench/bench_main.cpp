// Runs the benchmarks and prints, for each measured thing, the ratio of its median time to
// the median time of its floor, and where the Chart command's time goes; then measures
// whole programs in processes of their own (start-up, peak memory, the first Chart) against
// the least Qt program of their kind, and prints those ratios too.
//
// Each compared benchmark and its floors run in turns: one short run of each, back to back,
// then the next turn. The speed of a shared virtual machine changes from one second to the
// next by as much as a half; taken in turns, a benchmark and its floor see the same machine,
// and the medians over the turns compare like with like. The Chart command goes further: it
// and the bare refill run pair by pair inside one benchmark. The Chart command's parts that
// are not compared run as nine repetitions.
//
// Own flags: --turns=N (21 unless told), --cost_runs=N (runs of each program, 15 unless
// told), --cost_displays=LIST (offscreen and/or xvfb, both unless told; xvfb is skipped
// where Xvfb is missing), --long_session_charts=N (the Charts of the long session, 500
// unless told). A --benchmark_min_time= below a turn's length shortens the turns
// too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSize>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "chart_command_bench.h"
#include "design_sweep_bench.h"
#include "flight_card_bench.h"
#include "motor_guide_bench.h"
#include "process_cost.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/window_layouts.h"

namespace {

using rocket::bench::Environment;
using rocket::bench::ProbeCall;

struct Comparison {
    const char* label;
    const char* floorLabel;
    const char* thing;
    const char* floor;
};

// Measured in turns: the sweep against the least work that could produce its results, the
// motor guide against reading its file alone and against a bare table of its texts.
constexpr Comparison comparisons[] = {
    {"sweep", "floor", "BM_DesignSweep", "BM_DesignSweepFloor"},
    {"sweep vs the same calls in its own order", "row-order floor", "BM_DesignSweep", "BM_DesignSweepRowOrderFloor"},
    {"sweep vs the earlier floor", "earlier floor", "BM_DesignSweep", "BM_DesignSweepEarlierFloor"},
    // Not a floor: the unchecked formulas make twice the library calls the sweep makes.
    {"sweep", "the same formulas unchecked", "BM_DesignSweep", "BM_DesignSweepUnchecked"},
    {"motor guide, 889 motors, read and ranked", "read alone", "BM_MotorGuideReadAndRank", "BM_MotorGuideReadAlone"},
    {"motor guide shown, 889 motors", "bare table of the same texts", "BM_MotorGuideShown", "BM_MotorGuideBareTable"},
    {"flight card brought up to date after Calculate", "Calculate alone", "BM_CalculateWithCardOpen",
     "BM_CalculateAlone"},
};

// A comparison measured pair by pair inside one benchmark, from the medians it counts.
struct PairedComparison {
    const char* label;
    const char* floorLabel;
    const char* benchmark;
    const char* thing;  // counters, in milliseconds
    const char* floor;
    const char* ratio;  // the median of the pairs' ratios
};

constexpr PairedComparison pairedComparisons[] = {
    {"Chart command", "bare Qt Charts refill", "BM_ChartCommandBesideBareRefill", "ms", "bare_ms", "ratio"},
    {"Chart command, changing engines", "bare Qt Charts refill", "BM_ChartCommandChangingEngines", "ms", "bare_ms",
     "ratio"},
    {"chart refill", "bare series replace", "BM_ChartRefillBesideBareRefill", "command_ms", "bare_command_ms",
     "command_ratio"},
    {"chart layout and paint", "bare layout and paint", "BM_ChartRefillBesideBareRefill", "after_ms", "bare_after_ms",
     "after_ratio"},
};

struct Part {
    const char* label;
    const char* benchmark;
    const char* counter;  // in milliseconds; the benchmark's time where none
};

// Where the Chart command's time goes, in the order it does things.
constexpr Part chartCommandParts[] = {
    {"sweep", "BM_DesignSweep", nullptr},
    {"results-file text", "BM_ResultsFileText", nullptr},
    {"file write", "BM_ResultsFileWrite", nullptr},
    {"chart plans", "BM_ChartPlans", nullptr},
    {"chart refill", "BM_ChartRefillBesideBareRefill", "command_ms"},
    {"layout and paint", "BM_ChartRefillBesideBareRefill", "after_ms"},
};

// The time to the probe's report line, the peak memory it reports, or a time in
// microseconds it measured itself.
enum class Quantity { StartUp, PeakMemory, ReportedTime };

struct ProcessComparison {
    std::string label;
    std::string floorLabel;
    std::string when;  // beside the display in the printed line, where it needs saying
    Quantity quantity;
    ProbeCall thing;
    ProbeCall floor;
};

// A widget's size as the probes take it: WIDTHxHEIGHT.
std::string SizeText(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// The program's main window as main() shows it, and its chart windows' chart sizes.
struct ProgramSizes {
    std::string mainWindow, altitudeChart, coastTimeChart;
};
ProgramSizes MeasureProgramSizes() {
    rocket::Program program;
    program.window().show();
    QCoreApplication::processEvents();
    const auto chartSize = [](const rocket::WindowLayout& layout) {
        return SizeText(rocket::PixelRect(layout.controls.front().rect, rocket::LogicalDpi()).size());
    };
    return {SizeText(program.window().size()), chartSize(rocket::AltChartLayout()),
            chartSize(rocket::CstChartLayout())};
}

// Whole programs, each against the least Qt program that does the same kind of thing.
std::vector<ProcessComparison> ProcessComparisons(const ProgramSizes& sizes) {
    const ProbeCall program{"rocket_probe_program", {}};
    return {
        {"start-up",
         "main window with menu bar",
         "",
         Quantity::StartUp,
         program,
         {"rocket_probe_empty_window", {"--menu-bar=" + sizes.mainWindow}}},
        // The work after the first paint, as it shows: the window settles later.
        {"start-up to last paint",
         "main window with menu bar",
         "",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--last-paint"}},
         {"rocket_probe_empty_window", {"--menu-bar=" + sizes.mainWindow, "--last-paint"}}},
        {"start-up", "empty window", "", Quantity::StartUp, program, {"rocket_probe_empty_window", {}}},
        {"start-up",
         "window with one line of text",
         "",
         Quantity::StartUp,
         program,
         {"rocket_probe_empty_window", {"--text"}}},
        {"peak memory after Chart",
         "two empty charts",
         "",
         Quantity::PeakMemory,
         {"rocket_probe_program", {"--chart"}},
         {"rocket_probe_empty_chart", {sizes.altitudeChart, sizes.coastTimeChart}}},
        {"peak memory after Chart",
         "two bare chart windows with the same 44 curves and legends",
         "",
         Quantity::PeakMemory,
         {"rocket_probe_program", {"--chart-saved"}},
         {"rocket_probe_bare_charts", {"--peak-memory"}}},
        {"first Chart in a fresh process",
         "floor",
         "",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--first-chart"}},
         {"rocket_probe_bare_charts", {}}},
        {"Save dialog shown",
         "calculator dialog shown",
         ", first Chart",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--save-dialog=first"}},
         {"rocket_probe_program", {"--calculator=first"}}},
        {"Save dialog shown",
         "calculator dialog shown",
         ", later Chart",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--save-dialog=later"}},
         {"rocket_probe_program", {"--calculator=later"}}},
        {"Save dialog shown",
         "a kept bare QFileDialog shown",
         ", later Chart",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--save-dialog=later"}},
         {"rocket_probe_kept_file_dialog", {"--save", sizes.mainWindow}}},
        {"Open Engine File shown, second time",
         "a kept bare QFileDialog shown",
         "",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--open-engine=later"}},
         {"rocket_probe_kept_file_dialog", {"--open", sizes.mainWindow}}},
        {"Save dialog shown",
         "calculator dialog shown",
         ", later Chart after a user's pause",
         Quantity::ReportedTime,
         {"rocket_probe_program", {"--save-dialog=later-paused"}},
         {"rocket_probe_program", {"--calculator=later-paused"}}},
    };
}

// The benchmarks measured in turns, each shown once with its median over the turns.
constexpr const char* turnedBenchmarks[] = {
    "BM_DesignSweep",          "BM_DesignSweepFloor",      "BM_DesignSweepRowOrderFloor", "BM_DesignSweepEarlierFloor",
    "BM_DesignSweepUnchecked", "BM_MotorGuideReadAndRank", "BM_MotorGuideReadAlone",      "BM_MotorGuideShown",
    "BM_MotorGuideBareTable",  "BM_CalculateWithCardOpen", "BM_CalculateAlone",
};

bool MeasuredInTurns(const std::string& name) {
    return std::ranges::any_of(turnedBenchmarks, [&name](const char* turned) { return name == turned; });
}

// Shows everything as the console reporter does and keeps each benchmark's median time
// per iteration in seconds (wall-clock or manually measured time for benchmarks measured
// so, CPU time otherwise). A benchmark registered as several single runs gets the median
// of those.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A turn's run is summed up with the others after the last turn.
        const bool turn = runs.size() == 1 && MeasuredInTurns(runs.front().run_name.function_name);
        if (!turn || runs.front().error_occurred) ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool wallClock = run.run_name.time_type == "real_time" || run.run_name.time_type == "manual_time";
            const double perIteration = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (!median && !single) continue;
            times_[name].push_back(perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto& [counter, value] : run.counters) counters_[name][counter] = value.value;
        }
    }
    // A counter of the benchmark's median run (or its single run).
    std::optional<double> counter(const std::string& name, const std::string& counter) const {
        const auto found = counters_.find(name);
        if (found == counters_.end()) return std::nullopt;
        const auto value = found->second.find(counter);
        if (value == found->second.end()) return std::nullopt;
        return value->second;
    }
    // The median in seconds, or nothing when the benchmark did not run or failed.
    std::optional<double> median(const std::string& name) const {
        const auto found = times_.find(name);
        if (found == times_.end()) return std::nullopt;
        return rocket::bench::Median(found->second);
    }
    // Every time kept for the benchmark, in seconds.
    std::vector<double> times(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? std::vector<double>{} : found->second;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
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
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

// The iterations of one run in a turn: a fixed count, so that a turn is not spent finding
// one, of about `seconds` at `each` seconds per iteration; a --benchmark_min_time= below
// `seconds` (the last given) shortens the run to match.
int TurnIterations(const std::vector<char*>& args, double seconds, double each) {
    for (const char* a : args)
        if (std::strncmp(a, "--benchmark_min_time=", 21) == 0) {
            const double given = std::atof(a + 21);
            if (given > 0.0) seconds = std::min(seconds, given);
        }
    return std::max(1, static_cast<int>(seconds / each));
}

void PrintTurns(const MedianCollector& collector) {
    for (const char* name : turnedBenchmarks) {
        std::vector<double> times = collector.times(name);
        if (times.empty()) continue;
        std::sort(times.begin(), times.end());
        std::printf("%-28s %zu turns: median %s, fastest %s, slowest %s\n", name, times.size(),
                    TimeText(rocket::bench::Median(times)).c_str(), TimeText(times.front()).c_str(),
                    TimeText(times.back()).c_str());
    }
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
            std::printf("%s (%s%s) / %s: not measured (%s failed)\n", c.label.c_str(), display, c.when.c_str(),
                        c.floorLabel.c_str(),
                        !t || value(*t) <= 0 ? c.thing.executable.c_str() : c.floor.executable.c_str());
            return false;
        }
        thing.push_back(value(*t));
        floor.push_back(value(*f));
    }
    const double t = rocket::bench::Median(thing), f = rocket::bench::Median(floor);
    const char* unit = c.quantity == Quantity::PeakMemory ? "MB" : "ms";
    std::printf("%s (%s%s): median %.1f %s, %s median %.1f %s, %d runs each\n", c.label.c_str(), display,
                c.when.c_str(), t, unit, c.floorLabel.c_str(), f, unit, runs);
    std::printf("%s (%s%s) / %s = %.2f\n", c.label.c_str(), display, c.when.c_str(), c.floorLabel.c_str(), t / f);
    return true;
}

// A long session in a process of its own, offscreen: Chart `charts` times through the real
// Save dialog, four engines in turn, onto the same file, the replace question answered Yes.
// Prints how much the resident memory grew after the 20th Chart; false when not measured.
bool LongSessionGrowth(int charts) {
    const ProbeCall session{"rocket_probe_long_session", {"--charts=" + std::to_string(charts)}, charts * 1000 + 60000};
    const auto result = rocket::bench::RunProbe(session, {{"QT_QPA_PLATFORM", "offscreen"}});
    if (!result) {
        std::printf("memory growth over %d Charts after the 20th: not measured (the session failed)\n", charts);
        return false;
    }
    std::printf("memory growth over %d Charts after the 20th = %.2f MB\n", charts, result->reported / 1024.0);
    return true;
}

// Takes out --turns=, --cost_runs= and --cost_displays=, leaving the rest for the
// benchmark library.
struct OwnFlags {
    int turns = 21;
    int runs = 15;
    int longSessionCharts = 500;
    bool offscreen = true;
    bool xvfb = true;
};
OwnFlags TakeOwnFlags(std::vector<char*>& args) {
    OwnFlags flags;
    std::vector<char*> rest;
    for (char* a : args) {
        if (std::strncmp(a, "--turns=", 8) == 0) {
            flags.turns = std::max(1, std::atoi(a + 8));
        } else if (std::strncmp(a, "--cost_runs=", 12) == 0) {
            flags.runs = std::max(1, std::atoi(a + 12));
        } else if (std::strncmp(a, "--long_session_charts=", 22) == 0) {
            flags.longSessionCharts = std::max(21, std::atoi(a + 22));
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
    const OwnFlags own = TakeOwnFlags(args);
    // About 0.05 s of sweeps per turn; about four seconds of Chart commands and bare
    // refills, pair by pair, in one run, so that both sides' medians are over the same pairs;
    // about 0.05 s of motor guide readings and 0.1 s of its windows per turn and side.
    const int sweepIterations = TurnIterations(args, 0.05, 100e-6);
    const int chartPairs = TurnIterations(args, 4.0, 35e-3);
    const int guideReadings = TurnIterations(args, 0.05, 6e-3);
    const int guideShowings = TurnIterations(args, 0.1, 25e-3);
    const int calculations = TurnIterations(args, 0.05, 1e-3);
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

    rocket::bench::RegisterDesignSweepInTurns(own.turns, sweepIterations);
    rocket::bench::RegisterChartCommandBesideBare(chartPairs);
    rocket::bench::RegisterMotorGuideInTurns(own.turns, guideReadings, guideShowings);
    rocket::bench::RegisterFlightCardInTurns(own.turns, calculations);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // The registered benchmarks hold windows, which go while the application still stands.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::Shutdown();
    PrintTurns(collector);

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
        // Within a turn both ran on the same machine: the median of the turns' own ratios is
        // the comparison; the ratio of the two medians is shown beside it.
        const auto ratio = rocket::bench::MedianOfRatios(collector.times(c.thing), collector.times(c.floor));
        if (ratio)
            std::printf("%s / %s = %.2f (median of %zu turns' ratios; ratio of the medians %.2f)\n", c.label,
                        c.floorLabel, *ratio, collector.times(c.thing).size(), *thing / *floor);
        else
            std::printf("%s / %s = %.2f\n", c.label, c.floorLabel, *thing / *floor);
    }

    for (const PairedComparison& c : pairedComparisons) {
        const auto thing = collector.counter(c.benchmark, c.thing);
        const auto floor = collector.counter(c.benchmark, c.floor);
        const auto ratio = collector.counter(c.benchmark, c.ratio);
        if (!thing || !floor || !ratio) {
            std::printf("%s / %s: not measured\n", c.label, c.floorLabel);
            ++missing;
            continue;
        }
        std::printf("%s: median %s, %s median %s\n", c.label, TimeText(*thing / 1e3).c_str(), c.floorLabel,
                    TimeText(*floor / 1e3).c_str());
        std::printf(
            "%s / %s = %.2f (median of the pairs' ratios, each pair back to back; ratio of the medians "
            "%.2f)\n",
            c.label, c.floorLabel, *ratio, *thing / *floor);
    }

    // The command's own split comes from its pairs; the parts were each measured on their
    // own, at other moments, so their sum need not match it on a machine whose speed wanders.
    const auto commandMs = collector.counter("BM_ChartCommandBesideBareRefill", "command_ms");
    const auto afterMs = collector.counter("BM_ChartCommandBesideBareRefill", "after_ms");
    if (commandMs && afterMs)
        std::printf(
            "Chart command (medians over its pairs): the command %s, then the loop until both charts "
            "painted %s\n",
            TimeText(*commandMs / 1e3).c_str(), TimeText(*afterMs / 1e3).c_str());
    std::string partsText;
    for (const Part& part : chartCommandParts) {
        const auto counted = part.counter ? collector.counter(part.benchmark, part.counter) : std::nullopt;
        const auto time = part.counter ? (counted ? std::optional<double>(*counted / 1e3) : std::nullopt)
                                       : collector.median(part.benchmark);
        if (!time) {
            std::printf("Chart command part %s: not measured\n", part.label);
            ++missing;
            continue;
        }
        partsText += std::string(partsText.empty() ? "" : ", ") + part.label + " " + TimeText(*time);
    }
    std::printf("Chart command parts, each measured on its own (medians): %s\n", partsText.c_str());

    std::vector<std::pair<const char*, Environment>> displays;
    if (own.offscreen) displays.push_back({"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}});
    std::unique_ptr<rocket::bench::VirtualDisplay> x;
    if (own.xvfb) {
        x = std::make_unique<rocket::bench::VirtualDisplay>();
        if (x->running())
            displays.push_back({"Xvfb", x->environment()});
        else
            std::printf("Xvfb could not be started: no measurements on an X display\n");
    }
    const ProgramSizes sizes = MeasureProgramSizes();
    std::printf("floors sized as the program's windows: main window %s, charts %s and %s\n", sizes.mainWindow.c_str(),
                sizes.altitudeChart.c_str(), sizes.coastTimeChart.c_str());
    const std::vector<ProcessComparison> processComparisons = ProcessComparisons(sizes);
    for (const auto& [display, environment] : displays)
        for (const ProcessComparison& c : processComparisons)
            if (!CompareProcesses(c, display, environment, own.runs)) ++missing;

    if (!LongSessionGrowth(own.longSessionCharts)) ++missing;

    if (missing == 0) std::printf("all ratios measured\n");
    return missing == 0 ? 0 : 1;
}
