#include "ui/charts/chart_curve_style.h"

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

CurveStyle CurveStyleFor(std::size_t curve) {
    const Colour& colour = kCurveColours[curve % kCurveColours.size()];
    return CurveStyle{colour.red, colour.green, colour.blue, (curve / kCurveColours.size()) % 2 == 1};
}

}  // namespace rocket
