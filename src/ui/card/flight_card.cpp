/*
 * Turns the flight read by the last Calculate and the typed rod length into ready-made texts for a
 * card, and then into plain lines. MakeFlightCard reads the rod length first and hands it with the
 * flight to a CardMaker, which starts each row at "—" and replaces what it can work out. Figures
 * come before delays and flags, because those two read results the figures leave in optional
 * members. Arithmetic failures are caught figure by figure, so one costs its own text and not the
 * card.
 */
#include "ui/card/flight_card.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

#include "core/design_sweep.h"
#include "core/failure.h"
#include "core/failure_messages.h"
#include "core/flight_figures.h"
#include "core/numbers.h"
#include "core/pad_limits.h"
#include "core/units.h"
#include "motor_files/engine_texts.h"
#include "motor_files/motor_flight.h"

namespace rocket {
namespace {

using namespace checked;

constexpr const char* kNone = "\u2014";
// The limit itself is accepted: 1000 ft passes and anything above is refused. The message in
// ReadRodLength spells the number out, so the two must change together.
constexpr double kLongestRodFeet = 1000.0;
// The delays a typed-in engine is shown with, in whole seconds.
constexpr int kFirstTypedDelay = 2;
// Included in the list, so 2 to 10 gives nine rows. The headings in delaysToShow name both ends as
// text and must follow any change here.
constexpr int kLastTypedDelay = 10;

// Indexed by the number of a CardRow, so the order must match that enum. An entry left out at the
// end would be a null pointer, which cannot be made into a std::string.
constexpr std::array<const char*, kCardRowCount> kCaptions{"Motor",
                                                           "Liftoff Weight",
                                                           "Thrust-to-Weight",
                                                           "Rod Length",
                                                           "Rod Exit Speed",
                                                           "Minimum Rod Length for 45 ft/s",
                                                           "Burnout Speed",
                                                           "Burnout Altitude",
                                                           "Maximum Altitude",
                                                           "Coast at Burnout Weight",
                                                           "Model's Coast Time",
                                                           "Time to Apogee"};

constexpr const char* kNoFlightYet = "Press Calculate on the main window: the card shows the flight it computes.";
constexpr const char* kModelCoastNote =
    "Longer than the coast at burnout weight: the model's coast-time factor uses the mean burn weight.";

// A speed in in/s as ft/s with m/s beside, and which way the rocket goes where that is told:
// "12.34 ft/s rising (3.76 m/s)".
std::string speedText(double inchesPerSecond, Step step, std::string_view way = {}) {
    // With 12 inches to the foot, 148.08 in/s becomes 12.34 ft/s, and the metres are taken from
    // the unrounded feet.
    const double feet = div(inchesPerSecond, kInchesPerFoot, step);
    if (way.empty()) return FeetAndMetresText(feet, "ft/s", "m/s");
    return FormatTwoDecimals(feet) + " ft/s " + std::string(way) + " (" + FormatTwoDecimals(feet * kMetresPerFoot) +
           " m/s)";
}

// A length in inches as ft with m beside.
std::string lengthText(double inches, Step step) { return FeetAndMetresText(div(inches, kInchesPerFoot, step)); }

std::string secondsText(double seconds) { return FormatTwoDecimals(seconds) + " s"; }

std::string reasonOf(const ArithmeticError& error) {
    return "Cannot be computed: " + StepText(error.step()) + " " + FailureKindText(error.kind()) + ".";
}

// What the card works out, figure by figure: a figure that cannot be formed shows "—" with
// why, and the others go on.
class CardMaker {
public:
    // The flight and the rod reading are held by reference, and motor_ points into the flight, so
    // both must outlive the maker.
    CardMaker(const CardFlight& flight, const RodLengthReading& rod)
        : flight_(flight),
          in_(FlightInputsOf(flight.flown)),
          rod_(rod),
          motor_(flight.motor ? &flight.motor->motor : nullptr) {}

