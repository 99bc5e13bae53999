// Which colours a chart needs on a given desktop, and how a curve colour stays readable on
// a background: the rules behind the dark screen look. No chart toolkit.
#pragma once

namespace rocket {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A palette is dark when its window colour is darker (by HSL lightness) than its text.
bool IsDarkPalette(Rgb window, Rgb text);

// The contrast of two colours as the web's accessibility guidelines count it, from 1 (the
// same luminance) to 21 (black on white).
double ContrastRatio(Rgb first, Rgb second);

// Lines that stand at least this far from their background read as easily as text does.
inline constexpr double kReadableLineContrast = 3.0;

// `colour` where it stands out from `background` by kReadableLineContrast; otherwise the
// least mix of it with white (on a dark background) or black (on a light one), in steps
// of a hundredth, that does, so a colour keeps as much of its hue as it can.
Rgb ReadableOn(Rgb colour, Rgb background);

}  // namespace rocket
