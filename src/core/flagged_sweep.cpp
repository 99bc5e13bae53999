#include "core/flagged_sweep.h"

#include <cfenv>
#include <cmath>
#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "core/step_policies.h"

namespace rocket::flagged {
namespace {

constexpr int kFaultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

#if defined(__GNUC__)
constexpr bool kHasBarrier = true;
// The compiler does not know that arithmetic raises flags, and moves it freely across
// the calls that clear and test them. These barriers pin the batch between the two: its
// inputs count as changed after the flags are cleared, its outputs as read before they
// are tested.
template <class T>
void inputsFromHere(T& inputs) {
    asm volatile("" : "+m"(inputs) : : "memory");
}
template <class T>
void outputsUpToHere(const T& outputs) {
    asm volatile("" : : "m"(outputs) : "memory");
}
#else
constexpr bool kHasBarrier = false;
template <class T>
void inputsFromHere(T&) {}
template <class T>
void outputsUpToHere(const T&) {}
#endif

#if defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && defined(__x86_64__)
// The row's arithmetic is compiled for the wider vector units too, chosen when the program
// starts by what the processor has: vector and scalar IEEE operations give the same bits.
#define ROW_ARITHMETIC_FOR_EVERY_PROCESSOR [[gnu::target_clones("avx512f", "avx2", "default"), gnu::flatten]]
#else
#define ROW_ARITHMETIC_FOR_EVERY_PROCESSOR
#endif

#if defined(__x86_64__) && defined(__SSE2__)
// On x86-64 all double arithmetic, the mathematics library's included, runs in the SSE unit,
// whose flags are in its control and status register: reading that alone costs a fraction
// of fetestexcept, which also reads the x87 unit's. The start-up measurement tests the
// library's functions through this same reading.
constexpr unsigned kSseFaultFlags = 0x01u | 0x04u | 0x08u;  // invalid, divide by zero, overflow
bool flagsClear() { return (_mm_getcsr() & kSseFaultFlags) == 0; }
#else
bool flagsClear() { return std::fetestexcept(kFaultFlags) == 0; }
#endif
// Clearing costs several times what testing does, and the flags stay clear after a row
// that raised none.
void clearFlags() {
    if (!flagsClear()) std::feclearexcept(kFaultFlags);
}

// One plain operation that must raise `flag`.
template <class Operation>
bool raises(int flag, Operation operation) {
    volatile double operand = 0.0;
    clearFlags();
    volatile double result = operation(operand);
    (void)result;
    const bool raised = std::fetestexcept(flag) != 0 && !flagsClear();
    clearFlags();
    return raised;
}

bool measureFlags() {
    if (!kHasBarrier) return false;
    return raises(FE_DIVBYZERO, [](volatile double& zero) { return 1.0 / zero; }) &&
           raises(FE_DIVBYZERO, [](volatile double& zero) { return std::log(zero); }) &&
           raises(FE_OVERFLOW, [](volatile double& zero) { return (zero + 1e308) * 1e308; }) &&
           raises(FE_OVERFLOW, [](volatile double& zero) { return std::exp(zero + 1000.0); }) &&
           raises(FE_INVALID, [](volatile double& zero) { return zero / zero; }) &&
           raises(FE_INVALID, [](volatile double& zero) { return std::sqrt(zero - 1.0); }) &&
           raises(FE_INVALID, [](volatile double& zero) { return std::log(zero - 1.0); });
}

}  // namespace

bool FloatingPointFlagsWork() {
    static const bool works = measureFlags();
    return works;
}

bool FormWeights(const Engine& given, Weights& weights) {
    Engine engine = given;
    clearFlags();
    inputsFromHere(engine);
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        WeightBlock& block = weights[b];
        for (std::size_t i = 0; i < kBlockLength; ++i)
            block.rocketWt[i] = static_cast<double>(b * kBlockLength + i + 1) * engine.rocketWeightStep;
        block.liftoffWt = formulas::LiftoffWeight<BlockSteps>(block.rocketWt, engine.WtEng);
        block.avgWt = formulas::MeanBurnWeight<BlockSteps>(block.liftoffWt, engine.WtProp);
        const formulas::Inputs<Block> in{block.liftoffWt, block.avgWt,      0.0,
                                         engine.WtProp,   engine.AvgThrust, engine.BurnTime};
        block.terms = formulas::FormWeightTerms<BlockSteps>(in);
    }
    outputsUpToHere(weights);
    return flagsClear();
}

ROW_ARITHMETIC_FOR_EVERY_PROCESSOR
bool EvaluateRow(double givenCda, const Engine& given, const Weights& weights, Row& altitudes, Row& coastTimes) {
    Engine engine = given;
    double cda = givenCda;
    clearFlags();
    inputsFromHere(engine);
    inputsFromHere(cda);
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        const WeightBlock& block = weights[b];
        const formulas::Inputs<Block> in{block.liftoffWt, block.avgWt,      cda,
                                         engine.WtProp,   engine.AvgThrust, engine.BurnTime};
        const formulas::Results<Block> results = formulas::Evaluate<BlockSteps>(in, block.terms);
        for (std::size_t i = 0; i < kBlockLength; ++i) {
            altitudes[b * kBlockLength + i] = results.MaxAltitude[i];
            coastTimes[b * kBlockLength + i] = results.CoastTime[i];
        }
    }
    outputsUpToHere(altitudes);
    outputsUpToHere(coastTimes);
    return flagsClear();
}

}  // namespace rocket::flagged
