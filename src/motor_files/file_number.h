// A number as motor files write it: the whole item, with "." as the decimal point.
#pragma once

#include <optional>
#include <string_view>

namespace rocket {

// An optional sign, digits with at most one ".", an optional exponent (e or E, optional sign,
// digits), and nothing else. Nothing for any other text, or a number beyond the double range.
std::optional<double> ReadFileNumber(std::string_view item);

}  // namespace rocket
