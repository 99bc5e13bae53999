// The calculators' Calculate commands on the texts as typed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ui/dialogs/calculators.h"

namespace rocket {
namespace {

// Both calculators share this row type, so the meaning of the two inputs depends on the suite that
// uses it. Rows are filled by position, so a reordered field would silently change the tables.
struct Case {
    const char* name;
    const char* first;   // total impulse / diameter
    const char* second;  // burn time / drag coefficient
    const char* result;  // nullptr: the calculation fails
    // Read only when result is null; rows that expect a value leave it out.
    const char* failureMentions = "";
};

// GoogleTest finds this through the namespace of Case, so the two must stay together.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " (" << c.first << ", " << c.second << ")"; }

// The case's name as the test's name: "ten newton-seconds" becomes ten_newton_seconds.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique
    // within a suite: "one-inch body" and "one inch body" would clash. The cast keeps a negative
    // char out of isalnum, where it is undefined.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

void expectCase(const Case& c, const Calculation& got) {
    if (c.result) {
        // ASSERT returns from this helper at once, so the next line never dereferences an empty
        // result.
        ASSERT_TRUE(got.result.has_value()) << got.failure;
        // Compared as text, so the decimals count too: "0.6" would not match "0.59".
        EXPECT_EQ(*got.result, c.result);
    } else {
        EXPECT_FALSE(got.result.has_value()) << *got.result;
        EXPECT_NE(got.failure.find(c.failureMentions), std::string::npos) << got.failure;
    }
}

class AverageThrust : public testing::TestWithParam<Case> {};

TEST_P(AverageThrust, Calculate) {
    expectCase(GetParam(), CalculateAverageThrust(GetParam().first, GetParam().second));
}

// 10 / 2 = 5 gives 17.98 and 40 / 0.5 = 80 gives 287.76, the same factor. 1e308 and 1e-10 each fit
// a double but their quotient, 1e318, does not; 1e400 is already too large as an input.
INSTANTIATE_TEST_SUITE_P(
    Cases, AverageThrust,
    testing::Values(Case{"ten newton-seconds over two seconds", "10", "2", "17.98"},
                    Case{"burn time with its unit typed", "40", "0.5 s", "287.76"},
                    Case{"blank impulse reads as zero", " ", "2", "0.00"},
                    Case{"empty impulse reads as zero", "", "2", "0.00"},
                    Case{"negative impulse gives negative thrust", "-10", "2", "-17.98"},
                    Case{"empty burn time as the dialog opens", " ", "", nullptr, "burn time is 0"},
                    Case{"zero burn time whatever the impulse", "0", "0", nullptr, "burn time is 0"},
                    Case{"quotient too large", "1e308", "1e-10", nullptr, "larger than the computer can hold"},
                    Case{"impulse beyond the number range", "1e400", "2", nullptr, "Total Impulse (N)"},
                    Case{"burn time beyond the number range", "10", "2e999", nullptr, "Engine Burn Time"}),
    caseName);

class DragFormFactor : public testing::TestWithParam<Case> {};

TEST_P(DragFormFactor, Calculate) { expectCase(GetParam(), CalculateCda(GetParam().first, GetParam().second)); }

// The area is pi / 4 times the squared diameter: 0.785 * 0.75 rounds to 0.59. 1e200 overflows when
// squared, while 1e150 squares to 1e300 and overflows only in the product, 1e310.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragFormFactor,
    testing::Values(Case{"one-inch body", "1", "0.75", "0.59"}, Case{"two-inch body", "2", "0.5", "1.57"},
                    Case{"all boxes empty", "", "", "0.00"},
                    Case{"negative diameter squares away", "-2", "0.5", "1.57"},
                    Case{"negative drag coefficient", "1", "-0.75", "-0.59"},
                    Case{"square of the diameter too large", "1e200", "1", nullptr, "square of the diameter"},
                    // The drag coefficient is read only after the area: the area's failure wins.
                    Case{"area fails before the coefficient is read", "1e200", "1e400", nullptr,
                         "square of the diameter"},
                    Case{"coefficient beyond the number range", "1", "1e400", nullptr, "Drag Coefficient"},
                    Case{"diameter beyond the number range", "1e400", "1", nullptr, "Major Rocket Body Dia (in)"},
                    Case{"product too large", "1e150", "1e10", nullptr, "CDA would be larger"}),
    caseName);

}  // namespace
}  // namespace rocket
