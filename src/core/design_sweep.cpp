#include "core/design_sweep.h"

#include "core/numbers.h"

namespace rocket {
namespace {

using namespace checked;

constexpr std::array<double, kCdaCount> cdaGrid{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5,
                                                0.6,  0.7, 0.8,  0.9, 1.0,  1.25, 1.5, 1.75,
                                                2.0,  2.5, 3.0,  5.0, 7.5,  10.0};
constexpr double rocketWeightStep = 0.2;
constexpr double newtonsPerPound = 4.448222;
constexpr double ouncesPerPound = 16.0;

void readEngine(FlightData& data, const SweepTexts& texts) {
    data.AvgThrust = ReadNumber(texts.AvgThrust, Step::ReadAvgThrust);
    data.WtProp = ReadNumber(texts.WtProp, Step::ReadWtProp);
    data.BurnTime = ReadNumber(texts.BurnTime, Step::ReadBurnTime);
    data.WtEng = ReadNumber(texts.WtEng, Step::ReadWtEng);
}

// Ounce-seconds to newton-seconds, kept to two decimals as the field shows it.
double totalImpulse(const FlightData& data) {
    const double ounceSeconds = mul(data.AvgThrust, data.BurnTime, Step::TotalImpulse);
    const double poundNewtons = mul(ounceSeconds, newtonsPerPound, Step::TotalImpulse);
    const double impulse = div(poundNewtons, ouncesPerPound, Step::TotalImpulse);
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

    for (t.CdaIdx = 1; t.CdaIdx <= kCdaCount; ++t.CdaIdx) {
        const int c = t.CdaIdx;
        t.CDAList[static_cast<std::size_t>(c)] = GetCDA(t.CdaIdx);
        for (t.WtIdx = 1; t.WtIdx <= kWeightCount; ++t.WtIdx) {
            const int w = t.WtIdx;
            const auto wi = static_cast<std::size_t>(w);
            FlightInputs cell;
            cell.CDA = t.CDAList[static_cast<std::size_t>(c)];
            cell.WtProp = data.WtProp;
            cell.AvgThrust = data.AvgThrust;
            cell.BurnTime = data.BurnTime;
            try {
                t.RocketWtList[wi] = static_cast<double>(w) * rocketWeightStep;
                t.LiftoffWtList[wi] = add(t.RocketWtList[wi], data.WtEng, Step::LiftoffWeight);
                const double halfPropellant = mul(data.WtProp, 0.5, Step::MeanBurnWeight);
                t.AvgWtList[wi] = sub(t.LiftoffWtList[wi], halfPropellant, Step::MeanBurnWeight);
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
    }
    return std::nullopt;
}

}  // namespace rocket
