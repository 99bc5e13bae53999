#include "output/chart_curve_style.h"

#include <array>

namespace rocket {

namespace {

struct Colour {
    int red, green, blue;
};

// Dark, saturated colours that stay apart from each other and from the black and grey
// grid lines, and print as distinct greys.
constexpr std::array<Colour, 11> kCurveColours{{
    {31, 119, 180},   // blue
    {214, 39, 40},    // red
    {44, 160, 44},    // green
    {255, 127, 14},   // orange
    {148, 103, 189},  // violet
    {140, 86, 75},    // brown
    {227, 119, 194},  // pink
    {188, 189, 34},   // olive
    {23, 190, 207},   // cyan
    {26, 35, 126},    // navy
    {0, 105, 92},     // teal
}};

}  // namespace

CurveStyle CurveStyleFor(int curve) {
    const int position = curve < 1 ? 0 : (curve - 1);
    const int colours = static_cast<int>(kCurveColours.size());
    const Colour& colour = kCurveColours[static_cast<std::size_t>(position % colours)];
    return CurveStyle{colour.red, colour.green, colour.blue, (position / colours) % 2 == 1};
}

}  // namespace rocket
