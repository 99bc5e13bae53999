// The flight off the launch rod on a motor's own thrust curve, integrated once and asked one
// of two questions (both declared in core/flight_figures.h): the speed at the rod's end
// (RodExitSpeedOnCurve), and the distance at which a speed is first reached, the rod length
// that speed needs (RodLengthForSpeedOnCurve).
//
// m dv/dt = F(t) - w(t) - k v^2, dx/dt = v, m = w / g, w(t) = L - P * I(t) / I_total, from
// x = 0, v = 0 at t = 0. The curve is piecewise linear, so on one of its segments F is
// linear and I quadratic in the time, and the motion is smooth: it is integrated with
// classical Runge-Kutta steps (RK4) that end on every point of the curve and last at most
// kLongestStep. The integration ends with the step that passes the question's mark, where
// the rocket stops, or at the curve's last point. Four parts are solved apart from the steps:
//   - the rest on the pad: while F - w is not above 0 the rocket does not move; F - w is
//     a quadratic on each segment, so the moment it first rises above 0 is that
//     quadratic's root, found on that segment alone however long the rest;
//   - the crossing of the rod's end within the last step: its time from the cubic through
//     the step's ends (positions and speeds), then one step of that length and a last
//     correction v + a (x_rod - x) / v;
//   - the crossing of a speed within the last step: bisection on the length of one step
//     from the step's start;
//   - the coast after the curve's last point (thrust 0, weight B = L - P), in closed form:
//     v^2(D) = v0^2 e^(-2 g k D / B) - (B / k) (1 - e^(-2 g k D / B));
//     a speed not reached by then is never reached, for without thrust the speed only falls.
// A typical motor leaves a 3 ft rod within 0.1 to 0.4 s, in a few tens of steps of four
// derivative evaluations each. The steps are bounded in number (kSpareSteps beyond one per
// curve point); a flight that needs more fails with Overflow rather than run on.
#include <algorithm>
#include <cmath>

#include "core/arithmetic.h"
#include "core/flight_figures.h"
#include "core/flight_formulas.h"

namespace rocket {

namespace {

using namespace checked;
using formulas::gravity;

// At most 25 ms a step, and at most a tenth of the time the drag takes to bring the speed
// to its level (w / (2 g k v)): with steps ending on the curve's points, the speed off the
// rod stays within about 2e-6 (mostly 1e-7) of steps of 2.5 us on the tests' curves.
constexpr double kLongestStep = 0.025;
constexpr double kDragTimeFraction = 0.1;
// Steps allowed beyond one per curve point: 2,500 s of flight at the longest step.
constexpr std::size_t kSpareSteps = 100000;

// The curve as segments, with the point (0, 0) before a curve that begins later.
class Segments {
public:
    explicit Segments(const std::vector<CurvePoint>& curve)
        : curve_(curve), leadingZero_(!curve.empty() && curve.front().time > 0.0) {}

    std::size_t pointCount() const { return curve_.size() + (leadingZero_ ? 1 : 0); }
    CurvePoint point(std::size_t i) const {
        if (leadingZero_) return i == 0 ? CurvePoint{} : curve_[i - 1];
        return curve_[i];
    }

private:
    const std::vector<CurvePoint>& curve_;
    bool leadingZero_;
};

// One segment of the curve in its own time tau in [0, length]: F = F0 + dF * (tau / length),
// and the impulse delivered I = I0 + tau * (F0 + F) / 2.
struct Segment {
    double length = 0.0;
    double F0 = 0.0, dF = 0.0, I0 = 0.0;

    double thrust(double tau) const { return F0 + dF * (tau / length); }
    double impulse(double tau) const { return I0 + tau * (F0 + thrust(tau)) * 0.5; }
};

struct Motion {
    double liftoffWt;  // L
    double burnRate;   // P / I_total: the weight lost per unit of impulse
    double k;

