#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/design_sweep.h"
#include "core/flagged_sweep.h"
#include "step_by_step_reference.h"

namespace rocket {
namespace {

template <class T>
// The very bits, so that 0 and -0 (and two NaNs) count as different.
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

std::string describe(const SweepTexts& e) {
    return "thrust " + std::string(e.AvgThrust) + ", propellant " + std::string(e.WtProp) + ", burn " +
           std::string(e.BurnTime) + ", engine " + std::string(e.WtEng);
}

// Engines that complete, stop at the first cell, stop midway through the first CDA or a
// later one, or stop in the weight terms: too weak, propellant heavier than the rocket,
// negative and zero weights, burns long enough to overflow the hyperbolic functions; on the
// standard grid and on each lighter one.
TEST(SweepAgreement, EveryCellAndFailureMatchesTheStepByStepEvaluation) {
#if defined(__GLIBC__)
    // The C library raises the flags in its mathematics functions too, so the flag-tested
    // rows are what this compares. Elsewhere (MinGW's library does not raise them) the sweep
    // stays checked step by step, and this compares that.
    ASSERT_TRUE(flagged::FloatingPointFlagsWork()) << "the fast path would not be tested";
#endif
    const char* thrusts[] = {"0", "2.75", "10", "16.74", "16.75", "20", "80", "1e5", "1e300"};
    const char* propellants[] = {"0", "0.5", "3", "20", "-1"};
    const char* burns[] = {"0", "0.8", "1.5", "-2", "60", "1e4"};
    const char* engines[] = {"0", "1", "-3", "17", "1e308"};

    int completed = 0, failed = 0, failedAfterTheFirstCell = 0, completedLighterOnly = 0;
    for (const char* thrust : thrusts)
        for (const char* propellant : propellants)
            for (const char* burn : burns)
                for (const char* engine : engines) {
                    bool standardCompleted = false;
                    for (double step : kRocketWeightSteps) {
                        const SweepTexts texts{thrust, propellant, burn, engine};
                        FlightData data;
                        SweepTables tables;
                        const std::optional<SweepFailure> failure = RunDesignSweep(data, tables, texts, step);
                        if (failure && !failure->cell) break;  // the engine was not readable

                        FlightData expectedData;
                        expectedData.AvgThrust = data.AvgThrust;
                        expectedData.WtProp = data.WtProp;
                        expectedData.BurnTime = data.BurnTime;
                        expectedData.WtEng = data.WtEng;
                        expectedData.TotImp = data.TotImp;
                        SweepTables expected;
                        const std::optional<reference::Failure> expectedFailure =
                            reference::sweep(expectedData, expected, step);

                        const std::string name = describe(texts) + ", step " + std::to_string(step);
                        ASSERT_EQ(failure.has_value(), expectedFailure.has_value()) << name;
                        if (failure) {
                            ++failed;
                            if (failure->cdaIndex > 0 || failure->weightIndex > 0) ++failedAfterTheFirstCell;
                            EXPECT_EQ(failure->error.kind(), expectedFailure->kind) << name;
                            EXPECT_EQ(failure->error.step(), expectedFailure->step) << name;
                            EXPECT_EQ(failure->cdaIndex, expectedFailure->c) << name;
                            EXPECT_EQ(failure->weightIndex, expectedFailure->w) << name;
                        } else {
                            ++completed;
                            if (step == kRocketWeightStep)
                                standardCompleted = true;
                            else if (!standardCompleted)
                                ++completedLighterOnly;
                        }
                        EXPECT_TRUE(sameBits(tables.altitudes, expected.altitudes)) << name;
                        EXPECT_TRUE(sameBits(tables.coastTimes, expected.coastTimes)) << name;
                        EXPECT_TRUE(sameBits(tables.cdaValues, expected.cdaValues)) << name;
                        EXPECT_TRUE(sameBits(tables.rocketWeights, expected.rocketWeights)) << name;
                        EXPECT_TRUE(sameBits(tables.liftoffWeights, expected.liftoffWeights)) << name;
                        EXPECT_TRUE(sameBits(tables.meanBurnWeights, expected.meanBurnWeights)) << name;
                        EXPECT_TRUE(sameBits(data.MaxAltitude, expectedData.MaxAltitude)) << name;
                        EXPECT_TRUE(sameBits(data.CoastTime, expectedData.CoastTime)) << name;
                    }
                }
    // The table covers both paths: sweeps that complete and sweeps that stop midway, and
    // engines that only a lighter grid charts.
    EXPECT_GT(completed, 50 * static_cast<int>(kRocketWeightSteps.size()));
    EXPECT_GT(failedAfterTheFirstCell, 20);
    EXPECT_GT(failed, failedAfterTheFirstCell);
    EXPECT_GT(completedLighterOnly, 20);
}

// A single evaluation forms each working value once; it must give the bits, and fail at
// the step, of the evaluation that forms them afresh.
TEST(SweepAgreement, SingleEvaluationMatchesTheStepByStepEvaluation) {
    const double values[] = {-3, -0.5, 0, 1e-320, 0.05, 0.75, 1, 2.75, 3, 16, 1e5, 1e300};
    int evaluations = 0, failures = 0;
    for (double liftoff : values)
        for (double prop : values)
            for (double cda : values)
                for (double thrust : values)
                    for (double burn : {-2.0, 0.0, 0.8, 1e4}) {
                        const FlightInputs in{liftoff, liftoff - prop * 0.5, cda, prop, thrust, burn};
                        ++evaluations;
                        std::optional<FlightResult> got, expected;
                        std::optional<ArithmeticError> gotError, expectedError;
                        try {
                            got = EvaluateFlight(in);
                        } catch (const ArithmeticError& e) {
                            gotError = e;
                        }
                        try {
                            expected = reference::evaluate(in);
                        } catch (const ArithmeticError& e) {
                            expectedError = e;
                        }
                        ASSERT_EQ(got.has_value(), expected.has_value());
                        if (!got) {
                            ++failures;
                            EXPECT_EQ(gotError->kind(), expectedError->kind());
                            EXPECT_EQ(gotError->step(), expectedError->step());
                            continue;
                        }
                        EXPECT_TRUE(sameBits(got->MaxAltitude, expected->MaxAltitude));
                        EXPECT_TRUE(sameBits(got->CoastTime, expected->CoastTime));
                    }
    EXPECT_GT(failures, evaluations / 10);
    EXPECT_LT(failures, evaluations);
}

}  // namespace
}  // namespace rocket
