// Reading and writing the numbers of the text fields.
//
// Both directions use "." as the decimal point whatever the user's regional settings:
// the conversions below never consult the C or C++ locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/arithmetic.h"

namespace rocket {

// The lenient reading of a numeric field. Blanks, tabs and line feeds anywhere are ignored;
// the longest leading number is taken (sign, digits with at most one ".", an exponent with
// E or D in either case); the rest is ignored. No leading number reads as 0. Returns
// nothing when the number lies beyond the double range (a value too small to hold reads
// as 0 instead: underflow is not a failure).
std::optional<double> TryReadNumber(std::string_view text);

// TryReadNumber, with an overflow reported as an ArithmeticError at `step`.
double ReadNumber(std::string_view text, Step step);

// What the lenient reading left out of a text in a way that changes its number.
struct LenientReading {
    double value = 0.0;         // the number the text is read as
    bool blanksInside = false;  // blanks, tabs or line feeds between its characters were dropped
    bool numberLeads = true;    // false: no number begins the text, which reads as 0
    std::string ignoredRest;    // what follows the number (all of it when none leads), blanks dropped
};

// How a text was read when the reading ignored something in it: blanks between its
// characters, or text after (or instead of) the number. Nothing when the text reads as
// written (blanks before and after it, and an empty text, change nothing) or its number
// lies beyond the double range.
std::optional<LenientReading> ReadingThatIgnoredSomething(std::string_view text);

// The general text of a value: at most 15 significant digits, no trailing zeros or point,
// "0" before the point below 1, plain decimals from 1e-15 up to 1e15 and exponent form
// ("1.5e+20") beyond. Never depends on the locale.
std::string GeneralText(double value);

// The fixed patterns: "###0.00" is FixedText(value, 2) and "###0.0" is FixedText(value, 1).
// At least one integer digit, no grouping; a value that rounds to zero carries no sign.
std::string FixedText(double value, int decimals);

inline std::string FormatTwoDecimals(double value) { return FixedText(value, 2); }
inline std::string FormatOneDecimal(double value) { return FixedText(value, 1); }

// "224.58 ft (68.45 m)": a figure in feet (or ft/s) to two decimals with the same in metres
// beside it. A foot is 0.3048 m exactly, so the metres of a finite figure are finite too.
std::string FeetAndMetresText(double feet, std::string_view feetUnit = "ft", std::string_view metreUnit = "m");

}  // namespace rocket
