#include "motor_files/file_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace rocket {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar checked by hand: from_chars alone would also take "inf", "nan" and hex forms.
bool wellFormed(std::string_view item) {
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < item.size() && isDigit(item[i])) ++i, ++digits;
    if (i < item.size() && item[i] == '.') {
        ++i;
        while (i < item.size() && isDigit(item[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < item.size() && (item[i] == 'e' || item[i] == 'E')) {
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < item.size() && isDigit(item[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == item.size();
}

// The power of ten of a well-formed number's leading digit, for telling a value too large
// to hold from one too small (from_chars reports both alike). Saturates far beyond the range.
long decimalMagnitude(std::string_view item) {
    std::size_t i = (item.front() == '+' || item.front() == '-') ? 1 : 0;
    long digitsBeforePoint = 0, index = 0, firstNonZero = -1;
    bool beforePoint = true;
    for (; i < item.size() && item[i] != 'e' && item[i] != 'E'; ++i) {
        if (item[i] == '.') {
            beforePoint = false;
            continue;
        }
        if (firstNonZero < 0 && item[i] != '0') firstNonZero = index;
        if (beforePoint) ++digitsBeforePoint;
        ++index;
    }
    long exponent = 0;
    if (i < item.size()) {
        ++i;
        const bool negative = item[i] == '-';
        if (item[i] == '+' || item[i] == '-') ++i;
        for (; i < item.size(); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (item[i] - '0');
        if (negative) exponent = -exponent;
    }
    return digitsBeforePoint - 1 - (firstNonZero < 0 ? 0 : firstNonZero) + exponent;
}

}  // namespace

std::optional<double> ReadFileNumber(std::string_view item) {
    if (!wellFormed(item)) return std::nullopt;
    if (item.front() == '+') item.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error == std::errc::result_out_of_range) {
        // A value too small to hold is 0, as in the fields; one too large cannot be used.
        if (decimalMagnitude(item) > 0) return std::nullopt;
        return item.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != item.data() + item.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace rocket
