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
    const ReadCase cases[] = {
        {"", 0.0},           {" ", 0.0},           {"abc", 0.0},       {"-", 0.0},
        {"+", 0.0},          {".", 0.0},           {"-.", 0.0},        {"3", 3.0},
        {" .75", 0.75},      {"1 2 . 5", 12.5},    {"\t1\n5", 15.0},   {"+4", 4.0},
        {"-2.5", -2.5},      {"5.", 5.0},          {"1.2.3", 1.2},     {"1,5", 1.0},
        {"0.5 s", 0.5},      {"1e3", 1000.0},      {"1E3", 1000.0},    {"2d2", 200.0},
        {"2D-2", 0.02},      {"1e", 1.0},          {"1e+", 1.0},       {"1ex", 1.0},
        {"3 e 2", 300.0},    {"12abc", 12.0},      {"1e-400", 0.0},    {"-1e-400", -0.0},
        {"1e-310", 1e-310},  {"0e99999", 0.0},     {"--1", 0.0},       {"1e0000000000000000000001", 10.0},
        {"0.000000000000000000000000001e-99999999999999999999", 0.0},
    };
    for (const auto& c : cases) {
        const auto value = TryReadNumber(c.text);
        ASSERT_TRUE(value.has_value()) << "text '" << c.text << "'";
        EXPECT_EQ(*value, c.expected) << "text '" << c.text << "'";
        EXPECT_EQ(std::signbit(*value), std::signbit(c.expected)) << "text '" << c.text << "'";
    }
}

TEST(ReadNumber, OverflowIsAFailure) {
    for (const char* text : {"1e309", "-1e309", "2e99999999999999999999", "17976931348623159e292"}) {
        EXPECT_FALSE(TryReadNumber(text).has_value()) << text;
        try {
            ReadNumber(text, "Rocket Weight (oz)");
            ADD_FAILURE() << "no failure for " << text;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), FailureKind::Overflow);
            EXPECT_EQ(e.quantity(), "Rocket Weight (oz)");
        }
    }
    EXPECT_EQ(*TryReadNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(ReadNumber, IgnoresACommaLocale) {
    // A user locale with a decimal comma must not change the reading or the writing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << MissingPrerequisite("de_DE.UTF-8 locale not installed");
    EXPECT_EQ(*TryReadNumber("2.35"), 2.35);
    EXPECT_EQ(*TryReadNumber("2,35"), 2.0);
    EXPECT_EQ(GeneralText(2.35), "2.35");
    EXPECT_EQ(FormatTwoDecimals(17.984), "17.98");
    std::setlocale(LC_ALL, "C");
}

TEST(GeneralText, WritesFifteenSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},          {0.75, "0.75"},     {0.1 + 0.2, "0.3"},   {-2.5, "-2.5"},
        {-0.0, "0"},         {17.0, "17"},       {0.05, "0.05"},       {3.9000000000000004, "3.9"},
        {1.0 / 3.0, "0.333333333333333"},        {123456789012345.0, "123456789012345"},
        {1e20, "1e+20"},     {1e-7, "0.0000001"},    {-1.5e-300, "-1.5e-300"},
        {999999999999999.0, "999999999999999"},      {1e15, "1e+15"},
        {1234.5678901234567, "1234.56789012346"},    {0.00012345, "0.00012345"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GeneralText(value), text) << value;
}

TEST(FixedText, RoundsToThePatternsDecimals) {
    const std::tuple<double, int, const char*> cases[] = {
        {224.5823378, 2, "224.58"}, {3.338216197, 2, "3.34"}, {0.0, 2, "0.00"},
        {4159.33, 1, "4159.3"},     {0.589, 2, "0.59"},       {-1.5, 2, "-1.50"},
        {-0.001, 2, "0.00"},        {12345678.9, 2, "12345678.90"}, {0.05, 1, "0.1"},
        {1e300, 0, nullptr},
    };
    for (const auto& [value, decimals, text] : cases) {
        if (!text) {
            EXPECT_EQ(FixedText(value, decimals).size(), 301u);
            continue;
        }
        EXPECT_EQ(FixedText(value, decimals), text) << value;
    }
}

TEST(CheckedArithmetic, ReportsEachFaultKind) {
    using namespace checked;
    const double big = std::numeric_limits<double>::max();
    const auto kindOf = [](auto&& step) -> std::optional<FailureKind> {
        try {
            step();
        } catch (const ArithmeticError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kindOf([] { div(1.0, 0.0, "x"); }), FailureKind::DivisionByZero);
    EXPECT_EQ(kindOf([] { div(0.0, 0.0, "x"); }), FailureKind::DivisionByZero);
    EXPECT_EQ(kindOf([&] { mul(big, 2.0, "x"); }), FailureKind::Overflow);
    EXPECT_EQ(kindOf([&] { add(big, big, "x"); }), FailureKind::Overflow);
    EXPECT_EQ(kindOf([] { sqrt(-1e-300, "x"); }), FailureKind::NegativeSquareRoot);
    EXPECT_EQ(kindOf([] { ln(0.0, "x"); }), FailureKind::NonPositiveLogarithm);
    EXPECT_EQ(kindOf([] { ln(-1.0, "x"); }), FailureKind::NonPositiveLogarithm);
    EXPECT_EQ(kindOf([] { exp(710.0, "x"); }), FailureKind::Overflow);
    for (auto step : {+[] { sub(std::nan(""), 1.0, "x"); }, +[] { ln(std::nan(""), "x"); },
                      +[] { sqrt(std::nan(""), "x"); }, +[] { div(std::nan(""), 2.0, "x"); }})
        EXPECT_EQ(kindOf(step), FailureKind::InvalidOperation);
    // Underflow is not a fault.
    EXPECT_EQ(kindOf([] { exp(-800.0, "x"); }), std::nullopt);
    EXPECT_EQ(kindOf([] { mul(1e-300, 1e-300, "x"); }), std::nullopt);
    EXPECT_EQ(sqrt(-0.0, "x"), 0.0);
}

}  // namespace
}  // namespace rocket
