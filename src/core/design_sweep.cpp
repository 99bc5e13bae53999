#include "core/design_sweep.h"

#include "core/flagged_sweep.h"
#include "core/flight_formulas.h"
#include "core/numbers.h"
#include "core/step_policies.h"
#include "core/units.h"

namespace rocket {
namespace {

using namespace checked;

constexpr std::array<double, kCdaCount> cdaGrid{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5,
                                                0.6,  0.7, 0.8,  0.9, 1.0,  1.25, 1.5, 1.75,
                                                2.0,  2.5, 3.0,  5.0, 7.5,  10.0};

void readEngine(FlightData& data, const SweepTexts& texts) {
    data.AvgThrust = ReadNumber(texts.AvgThrust, Step::ReadAvgThrust);
    data.WtProp = ReadNumber(texts.WtProp, Step::ReadWtProp);
    data.BurnTime = ReadNumber(texts.BurnTime, Step::ReadBurnTime);
    data.WtEng = ReadNumber(texts.WtEng, Step::ReadWtEng);
}

// Ounce-seconds to newton-seconds, kept to two decimals as the field shows it.
double totalImpulse(const FlightData& data) {
    const double ounceSeconds = mul(data.AvgThrust, data.BurnTime, Step::TotalImpulse);
    const double poundNewtons = mul(ounceSeconds, kNewtonsPerPound, Step::TotalImpulse);
    const double impulse = div(poundNewtons, kOuncesPerPound, Step::TotalImpulse);
    return ReadNumber(FormatTwoDecimals(impulse), Step::TotalImpulse);
}

// Each peak ends as the value at the last weight where the first CDA's curve rose above
// the weight before it: a comparison with the previous value, not a running maximum.
void trackPeaks(FlightData& data, const SweepTables& t, int w) {
    if (w == 1) {
        data.MaxAltitude = t.AltTable(1, 1);
        data.CoastTime = t.CstTable(1, 1);
        return;
    }
    if (t.AltTable(1, w) > t.AltTable(1, w - 1)) data.MaxAltitude = t.AltTable(1, w);
    if (t.CstTable(1, w) > t.CstTable(1, w - 1)) data.CoastTime = t.CstTable(1, w);
}

// The cells of CDA index c, each step checked, from weight index 1 on: the sweep as the
// model states it, stopping at the first failing step.
std::optional<SweepFailure> checkedRow(FlightData& data, SweepTables& t, int c) {
    for (t.WtIdx = 1; t.WtIdx <= kWeightCount; ++t.WtIdx) {
        const int w = t.WtIdx;
        const auto wi = static_cast<std::size_t>(w);
        FlightInputs cell;
        cell.CDA = t.CDAList[static_cast<std::size_t>(c)];
        cell.WtProp = data.WtProp;
        cell.AvgThrust = data.AvgThrust;
        cell.BurnTime = data.BurnTime;
        try {
            t.RocketWtList[wi] = static_cast<double>(w) * kRocketWeightStep;
            t.LiftoffWtList[wi] = formulas::LiftoffWeight<CheckedSteps>(t.RocketWtList[wi], data.WtEng);
            t.AvgWtList[wi] = formulas::MeanBurnWeight<CheckedSteps>(t.LiftoffWtList[wi], data.WtProp);
            cell.LiftoffWt = t.LiftoffWtList[wi];
            cell.AvgWt = t.AvgWtList[wi];
            const FlightResult result = EvaluateFlight(cell);
            t.AltTable(c, w) = result.MaxAltitude;
            t.CstTable(c, w) = result.CoastTime;
        } catch (const ArithmeticError& error) {
            return SweepFailure{error, cell, c, w};
        }
        if (c == 1) trackPeaks(data, t, w);
    }
    return std::nullopt;
}

// The cells of CDA index c as the fast path gave them, with the weight lists (the
// checked sweep writes those in every row, always with the same values).
void keepRow(FlightData& data, SweepTables& t, int c, const flagged::Weights& weights,
             const flagged::Row& altitudes, const flagged::Row& coastTimes) {
    for (t.WtIdx = 1; t.WtIdx <= kWeightCount; ++t.WtIdx) {
        const int w = t.WtIdx;
        const auto wi = static_cast<std::size_t>(w);
        t.RocketWtList[wi] = weights.rocketWt[wi - 1];
        t.LiftoffWtList[wi] = weights.liftoffWt[wi - 1];
        t.AvgWtList[wi] = weights.avgWt[wi - 1];
        t.AltTable(c, w) = altitudes[wi - 1];
        t.CstTable(c, w) = coastTimes[wi - 1];
        if (c == 1) trackPeaks(data, t, w);
    }
}

}  // namespace

double GetCDA(std::int16_t index) {
    if (index < 1 || index > kCdaCount) return 0.0;
    return cdaGrid[static_cast<std::size_t>(index - 1)];
}

std::optional<SweepFailure> RunDesignSweep(FlightData& data, SweepTables& t,
                                           const SweepTexts& texts) {
    try {
        readEngine(data, texts);
        data.TotImp = totalImpulse(data);
    } catch (const ArithmeticError& error) {
        return SweepFailure{error, std::nullopt, 0, 0};
    }

    // The weight terms are formed once for all 22 CDA values where the flags can tell
    // whether that went well; otherwise every cell is checked step by step.
    const flagged::Engine engine{data.WtProp, data.AvgThrust, data.BurnTime, data.WtEng};
    flagged::Weights weights;
    const bool fast = flagged::FloatingPointFlagsWork() && flagged::FormWeights(engine, weights);
    flagged::Row altitudes, coastTimes;

    for (t.CdaIdx = 1; t.CdaIdx <= kCdaCount; ++t.CdaIdx) {
        const int c = t.CdaIdx;
        t.CDAList[static_cast<std::size_t>(c)] = GetCDA(t.CdaIdx);
        const double cda = t.CDAList[static_cast<std::size_t>(c)];
        if (fast && flagged::EvaluateRow(cda, engine, weights, altitudes, coastTimes)) {
            keepRow(data, t, c, weights, altitudes, coastTimes);
            continue;
        }
        if (auto failure = checkedRow(data, t, c)) return failure;
    }
    return std::nullopt;
}

}  // namespace rocket
