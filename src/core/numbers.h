// Reading and writing the numbers of the text fields.
//
// Both directions use "." as the decimal point whatever the user's regional settings:
// the conversions below never consult the C or C++ locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rocket {

// The lenient reading of a numeric field. Blanks, tabs and line feeds anywhere are ignored;
// the longest leading number is taken (sign, digits with at most one ".", an exponent with
// E or D in either case); the rest is ignored. No leading number reads as 0. Returns
// nothing when the number lies beyond the double range (a value too small to hold reads
// as 0 instead: underflow is not a failure).
std::optional<double> TryReadNumber(std::string_view text);

// TryReadNumber, with an overflow reported as an ArithmeticError about `quantity`.
double ReadNumber(std::string_view text, const char* quantity);

// The general text of a value: at most 15 significant digits, no trailing zeros or point,
// "0" before the point below 1, plain decimals from 1e-15 up to 1e15 and exponent form
// ("1.5e+20") beyond. Never depends on the locale.
std::string GeneralText(double value);

// The fixed patterns: "###0.00" is FixedText(value, 2) and "###0.0" is FixedText(value, 1).
// At least one integer digit, no grouping; a value that rounds to zero carries no sign.
std::string FixedText(double value, int decimals);

inline std::string FormatTwoDecimals(double value) { return FixedText(value, 2); }
inline std::string FormatOneDecimal(double value) { return FixedText(value, 1); }

}  // namespace rocket
