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

// The borders the window manager puts around a window, in device-independent pixels.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// How many pixels each border counts wider at a scale (device pixels per device-independent
// pixel) other than 1. There the toolkit reports the borders, the screen and the window's
// own place and size each rounded to whole device-independent pixels, so a border can be
// wider and the screen smaller than reported; 0 at scale 1, where nothing is rounded.
int RoundingAllowance(double scale);

// The window's own box (inside its frame) where its layout puts it, moved and if need be
// shrunk so that the box and the frame around it, every border counted with the rounding
// allowance, lie inside `available`. A window that fits so is returned unchanged.
PixelBox FitWithFrame(const PixelBox& window, const FrameMargins& frame, const PixelBox& available, double scale);

// Where a control whose rectangle is `opening` in a client area of `openingWidth` x
// `openingHeight` lies in the same client area at `width` x `height`: each of its four
// margins grows and shrinks in proportion to the client area, so at the opening size the
// rectangle is `opening` to the pixel.
PixelBox FollowingBox(const PixelBox& opening, int openingWidth, int openingHeight, int width, int height);

}  // namespace rocket
