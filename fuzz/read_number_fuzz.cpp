// ReadNumber against an independent reading of the same grammar: a hand-written scanner
// that keeps the accepted prefix as text and converts it with strtod in the C locale.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/numbers.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix that forms a number, or empty; D exponents written as E.
std::string independentPrefix(const std::string& raw) {
    std::string s;
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    std::size_t i = 0, mantissaDigits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && digit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return {};
    std::string prefix = s.substr(0, i);
    if (i < s.size() && std::string("EeDd").find(s[i]) != std::string::npos) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t start = j;
        while (j < s.size() && digit(s[j])) ++j;
        if (j > start) prefix += "e" + s.substr(i + 1, j - i - 1);
    }
    return prefix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto mine = rocket::TryReadNumber(text);
    // A text marked as read otherwise than written is read as the mark says.
    if (const auto noted = rocket::ReadingThatIgnoredSomething(text); noted && (!mine || noted->value != *mine))
        std::abort();
    const std::string prefix = independentPrefix(text);
    if (prefix.empty()) {
        if (!mine || *mine != 0.0) std::abort();
        return 0;
    }
    errno = 0;
    const double theirs = std::strtod(prefix.c_str(), nullptr);
    const bool overflow = errno == ERANGE && std::isinf(theirs);
    if (overflow != !mine.has_value()) std::abort();
    if (!mine) return 0;
    if (*mine == theirs) return 0;
    // Below the smallest subnormal both may round to 0 or to it; nothing else may differ.
    if (std::fabs(theirs) <= DBL_TRUE_MIN && *mine == 0.0) return 0;
    std::abort();
}
