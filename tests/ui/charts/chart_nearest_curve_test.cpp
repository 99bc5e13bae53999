// The curve nearest the pointer, measured in pixels to each curve's polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ui/charts/chart_nearest_curve.h"

namespace rocket {
namespace {

TEST(NearestCurve, TheNearestPolylineWithinReachAndTheFootOfThePointerOnIt) {
    // A level line, a rising one crossing it at (10, 0), a single point, and a hidden curve.
    const std::vector<PixelPolyline> curves{{{0, 0}, {10, 0}, {20, 0}}, {{10, 0}, {20, 10}}, {{40, 40}}, {}};
    struct Case {
        const char* name;
        PixelPoint pointer;
        std::optional<NearestPoint> expected;
    };
    // Pixel y grows downwards, so a negative y lies above the level line. The pointer (16, 4) is 4
    // pixels from that line but projects onto the rising one at (15, 5), only sqrt(2) away. From
    // (43, 44) to the single point is a 3-4-5 triangle, so 5. A distance of exactly 6 still
    // counts, and on a tie the lower curve index wins.
    const Case cases[] = {
        {"on the level line", {5, 0}, NearestPoint{0, {5, 0}, 0}},
        {"3 pixels above it: its foot", {15, -3}, NearestPoint{0, {15, 0}, 3}},
        {"just inside the reach", {5, 5.9}, NearestPoint{0, {5, 0}, 5.9}},
        {"exactly at the reach", {5, -6}, NearestPoint{0, {5, 0}, 6}},
        {"just beyond the reach", {5, 6.1}, std::nullopt},
        {"past the line's end: its end point", {24, 0}, NearestPoint{0, {20, 0}, 4}},
        {"nearer the rising line than the level one", {16, 4}, NearestPoint{1, {15, 5}, std::sqrt(2.0)}},
        {"where both cross, the first", {10, 0}, NearestPoint{0, {10, 0}, 0}},
        {"near a one-point curve", {43, 44}, NearestPoint{2, {40, 40}, 5}},
        {"far from every curve", {30, -30}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<NearestPoint> nearest = NearestCurvePoint(c.pointer, curves, 6.0);
        // Must be an ASSERT: past it, a found point means an expected one exists, so both can be
        // dereferenced.
        ASSERT_EQ(nearest.has_value(), c.expected.has_value()) << c.name;
        if (!nearest) continue;
        EXPECT_EQ(nearest->curve, c.expected->curve) << c.name;
        EXPECT_NEAR(nearest->point.x, c.expected->point.x, 1e-9) << c.name;
        EXPECT_NEAR(nearest->point.y, c.expected->point.y, 1e-9) << c.name;
        EXPECT_NEAR(nearest->distance, c.expected->distance, 1e-9) << c.name;
    }
}

TEST(NearestCurve, NoCurvesOrOnlyHiddenOnesAnswerNothing) {
    EXPECT_FALSE(NearestCurvePoint({0, 0}, {}, 6.0));
    // A hidden curve is an empty polyline that keeps its place in the list, so it must be skipped
    // without reading a first point.
    EXPECT_FALSE(NearestCurvePoint({0, 0}, {{}, {}}, 6.0));
}

}  // namespace
}  // namespace rocket