    double weight(const Segment& s, double tau) const { return liftoffWt - burnRate * s.impulse(tau); }
    // F - w: what the pad must hold while the rocket rests.
    double net(const Segment& s, double tau) const { return s.thrust(tau) - weight(s, tau); }
    // A tenth of the drag's time w / (2 g k v) at this speed, or the longest step.
    double longestStep(const Segment& s, double tau, double v) const {
        const double dragRate = 2.0 * gravity * k * v;
        const double w = weight(s, tau);
        if (!(dragRate * kLongestStep > kDragTimeFraction * w)) return kLongestStep;
        return kDragTimeFraction * w / dragRate;
    }
    // dv/dt = g (F - w - k v^2) / w.
    double acceleration(const Segment& s, double tau, double v) const {
        const double w = weight(s, tau);
        return gravity * (s.thrust(tau) - w - k * v * v) / w;
    }
};

struct State {
    double x = 0.0, v = 0.0;
};

// One RK4 step of length h from tau.
State rk4(const Motion& m, const Segment& s, double tau, State y, double h) {
    const double half = 0.5 * h;
    const double a1 = m.acceleration(s, tau, y.v);
    const double v2 = y.v + half * a1;
    const double a2 = m.acceleration(s, tau + half, v2);
    const double v3 = y.v + half * a2;
    const double a3 = m.acceleration(s, tau + half, v3);
    const double v4 = y.v + h * a3;
    const double a4 = m.acceleration(s, tau + h, v4);
    State next;
    next.x = y.x + (h / 6.0) * (y.v + 2.0 * v2 + 2.0 * v3 + v4);
    next.v = y.v + (h / 6.0) * (a1 + 2.0 * a2 + 2.0 * a3 + a4);
    return next;
}

// Both values finite, or an ArithmeticError: a NaN as an invalid operation, an infinity as
// an overflow.
void checkState(const State& y, Step step) {
    finite(y.x, step);
    finite(y.v, step);
}

// The fraction theta in (0, 1] of the step [y0, y1] of length h at which the cubic through
// the ends' positions and speeds reaches `rod` (y0.x < rod <= y1.x): Newton's method from
// the straight line's crossing, kept within the step.
double crossingFraction(State y0, State y1, double h, double rod) {
    const double dx = y1.x - y0.x, s0 = h * y0.v, s1 = h * y1.v;
    // x(t) = x0 + s0 t + (3 dx - 2 s0 - s1) t^2 + (s0 + s1 - 2 dx) t^3.
    const double c2 = 3.0 * dx - 2.0 * s0 - s1, c3 = s0 + s1 - 2.0 * dx;
    double t = (rod - y0.x) / dx;
    for (int i = 0; i < 4; ++i) {
        const double offset = y0.x - rod + t * (s0 + t * (c2 + t * c3));
        const double slope = s0 + t * (2.0 * c2 + t * 3.0 * c3);
        if (!(slope > 0.0)) break;
        t = std::min(1.0, std::max(0.0, t - offset / slope));
    }
    return t;
}

// The speed at `rod` from a step that crossed it: one step from y0 to the crossing the cubic
// finds, then v + a (rod - x) / v for what that step left over (or overshot).
double speedAtCrossing(const Motion& m, const Segment& s, double tau, State y0, State y1, double h, double rod,
                       Step step) {
    const double length = crossingFraction(y0, y1, h, rod) * h;
    const State at = rk4(m, s, tau, y0, length);
    checkState(at, step);
    if (!(at.v > 0.0)) return y1.v;  // cannot happen for a step that moved forward; keep safe
    const double a = m.acceleration(s, tau + length, at.v);
    const double speed = at.v + a * (rod - at.x) / at.v;
    return finite(speed, step);
}

// The distance at which a step [y0, y1] of length h from tau first reaches `speed` (y0.v <
// speed <= y1.v). Bisecting the length of one RK4 step from y0 keeps each trial as accurate
// as the integrator's own steps, whatever the speed's shape within the step.
double distanceAtSpeed(const Motion& m, const Segment& s, double tau, State y0, State y1, double h, double speed,
                       Step step) {
    double below = 0.0, reached = 1.0;  // fractions of h, short of the speed and at it or past it
    State at = y1;
    for (int i = 0; i < 64; ++i) {
        const double mid = 0.5 * (below + reached);
        if (!(mid > below && mid < reached)) break;
        const State trial = rk4(m, s, tau, y0, mid * h);
        checkState(trial, step);
        if (trial.v >= speed) {
            reached = mid;
            at = trial;
        } else {
            below = mid;
        }
    }
    return at.x;
}

// The first tau in [0, length] where F - w rises above 0, if it does. F - w is the quadratic
// A theta^2 + B theta + C of theta = tau / length, with C = F - w at the start.
std::optional<double> liftoffWithin(const Motion& m, const Segment& s) {
    const double C = m.net(s, 0.0);
    if (C > 0.0) return 0.0;
    const double A = 0.5 * m.burnRate * s.length * s.dF;
    const double B = s.dF + m.burnRate * s.length * s.F0;
    // Where on [0, 1] the quadratic is largest: an end, or the vertex of a concave one.
    double peak = 1.0;
    if (A < 0.0) {
        const double vertex = -B / (2.0 * A);
        if (vertex > 0.0 && vertex < 1.0) peak = vertex;
    }
    if (!(m.net(s, peak * s.length) > 0.0)) return std::nullopt;
    // Rising from C <= 0 at 0 to above 0 at the peak, it crosses 0 once in between: the
    // root of the two that lies there, in the form that cancels no digits. With B >= 0 it
    // is -2C / (B + sqrt(B^2 - 4AC)) (also for A = 0); with B < 0 only a convex quadratic
    // (A > 0) rises, through its positive root (-B + sqrt(B^2 - 4AC)) / 2A.
    const double root = std::sqrt(std::max(0.0, B * B - 4.0 * A * C));
    const double theta = B >= 0.0 ? -2.0 * C / (B + root) : (root - B) / (2.0 * A);
    double lo = std::min(std::max(theta, 0.0), peak);
    if (!(lo >= 0.0)) lo = 0.0;
    // Rounded just short of the crossing, F - w may be 0 or a little below it there: move up
    // to where it is above 0, so that the rocket's first step starts it moving rather than
    // stopping it. A Newton step past the rounding mostly does; else bisect.
    for (int i = 0; i < 3; ++i) {
        const double net = m.net(s, lo * s.length);
        if (net > 0.0) return lo * s.length;
        const double slope = B + 2.0 * A * lo;
        if (!(slope > 0.0)) break;
        const double next = std::min(peak, lo + 2.0 * (-net / slope) + 0x1p-52 * lo);
        if (!(next > lo)) break;
        lo = next;
    }
    if (m.net(s, lo * s.length) > 0.0) return lo * s.length;
    double hi = peak;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        (m.net(s, mid * s.length) > 0.0 ? hi : lo) = mid;
    }
    return hi * s.length;
}

// The coast after the curve, at burnout weight B, from speed v0 over the distance left:
// the speed there, or nothing where the rocket stops first.
std::optional<double> coastToRodEnd(double v0, double distance, double burnoutWeight, double k, Step step) {
    if (std::isinf(distance)) return std::nullopt;  // a coast ends within a finite distance
    const double twoGk = mul(formulas::twiceGravity, k, step);
    const double exponent = div(mul(twoGk, distance, step), burnoutWeight, step);
    const double decay = checked::exp(-exponent, step);
    // (B / k) (1 - e^-y), through expm1, tending to 2 g D without drag.
    double lost;
    if (k > 0.0) {
        const double reached = -std::expm1(-exponent);
        lost = mul(div(burnoutWeight, k, step), reached, step);
    } else {
        lost = mul(formulas::twiceGravity, distance, step);
    }
    const double kept = mul(mul(v0, v0, step), decay, step);
    const double speedSquared = sub(kept, lost, step);
    if (!(speedSquared > 0.0)) return std::nullopt;
    return checked::sqrt(speedSquared, step);
}

// The flight on a checked curve, ready to integrate; failures carry `step`.
struct CurveFlight {
    Segments points;
    Motion motion;
    double burnoutWeight;
    Step step;
};

// The curve's points checked and its impulse and weights formed. Nothing where the curve
// delivers no impulse: the rocket never lifts.
std::optional<CurveFlight> prepareFlight(const FlightInputs& in, const std::vector<CurvePoint>& curve, Step step) {
    const double k = mul(mul(in.CDA, 0.5, Step::DragFactor), formulas::airDensity, Step::DragFactor);
    if (k < 0.0) fail(FailureKind::InvalidOperation, step);  // drag that pushes: no model

    // The points must be finite, in time order from 0, with no thrust below 0 (as the motor
    // readers make them); the total impulse, by trapezoids, must be finite.
    const Segments points(curve);
    const std::size_t count = points.pointCount();
    double totalImpulse = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const CurvePoint p = points.point(i);
        if (!std::isfinite(p.time) || !std::isfinite(p.thrust) || p.time < 0.0 || p.thrust < 0.0 ||
            (i > 0 && p.time < points.point(i - 1).time))
            fail(FailureKind::InvalidOperation, step);
        if (i == 0) continue;
        const CurvePoint q = points.point(i - 1);
        const double mean = mul(add(q.thrust, p.thrust, step), 0.5, step);
        totalImpulse = add(totalImpulse, mul(sub(p.time, q.time, step), mean, step), step);
    }
    if (!(totalImpulse > 0.0)) return std::nullopt;  // no thrust at all: it never lifts

