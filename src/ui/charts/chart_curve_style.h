// How the 22 curves of a chart are told apart, on screen and on a black-and-white page:
// eleven clearly different colours, drawn solid for the first eleven CDA values and
// dashed for the other eleven. No chart toolkit.
#pragma once

#include <cstddef>

namespace rocket {

struct CurveStyle {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool dashed = false;
};

// The style of curve 0..21 (CDA index). Neighbouring curves, which lie closest on the
// chart, never share a colour; curves c and c + 11 share one and differ in line style.
CurveStyle CurveStyleFor(std::size_t curve);

}  // namespace rocket
