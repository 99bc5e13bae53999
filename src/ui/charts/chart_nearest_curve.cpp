/*
 * Searches the curves one by one, projecting the pointer onto each segment and keeping the closest
 * point found so far that lies within reach.
 */
#include "ui/charts/chart_nearest_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rocket {

namespace {

// The point of segment `from`–`to` nearest `pointer`.
PixelPoint nearestOnSegment(PixelPoint pointer, PixelPoint from, PixelPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squared = dx * dx + dy * dy;
    // Two equal neighbouring points have no direction, and the division below would be 0 by 0.
    if (squared == 0.0) return from;
    // Clamping keeps the projection between the segment's ends instead of on its endless line.
    const double along = std::clamp(((pointer.x - from.x) * dx + (pointer.y - from.y) * dy) / squared, 0.0, 1.0);
    return {from.x + along * dx, from.y + along * dy};
}

double distanceBetween(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::optional<NearestPoint> NearestCurvePoint(PixelPoint pointer, const std::vector<PixelPolyline>& curves,
                                              double reach) {
    std::optional<NearestPoint> nearest;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const PixelPolyline& line = curves[c];
        for (std::size_t p = 0; p < line.size(); ++p) {
            // The last point has no segment after it and stands for itself, so a one-point curve
            // can still be found.
            const PixelPoint on = p + 1 < line.size() ? nearestOnSegment(pointer, line[p], line[p + 1]) : line[p];
            const double distance = distanceBetween(pointer, on);
            if (distance > reach || (nearest && distance >= nearest->distance)) continue;
            nearest = NearestPoint{static_cast<int>(c), on, distance};
        }
    }
    return nearest;
}

}  // namespace rocket
