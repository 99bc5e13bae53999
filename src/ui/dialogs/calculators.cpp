#include "ui/dialogs/calculators.h"

#include "core/arithmetic.h"
#include "core/failure_text.h"
#include "core/numbers.h"

namespace rocket {
namespace {

constexpr double kNewtonsPerPound = 4.448222;
constexpr double kOuncesPerPound = 16.0;
// Pi as the fifteen-digit decimal the CDA dialog has always used, not the nearest double.
constexpr double kPi = 3.14159265358979;

std::string stepFailure(const ArithmeticError& error) {
    if (error.kind() == FailureKind::Overflow && error.quantity().rfind("the ", 0) == 0)
        return "The " + error.quantity().substr(4) +
               " would be larger than the computer can hold. Check the numbers entered.";
    return ExplainInputFailure(error);
}

}  // namespace

Calculation CalculateAverageThrust(std::string_view totalImpulseText, std::string_view burnTimeText) {
    try {
        const double totalImpulse = ReadNumber(totalImpulseText, "Total Impulse (N)");
        const double burnTime = ReadNumber(burnTimeText, "Engine Burn Time");
        if (burnTime == 0.0)
            return {std::nullopt, "The burn time is 0, so the average thrust cannot be computed."};
        // thrust (oz) = ((impulse (N s) / burn time (s)) / (N per lb)) * (oz per lb)
        const double newtons = checked::div(totalImpulse, burnTime, "the average thrust in newtons");
        const double pounds = checked::div(newtons, kNewtonsPerPound, "the average thrust in pounds");
        const double ounces = checked::mul(pounds, kOuncesPerPound, "the average thrust in ounces");
        return {FormatTwoDecimals(ounces), {}};
    } catch (const ArithmeticError& error) {
        return {std::nullopt, stepFailure(error)};
    }
}

Calculation CalculateCda(std::string_view diameterText, std::string_view dragCoefficientText) {
    try {
        const double diameter = ReadNumber(diameterText, "Major Rocket Body Dia (in)");
        // frontal area (sq in) = ((diameter (in))^2 * pi) / 4
        const double squared = checked::square(diameter, "the square of the diameter");
        const double area = checked::div(checked::mul(squared, kPi, "the frontal area"), 4.0, "the frontal area");
        // The drag coefficient is read only once the area has been formed.
        const double dragCoefficient = ReadNumber(dragCoefficientText, "Drag Coefficient");
        const double cda = checked::mul(dragCoefficient, area, "the CDA");
        return {FormatTwoDecimals(cda), {}};
    } catch (const ArithmeticError& error) {
        return {std::nullopt, stepFailure(error)};
    }
}

}  // namespace rocket
