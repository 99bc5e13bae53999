// The figures a flyer asks for at the pad, beside the flight model and from its constants:
// thrust-to-weight, the speed off the launch rod and the rod length a speed needs, the
// burnout speed and altitude, the coast to apogee at burnout weight, the speed at ejection
// for a delay, the best listed delay and the motor's impulse class. Units as in the flight
// model: ounces, inches, seconds; g = 386.4 in/s^2 and the drag factor k = (CDA * 0.5) *
// 1.835e-6.
//
// L is the liftoff weight, W the mean weight during the burn, B = L - propellant the burnout
// weight, T the average thrust and t the burn time, all taken from FlightInputs. Every step
// is checked as the flight model's are and throws ArithmeticError where one fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flight_model.h"

namespace rocket {

// T / L.
double ThrustToWeight(const FlightInputs& in);

// The speed at the end of a rod of `rodLength` inches, flown at liftoff weight with the
// average thrust, in in/s: sqrt(((T - L) / k) * (1 - e^(-2 g k x / L))). A rod of length 0
// gives 0; a negative or NaN length throws (InvalidOperation).
double RodExitSpeed(const FlightInputs& in, double rodLength);

// The inverse of RodExitSpeed: the rod length, in inches, at whose end the same flight first
// reaches `speed` in/s, x = -(L / (2 g k)) * ln(1 - k v^2 / (T - L)). Nothing where the burn
// never reaches the speed: T not above L, k v^2 not below T - L (the speed the drag levels
// off at is no faster), or the time it takes, (L / (g sqrt(k (T - L)))) * atanh(v sqrt(k /
// (T - L))), beyond the burn time (reached exactly at burnout counts). A speed of 0 gives 0;
// a negative or NaN speed throws (InvalidOperation), so does a liftoff weight below 0
// (DivisionByZero for one of 0).
std::optional<double> RodLengthForSpeed(const FlightInputs& in, double speed);

// A thrust curve in the flight model's units: time in s, thrust in ounces.
struct CurvePoint {
    double time = 0.0;
    double thrust = 0.0;
};

// The speed at the end of the rod flown on the motor's own thrust curve (which starts from
// (0, 0) where its first point is later, and ends at its last point), in in/s: m dv/dt =
// F(t) - w(t) - k v^2 with m = w / g, and the propellant burnt in proportion to the impulse
// delivered, w(t) = L - propellant * I(t) / I. The rocket rests on the pad while the thrust
// is below its weight. Nothing where it never reaches the end of the rod (it never lifts, or
// it stops on the rod). Throws (RodExitSpeed step) for a negative or NaN rod length, a point
// not finite, below 0 or earlier than the one before (InvalidOperation), a liftoff or
// burnout weight not above 0, and with Overflow for an impulse beyond the double range or a
// flight that needs more steps than allowed (times of 1e300, a rod of 1e300 in).
std::optional<double> RodExitSpeedOnCurve(const FlightInputs& in, const std::vector<CurvePoint>& curve,
                                          double rodLength);

// The distance, in inches, the flight of RodExitSpeedOnCurve has travelled when its speed
// first reaches `speed` in/s: the rod length that speed needs. Nothing where the speed is not
// reached by the curve's last point (after it the speed only falls), where the rocket never
// lifts, or where it stops first. A speed of 0 gives 0; the failures are RodExitSpeedOnCurve's,
// a negative or NaN speed for its rod length, at the RodLengthForSpeed step.
std::optional<double> RodLengthForSpeedOnCurve(const FlightInputs& in, const std::vector<CurvePoint>& curve,
                                               double speed);

// v_b = sqrt(W * (T / W - 1) / k) * tanh(sqrt(k * (T / W - 1) / W) * g * t), in in/s.
double BurnoutSpeed(const FlightInputs& in);

// The altitude at burnout in inches, the flight model's burn term ((1 / g) * W) / k *
// ln(Hcos(u)), with k, q = (k / W) * ((T / W) - 1), s = sqrt(q) and u = (s * g) * t formed as
// the model forms them, so that it is the model's burn altitude to the bit. Like the model
// it fails where Hcos(u) overflows (|u| beyond about 709.8).
double BurnoutAltitude(const FlightInputs& in);

// The coast from burnout to apogee at burnout weight, in s: (sqrt(B / k) / g) *
// atan(v_b / sqrt(B / k)). Tends to v_b / g without drag; this is the delay to choose.
double CoastToApogee(const FlightInputs& in);

struct EjectionSpeed {
    double speed = 0.0;  // in/s, not below 0
    bool rising = true;  // before apogee (or at it)
};

// The speed at ejection `delay` seconds after burnout, with c the coast to apogee:
// rising sqrt(B / k) * tan((c - d) * g / sqrt(B / k)) when d <= c, falling
// sqrt(B / k) * tanh((d - c) * g / sqrt(B / k)) when d > c. A negative or NaN delay throws
// (InvalidOperation).
EjectionSpeed SpeedAtEjection(const FlightInputs& in, double delay);
// The same, with the coast to apogee CoastToApogee(in) already formed.
EjectionSpeed SpeedAtEjection(const FlightInputs& in, double delay, double coast);

// One delay of a motor's list ("3-5-7", "0-3-5", "P", "4,6", "S-M-L"), as the file writes it.
struct ListedDelay {
    std::string text;               // "5", "P"
    std::optional<double> seconds;  // nothing for "P" (plugged) or a text that is no number
};

// The delays of a listed text, in the order written; items are split at '-', ',', '/' and
// blanks. Empty for an empty text.
std::vector<ListedDelay> ParseDelays(std::string_view listed);

// The index of the listed delay nearest to `coast` (the earlier one of two as near); a
// plugged motor ("P"), a delay of 0 and a text that is no number are never chosen. Nothing
// where none can be.
std::optional<std::size_t> BestDelay(const std::vector<ListedDelay>& delays, double coast);

// The motor class of a total impulse in N s: "A" up to 2.5 N s, each further letter
// doubling ("B" up to 5, "C" up to 10 ...), and "1/2A", "1/4A", "1/8A" halving below A
// ("1/8A" for anything up to 0.3125). "Z+" beyond Z (2.5 * 2^25 N s); empty for an impulse of
// 0, below 0 or NaN.
std::string ImpulseClass(double impulse);

}  // namespace rocket