    // The weight, L at liftoff and B at burnout, must stay above 0 for a mass to divide by.
    const double burnoutWeight = sub(in.LiftoffWt, in.WtProp, Step::BurnoutWeight);
    if (in.LiftoffWt == 0.0 || burnoutWeight == 0.0) fail(FailureKind::DivisionByZero, step);
    if (!(in.LiftoffWt > 0.0) || !(burnoutWeight > 0.0)) fail(FailureKind::InvalidOperation, step);
    return CurveFlight{points, Motion{in.LiftoffWt, div(in.WtProp, totalImpulse, step), k}, burnoutWeight, step};
}

// How the integration ended: in the step that passed the mark (from `from` at `tau` on
// `segment`, `h` long, to `to`), with the rocket stopped short of it, never lifted, or at
// the curve's last point (in `to`).
struct Flown {
    enum class End { Passed, Stopped, NeverLifted, BurnedOut };
    End end = End::NeverLifted;
    Segment segment;
    double tau = 0.0, h = 0.0;
    State from, to;
};

// The flight from rest, step by step, until a step's end passes the mark (`passed`).
template <class Mark>
Flown fly(const CurveFlight& flight, Mark passed) {
    const Motion& motion = flight.motion;
    const Step step = flight.step;
    const std::size_t count = flight.points.pointCount();
    bool moving = false;
    State y;
    std::size_t stepsLeft = count + kSpareSteps;
    double impulse = 0.0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const CurvePoint p = flight.points.point(i), q = flight.points.point(i + 1);
        Segment s;
        s.length = q.time - p.time;
        s.F0 = p.thrust;
        s.dF = q.thrust - p.thrust;
        s.I0 = impulse;
        impulse = add(impulse, s.length * (p.thrust + q.thrust) * 0.5, step);
        if (s.length == 0.0) continue;  // a step in thrust at one time: nothing happens during it
        double tau = 0.0;
        if (!moving) {
            const std::optional<double> liftoff = liftoffWithin(motion, s);
            if (!liftoff) continue;  // resting on the pad through the whole segment
            tau = *liftoff;
            moving = true;
        }
        while (tau < s.length) {
            if (stepsLeft-- == 0) fail(FailureKind::Overflow, step);
            const double h = std::min(motion.longestStep(s, tau, y.v), s.length - tau);
            const State next = rk4(motion, s, tau, y, h);
            checkState(next, step);
            if (passed(next)) return {Flown::End::Passed, s, tau, h, y, next};
            if (!(next.v > 0.0)) return {Flown::End::Stopped, s, tau, h, y, next};  // falling back
            y = next;
            if (h == s.length - tau) {
                tau = s.length;
            } else {
                const double after = tau + h;
                if (!(after > tau)) fail(FailureKind::Overflow, step);  // a time too large to step
                tau = after;
            }
        }
    }
    if (!moving) return {};  // the thrust never beat the weight
    Flown burnedOut;
    burnedOut.end = Flown::End::BurnedOut;
    burnedOut.to = y;
    return burnedOut;
}

}  // namespace

