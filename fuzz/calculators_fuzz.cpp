// The two calculators fed with arbitrary texts: a result is always a finite "###0.00" text
// that agrees with the formula evaluated on the same readings; a failure always says why.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/numbers.h"
#include "ui/dialogs/calculators.h"

namespace {

// The first point must have exactly two characters after it: "12.50" has size 5 and point 2,
// leaving 3. A second point fails as a non-digit.
bool twoDecimalPattern(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() - point != 3) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == point || (i == 0 && c == '-')) continue;
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A failure needs only a non-empty explanation, even where the formula has a value; a result needs
// a finite expected value and the same formatted text.
void check(const rocket::Calculation& calculation, std::optional<double> expected) {
    if (!calculation.result) {
        if (calculation.failure.empty()) std::abort();
        return;
    }
    if (!expected || !std::isfinite(*expected)) std::abort();
    if (!twoDecimalPattern(*calculation.result)) std::abort();
    if (*calculation.result != rocket::FormatTwoDecimals(*expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t bar = input.find('|');
    // Without a bar, substr with npos takes the whole input as the first text and the second is
    // empty.
    const std::string first = input.substr(0, bar);
    const std::string second = bar == std::string::npos ? "" : input.substr(bar + 1);

    const auto a = rocket::TryReadNumber(first);
    const auto b = rocket::TryReadNumber(second);
    std::optional<double> thrust, cda;
    // The thrust is left unset for a zero divisor, so a calculator that still gives a result
    // aborts in check. Readings 10 and 2 give 5 / 4.448222 * 16, about 17.98.
    if (a && b && *b != 0.0) thrust = ((*a / *b) / 4.448222) * 16.0;
    if (a && b) cda = *b * (((*a * *a) * 3.14159265358979) / 4.0);
    check(rocket::CalculateAverageThrust(first, second), thrust);
    check(rocket::CalculateCda(first, second), cda);
    return 0;
}
