#include "core/design_sweep.h"

#include "core/flagged_sweep.h"
#include "core/flight_formulas.h"
#include "core/numbers.h"
#include "core/step_policies.h"
#include "core/units.h"

namespace rocket {
namespace {

using namespace checked;

constexpr std::array<double, kCdaCount> cdaGrid{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                                0.9,  1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 5.0, 7.5, 10.0};

void readEngine(FlightData& data, const SweepTexts& texts) {
    data.AvgThrust = ReadNumber(texts.AvgThrust, Step::ReadAvgThrust);
    data.WtProp = ReadNumber(texts.WtProp, Step::ReadWtProp);
    data.BurnTime = ReadNumber(texts.BurnTime, Step::ReadBurnTime);
    data.WtEng = ReadNumber(texts.WtEng, Step::ReadWtEng);
}

// Kept to two decimals as the field shows it.
double totalImpulse(const FlightData& data) {
    const double impulse = EngineImpulse(data.AvgThrust, data.BurnTime);
    return ReadNumber(FormatTwoDecimals(impulse), Step::TotalImpulse);
}

// Each peak ends as the value at the last weight where the first CDA's curve rose above
// the weight before it: a comparison with the previous value, not a running maximum.
void trackPeaks(FlightData& data, const SweepTables& t, std::size_t w) {
    if (w == 0) {
        data.MaxAltitude = t.altitudeAt(0, 0);
        data.CoastTime = t.coastTimeAt(0, 0);
        return;
    }
    if (t.altitudeAt(0, w) > t.altitudeAt(0, w - 1)) data.MaxAltitude = t.altitudeAt(0, w);
    if (t.coastTimeAt(0, w) > t.coastTimeAt(0, w - 1)) data.CoastTime = t.coastTimeAt(0, w);
}

// The cells of CDA index c, each step checked, from the lightest rocket on: the sweep as
// the model states it, stopping at the first failing step.
std::optional<SweepFailure> checkedRow(FlightData& data, SweepTables& t, std::size_t c, double step) {
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        FlightInputs cell;
        cell.CDA = t.cdaValues[c];
        cell.WtProp = data.WtProp;
        cell.AvgThrust = data.AvgThrust;
        cell.BurnTime = data.BurnTime;
        try {
            t.rocketWeights[w] = static_cast<double>(w + 1) * step;
            t.liftoffWeights[w] = formulas::LiftoffWeight<CheckedSteps>(t.rocketWeights[w], data.WtEng);
            t.meanBurnWeights[w] = formulas::MeanBurnWeight<CheckedSteps>(t.liftoffWeights[w], data.WtProp);
            cell.LiftoffWt = t.liftoffWeights[w];
            cell.AvgWt = t.meanBurnWeights[w];
            const FlightResult result = EvaluateFlight(cell);
            t.altitudeAt(c, w) = result.MaxAltitude;
            t.coastTimeAt(c, w) = result.CoastTime;
        } catch (const ArithmeticError& error) {
            return SweepFailure{error, cell, c, w};
        }
        if (c == 0) trackPeaks(data, t, w);
    }
    return std::nullopt;
}

// The cells of CDA index c as the fast path gave them. The first CDA's row also brings the
// weight lists and the peaks; the checked sweep writes the lists again in every row, always
// with the same values.
void keepRow(FlightData& data, SweepTables& t, std::size_t c, const flagged::Weights& weights,
             const flagged::Row& altitudes, const flagged::Row& coastTimes) {
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        t.altitudeAt(c, w) = altitudes[w];
        t.coastTimeAt(c, w) = coastTimes[w];
    }
    if (c != 0) return;
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        const flagged::WeightBlock& block = weights[w / flagged::kBlockLength];
        const std::size_t i = w % flagged::kBlockLength;
        t.rocketWeights[w] = block.rocketWt[i];
        t.liftoffWeights[w] = block.liftoffWt[i];
        t.meanBurnWeights[w] = block.avgWt[i];
    }
    for (std::size_t w = 0; w < kWeightCount; ++w) trackPeaks(data, t, w);
}

}  // namespace

double EngineImpulse(double avgThrust, double burnTime) {
    const double ounceSeconds = mul(avgThrust, burnTime, Step::TotalImpulse);
    const double poundNewtons = mul(ounceSeconds, kNewtonsPerPound, Step::TotalImpulse);
    return div(poundNewtons, kOuncesPerPound, Step::TotalImpulse);
}

double GetCDA(std::size_t index) { return index < cdaGrid.size() ? cdaGrid[index] : 0.0; }

std::optional<SweepFailure> RunDesignSweep(FlightData& data, SweepTables& t, const SweepTexts& texts,
                                           double rocketWeightStep) {
    try {
        readEngine(data, texts);
        data.TotImp = totalImpulse(data);
    } catch (const ArithmeticError& error) {
        return SweepFailure{error, std::nullopt};
    }

    // The weight terms are formed once for all 22 CDA values where the flags can tell
    // whether that went well; otherwise every cell is checked step by step.
    const flagged::Engine engine{data.WtProp, data.AvgThrust, data.BurnTime, data.WtEng, rocketWeightStep};
    flagged::Weights weights;
    const bool fast = flagged::FloatingPointFlagsWork() && flagged::FormWeights(engine, weights);
    flagged::Row altitudes, coastTimes;

    for (std::size_t c = 0; c < kCdaCount; ++c) {
        t.cdaValues[c] = GetCDA(c);
        if (fast && flagged::EvaluateRow(t.cdaValues[c], engine, weights, altitudes, coastTimes)) {
            keepRow(data, t, c, weights, altitudes, coastTimes);
            continue;
        }
        if (auto failure = checkedRow(data, t, c, rocketWeightStep)) return failure;
    }
    return std::nullopt;
}

std::optional<double> LiftingRocketWeightStep(const FlightData& engine) {
    for (double step : kRocketWeightSteps) {
        try {
            const double heaviest = static_cast<double>(kWeightCount) * step;
            const double liftoffWt = formulas::LiftoffWeight<CheckedSteps>(heaviest, engine.WtEng);
            if (engine.AvgThrust > formulas::MeanBurnWeight<CheckedSteps>(liftoffWt, engine.WtProp)) return step;
        } catch (const ArithmeticError&) {
            // Weights beyond the range lift off with no step.
        }
    }
    return std::nullopt;
}

}  // namespace rocket
