#include "ui/dialogs/calculators.h"

#include "core/arithmetic.h"
#include "core/failure_messages.h"
#include "core/numbers.h"
#include "core/units.h"

namespace rocket {
namespace {

// Pi as the fifteen-digit decimal of the frontal-area formula, not the nearest double.
constexpr double kPi = 3.14159265358979;

}  // namespace

Calculation CalculateAverageThrust(std::string_view totalImpulseText, std::string_view burnTimeText) {
    try {
        const double totalImpulse = ReadNumber(totalImpulseText, Step::ReadTotalImpulseNewtons);
        const double burnTime = ReadNumber(burnTimeText, Step::ReadCalculatorBurnTime);
        // A burn time of 0 fails at the first division, which the failure's words tell.
        // thrust (oz) = ((impulse (N s) / burn time (s)) / (N per lb)) * (oz per lb)
        const double newtons = checked::div(totalImpulse, burnTime, Step::ThrustInNewtons);
        const double pounds = checked::div(newtons, kNewtonsPerPound, Step::ThrustInPounds);
        const double ounces = checked::mul(pounds, kOuncesPerPound, Step::ThrustInOunces);
        return {FormatTwoDecimals(ounces), {}};
    } catch (const ArithmeticError& error) {
        return {std::nullopt, FailureText(FailureOf(FailedCommand::AverageThrust, error))};
    }
}

Calculation CalculateCda(std::string_view diameterText, std::string_view dragCoefficientText) {
    try {
        const double diameter = ReadNumber(diameterText, Step::ReadBodyDiameter);
        // frontal area (sq in) = ((diameter (in))^2 * pi) / 4
        const double squared = checked::square(diameter, Step::DiameterSquared);
        const double area = checked::div(checked::mul(squared, kPi, Step::FrontalArea), 4.0, Step::FrontalArea);
        // The drag coefficient is read only once the area has been formed.
        const double dragCoefficient = ReadNumber(dragCoefficientText, Step::ReadDragCoefficient);
        const double cda = checked::mul(dragCoefficient, area, Step::CalculatedCda);
        return {FormatTwoDecimals(cda), {}};
    } catch (const ArithmeticError& error) {
        return {std::nullopt, FailureText(FailureOf(FailedCommand::CalcCda, error))};
    }
}

}  // namespace rocket
