/*
 * Turns a failed calculation or an unusable engine file into the sentences the user reads.
 * FailureText picks the wording by the command that failed. For a flight it first looks for a
 * cause in the inputs, such as a negative weight or too little thrust, and names the failed step
 * and fault only when it finds none. Engine file faults take a second path, which joins the place
 * in the file to a fragment describing the fault. Both paths end in NothingLoadedText when a load
 * is refused. The functions share only constants, so they can be called in any order.
 */
#include "core/failure_messages.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/design_sweep.h"
#include "core/field_captions.h"
#include "core/numbers.h"
#include "core/quoted_item.h"

namespace rocket {
namespace {

// A value as a message shows it. Subnormal numbers hold fewer than 15 digits, so they are
// written with the fewest digits that read back to them ("1e-320", not "9.99988867182683e-321").
std::string shown(double value) {
    // min() is the smallest normal double, about 2.2e-308, not the most negative one. Zero lies
    // below it too, so it needs its own test to stay out of the subnormal branch.
    if (value == 0.0 || std::fabs(value) >= std::numeric_limits<double>::min()) return GeneralText(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    // The shortest scientific form of a double takes at most 24 characters, so 32 are enough.
    return std::string(buffer, result.ptr);
}

std::string oz(double value) { return shown(value) + " oz"; }

std::string capitalized(std::string text) {
    // Only a plain ASCII letter is changed, whatever the locale, so the first byte of a UTF-8
    // character stays as it is. The empty test comes first because front() needs a character to
    // read.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// Worded to follow "beyond" or "more than", which is how the sentences below lead into it.
constexpr const char* kBeyondRange = "the range of numbers the computer can hold";

// A weight below zero, which makes a weight the model divides by, or compares the thrust
// with, meaningless.
std::optional<std::string> negativeWeight(const FlightCase& flight) {
    // The sentence is built only for the weight that is reported.
    const auto named = [](const char* what, double weight) {
        return "The " + std::string(what) + " (" + oz(weight) + ") is below zero: a weight cannot be negative.";
    };
    // The first negative weight in this order is the only one named: with an engine of -3 oz and
    // propellant of -1 oz, the message speaks of the engine. A weight of exactly 0 passes.
    if (flight.WtEng < 0.0) return named("engine weight", flight.WtEng);
    if (flight.WtRocket < 0.0) return named("rocket weight", flight.WtRocket);
    if (flight.inputs.WtProp < 0.0) return named("propellant weight", flight.inputs.WtProp);
    return std::nullopt;
}

// The quotients W / (g k) of the altitude and the coast time grow with the weight and
// shrink with the drag factor; every other step grows with the burn argument
// u = sqrt((k / W) (T / W - 1)) g tb, that is with the square root of the CDA and of the
// thrust-to-weight ratio and with the burn time, or with the ratio of the mean weight to
// the burnout weight. The input named is the one that, in decades, contributes most.
bool formsAnAltitudeOrCoastTime(Step step) {
    // Steps that are not listed count as growing with the burn argument, so a new step that
    // divides a weight by the drag factor has to be added here or the wrong input gets the blame.
    switch (step) {
    case Step::CoastAltitude:
    case Step::BurnAltitude:
    case Step::MaximumAltitude:
    case Step::CoastTimeFactor:
    case Step::CoastTime: return true;
    default: return false;
    }
}

// Each candidate's decades say by how many powers of ten that input pushes the failed quantity
// upwards, and the largest positive one is named. The caller must have ruled out a CDA, mean
// weight or burnout weight of zero or less, because their logarithms are taken here.
std::string farOutInput(const FlightInputs& in, Step step) {
    const std::string outOfRange = "the numbers grow beyond what the computer can hold.";
    struct Candidate {
        double decades;
        std::string reason;
    };
    std::vector<Candidate> candidates;
    // The CDA counts with a minus sign because these quotients grow as it shrinks. With a CDA of
    // 1e-300 and a mean weight of 10 oz the candidates are 300 and 1 decades, so the CDA is named.
    if (formsAnAltitudeOrCoastTime(step)) {
        candidates = {
            {-std::log10(in.CDA), "The CDA (" + shown(in.CDA) +
                                      ") is too small for this model: with so little drag the altitude "
                                      "cannot be computed, as the drag factor is too close to 0 to divide by. "
                                      "Enter a larger CDA."},
            {std::log10(in.AvgWt), "The weights are too large for this model: with a mean weight during the burn of " +
                                       oz(in.AvgWt) + " " + outOfRange},
        };
    } else {
        // The CDA and the thrust-to-weight ratio act through a square root, so their decades are
        // halved, while the burn time counts in full. A burn time of 1e200 s therefore scores 200
        // and outweighs a CDA of 1e200, which scores 100. The absolute value gives a negative burn
        // time a logarithm too.
        const double burnoutWeight = in.LiftoffWt - in.WtProp;
        candidates = {
            {0.5 * std::log10(in.CDA), "The CDA (" + shown(in.CDA) +
                                           ") is too large for this model: with that much drag " + outOfRange +
                                           " Enter a smaller CDA."},
            {0.5 * std::log10(in.AvgThrust / in.AvgWt),
             "The average thrust (" + oz(in.AvgThrust) +
                 ") is too large for the rocket's mean weight during the burn (" + oz(in.AvgWt) + "): " + outOfRange},
            {std::log10(std::fabs(in.BurnTime)), "The burn time (" + shown(in.BurnTime) +
                                                     " s) is too long for this model: " + outOfRange +
                                                     " Enter a shorter burn time."},
            {std::log10(in.AvgWt / burnoutWeight),
             "The rocket would weigh almost nothing at burnout (the liftoff weight " + oz(in.LiftoffWt) +
                 " minus the propellant weight " + oz(in.WtProp) + "): " + outOfRange},
        };
    }
    // Only contributions above 0 compete. That also drops the minus infinity of a burn time or
    // thrust of 0 and the NaN of a negative thrust, since a comparison with NaN is false. On a tie
    // the earlier candidate stays.
    const Candidate* largest = nullptr;
    for (const Candidate& c : candidates)
        if (c.decades > 0.0 && (!largest || c.decades > largest->decades)) largest = &c;
    // An empty text tells ExplainFlightFailure to fall back on describing the arithmetic.
    return largest ? largest->reason : std::string();
}

// The reasons a flight cannot be computed, checked in the order the formulas meet them;
// empty when none applies and only the arithmetic can be described.
std::string physicalReason(const FlightCase& flight, FailureKind kind, Step step) {
    // The order of the tests matters: each sentence relies on the earlier ones not having applied,
    // so moving a test can change which cause is reported.
    const FlightInputs& in = flight.inputs;
    const double burnoutWeight = in.LiftoffWt - in.WtProp;
    const bool cannotLiftOff = CannotLiftOff(in, kind);
    // A negative weight is blamed only when it can have caused the trouble. A rocket of -1 oz with
    // an engine of 3 oz and 1 oz of propellant still gives a mean weight of 1.5 oz and a burnout
    // weight of 1 oz, so with enough thrust the search goes on to the other causes.
    if (in.AvgWt <= 0.0 || burnoutWeight <= 0.0 || cannotLiftOff)
        if (const auto weight = negativeWeight(flight)) return *weight;
    if (in.AvgWt == 0.0)
        return "The rocket's mean weight during the burn (liftoff weight minus half the "
               "propellant weight) is 0 oz, so there is nothing to fly. Enter the rocket and "
               "engine weights.";
    // Reached for example with a liftoff weight of 1 oz and 3 oz of propellant: 1 - 3 / 2 = -0.5
    // oz.
    if (in.AvgWt < 0.0)
        return "The rocket's mean weight during the burn (liftoff weight minus half the "
               "propellant weight) is " +
               oz(in.AvgWt) + ", below zero. The propellant weight cannot be more than twice the liftoff weight.";
    if (cannotLiftOff)
        return "The average thrust (" + oz(in.AvgThrust) + ") is below the rocket's mean weight during the burn (" +
               oz(in.AvgWt) + "), so the rocket cannot lift off. Use a stronger engine or a lighter rocket.";
    // CannotLiftOff is false for a negative CDA, so such a CDA is reported here even when the
    // thrust is also too low.
    if (in.CDA < 0.0) return "The CDA (" + shown(in.CDA) + ") is below zero; drag cannot be negative.";
    if (burnoutWeight == 0.0)
        return "The propellant weight equals the liftoff weight, so the rocket would weigh "
               "nothing at burnout.";
    // This catches propellant between one and two times the liftoff weight. With 2 oz at liftoff
    // and 3 oz of propellant the mean is still 0.5 oz, but the burnout weight is -1 oz.
    if (burnoutWeight < 0.0)
        return "The propellant weight (" + oz(in.WtProp) + ") is more than the liftoff weight (" + oz(in.LiftoffWt) +
               "), so the weight at burnout would be below zero.";
    if (in.CDA == 0.0)
        return "The CDA is 0: without drag this model has no apogee to compute. Enter a CDA "
               "above 0.";
    // Only these two kinds come from inputs of extreme size, and the tests above have already
    // turned away the zero and negative values farOutInput cannot take.
    if (kind == FailureKind::Overflow || kind == FailureKind::DivisionByZero) return farOutInput(in, step);
    return {};
}

// Joins the two word tables into one sentence, for example "The calculation stopped: the coast
// angle is not a number (an invalid operation)."
std::string stoppedAt(const ArithmeticError& error) {
    return "The calculation stopped: " + StepText(error.step()) + " " + FailureKindText(error.kind()) + ".";
}

}  // namespace

// Each text starts with a verb, so that it can follow a StepText as its subject.
std::string FailureKindText(FailureKind kind) {
    switch (kind) {
    case FailureKind::DivisionByZero: return "divides by zero";
    case FailureKind::Overflow: return std::string("grows beyond ") + kBeyondRange;
    case FailureKind::InvalidOperation: return "is not a number (an invalid operation)";
    case FailureKind::NegativeSquareRoot: return "needs the square root of a negative number";
    case FailureKind::NonPositiveLogarithm: return "needs the logarithm of a number that is not above 0";
    }
    // Reached only by a value outside the enumeration. With no default in the switch, a compiler
    // that warns of unhandled enumerators can point out a kind added without words.
    return "cannot be computed";
}

// Readings give the caption of their field, which ExplainInputFailure and liftoffWeightText put in
// quotation marks. The other steps give a phrase in lower case that fits inside a sentence, and
// capitalized() adapts it where it opens one.
std::string StepText(Step step) {
    switch (step) {
    case Step::ReadWtProp: return std::string(kWtPropCaption);
    case Step::ReadAvgThrust: return std::string(kAvgThrustCaption);
    case Step::ReadBurnTime: return std::string(kBurnTimeCaption);
    case Step::ReadCda: return std::string(kCdaCaption);
    case Step::ReadWtEng: return std::string(kWtEngCaption);
    case Step::ReadWtRocket: return std::string(kWtRocketCaption);
    case Step::ReadTotalImpulseNewtons: return std::string(kTotalImpulseCaption);
    case Step::ReadCalculatorBurnTime: return std::string(kCalculatorBurnTimeCaption);
    case Step::ReadBodyDiameter: return std::string(kBodyDiameterCaption);
    case Step::ReadDragCoefficient: return std::string(kDragCoefficientCaption);
    case Step::LiftoffWeight: return "the liftoff weight";
    case Step::MeanBurnWeight: return "the mean burn weight";
    case Step::TotalImpulse: return "the total impulse";
    case Step::DragFactor: return "the drag factor";
    case Step::DragPerWeight: return "the drag factor per ounce of mean weight";
    case Step::ThrustToWeight: return "the thrust-to-weight ratio";
    case Step::ExcessThrust: return "the excess thrust ratio";
    case Step::BurnSpeedFactor: return "the burn-phase speed factor";
    case Step::BurnArgument: return "the burn argument";
    case Step::HyperbolicCosine: return "the hyperbolic cosine";
    case Step::HyperbolicTangent: return "the hyperbolic tangent";
    case Step::BurnAltitudeLogarithm: return "the burn altitude logarithm";
    case Step::BurnoutSpeedFactor: return "the burnout speed factor";
    case Step::BurnoutWeight: return "the burnout weight";
    case Step::MeanToBurnoutRatio: return "the mean-to-burnout weight ratio";
    case Step::CoastAltitudeLogarithm: return "the coast altitude logarithm";
    case Step::CoastAltitude: return "the coast altitude";
    case Step::BurnAltitude: return "the burn altitude";
    case Step::MaximumAltitude: return "the maximum altitude";
    case Step::CoastTimeFactor: return "the coast-time factor";
    case Step::CoastSpeedFactor: return "the coast speed factor";
    case Step::CoastAngle: return "the coast angle";
    case Step::CoastTime: return "the coast time";
    case Step::ThrustInNewtons: return "the average thrust in newtons";
    case Step::ThrustInPounds: return "the average thrust in pounds";
    case Step::ThrustInOunces: return "the average thrust in ounces";
    case Step::DiameterSquared: return "the square of the diameter";
    case Step::FrontalArea: return "the frontal area";
    case Step::CalculatedCda: return "the CDA";
    case Step::LiftoffWeightAxis: return "the liftoff weight axis";
    case Step::AltitudeAxis: return "the altitude axis";
    case Step::CoastTimeAxis: return "the coast time axis";
    case Step::RoundedAxisValue: return "a rounded axis value";
    case Step::MotorImpulse: return "the engine's total impulse";
    case Step::MotorPropellantWeight: return "the propellant weight in ounces";
    case Step::MotorEngineWeight: return "the total engine weight in ounces";
    // The same words as for ThrustToWeight: the pad figure and the flight model's step are
    // separate steps, but they read alike to the user.
    case Step::ThrustToWeightRatio: return "the thrust-to-weight ratio";
    case Step::RodExitSpeed: return "the speed off the launch rod";
    case Step::BurnoutSpeed: return "the burnout speed";
    case Step::BurnoutCoast: return "the coast to apogee at burnout weight";
    case Step::EjectionSpeed: return "the speed at ejection";
    case Step::BurnoutAltitude: return "the burnout altitude";
    case Step::RodLengthForSpeed: return "the minimum rod length";
    }
    return "a value";
}

// Must list the same steps that StepText answers with a caption. A reading left out here would be
// explained as a computed quantity, without the hint that the number in a field is too large.
bool IsFieldReading(Step step) {
    switch (step) {
    case Step::ReadWtProp:
    case Step::ReadAvgThrust:
    case Step::ReadBurnTime:
    case Step::ReadCda:
    case Step::ReadWtEng:
    case Step::ReadWtRocket:
    case Step::ReadTotalImpulseNewtons:
    case Step::ReadCalculatorBurnTime:
    case Step::ReadBodyDiameter:
    case Step::ReadDragCoefficient: return true;
    default: return false;
    }
}

// The burn argument takes the root of (k / W) (T / W - 1). A thrust of 12 oz against a mean weight
// of 15 oz makes the second factor -0.2. A thrust equal to the weight makes it 0, which has a
// root, so the comparison is strict. With a negative CDA the sign of the root no longer tells
// about the thrust.
bool CannotLiftOff(const FlightInputs& in, FailureKind kind) {
    return kind == FailureKind::NegativeSquareRoot && in.AvgThrust < in.AvgWt && in.CDA >= 0.0;
}

// The extra test leaves out mean weights of zero or less, where the weights themselves are at
// fault and a lighter rocket would be no remedy.
bool IsLiftOffStop(const SweepCell& cell, FailureKind kind) {
    return CannotLiftOff(cell.inputs, kind) && cell.inputs.AvgWt > 0.0;
}

// The step serves as the lightest weight as well as the spacing, because the grid starts at one
// step. A step of 0.1 offers 0.1 to 8 oz.
std::string LighterChartOffer(double step) {
    std::string text = "Chart the rocket weights this engine can lift? The chart then sweeps rocket weights of ";
    text += GeneralText(step);
    text += " to ";
    text += GeneralText(static_cast<double>(kWeightCount) * step);
    text += " oz, in steps of ";
    text += GeneralText(step);
    text += " oz.";
    return text;
}

// At these steps the flight has not begun, so ExplainCalculateFailure explains them from the step
// alone and not from a set of flight inputs.
bool IsBeforeFlight(Step step) {
    return IsFieldReading(step) || step == Step::LiftoffWeight || step == Step::MeanBurnWeight ||
           step == Step::TotalImpulse;
}

// A cause the user can act on wins over the arithmetic: too little thrust is told as a rocket that
// cannot lift off, not as the square root of a negative number.
std::string ExplainFlightFailure(const FlightCase& flight, const ArithmeticError& error) {
    const std::string reason = physicalReason(flight, error.kind(), error.step());
    return reason.empty() ? stoppedAt(error) : reason;
}

std::string ExplainInputFailure(const ArithmeticError& error) {
    // The sentences below all speak of numbers that are too large, which is true of an overflow
    // only.
    if (error.kind() != FailureKind::Overflow) return stoppedAt(error);
    if (IsFieldReading(error.step()))
        return "The number in \"" + StepText(error.step()) + "\" is too large: it lies beyond " + kBeyondRange + ".";
    // The liftoff weight and the total impulse name the fields they are formed from. Other
    // quantities share one sentence, such as "The frontal area would be larger than the computer
    // can hold."
    switch (error.step()) {
    case Step::LiftoffWeight:
        return std::string("The rocket weight and the engine weight add up to more than ") + kBeyondRange + ".";
    case Step::TotalImpulse:
        return std::string("The total impulse (the average thrust times the burn time) grows beyond ") + kBeyondRange +
               ": the thrust or the burn time is too large.";
    default:
        return capitalized(StepText(error.step())) +
               " would be larger than the computer can hold. Check the numbers entered.";
    }
}

std::string ExplainCalculateFailure(const FlightData& data, const ArithmeticError& error) {
    // The rocket and engine weights go along with the flight inputs, so that a negative one can be
    // named even though the model sees only their sum.
    if (!IsBeforeFlight(error.step()))
        return ExplainFlightFailure({FlightInputsOf(data), data.WtRocket, data.WtEng}, error);
    // Half the propellant weight taken from a finite liftoff weight leaves the range only
    // when the propellant weight is far below zero.
    if (error.step() == Step::MeanBurnWeight && data.WtProp < 0.0)
        return "The propellant weight (" + oz(data.WtProp) + ") is below zero: a weight cannot be negative.";
    return ExplainInputFailure(error);
}

namespace {

std::string sweepFailureText(const Failure& failure) {
    // A Failure holds only the kind and the step, so the error is put together again for the
    // functions that take one.
    const ArithmeticError error(failure.kind, failure.step);
    // Without a cell the sweep stopped while reading the engine texts or forming the total
    // impulse, so there is no rocket weight or CDA to report.
    if (!failure.cell) return ExplainInputFailure(error);
    const FlightInputs& cell = failure.cell->inputs;
    const double rocketWeight = failure.cell->rocketWeight;
    // The texts are appended piece by piece, never as a sum of temporaries.
    std::string text = "The chart stopped at a rocket weight of ";
    text += GeneralText(rocketWeight);
    text += " oz (liftoff weight ";
    text += GeneralText(cell.LiftoffWt);
    text += " oz) with CDA ";
    text += GeneralText(cell.CDA);
    text += ".\n\n";
    // The engine weight comes from the command's data, since the cell's inputs carry only the
    // liftoff weight that includes it.
    const FlightCase flight{cell, rocketWeight, failure.data.WtEng};
    text += ExplainFlightFailure(flight, error);
    // The added hint applies only when thrust is what is lacking. For an engine of 0.8 oz with 0.4
    // oz of propellant, the 16 oz rocket has a mean burn weight of 16 + 0.8 - 0.2 = 16.6 oz.
    if (IsLiftOffStop(*failure.cell, failure.kind)) {
        text +=
            "\n\nThe chart sweeps rocket weights up to 16 oz, so it needs an average thrust "
            "of at least 16 oz plus the engine weight minus half the propellant weight.";
    }
    return text;
}

// A weight text beyond the range, or a sum of the two that is: the liftoff weight field
// keeps the sum it showed.
std::string liftoffWeightText(Step step) {
    // A step that is not a reading can only be told as the sum, which has no single field to name.
    if (!IsFieldReading(step))
        return "The rocket weight and the engine weight add up to more than the "
               "computer can hold; the liftoff weight is not updated.";
    std::string text = "The number in \"";
    text += StepText(step);
    text += "\" is too large to use; the liftoff weight is not updated.";
    return text;
}

}  // namespace

std::string FailureText(const Failure& failure) {
    const ArithmeticError error(failure.kind, failure.step);
    // The command decides first because the same step can need different words: a failed liftoff
    // weight is told one way for Calculate and another while the weights are being typed.
    switch (failure.command) {
    case FailedCommand::Calculate: return ExplainCalculateFailure(failure.data, error);
    case FailedCommand::Chart: return sweepFailureText(failure);
    case FailedCommand::ChartAxes:
        return "The chart axes cannot be scaled: " + StepText(failure.step) + " " + FailureKindText(failure.kind) +
               ", so no chart is shown.";
    case FailedCommand::LiftoffWeight: return liftoffWeightText(failure.step);
    case FailedCommand::AverageThrust:
        // Only a burn time of 0 divides by zero there.
        if (failure.step == Step::ThrustInNewtons && failure.kind == FailureKind::DivisionByZero)
            return "The burn time is 0, so the average thrust cannot be computed.";
        return ExplainInputFailure(error);
    case FailedCommand::CalcCda: return ExplainInputFailure(error);
    // The file and motor names are filled in for this command; FailureOf leaves both empty.
    case FailedCommand::Engine: return ExplainMotorFailure(failure.file, failure.motor, error);
    }
    return stoppedAt(error);
}

}  // namespace rocket

namespace rocket {
namespace {

// A size in words, to a tenth of a megabyte (or gigabyte); in bytes where that would read as
// the largest size an engine file may have.
std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1024} * 1024;
    constexpr std::uint64_t kGigabyte = 1024 * kMegabyte;
    const std::uint64_t unit = bytes >= kGigabyte ? kGigabyte : kMegabyte;
    // Whole units and the remainder are treated separately, so multiplying by ten involves only a
    // number below one gigabyte and cannot overflow.
    std::uint64_t whole = bytes / unit;
    std::uint64_t tenths = ((bytes % unit) * 10 + unit / 2) / unit;
    // Rounding can fill the tenths: 2076000 bytes are 1 MB and 9.8 tenths, which rounds to 10 and
    // has to become 2.0 MB, not 1.10 MB.
    if (tenths == 10) ++whole, tenths = 0;
    // A file one byte over the limit would otherwise be told as "64.0 MB, more than the 64 MB",
    // which contradicts itself.
    if (unit == kMegabyte && whole == 64 && tenths == 0) return std::to_string(bytes) + " bytes";
    return std::to_string(whole) + "." + std::to_string(tenths) + (unit == kGigabyte ? " GB" : " MB");
}

// The file text a fault quotes, and the words that tell what it holds, before the full stop.
std::string quotedThen(std::string_view text, std::string_view words) {
    const QuotedItem item = QuoteFileText(text);
    return item.quoted() + std::string(words) + item.remark();
}

// A number the file wrote, shown without quotes.
std::string shownNumber(std::string_view text) { return QuoteFileText(text).shown; }

// An attribute as the XML reader names it, name="value": the name as written (it is one the
// reader looks for), the value quoted.
std::string attributeThen(std::string_view attribute, std::string_view words) {
    // For Itot="0" the equals sign is at 4 and the length is 8, so the value starts at 6 and is 8
    // - 4 - 3 = 1 character long. The 3 stands for the equals sign and the two quotation marks.
    // Text of another form is quoted whole.
    const std::size_t equals = attribute.find("=\"");
    if (equals == std::string_view::npos || !attribute.ends_with('"')) return quotedThen(attribute, words);
    const std::string_view value = attribute.substr(equals + 2, attribute.size() - equals - 3);
    return std::string(attribute.substr(0, equals)) + "=" + quotedThen(value, words);
}

std::string noImpulse(const MotorFileFailure& problem) {
    // A curve-less RockSim engine names its Itot attribute; a curve gives its burn time
    // where a thrust above 0 stands in it.
    if (problem.item.find("=\"") != std::string::npos)
        return "the engine states no impulse: its " + attributeThen(problem.item, " is not above 0") + ".";
    // The item tells three cases apart: empty for a curve with no thrust at all, "0" for one that
    // ends at once, otherwise the curve's length in seconds. It is compared as text, so a zero
    // must be spelled exactly "0" to get its own sentence.
    const std::string curve = "the thrust curve has no impulse: ";
    if (problem.item.empty()) return curve + "every thrust is 0.";
    if (problem.item == "0") return curve + "it ends at 0 s, so its burn time is 0.";
    return curve + "no thrust above 0 lasts any time in its " + problem.item + " s.";
}

// Returns a fragment in lower case that callers put after a file name or after a place and a
// colon. Faults of the whole file therefore start with a verb, while faults at a line bring their
// own subject. What the item holds depends on the fault: a reason, a count, an encoding, a number
// or an attribute.
std::string motorFileFailure(const MotorFileFailure& problem) {
    // An element name is taken as the sign of an XML engine file. It decides whether the item is
    // read as name="value" or as bare text, and whether the words speak of data points or of curve
    // lines.
    const bool xml = !problem.element.empty();
    switch (problem.fault) {
    case MotorFileFailureKind::Unreadable: return "cannot be read: " + problem.item + ".";
    case MotorFileFailureKind::NotRegularFile: return "is not a regular file: it is " + problem.item + ".";
    case MotorFileFailureKind::TooLarge:
        // A file of more motors than a reader lists gives its count as the item, at the first
        // motor left out; the 64 MB are kLargestMotorFile (motor_files/motor_file.h).
        if (problem.line > 0)
            return "the file holds more than " + problem.item + " engines: this one and those after it are not read.";
        return "is " + sizeText(problem.size) + ", more than the 64 MB an engine file may have.";
    case MotorFileFailureKind::NotText:
        return "is not a text file in UTF-8 or ASCII." +
               (problem.item.empty() ? std::string() : " It is written in " + problem.item + ".");
    case MotorFileFailureKind::Cancelled: return "was not read: the reading was stopped.";
    case MotorFileFailureKind::NoMotor: return "holds no engine.";
    case MotorFileFailureKind::BadHeader:
        return "an engine's header line needs seven items (name, diameter, length, delays, propellant "
               "weight in kg, total weight in kg, maker), but this one reads " +
               quotedThen(problem.item, "") + ".";
    case MotorFileFailureKind::MissingWeight: return "the " + problem.item + " is missing.";
    case MotorFileFailureKind::MissingName: return "the " + problem.item + " is missing.";
    case MotorFileFailureKind::MalformedNumber:
        return (xml ? attributeThen(problem.item, " is not a number") : quotedThen(problem.item, " is not a number")) +
               ".";
    case MotorFileFailureKind::NegativeWeight:
        return "the weight " + (xml ? attributeThen(problem.item, "") : shownNumber(problem.item)) + " is below zero.";
    case MotorFileFailureKind::MissingPoint:
        return xml ? "a data point needs both its time t and its thrust f; " + problem.item + " is missing."
                   : "a thrust-curve line needs a time and a thrust, but this one reads " +
                         quotedThen(problem.item, "") + ".";
    // An empty `before` means there was no earlier point, so the time is measured against ignition
    // at 0 s. A time of 0.1 after a point at 0.5 is told with both numbers.
    case MotorFileFailureKind::TimeBackwards:
        return "the time " + shownNumber(problem.item) + " s goes backwards: it comes before " +
               (problem.before.empty() ? std::string("the ignition at 0 s")
                                       : "the point before it, at " + problem.before + " s") +
               ".";
    case MotorFileFailureKind::NegativeThrust: return "the thrust " + shownNumber(problem.item) + " N is below zero.";
    case MotorFileFailureKind::NoImpulse: return noImpulse(problem);
    case MotorFileFailureKind::NoCurve:
        return xml ? "the engine has neither data points nor its Itot and burn-time attributes."
                   : "the engine has no thrust-curve points.";
    case MotorFileFailureKind::MalformedXml: return "the XML cannot be read: " + problem.item + ".";
    }
    return "cannot be used.";
}

// "Line 4, element <eng-data>", and " (engine E1)" where the caller names the motor.
std::string motorFilePlace(const MotorFileFailure& problem, bool withMotor) {
    // Callers check first that the line is above 0, since 0 marks a fault of the whole file. The
    // element and engine names come from the file, so they pass through QuoteFileText before they
    // are shown.
    std::string place = "Line " + std::to_string(problem.line);
    if (!problem.element.empty()) place += ", element <" + QuoteFileText(problem.element).shown + ">";
    if (withMotor && !problem.motor.empty()) place += " (engine " + QuoteFileText(problem.motor).shown + ")";
    return place;
}

}  // namespace

std::string MotorFileFailureText(std::string_view file, const MotorFileFailure& problem) {
    std::string text = "The engine file " + std::string(file) + " ";
    // With a line the file name gets a sentence of its own and the place follows. Without one the
    // fragment continues the sentence, as in "The engine file a.eng holds no engine."
    if (problem.line > 0) text += "cannot be used. " + motorFilePlace(problem, true) + ": ";
    return text + motorFileFailure(problem);
}

std::string ExplainMotorFileFailure(std::string_view file, const MotorFileFailure& problem) {
    return NothingLoadedText({MotorFileFailureText(file, problem)});
}

// Names neither the file nor the engine, so it suits a place that already shows them. A fault of
// the whole file becomes a sentence such as "The file holds no engine."
std::string MotorFailureNote(const MotorFileFailure& problem) {
    if (problem.line > 0) return motorFilePlace(problem, false) + ": " + motorFileFailure(problem);
    return capitalized("the file " + motorFileFailure(problem));
}

std::string MotorFileNote(std::string_view fileName, const MotorFileFailure& problem) {
    // A fault at a line needs a colon between the file name and the place; a fault of the whole
    // file takes the name as its subject.
    if (problem.line > 0) return std::string(fileName) + ": " + MotorFailureNote(problem);
    return std::string(fileName) + " " + motorFileFailure(problem);
}

std::string MotorFailureText(std::string_view file, std::string_view motor, const ArithmeticError& error) {
    std::string text = "The engine " + std::string(motor) + " from " + std::string(file) + " cannot be used: ";
    // The average thrust is the impulse divided by the burn time, so this pair of step and kind
    // has one cause and can be told without the arithmetic.
    if (error.step() == Step::ThrustInNewtons && error.kind() == FailureKind::DivisionByZero)
        return text + "its burn time is 0, so its average thrust cannot be computed.";
    // ExplainInputFailure is not used here, as its advice to check the numbers entered would not
    // fit figures that came from a file.
    return text + StepText(error.step()) + " " + FailureKindText(error.kind()) + ".";
}

std::string ExplainMotorFailure(std::string_view file, std::string_view motor, const ArithmeticError& error) {
    return NothingLoadedText({MotorFailureText(file, motor, error)});
}

std::string NothingLoadedText(const std::vector<std::string>& reasons) {
    std::string text;
    // Each reason is followed by a blank line, which also sets the closing sentence apart. With no
    // reasons only that sentence is returned.
    for (const std::string& reason : reasons) text += reason + "\n\n";
    return text + "No field was changed.";
}

}  // namespace rocket
