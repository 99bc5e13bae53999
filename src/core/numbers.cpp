#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/arithmetic.h"
#include "core/units.h"

namespace rocket {
namespace {

// Plain decimals reach down to this power of ten; the library's general format switches
// to the exponent form below 1e-4 already.
constexpr int kPlainTextMinExponent = -15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// How many characters of `s` its longest leading number takes: a sign, digits with at
// most one ".", and an exponent that has at least one digit. 0 when no number leads.
std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t integerEnd = skipDigits(s, i);
    std::size_t digits = integerEnd - i;
    i = integerEnd;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionEnd = skipDigits(s, i + 1);
        digits += fractionEnd - i - 1;
        i = fractionEnd;
    }
    if (digits == 0) return 0;
    if (i < s.size() && isExponentMark(s[i])) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponentEnd = skipDigits(s, j);
        if (exponentEnd > j) i = exponentEnd;
    }
    return i;
}

// Whether a number the library found beyond the double range is too large rather than too
// small: whether its first significant digit, shifted by the exponent, stands at 10^0 or
// above. The exponent saturates far beyond any double, so long exponents cannot wrap.
bool aboveOne(std::string_view number) {
    const std::size_t mark = std::min(number.find('e'), number.size());
    long long exponent = 0;
    for (std::size_t i = mark + 1; i < number.size(); ++i)
        if (isDigit(number[i])) exponent = std::min(1'000'000'000LL, exponent * 10 + (number[i] - '0'));
    if (mark + 1 < number.size() && number[mark + 1] == '-') exponent = -exponent;

    const std::string_view mantissa = number.substr(0, mark);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const std::size_t firstFound = mantissa.find_first_of("123456789");
    if (firstFound == std::string_view::npos) return false;
    const auto first = static_cast<long long>(firstFound);
    const long long leadingPower = first < point ? point - first - 1 : point - first;
    return exponent + leadingPower >= 0;
}

std::string withoutBlanks(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!isIgnoredBlank(c)) compact += c;
    return compact;
}

}  // namespace

std::optional<double> TryReadNumber(std::string_view text) {
    const std::string compact = withoutBlanks(text);
    std::string number = compact.substr(0, numberLength(compact));
    if (number.empty()) return 0.0;
    if (number.front() == '+') number.erase(0, 1);  // the library reads no plus sign
    std::replace_if(number.begin(), number.end(), isExponentMark, 'e');

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (aboveOne(number)) return std::nullopt;
        return number.front() == '-' ? -0.0 : 0.0;  // too small to hold: underflow reads as zero
    }
    return value;
}

double ReadNumber(std::string_view text, Step step) {
    const auto value = TryReadNumber(text);
    if (!value) throw ArithmeticError(FailureKind::Overflow, step);
    return *value;
}

std::optional<LenientReading> ReadingThatIgnoredSomething(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isIgnoredBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isIgnoredBlank).base();
    if (first >= last) return std::nullopt;
    const std::string_view written(&*first, static_cast<std::size_t>(last - first));

    const std::string compact = withoutBlanks(written);
    const std::size_t taken = numberLength(compact);
    const bool blanksInside = compact.size() != written.size();
    if (!blanksInside && taken == compact.size()) return std::nullopt;

    const auto value = TryReadNumber(compact);
    if (!value) return std::nullopt;
    return LenientReading{*value, blanksInside, taken > 0, compact.substr(taken)};
}

std::string GeneralText(double value) {
    if (value == 0.0) return "0";  // also for -0

    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    const std::size_t mark = text.find('e');
    if (mark == std::string::npos || text[mark + 1] != '-') return text;
    int exponent = 0;
    std::from_chars(text.data() + mark + 1, text.data() + text.size(), exponent);
    if (exponent < kPlainTextMinExponent) return text;

    // "d.ddde-XX" below 1e-4 written out as "0.000ddd".
    const bool negative = text.front() == '-';
    std::string digits = text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    return (negative ? "-0." : "0.") + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string FixedText(double value, int decimals) {
    char buffer[400];  // the largest double has 309 integer digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);  // a value that rounds to zero reads 0.00, not -0.00
    return text;
}

std::string FeetAndMetresText(double feet, std::string_view feetUnit, std::string_view metreUnit) {
    std::string text = FormatTwoDecimals(feet);
    text.append(" ").append(feetUnit).append(" (").append(FormatTwoDecimals(feet * kMetresPerFoot));
    text.append(" ").append(metreUnit).append(")");
    return text;
}

}  // namespace rocket
