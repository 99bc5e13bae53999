// Compares a double with a published decimal to exactly the digits published.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace rocket::testing {

// Counts from the first nonzero digit up to the exponent, trailing zeros included: "0.0565" gives
// 3, "6.88125e-7" gives 6.
inline int significantDigits(const std::string& published) {
    int digits = 0;
    bool leading = true;
    for (char c : published) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

inline ::testing::AssertionResult MatchesDigits(double value, const std::string& published) {
    const double target = std::stod(published);
    char mine[64], theirs[64];
    const int digits = significantDigits(published);
    // %e writes one digit before the point, hence digits - 1 after it. Both numbers are rounded
    // alike and compared as text, so 224.58233784 matches "224.5823378".
    std::snprintf(mine, sizeof mine, "%.*e", digits - 1, value);
    std::snprintf(theirs, sizeof theirs, "%.*e", digits - 1, target);
    if (std::string(mine) == theirs) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " reads " << mine << ", published " << published;
}

}  // namespace rocket::testing