std::optional<double> RodExitSpeedOnCurve(const FlightInputs& in, const std::vector<CurvePoint>& curve,
                                          double rodLength) {
    constexpr Step step = Step::RodExitSpeed;
    // A rod is a length of 0 or more; on one of no length the rocket is at its end at once.
    if (!(rodLength >= 0.0)) fail(FailureKind::InvalidOperation, step);
    if (rodLength == 0.0) return 0.0;
    const std::optional<CurveFlight> flight = prepareFlight(in, curve, step);
    if (!flight) return std::nullopt;
    const Flown flown = fly(*flight, [rodLength](const State& y) { return y.x >= rodLength; });
    if (flown.end == Flown::End::Passed)
        return speedAtCrossing(flight->motion, flown.segment, flown.tau, flown.from, flown.to, flown.h, rodLength,
                               step);
    if (flown.end == Flown::End::BurnedOut)
        return coastToRodEnd(flown.to.v, rodLength - flown.to.x, flight->burnoutWeight, flight->motion.k, step);
    return std::nullopt;  // it never lifts, or it stops on the rod
}

std::optional<double> RodLengthForSpeedOnCurve(const FlightInputs& in, const std::vector<CurvePoint>& curve,
                                               double speed) {
    constexpr Step step = Step::RodLengthForSpeed;
    // A speed is 0 or more; a negative or NaN one is no speed. At rest, the pad has it.
    if (!(speed >= 0.0)) fail(FailureKind::InvalidOperation, step);
    if (speed == 0.0) return 0.0;
    const std::optional<CurveFlight> flight = prepareFlight(in, curve, step);
    if (!flight) return std::nullopt;
    const Flown flown = fly(*flight, [speed](const State& y) { return y.v >= speed; });
    // Short of the speed by the curve's last point, it never gets there: the coast only slows.
    if (flown.end != Flown::End::Passed) return std::nullopt;
    return distanceAtSpeed(flight->motion, flown.segment, flown.tau, flown.from, flown.to, flown.h, speed, step);
}

}  // namespace rocket