    // Good for one call, since the finished card is moved out of the member. The rod length row is
    // still "—" on return; MakeFlightCard fills it.
    FlightCard make() {
        card_.values.resize(kCardRowCount);
        for (std::size_t i = 0; i < kCardRowCount; ++i) card_.values[i] = {kCaptions[i], kNone, {}};
        put(CardRow::Motor, motorText());
        if (flight_.failure) card_.state = stateOfFailure(*flight_.failure);
        // A failure before the flight leaves every row but the motor at "—", with no delays, flags
        // or curve. After a later failure the figures that need only the inputs are still formed.
        if (flight_.failure && IsBeforeFlight(flight_.failure->step())) return std::move(card_);
        formFigures();
        formDelays();
        formFlags();
        formCurve();
        return std::move(card_);
    }

private:
    // Text and note are replaced together, so a row never keeps the note of an earlier value. The
    // caption stays.
    void put(CardRow row, std::string text, std::string note = {}) {
        CardValue& value = card_.values[static_cast<std::size_t>(row)];
        value.text = std::move(text);
        value.note = std::move(note);
    }

    // Forms a figure's text, or leaves "—" with the reason; returns whether it was formed.
    bool tryPut(CardRow row, const std::function<std::string()>& form) {
        // The text is formed before the row is touched. Exceptions other than ArithmeticError pass
        // through to the caller.
        try {
            put(row, form());
            return true;
        } catch (const ArithmeticError& error) {
            put(row, kNone, reasonOf(error));
            return false;
        }
    }

    // For figures that other steps need rather than a row: the reason for a failure is dropped and
    // the caller sees an empty optional.
    template <class Form>
    auto tryFigure(Form form) -> std::optional<decltype(form())> {
        try {
            return form();
        } catch (const ArithmeticError&) {
            return std::nullopt;
        }
    }

    std::string motorText() const {
        if (!flight_.motor) return "typed in";
        const Motor& motor = flight_.motor->motor;
        std::string text = motor.designation;
        if (!motor.maker.empty()) text += " by " + motor.maker;
        // Only the file's name is shown, without its folders.
        text += ", from " + std::filesystem::path(flight_.motor->file).filename().string();
        if (!motor.delays.empty()) text += ", delays " + motor.delays;
        return text;
    }

    std::string stateOfFailure(const ArithmeticError& error) const {
        return "Calculate could not fly these inputs. " +
               FailureText(FailureOf(FailedCommand::Calculate, error, flight_.flown));
    }

    void formFigures() {
        const FlightData& flown = flight_.flown;
        tryPut(CardRow::LiftoffWeight, [&] {
            return FormatTwoDecimals(flown.LiftoffWt) + " oz (" +
                   FormatTwoDecimals(mul(flown.LiftoffWt, kGramsPerOunce, Step::LiftoffWeight)) + " g)";
        });
        tryPut(CardRow::ThrustToWeight, [&] {
            // Kept for formFlags. If the calculation throws, the member stays empty and the
            // weak-thrust flag is not considered.
            thrustToWeight_ = ThrustToWeight(in_);
            return FormatTwoDecimals(*thrustToWeight_);
        });
        formRod();
        tryPut(CardRow::BurnoutSpeed, [&] { return speedText(BurnoutSpeed(in_), Step::BurnoutSpeed); });
        tryPut(CardRow::BurnoutAltitude, [&] { return lengthText(BurnoutAltitude(in_), Step::BurnAltitude); });
        // This and the model's coast time are results of Calculate itself, so after a failure the
        // record is not used for them and the rows stay at "—".
        if (!flight_.failure) put(CardRow::MaximumAltitude, FeetAndMetresText(flown.MaxAltitude));
        // The coast is worked out twice on purpose: here it is kept for the delay table, and in
        // the next call a failure reaches the row with its reason.
        coast_ = tryFigure([&] { return CoastToApogee(in_); });
        tryPut(CardRow::CoastAtBurnoutWeight, [&] { return secondsText(CoastToApogee(in_)); });
        if (!flight_.failure) put(CardRow::ModelCoastTime, secondsText(flown.CoastTime), kModelCoastNote);
        tryPut(CardRow::TimeToApogee,
               [&] { return secondsText(add(in_.BurnTime, CoastToApogee(in_), Step::BurnoutCoast)); });
    }

