/*
 * Two measures of brightness serve two questions: plain HSL lightness decides whether a palette is
 * dark, while gamma-corrected luminance feeds the contrast ratio by which ReadableOn judges its
 * candidates.
 */
#include "ui/charts/chart_look.h"

#include <algorithm>
#include <cmath>

namespace rocket {

namespace {

int lightness(Rgb colour) {
    const auto [low, high] = std::minmax({colour.red, colour.green, colour.blue});
    return (low + high) / 2;
}

double linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

int mixed(int from, int to, int hundredths) {
    return static_cast<int>(std::lround(from + (to - from) * (hundredths / 100.0)));
}

}  // namespace

bool IsDarkPalette(Rgb window, Rgb text) { return lightness(window) < lightness(text); }

double ContrastRatio(Rgb first, Rgb second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableOn(Rgb colour, Rgb background) {
    // White and black contrast equally with a luminance of about 0.179, so the end chosen here
    // reaches at least about 4.5, above the 3.0 sought.
    const int toward = luminance(background) < 0.18 ? 255 : 0;
    // Step 0 tests the colour unmixed, so one that already stands out comes back unchanged.
    for (int step = 0; step < 100; ++step) {
        const Rgb candidate{mixed(colour.red, toward, step), mixed(colour.green, toward, step),
                            mixed(colour.blue, toward, step)};
        if (ContrastRatio(candidate, background) >= kReadableLineContrast) return candidate;
    }
    return {toward, toward, toward};
}

}  // namespace rocket
