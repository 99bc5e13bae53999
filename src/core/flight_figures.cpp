// The closed-form pad figures, the delays and the impulse class. Each step is one checked
// statement, as in the flight model (core/flight_formulas.h), so that the steps run, and
// fail, in the order written. The speed off the rod on a thrust curve, and the rod length a
// speed needs there, are integrated in rod_on_curve.cpp.
#include "core/flight_figures.h"

#include <charconv>
#include <cmath>

#include "core/arithmetic.h"
#include "core/flight_formulas.h"

namespace rocket {

using namespace checked;
using formulas::airDensity;
using formulas::gravity;
using formulas::twiceGravity;

namespace {

// k = (CDA * 0.5) * density, formed exactly as the flight model forms it.
double dragFactor(const FlightInputs& in) {
    const double halfCda = mul(in.CDA, 0.5, Step::DragFactor);
    return mul(halfCda, airDensity, Step::DragFactor);
}

// The speed scale sqrt(B / k) of the coast at burnout weight.
double coastSpeedScale(const FlightInputs& in, double k) {
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    const double weightPerK = div(burnoutWeight, k, Step::BurnoutCoast);
    return checked::sqrt(weightPerK, Step::BurnoutCoast);
}

// std::tanh levels off at +-1 and never overflows; the model's Htan forms e^x and fails
// beyond |x| of about 709.8. With std::tanh the burnout speed therefore forms wherever the
// model's own burn succeeds (and on longer burns too), at the speed it levels off to.
double tanhOf(double x, Step step) { return finite(std::tanh(x), step); }

}  // namespace

double ThrustToWeight(const FlightInputs& in) { return div(in.AvgThrust, in.LiftoffWt, Step::ThrustToWeightRatio); }

double RodExitSpeed(const FlightInputs& in, double rodLength) {
    // A rod is a length of 0 or more; a negative or NaN length is no rod.
    if (!(rodLength >= 0.0)) fail(FailureKind::InvalidOperation, Step::RodExitSpeed);
    const double k = dragFactor(in);
    // ((T - L) / k): the square of the speed the drag would level off at.
    const double excess = sub(in.AvgThrust, in.LiftoffWt, Step::RodExitSpeed);
    const double terminalSquared = div(excess, k, Step::RodExitSpeed);
    // 1 - e^(-2 g k x / L).
    const double twoGk = mul(twiceGravity, k, Step::RodExitSpeed);
    const double twoGkx = mul(twoGk, rodLength, Step::RodExitSpeed);
    const double exponent = div(twoGkx, in.LiftoffWt, Step::RodExitSpeed);
    const double negated = mul(exponent, -1.0, Step::RodExitSpeed);
    const double remaining = checked::exp(negated, Step::RodExitSpeed);
    const double reached = sub(1.0, remaining, Step::RodExitSpeed);
    // A rocket that cannot lift (T < L) makes the product negative: NegativeSquareRoot.
    const double speedSquared = mul(terminalSquared, reached, Step::RodExitSpeed);
    const double speed = checked::sqrt(speedSquared, Step::RodExitSpeed);
    return speed == 0.0 ? 0.0 : speed;  // a rod of no length: 0, never -0
}

std::optional<double> RodLengthForSpeed(const FlightInputs& in, double speed) {
    constexpr Step step = Step::RodLengthForSpeed;
    // A speed is 0 or more; a negative or NaN one is no speed. At rest, the pad has it.
    if (!(speed >= 0.0)) fail(FailureKind::InvalidOperation, step);
    if (speed == 0.0) return 0.0;
    // The liftoff weight is the mass both closed forms divide by; below 0 it is no rocket.
    if (in.LiftoffWt == 0.0) fail(FailureKind::DivisionByZero, step);
    if (!(in.LiftoffWt > 0.0)) fail(FailureKind::InvalidOperation, step);
    const double k = dragFactor(in);
    // T - L: where the thrust does not beat the weight, the rocket never moves.
    const double excess = sub(in.AvgThrust, in.LiftoffWt, step);
    if (!(excess > 0.0)) return std::nullopt;
    // k v^2 / (T - L): the speed's square as a share of the one the drag levels off at.
    const double speedSquared = square(speed, step);
    const double drag = mul(k, speedSquared, step);
    const double share = div(drag, excess, step);
    if (!(share < 1.0)) return std::nullopt;
    // The time it takes, (L / (g sqrt(k (T - L)))) * atanh(v sqrt(k / (T - L))); no drag
    // (k = 0) divides by zero here, as the rod exit speed does.
    const double excessDrag = mul(k, excess, step);
    const double rate = checked::sqrt(excessDrag, step);
    const double gravityRate = mul(gravity, rate, step);
    const double timeScale = div(in.LiftoffWt, gravityRate, step);
    const double dragPerExcess = div(k, excess, step);
    const double inverseLevel = checked::sqrt(dragPerExcess, step);
    const double fraction = mul(speed, inverseLevel, step);
    // A share just below 1 may round to a fraction of 1: reached only after an endless burn.
    if (!(fraction < 1.0)) return std::nullopt;
    const double angle = finite(std::atanh(fraction), step);
    const double time = mul(timeScale, angle, step);
    const double burnLeft = sub(in.BurnTime, time, step);
    if (burnLeft < 0.0) return std::nullopt;  // reached only after burnout
    // x = -(L / (2 g k)) * ln(1 - k v^2 / (T - L)).
    const double twoGk = mul(twiceGravity, k, step);
    const double lengthScale = div(in.LiftoffWt, twoGk, step);
    const double negated = mul(lengthScale, -1.0, step);
    const double kept = sub(1.0, share, step);
    const double logarithm = checked::ln(kept, step);
    const double length = mul(negated, logarithm, step);
    return length == 0.0 ? 0.0 : length;  // a share that rounds away: 0, never -0
}

double BurnoutSpeed(const FlightInputs& in) {
    const double k = dragFactor(in);
    // (T / W) - 1; a rocket that cannot lift (T < W) makes it negative, and the first
    // square root below fails with NegativeSquareRoot.
    const double ratio = div(in.AvgThrust, in.AvgWt, Step::BurnoutSpeed);
    const double excess = sub(ratio, 1.0, Step::BurnoutSpeed);
    // sqrt(W * (T / W - 1) / k): the speed the burn levels off at.
    const double weightExcess = mul(in.AvgWt, excess, Step::BurnoutSpeed);
    const double levelSquared = div(weightExcess, k, Step::BurnoutSpeed);
    const double level = checked::sqrt(levelSquared, Step::BurnoutSpeed);
    // tanh(sqrt(k * (T / W - 1) / W) * g * t).
    const double excessDrag = mul(k, excess, Step::BurnoutSpeed);
    const double rateSquared = div(excessDrag, in.AvgWt, Step::BurnoutSpeed);
    const double rate = checked::sqrt(rateSquared, Step::BurnoutSpeed);
    const double rateG = mul(rate, gravity, Step::BurnoutSpeed);
    const double argument = mul(rateG, in.BurnTime, Step::BurnoutSpeed);
    const double h = tanhOf(argument, Step::BurnoutSpeed);
    return mul(level, h, Step::BurnoutSpeed);
}

double BurnoutAltitude(const FlightInputs& in) {
    constexpr Step step = Step::BurnoutAltitude;
    const double k = dragFactor(in);
    // u = (sqrt((k / W) * ((T / W) - 1)) * g) * t, in the model's order.
    const double dragPerWeight = div(k, in.AvgWt, step);
    const double ratio = div(in.AvgThrust, in.AvgWt, step);
    const double excess = sub(ratio, 1.0, step);
    const double q = mul(dragPerWeight, excess, step);
    const double s = checked::sqrt(q, step);
    const double sg = mul(s, gravity, step);
    const double u = mul(sg, in.BurnTime, step);
    // ln(Hcos(u)) from e^u and e^-u, overflowing where the model's Hcos does.
    const double up = checked::exp(u, step);
    const double down = checked::exp(-u, step);
    const double sum = add(up, down, step);
    const double coshU = div(sum, 2.0, step);
    const double logarithm = checked::ln(coshU, step);
    // ((1 / g) * W) / k * ln(Hcos(u)).
    const double inverseGravity = div(1.0, gravity, step);
    const double scale = mul(inverseGravity, in.AvgWt, step);
    const double perK = div(scale, k, step);
    return mul(perK, logarithm, step);
}

double CoastToApogee(const FlightInputs& in) {
    const double burnoutSpeed = BurnoutSpeed(in);
    const double k = dragFactor(in);
    const double scale = coastSpeedScale(in, k);
    const double timeScale = div(scale, gravity, Step::BurnoutCoast);
    const double angleArgument = div(burnoutSpeed, scale, Step::BurnoutCoast);
    const double angle = checked::atan(angleArgument, Step::BurnoutCoast);
    return mul(timeScale, angle, Step::BurnoutCoast);
}

EjectionSpeed SpeedAtEjection(const FlightInputs& in, double delay) {
    return SpeedAtEjection(in, delay, CoastToApogee(in));
}

EjectionSpeed SpeedAtEjection(const FlightInputs& in, double delay, double coast) {
    // A delay counts from burnout: a negative or NaN one is no delay.
    if (!(delay >= 0.0)) fail(FailureKind::InvalidOperation, Step::EjectionSpeed);
    const double k = dragFactor(in);
    const double scale = coastSpeedScale(in, k);
    const double rate = div(gravity, scale, Step::EjectionSpeed);  // g / sqrt(B / k)
    EjectionSpeed result;
    if (delay <= coast) {
        // Still rising: the coast left, (c - d), at the rising coast's speed law.
        const double left = sub(coast, delay, Step::EjectionSpeed);
        const double argument = mul(left, rate, Step::EjectionSpeed);
        const double t = finite(std::tan(argument), Step::EjectionSpeed);
        result.speed = mul(scale, t, Step::EjectionSpeed);
        result.rising = true;
    } else {
        // Falling from apogee for (d - c) seconds; tanh levels off at the terminal speed.
        const double fallen = sub(delay, coast, Step::EjectionSpeed);
        const double argument = mul(fallen, rate, Step::EjectionSpeed);
        const double t = tanhOf(argument, Step::EjectionSpeed);
        result.speed = mul(scale, t, Step::EjectionSpeed);
        result.rising = false;
    }
    if (result.speed <= 0.0) result.speed = 0.0;  // -0 from a coast of 0, and no negative speed
    return result;
}

namespace {

bool isSeparator(char c) {
    return c == '-' || c == ',' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
           c == '\f';
}

// Seconds where the item is a plain decimal number: digits with at most one '.', at least
// one digit ("5", "10", "3.5", ".5"); nothing for "P", "S", "5s", "1e3" or "inf".
std::optional<double> secondsOf(std::string_view item) {
    int digits = 0, points = 0;
    for (char c : item) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || end != item.data() + item.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<ListedDelay> ParseDelays(std::string_view listed) {
    std::vector<ListedDelay> delays;
    std::size_t i = 0;
    while (i < listed.size()) {
        while (i < listed.size() && isSeparator(listed[i])) ++i;
        const std::size_t begin = i;
        while (i < listed.size() && !isSeparator(listed[i])) ++i;
        if (i == begin) continue;
        const std::string_view item = listed.substr(begin, i - begin);
        delays.push_back({std::string(item), secondsOf(item)});
    }
    return delays;
}

std::optional<std::size_t> BestDelay(const std::vector<ListedDelay>& delays, double coast) {
    if (!std::isfinite(coast)) return std::nullopt;
    std::optional<std::size_t> best;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        const std::optional<double>& seconds = delays[i].seconds;
        if (!seconds || !(*seconds > 0.0)) continue;  // plugged, no number, or 0
        const double distance = std::fabs(*seconds - coast);
        // Strictly nearer only: of two as near, the earlier one stays.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::string ImpulseClass(double impulse) {
    if (!(impulse > 0.0)) return "";  // 0, below 0 or NaN: no class
    // The boundaries 2.5 * 2^n are exact in binary, so ldexp forms them exactly.
    if (impulse <= std::ldexp(2.5, -3)) return "1/8A";  // up to 0.3125 N s
    if (impulse <= std::ldexp(2.5, -2)) return "1/4A";  // up to 0.625
    if (impulse <= std::ldexp(2.5, -1)) return "1/2A";  // up to 1.25
    for (int letter = 0; letter < 26; ++letter)
        if (impulse <= std::ldexp(2.5, letter)) return std::string(1, static_cast<char>('A' + letter));
    // Beyond Z (above 2.5 * 2^25 = 83,886,080 N s) there is no letter left: "Z+".
    return "Z+";
}

}  // namespace rocket
