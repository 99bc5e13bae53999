#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/failure_messages.h"

namespace rocket {
namespace {

// Every value of the enums, the last one named here: a kind, a step or a command added after
// it is worded only if this list grows with it.
constexpr int kKinds = static_cast<int>(FailureKind::NonPositiveLogarithm) + 1;
constexpr int kSteps = static_cast<int>(Step::MotorEngineWeight) + 1;
constexpr int kCommands = static_cast<int>(FailedCommand::Engine) + 1;

TEST(FailureWords, EveryKindAndStepHasWordsOfItsOwn) {
    std::set<std::string> kinds;
    for (int k = 0; k < kKinds; ++k) kinds.insert(FailureKindText(static_cast<FailureKind>(k)));
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kKinds));
    EXPECT_EQ(kinds.count("cannot be computed"), 0u) << "a kind fell through to the words for none";

    std::set<std::string> steps;
    for (int s = 0; s < kSteps; ++s) steps.insert(StepText(static_cast<Step>(s)));
    EXPECT_EQ(steps.size(), static_cast<std::size_t>(kSteps));
    EXPECT_EQ(steps.count("a value"), 0u) << "a step fell through to the words for none";
}

// Each command, with each kind at each step, is told in a sentence or more; a Chart without
// a cell and one inside the grid both.
TEST(FailureWords, EveryCommandTellsEveryKindAtEveryStep) {
    FlightData data;
    data.WtRocket = 2, data.WtEng = 1, data.WtProp = 0.5, data.AvgThrust = 16, data.BurnTime = 1, data.CDA = 0.75;
    data.LiftoffWt = 3, data.AvgWt = 2.75;
    const SweepCell cell{FlightInputsOf(data), 2};
    for (int c = 0; c < kCommands; ++c)
        for (int k = 0; k < kKinds; ++k)
            for (int s = 0; s < kSteps; ++s)
                for (const auto& at : {std::optional<SweepCell>(), std::optional<SweepCell>(cell)}) {
                    const Failure failure{static_cast<FailedCommand>(c),
                                          static_cast<FailureKind>(k),
                                          static_cast<Step>(s),
                                          data,
                                          at,
                                          "E9-4 (Maker)",
                                          "/home/me/e9.eng"};
                    const std::string words = FailureText(failure);
                    const std::string name =
                        "command " + std::to_string(c) + ", kind " + std::to_string(k) + ", step " + std::to_string(s);
                    ASSERT_GT(words.size(), 20u) << name;
                    EXPECT_TRUE(words.front() >= 'A' && words.front() <= 'Z') << name << ": " << words;
                    EXPECT_EQ(words.back(), '.') << name << ": " << words;
                }
}

// The words a failed command's value carries into its message: the inputs that matter are
// named from the value, not looked up elsewhere.
TEST(FailureWords, TheValueCarriesWhatTheWordsName) {
    FlightData data;
    data.WtEng = 1, data.WtProp = 0.5, data.AvgThrust = 10, data.BurnTime = 1, data.CDA = 0.05;
    FlightInputs inputs{17, 16.75, 0.05, 0.5, 10, 1};
    const Failure chart =
        FailureOf(FailedCommand::Chart, ArithmeticError(FailureKind::NegativeSquareRoot, Step::BurnSpeedFactor), data,
                  SweepCell{inputs, 16});
    const std::string words = FailureText(chart);
    EXPECT_EQ(words.rfind("The chart stopped at a rocket weight of 16 oz (liftoff weight 17 oz) with CDA 0.05.\n\n"
                          "The average thrust (10 oz) is below the rocket's mean weight during the burn (16.75 oz)",
                          0),
              0u)
        << words;

    EXPECT_EQ(
        FailureText(FailureOf(FailedCommand::LiftoffWeight, ArithmeticError(FailureKind::Overflow, Step::ReadWtEng))),
        "The number in \"Total Engine Weight (oz)\" is too large to use; the liftoff weight is not updated.");
    EXPECT_EQ(
        FailureText(FailureOf(FailedCommand::ChartAxes, ArithmeticError(FailureKind::Overflow, Step::AltitudeAxis))),
        "The chart axes cannot be scaled: the altitude axis grows beyond the range of numbers the computer "
        "can hold, so no chart is shown.");
    // Only the average thrust calculator words a division by zero as a burn time of 0.
    EXPECT_EQ(FailureText(FailureOf(FailedCommand::AverageThrust,
                                    ArithmeticError(FailureKind::DivisionByZero, Step::ThrustInNewtons))),
              "The burn time is 0, so the average thrust cannot be computed.");
    EXPECT_EQ(FailureText(FailureOf(FailedCommand::CalcCda,
                                    ArithmeticError(FailureKind::DivisionByZero, Step::ThrustInNewtons))),
              "The calculation stopped: the average thrust in newtons divides by zero.");
}

}  // namespace
}  // namespace rocket
