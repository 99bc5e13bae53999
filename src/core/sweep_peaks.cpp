/*
 * Scans the first CDA's curve once, tracking the last rise and the highest value separately.
 */
#include "core/sweep_peaks.h"

namespace rocket {

CurvePeak FirstCurvePeak(const SweepTables& tables, SweptQuantity quantity) {
    const auto value = [&](std::size_t w) {
        return quantity == SweptQuantity::Altitude ? tables.altitudeAt(0, w) : tables.coastTimeAt(0, w);
    };
    CurvePeak peak;
    for (std::size_t w = 1; w < kWeightCount; ++w) {
        // Values 5, 9, 7, 8 give kept 3 but highest 1.
        if (value(w) > value(w - 1)) peak.kept = w;
        if (value(w) > value(peak.highest)) peak.highest = w;
    }
    return peak;
}

}  // namespace rocket
