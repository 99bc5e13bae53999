#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/arithmetic.h"

namespace rocket {
namespace {

// Magnitudes from 1e15 on, and below 1e-15, are written in exponent form.
constexpr int kPlainTextMaxExponent = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The parts of the longest leading number of a text without blanks.
struct NumberPrefix {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    std::string exponent;  // sign and digits, empty when the number has none
};

// The prefix, and how many characters of `s` it takes.
std::optional<NumberPrefix> scanPrefix(const std::string& s, std::size_t* length = nullptr) {
    NumberPrefix p;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negative = s[i++] == '-';
    while (i < s.size() && isDigit(s[i])) p.integerDigits += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) p.fractionDigits += s[i++];
    }
    if (p.integerDigits.empty() && p.fractionDigits.empty()) return std::nullopt;

    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t digitsStart = j;
        while (j < s.size() && isDigit(s[j])) exponent += s[j++];
        if (j > digitsStart) {  // an exponent needs at least one digit
            p.exponent = exponent;
            i = j;
        }
    }
    if (length) *length = i;
    return p;
}

// The decimal exponent E with value = 0.d1d2... x 10^E (d1 the first non-zero digit),
// saturated far beyond any double so that long exponent texts cannot wrap around.
long long decimalMagnitude(const NumberPrefix& p) {
    constexpr long long saturation = 1'000'000'000LL;
    long long exponent = 0;
    bool negativeExponent = false;
    for (char c : p.exponent) {
        if (c == '-') negativeExponent = true;
        if (isDigit(c)) exponent = std::min(saturation, exponent * 10 + (c - '0'));
    }
    if (negativeExponent) exponent = -exponent;

    const auto firstInteger = p.integerDigits.find_first_not_of('0');
    if (firstInteger != std::string::npos)
        return exponent + static_cast<long long>(p.integerDigits.size() - firstInteger);
    const auto firstFraction = p.fractionDigits.find_first_not_of('0');
    return exponent - static_cast<long long>(firstFraction);
}

bool allZero(const NumberPrefix& p) {
    return p.integerDigits.find_first_not_of('0') == std::string::npos &&
           p.fractionDigits.find_first_not_of('0') == std::string::npos;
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
    const auto prefix = scanPrefix(compact);
    if (!prefix) return 0.0;

    const double zero = prefix->negative ? -0.0 : 0.0;
    if (allZero(*prefix)) return zero;

    std::string plain = prefix->negative ? "-" : "";
    plain += prefix->integerDigits.empty() ? "0" : prefix->integerDigits;
    if (!prefix->fractionDigits.empty()) plain += "." + prefix->fractionDigits;
    if (!prefix->exponent.empty()) plain += "e" + prefix->exponent;

    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (decimalMagnitude(*prefix) > 0) return std::nullopt;
        return zero;  // too small to hold: underflow reads as zero
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) return 0.0;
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
    std::size_t taken = 0;
    const bool numberLeads = scanPrefix(compact, &taken).has_value();
    if (!numberLeads) taken = 0;
    const bool blanksInside = compact.size() != written.size();
    if (!blanksInside && taken == compact.size()) return std::nullopt;

    const auto value = TryReadNumber(compact);
    if (!value) return std::nullopt;
    return LenientReading{*value, blanksInside, numberLeads, compact.substr(taken)};
}

std::string GeneralText(double value) {
    if (value == 0.0) return "0";  // also for -0

    // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < mark; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    int exponent = 0;
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);

    std::string integerPart;
    std::string fractionPart;
    if (exponent >= kPlainTextMaxExponent || exponent < -kPlainTextMaxExponent) {
        integerPart = digits.substr(0, 1);
        fractionPart = digits.substr(1);
    } else if (exponent >= 0) {
        integerPart = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fractionPart = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        integerPart = "0";
        fractionPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fractionPart.erase(fractionPart.find_last_not_of('0') + 1);

    std::string text = negative ? "-" : "";
    text += integerPart;
    if (!fractionPart.empty()) text += "." + fractionPart;
    if (exponent >= kPlainTextMaxExponent || exponent < -kPlainTextMaxExponent)
        text += scientific.substr(mark);  // e+20, e-300
    return text;
}

std::string FixedText(double value, int decimals) {
    char buffer[400];  // the largest double has 309 integer digits
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);  // a value that rounds to zero reads 0.00, not -0.00
    return text;
}

}  // namespace rocket
