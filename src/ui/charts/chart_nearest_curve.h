// Which curve the pointer is near: the curves as polylines in screen pixels, the pointer's
// distance to each, and the point on the nearest where its readout stands. No chart toolkit.
#pragma once

#include <optional>
#include <vector>

namespace rocket {

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PixelPoint&) const = default;
};

// A curve's points in pixels, in order; empty for a curve that is not drawn.
using PixelPolyline = std::vector<PixelPoint>;

struct NearestPoint {
    int curve = 0;     // its index in the list of polylines
    PixelPoint point;  // the point of that curve nearest the pointer
    double distance = 0.0;
};

// The curve whose polyline passes nearest `pointer`, and where, if it passes within `reach`
// pixels (the edge included); of curves equally near, the first.
std::optional<NearestPoint> NearestCurvePoint(PixelPoint pointer, const std::vector<PixelPolyline>& curves,
                                              double reach);

}  // namespace rocket
