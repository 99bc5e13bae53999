#include "ui/layouts/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace rocket {
namespace {

// One axis of FitIntoArea: the length no longer than the area's, the start moved just
// enough to bring the far end inside, then the near end.
void fitSpan(int& start, int& length, int areaStart, int areaLength) {
    length = std::min(length, areaLength);
    start = std::min(start, areaStart + areaLength - length);
    start = std::max(start, areaStart);
}

int scaled(int length, int now, int opening) {
    return static_cast<int>(std::lround(static_cast<double>(length) * now / opening));
}

// One axis of FollowingBox: both margins in proportion, the control between them.
void followSpan(int& start, int& length, int openingClient, int client) {
    if (openingClient <= 0) return;
    const int farMargin = openingClient - (start + length);
    const int newStart = scaled(start, client, openingClient);
    const int newEnd = client - scaled(farMargin, client, openingClient);
    start = newStart;
    length = std::max(0, newEnd - newStart);
}

}  // namespace

PixelBox FitIntoArea(const PixelBox& frame, const PixelBox& available) {
    PixelBox fitted = frame;
    fitSpan(fitted.left, fitted.width, available.left, available.width);
    fitSpan(fitted.top, fitted.height, available.top, available.height);
    return fitted;
}

// A border reported n pixels wide is up to half a pixel wider, and the screen's far edge up
// to half a pixel nearer; the window's own place and size are each rounded to whole device
// pixels, which moves its far edge by up to one device pixel, 1 / scale of a pixel here.
int RoundingAllowance(double scale) {
    if (scale == 1.0 || !(scale > 0.0)) return 0;
    return static_cast<int>(std::ceil(0.5 + 0.5 + 1.0 / scale));
}

PixelBox FitWithFrame(const PixelBox& window, const FrameMargins& frame, const PixelBox& available, double scale) {
    const int extra = RoundingAllowance(scale);
    const FrameMargins counted{frame.left + extra, frame.top + extra, frame.right + extra, frame.bottom + extra};
    const int across = counted.left + counted.right;
    const int down = counted.top + counted.bottom;
    const PixelBox outer{window.left - counted.left, window.top - counted.top, window.width + across,
                         window.height + down};
    const PixelBox fitted = FitIntoArea(outer, available);
    return {fitted.left + counted.left, fitted.top + counted.top, std::max(0, fitted.width - across),
            std::max(0, fitted.height - down)};
}

PixelBox FollowingBox(const PixelBox& opening, int openingWidth, int openingHeight, int width, int height) {
    PixelBox box = opening;
    followSpan(box.left, box.width, openingWidth, width);
    followSpan(box.top, box.height, openingHeight, height);
    return box;
}

}  // namespace rocket
