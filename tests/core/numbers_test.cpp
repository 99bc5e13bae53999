/*
 * Pins down how text becomes a number, how numbers become text again, and how the checked
 * operations report faults. Reading is lenient: it takes the number it can find and yields 0 if
 * there is none, so overflow is the failure tested here. A companion function tells what such a
 * reading passed over. Writing has a general form of up to 15 significant digits and a form with
 * fixed decimals.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/arithmetic.h"
#include "core/numbers.h"
#include "missing_prerequisite.h"

namespace rocket {
namespace {

struct ReadCase {
    const char* text;
    double expected;
};

TEST(ReadNumber, FollowsTheLenientGrammar) {
    // Blanks, tabs and line ends are skipped even between digits, so "1 2 . 5" gives 12.5. Reading
    // stops at the first character that cannot continue the number: "1.2.3" gives 1.2. D serves as
    // an exponent letter like E, and an exponent without digits is dropped, so "1e+" is 1. A zero
    // mantissa stays 0 whatever the size of the exponent.
    const ReadCase cases[] = {
        {"", 0.0},
        {" ", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"3", 3.0},
        {" .75", 0.75},
        {"1 2 . 5", 12.5},
        {"\t1\n5", 15.0},
        {"+4", 4.0},
        {"-2.5", -2.5},
        {"5.", 5.0},
        {"1.2.3", 1.2},
        {"1,5", 1.0},
        {"0.5 s", 0.5},
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {"2d2", 200.0},
        {"2D-2", 0.02},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1ex", 1.0},
        {"3 e 2", 300.0},
        {"12abc", 12.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-310", 1e-310},
        {"0e99999", 0.0},
        {"--1", 0.0},
        {"1e0000000000000000000001", 10.0},
        {"0.000000000000000000000000001e-99999999999999999999", 0.0},
        {"1E-400", 0.0},
        {"-2D-999", -0.0},
        {"+.5", 0.5},
        {"5000D-3", 5.0},
    };
    for (const auto& c : cases) {
        const auto value = TryReadNumber(c.text);
        // Has to be fatal, since the next lines dereference the value.
        ASSERT_TRUE(value.has_value()) << "text '" << c.text << "'";
        EXPECT_EQ(*value, c.expected) << "text '" << c.text << "'";
        // Equality treats 0 and -0 as the same, so the sign is compared apart: "-1e-400"
        // underflows to -0, but a lone "-" gives plain 0.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.expected)) << "text '" << c.text << "'";
    }
}

TEST(ReadNumber, SaysWhatTheLenientReadingIgnored) {
    // The flag numberLeads tells a 0 that was read, as in "0,8", from the 0 given for "abc". The
    // ignored rest is expected with its blanks removed, so "2 x 3" leaves "x3".
    struct Case {
        const char* text;
        double value;
        bool blanksInside;
        bool numberLeads;
        const char* ignoredRest;
    };
    const Case ignoring[] = {
        {"0,8", 0.0, false, true, ",8"},
        {"20\n16", 2016.0, true, true, ""},
        {"1 000", 1000.0, true, true, ""},
        {"12abc", 12.0, false, true, "abc"},
        {"abc", 0.0, false, false, "abc"},
        {"-", 0.0, false, false, "-"},
        {"1e", 1.0, false, true, "e"},
        {"2 x 3", 2.0, true, true, "x3"},
        {" 1.5e3 kg ", 1500.0, true, true, "kg"},
    };
    for (const Case& c : ignoring) {
        const auto reading = ReadingThatIgnoredSomething(c.text);
        ASSERT_TRUE(reading.has_value()) << c.text;
        EXPECT_EQ(reading->value, c.value) << c.text;
        // Both functions must read the same value, or the note would describe a number the program
        // does not use.
        EXPECT_EQ(reading->value, *TryReadNumber(c.text)) << c.text;
        EXPECT_EQ(reading->blanksInside, c.blanksInside) << c.text;
        EXPECT_EQ(reading->numberLeads, c.numberLeads) << c.text;
        EXPECT_EQ(reading->ignoredRest, c.ignoredRest) << c.text;
    }
    // Nothing is reported for blanks around a number, for blank text, or for a number too large to
    // hold, which the overflow test below covers.
    for (const char* asWritten : {"", " ", " .75", "0.75\n", "\t-2.5E+3 ", "12.", "1d5", "1e999"})
        EXPECT_FALSE(ReadingThatIgnoredSomething(asWritten).has_value()) << "'" << asWritten << "'";
}

TEST(ReadNumber, OverflowIsAFailure) {
    // The third text has an exponent too large even for a 64-bit integer, and the fourth lies just
    // above the largest double, so neither may wrap or round into range.
    for (const char* text :
         {"1e309", "-1e309", "2e99999999999999999999", "17976931348623159e292", "1E309", "-0.1D310"}) {
        EXPECT_FALSE(TryReadNumber(text).has_value()) << text;
        try {
            // The step passed in comes back in the error, which lets a caller tell which input
            // failed.
            ReadNumber(text, Step::ReadWtRocket);
            ADD_FAILURE() << "no failure for " << text;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), FailureKind::Overflow);
            EXPECT_EQ(e.step(), Step::ReadWtRocket);
        }
    }
    // The largest finite double must still be read, which fixes the limit from below.
    EXPECT_EQ(*TryReadNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(ReadNumber, IgnoresACommaLocale) {
    // A user locale with a decimal comma must not change the reading or the writing.
    // Linux and Windows name the German locale differently.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "German_Germany.1252"))
        GTEST_SKIP() << MissingPrerequisite("no German locale installed");
    // Confirms that the comma is really in force; otherwise the checks below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(*TryReadNumber("2.35"), 2.35);
    EXPECT_EQ(*TryReadNumber("2,35"), 2.0);
    EXPECT_EQ(GeneralText(2.35), "2.35");
    EXPECT_EQ(FormatTwoDecimals(17.984), "17.98");
    // The locale belongs to the whole process, so it is set back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, "C");
}

TEST(GeneralText, WritesFifteenSignificantDigits) {
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // written "0.3". Negative zero loses its sign. Whole numbers stay plain up to 15 digits, so
    // 999999999999999 is written out while 1e15 takes an exponent.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {0.75, "0.75"},
        {0.1 + 0.2, "0.3"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {17.0, "17"},
        {0.05, "0.05"},
        {3.9000000000000004, "3.9"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1e+20"},
        {1e-7, "0.0000001"},
        {-1.5e-300, "-1.5e-300"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1e+15"},
        {1234.5678901234567, "1234.56789012346"},
        {0.00012345, "0.00012345"},
        // Plain decimals go down to 1e-15, counted after rounding to 15 digits.
        {-2.5e-5, "-0.000025"},
        {1e-15, "0.000000000000001"},
        {9.9999999999999988e-16, "0.000000000000001"},
        {1e-16, "1e-16"},
        {0.000099999999999999995, "0.0001"},
        {1.23456789012345678e-10, "0.000000000123456789012346"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GeneralText(value), text) << value;
}

TEST(FixedText, RoundsToThePatternsDecimals) {
    // A value that rounds to zero drops its minus sign: -0.001 becomes "0.00". A null text marks
    // the row where only the length is checked.
    const std::tuple<double, int, const char*> cases[] = {
        {224.5823378, 2, "224.58"}, {3.338216197, 2, "3.34"}, {0.0, 2, "0.00"},    {4159.33, 1, "4159.3"},
        {0.589, 2, "0.59"},         {-1.5, 2, "-1.50"},       {-0.001, 2, "0.00"}, {12345678.9, 2, "12345678.90"},
        {0.05, 1, "0.1"},           {1e300, 0, nullptr},
    };
    for (const auto& [value, decimals, text] : cases) {
        if (!text) {
            // The fixed form never turns to an exponent: 1e300 has 301 digits before the point,
            // and with no decimals there is no point.
            EXPECT_EQ(FixedText(value, decimals).size(), 301u);
            continue;
        }
        EXPECT_EQ(FixedText(value, decimals), text) << value;
    }
}

TEST(CheckedArithmetic, ReportsEachFaultKind) {
    using namespace checked;
    const double big = std::numeric_limits<double>::max();
    // Turns a thrown fault into a value to compare, with nullopt for a step that finishes;
    // exceptions of other types pass through and fail the test.
    const auto kindOf = [](auto&& step) -> std::optional<FailureKind> {
        try {
            step();
        } catch (const ArithmeticError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kindOf([] { div(1.0, 0.0, Step::DragFactor); }), FailureKind::DivisionByZero);
    // Zero over zero counts as division by zero, not as an invalid operation, because the divisor
    // decides.
    EXPECT_EQ(kindOf([] { div(0.0, 0.0, Step::DragFactor); }), FailureKind::DivisionByZero);
    EXPECT_EQ(kindOf([&] { mul(big, 2.0, Step::DragFactor); }), FailureKind::Overflow);
    EXPECT_EQ(kindOf([&] { add(big, big, Step::DragFactor); }), FailureKind::Overflow);
    EXPECT_EQ(kindOf([] { sqrt(-1e-300, Step::DragFactor); }), FailureKind::NegativeSquareRoot);
    EXPECT_EQ(kindOf([] { ln(0.0, Step::DragFactor); }), FailureKind::NonPositiveLogarithm);
    EXPECT_EQ(kindOf([] { ln(-1.0, Step::DragFactor); }), FailureKind::NonPositiveLogarithm);
    EXPECT_EQ(kindOf([] { exp(710.0, Step::DragFactor); }), FailureKind::Overflow);
    // The unary plus turns each lambda into a plain function pointer, giving the list the single
    // element type it needs. A NaN operand must be reported as invalid rather than as a bad
    // logarithm or root.
    for (auto step : {+[] { sub(std::nan(""), 1.0, Step::DragFactor); }, +[] { ln(std::nan(""), Step::DragFactor); },
                      +[] { sqrt(std::nan(""), Step::DragFactor); }, +[] { div(std::nan(""), 2.0, Step::DragFactor); }})
        EXPECT_EQ(kindOf(step), FailureKind::InvalidOperation);
    // Underflow is not a fault.
    EXPECT_EQ(kindOf([] { exp(-800.0, Step::DragFactor); }), std::nullopt);
    // The true product, 1e-600, is too small for a double and becomes 0 without a fault.
    EXPECT_EQ(kindOf([] { mul(1e-300, 1e-300, Step::DragFactor); }), std::nullopt);
    // Negative zero is not below zero, so the root accepts it.
    EXPECT_EQ(sqrt(-0.0, Step::DragFactor), 0.0);
}

}  // namespace
}  // namespace rocket
