/*
 * Turns an ArithmeticError into a sentence for the user. For a flight evaluation the inputs are
 * first searched for a physical cause, and the failed quantity with its fault is named only when
 * none is found. Failures from before the flight get no such search: they name the quantity and
 * the fault, or quote the caption of a field whose number is too large. Quantities are told apart
 * by their text, where a leading "the " marks a computed one.
 */
#include "core/failure_text.h"

#include "core/numbers.h"

namespace rocket {
namespace {

std::string oz(double value) { return GeneralText(value) + " oz"; }

// The physical reasons a flight cannot be computed, checked in the order the formulas
// meet them; empty when none applies and only the arithmetic can be described.
std::string physicalReason(const FlightInputs& in, FailureKind kind) {
    // The mean weight takes off half the propellant and this takes off all of it, so it can fall
    // below zero while the mean does not: a liftoff weight of 10 oz with 12 oz of propellant gives
    // a mean of 4 oz but -2 oz here.
    const double burnoutWeight = in.LiftoffWt - in.WtProp;
    if (in.AvgWt == 0.0)
        return "The rocket's mean weight during the burn (liftoff weight minus half the "
               "propellant weight) is 0 oz, so there is nothing to fly. Enter the rocket and "
               "engine weights.";
    if (in.AvgWt < 0.0)
        return "The rocket's mean weight during the burn (liftoff weight minus half the "
               "propellant weight) is " + oz(in.AvgWt) +
               ", below zero. The propellant weight cannot be more than twice the liftoff weight.";
    // A negative CDA is passed over here, so that the next test names the drag instead of the
    // thrust.
    if (kind == FailureKind::NegativeSquareRoot && in.AvgThrust < in.AvgWt && in.CDA >= 0.0)
        return "The average thrust (" + oz(in.AvgThrust) +
               ") is below the rocket's mean weight during the burn (" + oz(in.AvgWt) +
               "), so the rocket cannot lift off. Use a stronger engine or a lighter rocket.";
    if (in.CDA < 0.0) return "The CDA (" + GeneralText(in.CDA) + ") is below zero; drag cannot be negative.";
    if (burnoutWeight == 0.0)
        return "The propellant weight equals the liftoff weight, so the rocket would weigh "
               "nothing at burnout.";
    if (burnoutWeight < 0.0)
        return "The propellant weight (" + oz(in.WtProp) + ") is more than the liftoff weight (" +
               oz(in.LiftoffWt) + "), so the weight at burnout would be below zero.";
    if (in.CDA == 0.0)
        return "The CDA is 0: without drag this model has no apogee to compute. Enter a CDA "
               "above 0.";
    // Comes last, so that a specific input found by the tests above wins over this general remark.
    if (kind == FailureKind::Overflow)
        return "The numbers grow beyond the range the computer can hold: the burn is too "
               "long, or the thrust too large, for this model.";
    return {};
}

// Field readings carry the field's caption; computed quantities begin with "the".
bool isFieldReading(const ArithmeticError& error) { return error.quantity().rfind("the ", 0) != 0; }

}  // namespace

std::string ExplainFlightFailure(const FlightInputs& in, const ArithmeticError& error) {
    const std::string reason = physicalReason(in, error.kind());
    if (!reason.empty()) return reason;
    return "The calculation stopped: " + error.quantity() + " " + FailureKindText(error.kind()) + ".";
}

bool IsBeforeFlight(const ArithmeticError& error) {
    const std::string& q = error.quantity();
    // These are exact matches: rewording either quantity where the error is raised would make this
    // answer false for it.
    return isFieldReading(error) || q == "the liftoff weight" || q == "the mean burn weight";
}

std::string ExplainInputFailure(const ArithmeticError& error) {
    if (error.kind() == FailureKind::Overflow && isFieldReading(error))
        return "The number in \"" + error.quantity() + "\"" +
               " is too large: it lies beyond the range of numbers the computer can hold.";
    return "The calculation stopped: " + error.quantity() + " " + FailureKindText(error.kind()) + ".";
}

}  // namespace rocket