    void formRod() {
        if (rod_.inches) {
            tryPut(CardRow::RodExitSpeed, [&] {
                const std::optional<double> speed = RodExitSpeedOf(in_, motor_, *rod_.inches);
                // Not an arithmetic failure but an answer, so it goes in as the row's text. The
                // kept speed stays empty, and no slow-rod flag follows.
                if (!speed) return std::string("does not reach the end of the rod");
                rodExitFeetPerSecond_ = *speed / kInchesPerFoot;
                return speedText(*speed, Step::RodExitSpeed);
            });
        } else {
            put(CardRow::RodExitSpeed, kNone, rod_.problem);
        }
        // The limit is in ft/s and the calculation wants in/s: 45 ft/s is 540 in/s. The typed rod
        // plays no part, so this row is formed even when the rod length is unusable.
        const double leastSpeed = kLeastRodExitSpeed * kInchesPerFoot;
        tryPut(CardRow::MinimumRodLength, [&] {
            const std::optional<double> length = RodLengthForSpeedOf(in_, motor_, leastSpeed);
            if (!length) return std::string("not reached");
            minimumRod_ = *length;
            return lengthText(*length, Step::RodExitSpeed);
        });
    }

    // Also sets the heading, so that it agrees with the list returned.
    std::vector<ListedDelay> delaysToShow() {
        if (motor_ && !motor_->delays.empty()) {
            card_.delaysHeading = "Listed delays (from burnout)";
            return ParseDelays(motor_->delays);
        }
        card_.delaysHeading =
            motor_ ? "No delays listed: delays 2 to 10 s (from burnout)" : "Delays 2 to 10 s (from burnout)";
        std::vector<ListedDelay> delays;
        for (int seconds = kFirstTypedDelay; seconds <= kLastTypedDelay; ++seconds)
            delays.push_back({std::to_string(seconds), static_cast<double>(seconds)});
        return delays;
    }

    void formDelays() {
        const std::vector<ListedDelay> delays = delaysToShow();
        // Without a coast time there is no best delay, and an empty optional equals no index, so
        // no row is marked.
        const std::optional<std::size_t> best = coast_ ? BestDelay(delays, *coast_) : std::nullopt;
        for (std::size_t i = 0; i < delays.size(); ++i) {
            const ListedDelay& listed = delays[i];
            CardDelay row;
            row.best = best == i;
            // An entry without seconds keeps its listed text and leaves the ejection speed empty,
            // which FlightCardLines then omits.
            if (!listed.seconds) {
                row.delay = listed.text;
                const bool plugged = listed.text == "P" || listed.text == "p";
                row.fromApogee = plugged ? "plugged: no ejection charge" : "not a time in seconds";
                card_.delays.push_back(std::move(row));
                continue;
            }
            row.delay = listed.text + " s";
            row.fromApogee = kNone;
            if (coast_) {
                // With a coast of 6.2 s, a 5 s delay gives -1.2, "1.2 s before apogee", and a 7 s
                // delay gives 0.8, "0.8 s after".
                row.fromApogee = fromApogeeText(*listed.seconds - *coast_);
                // Caught here so that a failed speed loses only its own text; the time from apogee
                // and the remaining delays are kept.
                try {
                    const EjectionSpeed ejection = SpeedAtEjection(in_, *listed.seconds, *coast_);
                    row.ejectionSpeed =
                        speedText(ejection.speed, Step::EjectionSpeed, ejection.rising ? "rising" : "falling");
                } catch (const ArithmeticError&) {
                    row.ejectionSpeed = kNone;
                }
            }
            card_.delays.push_back(std::move(row));
        }
    }

