// The design sweep as the Chart command runs it, against its floor: the same calls into the
// mathematics library for the same 1,760 cells, with no checks and no bookkeeping.
#include "design_sweep_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/design_sweep.h"
#include "core/flagged_sweep.h"
#include "core/flight_model.h"

namespace rocket {
namespace {

// The worked example's engine: 20 oz average thrust, 0.5 oz propellant, 1.5 s burn,
// 1 oz engine weight.
constexpr SweepTexts exampleEngine{"20", "0.5", "1.5", "1"};
constexpr double avgThrust = 20.0;
constexpr double wtProp = 0.5;
constexpr double burnTime = 1.5;
constexpr double wtEng = 1.0;

void BM_DesignSweep(benchmark::State& state) {
    SweepTables tables;
    for (auto _ : state) {
        FlightData data;
        if (RunDesignSweep(data, tables, exampleEngine)) {
            state.SkipWithError("the sweep stopped on the example engine");
            break;
        }
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(tables);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCdaCount * kWeightCount);
}

// The arguments the sweep hands to the mathematics library, cell by cell, in the order the
// flight formulas call it.
struct CellArguments {
    double q;           // burn-phase speed factor
    double u;           // burn argument, exponentiated for cosh u and tanh u
    double coshU;       // its hyperbolic cosine, for the burn altitude logarithm
    double coastLog;    // the coast altitude logarithm's argument
    double coastTime;   // mean weight over the drag factor
    double speed;       // burnout speed factor
    double uPrime;      // second burn argument
    double coastSpeed;  // coast speed factor, the same for every CDA of a weight
    double angle;       // coast angle's argument
};

std::vector<CellArguments> exampleArguments() {
    std::vector<CellArguments> cells;
    for (std::size_t c = 0; c < kCdaCount; ++c) {
        for (std::size_t w = 1; w <= kWeightCount; ++w) {
            const double liftoff = static_cast<double>(w) * 0.2 + wtEng;
            const double mean = liftoff - wtProp * 0.5;
            const double burnout = liftoff - wtProp;
            const double k = GetCDA(c) * 0.5 * 1.835e-6;
            const double excess = avgThrust / mean - 1.0;
            CellArguments a{};
            a.q = k / mean * excess;
            a.u = std::sqrt(a.q) * 386.4 * burnTime;
            a.coshU = std::cosh(a.u);
            const double h = std::tanh(a.u);
            a.coastLog = h * h * (mean / burnout * excess) + 1.0;
            a.coastTime = mean / k;
            a.speed = excess * k / mean;
            a.uPrime = std::sqrt(a.speed) * 386.4 * burnTime;
            a.coastSpeed = mean / burnout * excess;
            a.angle = std::sqrt(a.coastSpeed) * std::tanh(a.uPrime);
            cells.push_back(a);
        }
    }
    return cells;
}

// What the sweep calls. Per cell: 4 exponentials (e^u and e^-u, shared by cosh u and
// tanh u, and the same for u'), 2 logarithms, 3 square roots (the burn-phase speed factor,
// the coast-time factor, the burnout speed factor) and 1 arctangent. Per weight, once for
// all 22 CDA values: the square root of the coast speed factor.
void BM_DesignSweepFloor(benchmark::State& state) {
    const std::vector<CellArguments> cells = exampleArguments();
    for (auto _ : state) {
        for (std::size_t w = 0; w < kWeightCount; ++w) benchmark::DoNotOptimize(std::sqrt(cells[w].coastSpeed));
        for (const CellArguments& a : cells) {
            benchmark::DoNotOptimize(std::sqrt(a.q));
            benchmark::DoNotOptimize(std::exp(a.u));
            benchmark::DoNotOptimize(std::exp(-a.u));
            benchmark::DoNotOptimize(std::log(a.coshU));
            benchmark::DoNotOptimize(std::log(a.coastLog));
            benchmark::DoNotOptimize(std::sqrt(a.coastTime));
            benchmark::DoNotOptimize(std::sqrt(a.speed));
            benchmark::DoNotOptimize(std::exp(a.uPrime));
            benchmark::DoNotOptimize(std::exp(-a.uPrime));
            benchmark::DoNotOptimize(std::atan(a.angle));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}

// The same calls in the order the sweep makes them: a row of 80 weights at a time, four
// weights at a time within it, each kind of call over the four before the next (e^u and
// e^-u side by side, then the burn altitude's logarithms, the coast altitude's, the square
// roots, e^u' and e^-u', the arctangents), with the weights' coast speed factors once per
// sweep.
void BM_DesignSweepRowOrderFloor(benchmark::State& state) {
    const std::vector<CellArguments> cells = exampleArguments();
    constexpr std::size_t block = flagged::kBlockLength;
    for (auto _ : state) {
        for (std::size_t w = 0; w < kWeightCount; ++w) benchmark::DoNotOptimize(std::sqrt(cells[w].coastSpeed));
        for (std::size_t start = 0; start < cells.size(); start += block) {
            const CellArguments* a = &cells[start];
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::sqrt(a[w].q));
            for (std::size_t w = 0; w < block; ++w) {
                benchmark::DoNotOptimize(std::exp(a[w].u));
                benchmark::DoNotOptimize(std::exp(-a[w].u));
            }
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::log(a[w].coshU));
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::log(a[w].coastLog));
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::sqrt(a[w].coastTime));
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::sqrt(a[w].speed));
            for (std::size_t w = 0; w < block; ++w) {
                benchmark::DoNotOptimize(std::exp(a[w].uPrime));
                benchmark::DoNotOptimize(std::exp(-a[w].uPrime));
            }
            for (std::size_t w = 0; w < block; ++w) benchmark::DoNotOptimize(std::atan(a[w].angle));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}

// The floor measured before the evaluation formed each working value once, when each cell
// formed the burn argument and its exponentials twice: per cell 6 exponentials (Hcos,
// Htan, Htan), 2 logarithms, 5 square roots (the burn-phase speed factor twice, the
// coast-time factor, the burnout speed factor, the coast speed factor) and 1 arctangent.
void BM_DesignSweepEarlierFloor(benchmark::State& state) {
    const std::vector<CellArguments> cells = exampleArguments();
    for (auto _ : state) {
        for (const CellArguments& a : cells) {
            benchmark::DoNotOptimize(std::sqrt(a.q));
            benchmark::DoNotOptimize(std::exp(a.u));
            benchmark::DoNotOptimize(std::exp(-a.u));
            benchmark::DoNotOptimize(std::log(a.coshU));
            benchmark::DoNotOptimize(std::sqrt(a.q));
            benchmark::DoNotOptimize(std::exp(a.u));
            benchmark::DoNotOptimize(std::exp(-a.u));
            benchmark::DoNotOptimize(std::log(a.coastLog));
            benchmark::DoNotOptimize(std::sqrt(a.coastTime));
            benchmark::DoNotOptimize(std::sqrt(a.speed));
            benchmark::DoNotOptimize(std::exp(a.uPrime));
            benchmark::DoNotOptimize(std::exp(-a.uPrime));
            benchmark::DoNotOptimize(std::sqrt(a.coastSpeed));
            benchmark::DoNotOptimize(std::atan(a.angle));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}

// The same formulas in the same order for the same cells, written straight into tables,
// with no checks: what the checked sweep costs beyond the arithmetic itself.
void BM_DesignSweepUnchecked(benchmark::State& state) {
    std::vector<double> altitudes(std::size_t{kCdaCount} * kWeightCount),
        coastTimes(std::size_t{kCdaCount} * kWeightCount);
    for (auto _ : state) {
        std::size_t i = 0;
        for (std::size_t c = 0; c < kCdaCount; ++c) {
            const double cda = GetCDA(c);
            for (int w = 1; w <= kWeightCount; ++w, ++i) {
                const double liftoff = static_cast<double>(w) * 0.2 + wtEng;
                const double mean = liftoff - wtProp * 0.5;
                const double k = cda * 0.5 * 1.835e-6;
                const double s = std::sqrt(k / mean * (avgThrust / mean - 1.0));
                const double u = s * 386.4 * burnTime;
                const double l1 = std::log((std::exp(u) + std::exp(-u)) / 2.0);
                const double u2 = std::sqrt(k / mean * (avgThrust / mean - 1.0)) * 386.4 * burnTime;
                const double h = (std::exp(u2) - std::exp(-u2)) / (std::exp(-u2) + std::exp(u2));
                const double l2 = std::log(h * h * (mean / (liftoff - wtProp) * (avgThrust / mean - 1.0)) + 1.0);
                altitudes[i] = ((liftoff - wtProp) * (1.0 / 772.8) / k * l2 + (1.0 / 386.4) * mean / k * l1) / 12.0;
                const double cFactor = std::sqrt(mean / k);
                const double s3 = std::sqrt((avgThrust / mean - 1.0) * k / mean);
                const double u3 = s3 * 386.4 * burnTime;
                const double h3 = (std::exp(u3) - std::exp(-u3)) / (std::exp(-u3) + std::exp(u3));
                const double a = std::atan(std::sqrt(mean / (liftoff - wtProp) * (avgThrust / mean - 1.0)) * h3);
                coastTimes[i] = (1.0 / 386.4) * cFactor * a;
            }
        }
        benchmark::DoNotOptimize(altitudes.data());
        benchmark::DoNotOptimize(coastTimes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCdaCount * kWeightCount);
}

}  // namespace

namespace bench {

void RegisterDesignSweepInTurns(int turns, int iterations) {
    const std::pair<const char*, void (*)(benchmark::State&)> turn[] = {
        {"BM_DesignSweep", BM_DesignSweep},
        {"BM_DesignSweepFloor", BM_DesignSweepFloor},
        {"BM_DesignSweepRowOrderFloor", BM_DesignSweepRowOrderFloor},
        {"BM_DesignSweepEarlierFloor", BM_DesignSweepEarlierFloor},
        {"BM_DesignSweepUnchecked", BM_DesignSweepUnchecked},
    };
    for (int t = 0; t < turns; ++t)
        for (const auto& [name, function] : turn)
            benchmark::RegisterBenchmark(name, function)->Repetitions(1)->Iterations(iterations);
}

}  // namespace bench
}  // namespace rocket
