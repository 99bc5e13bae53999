// Runs the benchmarks (nine repetitions unless told otherwise) and prints, for each
// measured thing, the ratio of its median time to the median time of its floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Comparison {
    const char* label;
    const char* thing;
    const char* floor;
};

// Each benchmark measured against the least work that could produce its results.
constexpr Comparison comparisons[] = {
    {"sweep", "BM_DesignSweep", "BM_DesignSweepFloor"},
    {"sweep vs the same formulas unchecked", "BM_DesignSweep", "BM_DesignSweepUnchecked"},
};

// Shows everything as the console reporter does and keeps each benchmark's median CPU
// time per iteration; a single run stands for its own median.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) medians_[name] = run.GetAdjustedCPUTime();
        }
    }
    const std::map<std::string, double>& medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that the same flags given on the command line win.
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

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
        std::printf("%s: median %.1f us, floor median %.1f us\n", c.label, thing->second / 1000.0,
                    floor->second / 1000.0);
        std::printf("%s / floor = %.2f\n", c.label, thing->second / floor->second);
    }
    return missing == 0 ? 0 : 1;
}