    static std::string fromApogeeText(double afterApogee) {
        // Rounded before the wording is chosen: 0.04 s either way shows as "0.0" and reads "at
        // apogee", not "0.0 s before apogee".
        const std::string shown = FormatOneDecimal(std::fabs(afterApogee));
        if (shown == "0.0") return "at apogee";
        return shown + (afterApogee < 0.0 ? " s before apogee" : " s after");
    }

    void formFlags() {
        // Thrust equal to the weight counts as unable to lift off, and so does a value that is not
        // a number. The ratio and rod speed flags are then left out, as this one covers them.
        const bool cannotLiftOff = !(in_.AvgThrust > in_.LiftoffWt);
        if (cannotLiftOff) {
            card_.flags.push_back("Cannot lift off: the average thrust (" + FormatTwoDecimals(in_.AvgThrust) +
                                  " oz) is not above the liftoff weight (" + FormatTwoDecimals(in_.LiftoffWt) +
                                  " oz).");
        } else {
            if (thrustToWeight_ && *thrustToWeight_ < kLeastThrustToWeight)
                card_.flags.push_back("Thrust-to-weight " + FormatTwoDecimals(*thrustToWeight_) +
                                      " is below 5:1: choose a stronger motor or a lighter rocket.");
            if (rodExitFeetPerSecond_ && *rodExitFeetPerSecond_ < kLeastRodExitSpeed) {
                std::string flag =
                    "Rod exit speed " + FormatTwoDecimals(*rodExitFeetPerSecond_) + " ft/s is below 45 ft/s";
                // The advice needs a minimum length, which is missing when the speed is not
                // reached on any rod or could not be computed.
                if (minimumRod_)
                    flag += ": use a rod of at least " + FormatTwoDecimals(*minimumRod_ / kInchesPerFoot) + " ft.";
                else
                    flag += ".";
                card_.flags.push_back(std::move(flag));
            }
        }
        if (std::string beyond = beyondModelRocket(); !beyond.empty()) card_.flags.push_back(std::move(beyond));
    }

    // The total impulse in N s: the motor's own, or the typed engine's thrust times burn time.
    std::optional<double> totalImpulse() {
        return tryFigure([&] { return motor_ ? MotorImpulse(*motor_) : EngineImpulse(in_.AvgThrust, in_.BurnTime); });
    }

    // Gathers every limit that is passed into one flag, parted by semicolons. A value exactly at a
    // limit is not over it; 53 oz, about 1502.5 g, is. The texts repeat the limits as numbers, so
    // they must follow the constants.
    std::string beyondModelRocket() {
        std::vector<std::string> over;
        const double liftoffGrams = in_.LiftoffWt * kGramsPerOunce;
        const double propellantGrams = in_.WtProp * kGramsPerOunce;
        if (liftoffGrams > kMostModelLiftoffGrams)
            over.push_back("liftoff weight " + FormatTwoDecimals(liftoffGrams) + " g is over 1500 g");
        if (propellantGrams > kMostModelPropellantGrams)
            over.push_back("propellant " + FormatTwoDecimals(propellantGrams) + " g is over 125 g");
        if (const auto impulse = totalImpulse(); impulse && *impulse > kMostModelImpulse)
            over.push_back("total impulse " + FormatTwoDecimals(*impulse) + " N\u00b7s is over 320 N\u00b7s");
        if (over.empty()) return {};
        std::string text = "Beyond a model rocket under the usual club code: ";
        for (std::size_t i = 0; i < over.size(); ++i) text += (i > 0 ? "; " : "") + over[i];
        return text + ".";
    }

    void formCurve() {
        if (!motor_ || motor_->curve.empty()) return;
        const auto impulse = tryFigure([&] { return MotorImpulse(*motor_); });
        const double burnTime = motor_->curve.back().time;
        // Guards the division below, for the average is impulse over burn time: 9 N s in 1.8 s
        // gives 5 N.
        if (!impulse || !(burnTime > 0.0)) return;
        card_.curve = CardCurve{motor_->curve, *impulse / burnTime, burnTime};
    }

