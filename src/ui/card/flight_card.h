// The flight card: what a club flyer writes down before a launch, worked out for the flight
// the main window's last Calculate read, in both units. The card window, its printed page
// and its plain text only show these texts. No toolkit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic.h"
#include "core/flight_model.h"
#include "motor_files/motor.h"

namespace rocket {

// The motor the engine fields were loaded from, while they still hold its texts.
struct CardMotor {
    Motor motor;
    std::string file;  // the path it was read from
};

// The flight as Calculate read it: the record after the command, the failure where it
// stopped, and the motor where the engine fields held a loaded motor's texts.
struct CardFlight {
    FlightData flown;
    std::optional<ArithmeticError> failure;
    std::optional<CardMotor> motor;
};

// One captioned value of the card, in the card's order; `text` is "—" where it cannot be
// formed, and `note` says why (or, for the model's coast time, why it is longer).
struct CardValue {
    std::string caption;  // "Rod Exit Speed"
    std::string text;     // "28.89 ft/s (8.81 m/s)"
    std::string note;
};

// The captions, in the card's order. The rod length's value is the metres beside its field.
enum class CardRow : std::size_t {
    Motor,
    LiftoffWeight,
    ThrustToWeight,
    RodLength,
    RodExitSpeed,
    MinimumRodLength,
    BurnoutSpeed,
    BurnoutAltitude,
    MaximumAltitude,
    CoastAtBurnoutWeight,
    ModelCoastTime,
    TimeToApogee,
};
inline constexpr std::size_t kCardRowCount = 12;

// "Rod Exit Speed": the caption of a row, which is also its value's accessible name.
std::string_view CardCaption(CardRow row);

// One delay of the table: as listed ("5", "P") and what ejecting then means.
struct CardDelay {
    std::string delay;          // "5 s", "P"
    std::string fromApogee;     // "1.2 s before apogee", "0.8 s after", "at apogee"; "plugged"
    std::string ejectionSpeed;  // "12.34 ft/s rising (3.76 m/s)"; empty where none
    bool best = false;
};

// The thrust curve of a motor read from a file, in N against s, with its average thrust.
struct CardCurve {
    std::vector<ThrustPoint> points;
    double averageThrust = 0.0;  // N: impulse / burn time
    double burnTime = 0.0;       // s: the curve's last point
};

struct FlightCard {
    // Said above the values where there is no flight to show ("Press Calculate …") or where
    // Calculate stopped; empty otherwise.
    std::string state;
    std::vector<CardValue> values;  // kCardRowCount of them, in CardRow order
    std::string rodLengthMetres;    // "0.91 m", beside the rod length field; "—" where unusable
    std::string delaysHeading;      // "Listed delays (from burnout)" or, typed in, "Delays 2 to 10 s"
    std::vector<CardDelay> delays;
    std::vector<std::string> flags;  // one line each
    std::optional<CardCurve> curve;

    const CardValue& value(CardRow row) const { return values[static_cast<std::size_t>(row)]; }
};

// The rod length field's text read as the main window reads its fields, in inches; or why
// it cannot be used ("The rod length must be above 0 ft.").
struct RodLengthReading {
    std::optional<double> inches;
    std::string problem;
};
RodLengthReading ReadRodLength(std::string_view feetText);

inline constexpr const char* kDefaultRodLength = "3";

// The card of `flight` (nothing before the first Calculate) on a rod of `rodLengthText` ft.
FlightCard MakeFlightCard(const std::optional<CardFlight>& flight, std::string_view rodLengthText);

// The card as plain text lines for a club log, dated `date` ("2027-01-02"): the values
// "Caption: text", the delay table, the flags.
std::vector<std::string> FlightCardLines(const FlightCard& card, const std::string& date);

}  // namespace rocket
