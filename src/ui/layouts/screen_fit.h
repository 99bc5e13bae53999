// How a window keeps within the screen it opens on, and how a control follows the size of
// its window's client area. Toolkit-free; lengths are in device-independent pixels.
#pragma once

namespace rocket {

struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A window's outer frame where its layout puts it, moved into `available` (the screen less
// its panels) only where it reaches beyond it, and shrunk to the area's size only where it
// is larger. A frame that fits is returned unchanged.
PixelBox FitIntoArea(const PixelBox& frame, const PixelBox& available);

// Where a control whose rectangle is `opening` in a client area of `openingWidth` x
// `openingHeight` lies in the same client area at `width` x `height`: each of its four
// margins grows and shrinks in proportion to the client area, so at the opening size the
// rectangle is `opening` to the pixel.
PixelBox FollowingBox(const PixelBox& opening, int openingWidth, int openingHeight, int width, int height);

}  // namespace rocket