    const CardFlight& flight_;
    FlightInputs in_;
    const RodLengthReading& rod_;
    // Null for a typed-in engine; the calculations and headings choose their form by it.
    const Motor* motor_;
    FlightCard card_;
    std::optional<double> thrustToWeight_;
    std::optional<double> coast_;
    // Empty when the rod is unusable, its end is not reached or the calculation failed.
    std::optional<double> rodExitFeetPerSecond_;
    std::optional<double> minimumRod_;  // inches
};

std::string rodLengthShown(const RodLengthReading& rod) {
    if (!rod.inches) return kNone;
    const double feet = *rod.inches / kInchesPerFoot;
    return GeneralText(feet) + " ft (" + FormatTwoDecimals(feet * kMetresPerFoot) + " m)";
}

}  // namespace

std::string_view CardCaption(CardRow row) { return kCaptions[static_cast<std::size_t>(row)]; }

// On success the problem is empty and the length is in inches, so "3" gives 36. Otherwise the
// length is empty and the problem says why.
RodLengthReading ReadRodLength(std::string_view feetText) {
    const std::optional<double> feet = TryReadNumber(feetText);
    if (!feet) return {std::nullopt, "The rod length is beyond the range of numbers."};
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives.
    if (!(*feet > 0.0)) return {std::nullopt, "The rod length must be above 0 ft."};
    if (*feet > kLongestRodFeet) return {std::nullopt, "The rod length must be at most 1000 ft."};
    return {*feet * kInchesPerFoot, {}};
}

FlightCard MakeFlightCard(const std::optional<CardFlight>& flight, std::string_view rodLengthText) {
    const RodLengthReading rod = ReadRodLength(rodLengthText);
    FlightCard card;
    if (flight) {
        card = CardMaker(*flight, rod).make();
    } else {
        card.state = kNoFlightYet;
        // All rows are needed even without a flight, because the rod length row is reached by its
        // index below.
        for (std::size_t i = 0; i < kCardRowCount; ++i) card.values.push_back({kCaptions[i], kNone, {}});
    }
    card.rodLengthMetres = rod.inches ? FormatTwoDecimals(*rod.inches / kInchesPerFoot * kMetresPerFoot) + " m" : kNone;
    // Filled last and in both cases, so the rod length shows before the first Calculate and after
    // a failed one.
    CardValue& rodValue = card.values[static_cast<std::size_t>(CardRow::RodLength)];
    rodValue.text = rodLengthShown(rod);
    rodValue.note = rod.problem;
    return card;
}

// Notes, delays and flags are indented by two spaces under the line they belong to. A delay reads
// "5 s: 1.2 s before apogee, 12.34 ft/s rising (3.76 m/s) (best)", and the delay heading is
// dropped when there are no delays.
std::vector<std::string> FlightCardLines(const FlightCard& card, const std::string& date) {
    std::vector<std::string> lines{"Rocket Altitude Flight Card, " + date};
    if (!card.state.empty()) lines.push_back(card.state);
    for (const CardValue& value : card.values) {
        lines.push_back(value.caption + ": " + value.text);
        if (!value.note.empty()) lines.push_back("  " + value.note);
    }
    if (!card.delays.empty()) {
        lines.push_back(card.delaysHeading + ":");
        for (const CardDelay& delay : card.delays) {
            std::string line = "  " + delay.delay + ": " + delay.fromApogee;
            if (!delay.ejectionSpeed.empty()) line += ", " + delay.ejectionSpeed;
            if (delay.best) line += " (best)";
            lines.push_back(std::move(line));
        }
    }
    if (card.flags.empty()) {
        lines.push_back("Flags: none");
    } else {
        lines.push_back("Flags:");
        for (const std::string& flag : card.flags) lines.push_back("  " + flag);
    }
    return lines;
}

}  // namespace rocket
