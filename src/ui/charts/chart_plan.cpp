#include "ui/charts/chart_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/arithmetic.h"
#include "core/numbers.h"

namespace rocket {
namespace {

using namespace checked;

// A whole double converted to an integer type: to the nearest, a half to the even
// neighbour; outside the type's range it is an overflow.
template <typename Integer>
Integer toInteger(double value, Step step) {
    const double whole = std::nearbyint(value);  // the default rounding: half to even
    if (!(whole >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<Integer>::max())))
        throw ArithmeticError(FailureKind::Overflow, step);
    return static_cast<Integer>(whole);
}

AxisPlan axisOf(double maximum, std::int16_t majorDivisions, std::int16_t minorDivisions, const char* title) {
    AxisPlan axis;
    axis.maximum = maximum;
    axis.majorDivisions = majorDivisions;
    axis.minorDivisions = minorDivisions;
    axis.title = title;
    return axis;
}

// 10^place as the double nearest to it, the same with every C library: within 22 places a
// power of ten is exact and its reciprocal one correctly rounded division, where some
// libraries' pow miss by a unit in the last place (MinGW-w64's, for every negative place).
double powerOfTen(int place) {
    constexpr int kExactPlaces = 22;  // 10^22 is the largest power of ten a double holds
    if (place < -kExactPlaces || place > kExactPlaces) return std::pow(10.0, place);
    double power = 1.0;
    for (int i = 0; i < std::abs(place); ++i) power *= 10.0;
    return place < 0 ? 1.0 / power : power;
}

// The next even whole number above x rounded, with one major division per 2 units.
AxisPlan evenUpAxis(double x, const char* title, Step axisStep) {
    const double rounded = Round(x, 0);
    const double step = std::fmod(rounded, 2.0) != 0.0 ? 1.0 : 2.0;
    const double maximum = add(step, rounded, axisStep);
    const auto majors = toInteger<std::int16_t>(div(maximum, 2.0, axisStep), axisStep);
    return axisOf(maximum, majors, 4, title);
}

// The peak rounded to the nearest thousand feet plus 1000, one division per 1000 feet.
AxisPlan altitudeAxis(double peak) {
    const double rounded = Round(peak, -4);
    const double maximum = add(1000.0, rounded, Step::AltitudeAxis);
    const auto majors = toInteger<std::int16_t>(div(maximum, 1000.0, Step::AltitudeAxis), Step::AltitudeAxis);
    return axisOf(maximum, majors, 5, "Altitude (ft.)");
}

}  // namespace

double Round(double value, std::int16_t place) {
    const int scalePlace = place < 0 ? place + 1 : place;
    const double scale = powerOfTen(scalePlace);
    const auto whole = toInteger<std::int32_t>(mul(value, scale, Step::RoundedAxisValue), Step::RoundedAxisValue);
    return static_cast<double>(whole) / scale;
}

ChartPlans BuildChartPlans(const FlightData& data, const SweepTables& t) {
    ChartPlans plans;
    ChartPlan& alt = plans.altitude;
    ChartPlan& cst = plans.coastTime;

    const AxisPlan weightAxis = evenUpAxis(t.liftoffWeights.back(), "Liftoff Weight (oz.)", Step::LiftoffWeightAxis);
    alt.title = "Altitude vs. Lift-off Weight";
    alt.weightAxis = weightAxis;
    alt.valueAxis = altitudeAxis(data.MaxAltitude);

    cst.title = "Coast Time vs. Lift-off Weight";
    cst.weightAxis = weightAxis;
    cst.valueAxis = evenUpAxis(data.CoastTime, "Coast Time (sec.)", Step::CoastTimeAxis);

    for (std::size_t c = 0; c < kCdaCount; ++c) {
        ChartCurve& altitudes = alt.curves[c];
        ChartCurve& coastTimes = cst.curves[c];
        altitudes.label = GeneralText(t.cdaValues[c]);
        coastTimes.label = altitudes.label;
        for (std::size_t w = 0; w < kWeightCount; ++w) {
            altitudes.points[w] = {t.liftoffWeights[w], t.altitudeAt(c, w)};
            coastTimes.points[w] = {t.liftoffWeights[w], t.coastTimeAt(c, w)};
        }
    }
    return plans;
}

double LowestCoordinate(const ChartPlan& plan, double ChartPoint::*coordinate) {
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t w = 0; w < kWeightCount; ++w)
        for (const ChartCurve& curve : plan.curves) least = std::min(least, curve.points[w].*coordinate);
    return least;
}

}  // namespace rocket
