// The pad figures against an independent reference written here, without the program's
// functions: each closed form written out again with the standard library, and the
// equations of motion integrated in fine steps (RK4) for every figure, the curve included.
// The burnout altitude is also held to the flight model's own burn term, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/arithmetic.h"
#include "core/flight_figures.h"
#include "core/flight_model.h"
#include "core/numbers.h"

namespace rocket {
namespace {

constexpr double g = 386.4;

double dragOf(const FlightInputs& in) { return (in.CDA * 0.5) * 1.835e-6; }

// Example A: WtRocket 2, WtEng 1 (L = 3), WtProp 0.5, AvgWt 2.75, AvgThrust 16, BurnTime 0.8,
// CDA 0.75.
FlightInputs exampleA() { return {3.0, 2.75, 0.75, 0.5, 16.0, 0.8}; }

// The inputs of a rocket of liftoff weight L with the model's mean burn weight.
FlightInputs rocketOf(double L, double prop, double thrust, double burn, double cda) {
    return {L, L - 0.5 * prop, cda, prop, thrust, burn};
}

std::string feet(double inchesPerSecond) { return FixedText(inchesPerSecond / 12.0, 2); }

// ---------------------------------------------------------------------------------------
// The reference.

namespace reference {

// The closed forms written out again.
double rodExit(const FlightInputs& in, double x) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    return std::sqrt((T - L) / k * (1.0 - std::exp(-2.0 * g * k * x / L)));
}
double burnout(const FlightInputs& in) {
    const double k = dragOf(in), W = in.AvgWt, T = in.AvgThrust;
    return std::sqrt(W * (T / W - 1.0) / k) * std::tanh(std::sqrt(k * (T / W - 1.0) / W) * g * in.BurnTime);
}
double coast(const FlightInputs& in) {
    const double k = dragOf(in), B = in.LiftoffWt - in.WtProp, s = std::sqrt(B / k);
    return s / g * std::atan(burnout(in) / s);
}
double burnAltitude(const FlightInputs& in) {
    const double k = dragOf(in), W = in.AvgWt, T = in.AvgThrust;
    return W / (g * k) * std::log(std::cosh(g * in.BurnTime * std::sqrt(k / W * (T / W - 1.0))));
}
// At liftoff weight L and thrust T, as the rod exit speed flies: the distance at which the
// speed v is reached, the time it takes, and the speed and distance at a time t.
double rodForSpeed(const FlightInputs& in, double v) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    return -(L / (2.0 * g * k)) * std::log(1.0 - k * (v * v) / (T - L));
}
double timeToSpeed(const FlightInputs& in, double v) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    return (L / (g * std::sqrt(k * (T - L)))) * std::atanh(v * std::sqrt(k / (T - L)));
}
double rodSpeedAt(const FlightInputs& in, double t) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    return std::sqrt((T - L) / k) * std::tanh(g * std::sqrt(k * (T - L)) / L * t);
}
double rodDistanceAt(const FlightInputs& in, double t) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    return L / (g * k) * std::log(std::cosh(g * std::sqrt(k * (T - L)) / L * t));
}

// Fine RK4 steps of dv/dt = a(v), dx/dt = v.
template <class Accel>
void rk4(double& x, double& v, double h, Accel a) {
    const double a1 = a(v), v2 = v + 0.5 * h * a1;
    const double a2 = a(v2), v3 = v + 0.5 * h * a2;
    const double a3 = a(v3), v4 = v + h * a3;
    const double a4 = a(v4);
    x += h / 6.0 * (v + 2 * v2 + 2 * v3 + v4);
    v += h / 6.0 * (a1 + 2 * a2 + 2 * a3 + a4);
}

constexpr double kFine = 1e-5;  // s

// The burn at constant thrust T and constant weight W for the burn time: the distance
// flown and the speed at burnout.
struct Burn {
    double x, v;
};
Burn integratedBurn(const FlightInputs& in) {
    const double k = dragOf(in), W = in.AvgWt, T = in.AvgThrust;
    double x = 0, v = 0;
    const auto steps = static_cast<long>(std::ceil(in.BurnTime / kFine));
    const double h = in.BurnTime / static_cast<double>(steps);
    for (long i = 0; i < steps; ++i) rk4(x, v, h, [&](double u) { return g * (T - W - k * u * u) / W; });
    return {x, v};
}

// The rise from v0 at burnout weight B: drag and weight both slow it. Time to apogee.
double integratedCoast(const FlightInputs& in, double v0) {
    const double k = dragOf(in), B = in.LiftoffWt - in.WtProp;
    const auto a = [&](double u) { return -g * (1.0 + k * u * u / B); };
    double x = 0, v = v0, t = 0;
    while (true) {
        double nx = x, nv = v;
        rk4(nx, nv, kFine, a);
        if (nv <= 0.0) return t + kFine * v / (v - nv);
        x = nx, v = nv, t += kFine;
    }
}

// The speed `delay` s after burnout: rising from v0, then falling from apogee.
double integratedEjection(const FlightInputs& in, double v0, double delay, bool& rising) {
    const double k = dragOf(in), B = in.LiftoffWt - in.WtProp;
    double x = 0, v = v0;  // v upward
    rising = true;
    const auto steps = static_cast<long>(std::ceil(delay / kFine));
    const double h = steps > 0 ? delay / static_cast<double>(steps) : 0.0;
    for (long i = 0; i < steps; ++i) {
        // Drag opposes the motion: -k v |v|.
        rk4(x, v, h, [&](double u) { return -g * (1.0 + k * u * std::fabs(u) / B); });
    }
    if (v < 0.0) rising = false;
    return std::fabs(v);
}

// The rod at constant weight L and thrust T.
double integratedRod(const FlightInputs& in, double rod) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    const auto a = [&](double u) { return g * (T - L - k * u * u) / L; };
    double x = 0, v = 0;
    while (true) {
        double nx = x, nv = v;
        rk4(nx, nv, kFine, a);
        if (nx >= rod) return v + (nv - v) * (rod - x) / (nx - x);
        x = nx, v = nv;
    }
}

// The same flight until the speed is reached, for the burn time at most: the distance then.
std::optional<double> integratedRodForSpeed(const FlightInputs& in, double speed) {
    const double k = dragOf(in), L = in.LiftoffWt, T = in.AvgThrust;
    const auto a = [&](double u) { return g * (T - L - k * u * u) / L; };
    const auto steps = static_cast<long>(std::ceil(in.BurnTime / kFine));
    const double h = in.BurnTime / static_cast<double>(steps);
    double x = 0, v = 0;
    for (long i = 0; i < steps; ++i) {
        double nx = x, nv = v;
        rk4(nx, nv, h, a);
        if (nv >= speed) return x + (nx - x) * (speed - v) / (nv - v);
        x = nx, v = nv;
    }
    return std::nullopt;
}

// The curve: t, x, v and the impulse delivered I integrated together, the thrust looked up
// on the curve with (0, 0) before it and 0 after it, the rest on the pad as a clamp.
double thrustAt(const std::vector<CurvePoint>& curve, double t) {
    std::vector<CurvePoint> c = curve;
    if (c.front().time > 0.0) c.insert(c.begin(), CurvePoint{0.0, 0.0});
    if (t > c.back().time) return 0.0;
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        if (t <= c[i + 1].time && c[i + 1].time > c[i].time)
            return c[i].thrust + (c[i + 1].thrust - c[i].thrust) * (t - c[i].time) / (c[i + 1].time - c[i].time);
    return c.back().thrust;
}

// One integration for both questions: `crossed(x, v, nx, nv)` gives the answer from the fine
// step (x, v) to (nx, nv) where the question's mark is passed, and nothing before. It runs
// on for `after` seconds beyond the curve's last point.
template <class Crossing>
std::optional<double> integratedCurve(const FlightInputs& in, const std::vector<CurvePoint>& curve, double after,
                                      Crossing crossed) {
    // Sample the thrust once per fine step (the curves here are short), then RK4 in t.
    const double k = dragOf(in), L = in.LiftoffWt, P = in.WtProp;
    double total = 0.0;
    {
        std::vector<CurvePoint> c = curve;
        if (c.front().time > 0.0) c.insert(c.begin(), CurvePoint{0.0, 0.0});
        for (std::size_t i = 1; i < c.size(); ++i)
            total += (c[i].time - c[i - 1].time) * (c[i].thrust + c[i - 1].thrust) / 2;
    }
    const double h = kFine / 4;
    const double end = curve.back().time + after;
    double t = 0, x = 0, v = 0, I = 0;
    bool moved = false;
    // The derivatives of (x, v, I) at t.
    struct D {
        double x, v, I;
    };
    const auto deriv = [&](double tt, double vv, double II, bool& lifts) {
        const double F = thrustAt(curve, tt);
        const double w = L - P * II / total;
        lifts = moved || F - w > 0.0;
        if (!lifts) return D{0.0, 0.0, F};
        return D{vv, g * (F - w - k * vv * vv) / w, F};
    };
    while (t < end) {
        bool l1, l2, l3, l4;
        const D d1 = deriv(t, v, I, l1);
        const D d2 = deriv(t + h / 2, v + h / 2 * d1.v, I + h / 2 * d1.I, l2);
        const D d3 = deriv(t + h / 2, v + h / 2 * d2.v, I + h / 2 * d2.I, l3);
        const D d4 = deriv(t + h, v + h * d3.v, I + h * d3.I, l4);
        const double nx = x + h / 6 * (d1.x + 2 * d2.x + 2 * d3.x + d4.x);
        const double nv = v + h / 6 * (d1.v + 2 * d2.v + 2 * d3.v + d4.v);
        I += h / 6 * (d1.I + 2 * d2.I + 2 * d3.I + d4.I);
        t += h;
        if (const std::optional<double> answer = crossed(x, v, nx, nv)) return answer;
        if (l1 || l4) moved = moved || nv > 0.0;
        if (moved && nv <= 0.0) return std::nullopt;
        x = nx, v = nv;
    }
    return std::nullopt;
}

// The speed at the rod's end, the coast after the curve included.
std::optional<double> integratedCurveRod(const FlightInputs& in, const std::vector<CurvePoint>& curve, double rod) {
    return integratedCurve(in, curve, 30.0, [rod](double x, double v, double nx, double nv) -> std::optional<double> {
        if (nx < rod) return std::nullopt;
        return v + (nv - v) * (rod - x) / (nx - x);
    });
}

// The distance at which the speed is first reached, up to the curve's last point: after it
// nothing pushes and the speed only falls.
std::optional<double> integratedCurveRodForSpeed(const FlightInputs& in, const std::vector<CurvePoint>& curve,
                                                 double speed) {
    return integratedCurve(in, curve, 0.0, [speed](double x, double v, double nx, double nv) -> std::optional<double> {
        if (nv < speed) return std::nullopt;
        return x + (nx - x) * (speed - v) / (nv - v);
    });
}

}  // namespace reference

double relative(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

void expectFailure(auto form, FailureKind kind, Step step, const std::string& what) {
    try {
        form();
        ADD_FAILURE() << what << ": no failure";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.kind(), kind) << what;
        EXPECT_EQ(e.step(), step) << what;
    }
}

// ---------------------------------------------------------------------------------------
// Example A to the digits given.

TEST(FlightFigures, ExampleA) {
    const FlightInputs in = exampleA();
    EXPECT_EQ(FixedText(ThrustToWeight(in), 2), "5.33");
    EXPECT_EQ(feet(RodExitSpeed(in, 36.0)), "28.89");
    EXPECT_EQ(feet(BurnoutSpeed(in)), "119.56");
    EXPECT_EQ(FixedText(CoastToApogee(in), 2), "3.18");
    EXPECT_EQ(FixedText(BurnoutAltitude(in), 7), "584.6590421");
    EXPECT_EQ(FixedText(BurnoutAltitude(in) / 12.0, 2), "48.72");
    const std::optional<double> rodFor45 = RodLengthForSpeed(in, 540.0);  // 45 ft/s
    ASSERT_TRUE(rodFor45.has_value());
    EXPECT_EQ(FixedText(*rodFor45 / 12.0, 2), "7.31");
}

// ---------------------------------------------------------------------------------------
// The closed forms against the formulas written out again and against the equations of
// motion integrated in fine steps.

struct ClosedCase {
    const char* name;
    FlightInputs in;
    double rod;  // in
};

const ClosedCase kClosedCases[] = {
    {"example A", exampleA(), 36.0},
    {"example B", {2.35, 2.13, 0.75, 0.44, 12.0, 0.8}, 36.0},
    {"heavy, slow lift", rocketOf(20.0, 2.0, 26.0, 1.5, 2.0), 72.0},
    {"light, fast", rocketOf(1.2, 0.3, 40.0, 0.35, 0.4), 24.0},
    {"big drag", rocketOf(4.0, 0.9, 30.0, 1.0, 6.0), 48.0},
    {"long burn", rocketOf(10.0, 4.0, 40.0, 8.0, 1.5), 96.0},
    {"short rod", exampleA(), 2.0},
};

TEST(FlightFigures, ClosedFormsAgreeWithTheFormulasWrittenOut) {
    for (const ClosedCase& c : kClosedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ThrustToWeight(c.in), c.in.AvgThrust / c.in.LiftoffWt);
        EXPECT_DOUBLE_EQ(RodExitSpeed(c.in, c.rod), reference::rodExit(c.in, c.rod));
        EXPECT_DOUBLE_EQ(BurnoutSpeed(c.in), reference::burnout(c.in));
        EXPECT_DOUBLE_EQ(CoastToApogee(c.in), reference::coast(c.in));
        // ln cosh u keeps fewer digits than u: a little more than the four units in the last
        // place of the others.
        EXPECT_LT(relative(BurnoutAltitude(c.in), reference::burnAltitude(c.in)), 1e-13);
    }
}

TEST(FlightFigures, ClosedFormsAgreeWithTheMotionIntegrated) {
    for (const ClosedCase& c : kClosedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(relative(RodExitSpeed(c.in, c.rod), reference::integratedRod(c.in, c.rod)), 1e-6);
        const reference::Burn burn = reference::integratedBurn(c.in);
        const double vb = burn.v;
        EXPECT_LT(relative(BurnoutSpeed(c.in), vb), 1e-9);
        EXPECT_LT(relative(BurnoutAltitude(c.in), burn.x), 1e-9);
        EXPECT_LT(relative(CoastToApogee(c.in), reference::integratedCoast(c.in, vb)), 1e-5);
        const double coast = CoastToApogee(c.in);
        for (double delay : {0.0, 0.3 * coast, 0.9 * coast, coast + 0.5, coast + 3.0}) {
            bool rising = true;
            const double expected = reference::integratedEjection(c.in, vb, delay, rising);
            const EjectionSpeed e = SpeedAtEjection(c.in, delay);
            EXPECT_EQ(e.rising, rising) << delay;
            EXPECT_NEAR(e.speed, expected, 1e-5 * vb + 1e-6) << delay;
        }
    }
}

// Without drag: coast v_b / g, burnout speed (T / W - 1) g t, rod speed sqrt(2 (T - L) g x / L).
TEST(FlightFigures, TheNoDragLimit) {
    // Small enough for the drag to vanish, large enough for 1 - e^-y to keep its digits.
    for (double cda : {1e-6, 1e-7}) {
        FlightInputs in = exampleA();
        in.CDA = cda;
        const double vb = (in.AvgThrust / in.AvgWt - 1.0) * g * in.BurnTime;
        EXPECT_LT(relative(BurnoutSpeed(in), vb), 1e-6) << cda;
        EXPECT_LT(relative(CoastToApogee(in), vb / g), 1e-6) << cda;
        const double rod = std::sqrt(2.0 * (in.AvgThrust - in.LiftoffWt) * g * 36.0 / in.LiftoffWt);
        EXPECT_LT(relative(RodExitSpeed(in, 36.0), rod), 1e-6) << cda;
        // The ejection speed falls as in vacuum: g (c - d) rising, g (d - c) falling.
        const double c = CoastToApogee(in);
        EXPECT_LT(relative(SpeedAtEjection(in, 1.0).speed, g * (c - 1.0)), 1e-5);
        EXPECT_LT(relative(SpeedAtEjection(in, c + 2.0).speed, g * 2.0), 1e-5);
    }
}

// ---------------------------------------------------------------------------------------
// The burnout altitude is the flight model's burn term.

FlightInputs withBurnTime(FlightInputs in, double burnTime) {
    in.BurnTime = burnTime;
    return in;
}

TEST(FlightFigures, BurnoutAltitudeIsTheModelsBurnTermToTheBit) {
    std::vector<FlightInputs> cases;
    for (const ClosedCase& c : kClosedCases) cases.push_back(c.in);
    cases.push_back(rocketOf(3.0, 0.5, 2.75, 0.8, 0.75));  // T = W: q = 0, no altitude
    cases.push_back(withBurnTime(exampleA(), 0.0));
    cases.push_back(withBurnTime(exampleA(), -0.8));
    cases.push_back(withBurnTime(exampleA(), 1650.0));  // u near 700, Hcos near its overflow
    for (const FlightInputs& in : cases) {
        FlightTrace trace;
        EvaluateFlight(in, &trace);
        EXPECT_EQ(BurnoutAltitude(in), trace.burnTerm) << in.BurnTime << " s, " << in.AvgThrust << " oz";
    }
    EXPECT_EQ(BurnoutAltitude(rocketOf(3.0, 0.5, 2.75, 0.8, 0.75)), 0.0);
    EXPECT_EQ(BurnoutAltitude(withBurnTime(exampleA(), 0.0)), 0.0);
    // A negative burn time flies as high as the positive one.
    EXPECT_EQ(BurnoutAltitude(withBurnTime(exampleA(), -0.8)), BurnoutAltitude(exampleA()));
}

// Where the burn term cannot be formed the model fails too, the same way.
TEST(FlightFigures, BurnoutAltitudeFailsWhereTheModelDoes) {
    struct Failing {
        const char* name;
        FlightInputs in;
        FailureKind kind;
    };
    const Failing cases[] = {
        {"no weight", {0.0, 0.0, 0.75, 0.0, 16.0, 0.8}, FailureKind::DivisionByZero},
        {"cannot lift", rocketOf(3.0, 0.5, 2.0, 0.8, 0.75), FailureKind::NegativeSquareRoot},
        {"negative CDA", rocketOf(3.0, 0.5, 16.0, 0.8, -0.75), FailureKind::NegativeSquareRoot},
        {"no drag", rocketOf(3.0, 0.5, 16.0, 0.8, 0.0), FailureKind::DivisionByZero},
        {"Hcos overflows", withBurnTime(exampleA(), 1700.0), FailureKind::Overflow},
    };
    for (const Failing& c : cases) {
        expectFailure([&] { return BurnoutAltitude(c.in); }, c.kind, Step::BurnoutAltitude, c.name);
        try {
            EvaluateFlight(c.in);
            ADD_FAILURE() << c.name << ": the model does not fail";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The rod length a speed needs, at liftoff weight on the average thrust.

TEST(FlightFigures, RodLengthForSpeedInvertsTheRodExitSpeed) {
    for (const ClosedCase& c : kClosedCases) {
        SCOPED_TRACE(c.name);
        const double atBurnout = reference::rodSpeedAt(c.in, c.in.BurnTime);
        for (double share : {0.05, 0.3, 0.7, 0.999}) {
            const double speed = share * atBurnout;
            const std::optional<double> rod = RodLengthForSpeed(c.in, speed);
            ASSERT_TRUE(rod.has_value()) << share;
            EXPECT_DOUBLE_EQ(*rod, reference::rodForSpeed(c.in, speed)) << share;
            EXPECT_LT(relative(RodExitSpeed(c.in, *rod), speed), 1e-9) << share;
            const std::optional<double> integrated = reference::integratedRodForSpeed(c.in, speed);
            ASSERT_TRUE(integrated.has_value()) << share;
            EXPECT_LT(relative(*rod, *integrated), 1e-6) << share;
        }
        // Just short of the speed at burnout it is reached, at the distance flown by then;
        // just beyond it, never.
        const std::optional<double> justShort = RodLengthForSpeed(c.in, atBurnout * (1.0 - 1e-9));
        ASSERT_TRUE(justShort.has_value());
        EXPECT_LT(relative(*justShort, reference::rodDistanceAt(c.in, c.in.BurnTime)), 1e-7);
        EXPECT_EQ(RodLengthForSpeed(c.in, atBurnout * (1.0 + 1e-9)), std::nullopt);
        EXPECT_EQ(reference::integratedRodForSpeed(c.in, atBurnout * (1.0 + 1e-6)), std::nullopt);
    }
}

TEST(FlightFigures, RodLengthForSpeedEdgesAndFailures) {
    const FlightInputs in = exampleA();
    // At rest the pad has the speed; one too small to register needs no rod, never -0.
    for (double speed : {0.0, 1e-300}) {
        EXPECT_EQ(RodLengthForSpeed(in, speed), 0.0) << speed;
        EXPECT_FALSE(std::signbit(RodLengthForSpeed(in, speed).value_or(-1.0))) << speed;
    }
    // Reached exactly at burnout counts; a burn a hair shorter does not reach it.
    FlightInputs exact = withBurnTime(in, reference::timeToSpeed(in, 540.0));
    EXPECT_TRUE(RodLengthForSpeed(exact, 540.0).has_value());
    exact.BurnTime = std::nextafter(exact.BurnTime, 0.0);
    EXPECT_EQ(RodLengthForSpeed(exact, 540.0), std::nullopt);
    // The speed the drag levels off at, sqrt((T - L) / k), is never reached however long the
    // burn; just below it is.
    const FlightInputs endless = withBurnTime(in, 1e6);
    const double level = std::sqrt((in.AvgThrust - in.LiftoffWt) / dragOf(in));
    EXPECT_TRUE(RodLengthForSpeed(endless, level * (1.0 - 1e-6)).has_value());
    EXPECT_EQ(RodLengthForSpeed(endless, level * (1.0 + 1e-12)), std::nullopt);
    EXPECT_EQ(RodLengthForSpeed(endless, 2.0 * level), std::nullopt);
    // A thrust not above the liftoff weight never moves it, also above the mean weight.
    for (double thrust : {3.0, 2.9, 1.0}) {
        FlightInputs weak = in;
        weak.AvgThrust = thrust;
        EXPECT_EQ(RodLengthForSpeed(weak, 540.0), std::nullopt) << thrust;
    }
    // No speed, no drag, no weight.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Step step = Step::RodLengthForSpeed;
    expectFailure([&] { return RodLengthForSpeed(in, -1.0); }, FailureKind::InvalidOperation, step, "negative");
    expectFailure([&] { return RodLengthForSpeed(in, nan); }, FailureKind::InvalidOperation, step, "NaN");
    FlightInputs noDrag = in, noWeight = in, negativeWeight = in;
    noDrag.CDA = 0.0;
    noWeight.LiftoffWt = 0.0;
    negativeWeight.LiftoffWt = -3.0;
    expectFailure([&] { return RodLengthForSpeed(noDrag, 540.0); }, FailureKind::DivisionByZero, step, "no drag");
    expectFailure([&] { return RodLengthForSpeed(noWeight, 540.0); }, FailureKind::DivisionByZero, step, "no weight");
    expectFailure([&] { return RodLengthForSpeed(negativeWeight, 540.0); }, FailureKind::InvalidOperation, step,
                  "negative weight");
}

// ---------------------------------------------------------------------------------------
// A rocket that cannot lift.

void expectNegativeRoot(auto form, Step step, const char* what) {
    expectFailure(form, FailureKind::NegativeSquareRoot, step, what);
}

TEST(FlightFigures, ARocketThatCannotLift) {
    const FlightInputs in = rocketOf(3.0, 0.5, 2.0, 0.8, 0.75);  // T 2 < W 2.75 < L 3
    EXPECT_DOUBLE_EQ(ThrustToWeight(in), 2.0 / 3.0);
    expectNegativeRoot([&] { return RodExitSpeed(in, 36.0); }, Step::RodExitSpeed, "rod");
    expectNegativeRoot([&] { return BurnoutSpeed(in); }, Step::BurnoutSpeed, "burnout");
    expectNegativeRoot([&] { return CoastToApogee(in); }, Step::BurnoutSpeed, "coast");
    expectNegativeRoot([&] { return SpeedAtEjection(in, 3.0); }, Step::BurnoutSpeed, "ejection");
    // Above the mean weight but below the liftoff weight: no speed off the rod either.
    const FlightInputs between = rocketOf(3.0, 0.5, 2.9, 0.8, 0.75);
    expectNegativeRoot([&] { return RodExitSpeed(between, 36.0); }, Step::RodExitSpeed, "rod, T between");
    // On a curve that never beats the weight, nothing.
    EXPECT_EQ(RodExitSpeedOnCurve(in, {{0.1, 2.5}, {0.7, 2.0}, {0.8, 0.0}}, 36.0), std::nullopt);
}

TEST(FlightFigures, OtherFailuresAndEdges) {
    FlightInputs in = exampleA();
    // No drag: the closed forms divide by k.
    in.CDA = 0.0;
    EXPECT_THROW(RodExitSpeed(in, 36.0), ArithmeticError);
    EXPECT_THROW(BurnoutSpeed(in), ArithmeticError);
    // A rod of no length is left at once; a negative or NaN length is no rod.
    EXPECT_EQ(RodExitSpeed(exampleA(), 0.0), 0.0);
    EXPECT_FALSE(std::signbit(RodExitSpeed(exampleA(), 0.0)));
    for (double rod : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(RodExitSpeed(exampleA(), rod), ArithmeticError);
        EXPECT_THROW(RodExitSpeedOnCurve(exampleA(), {{0.1, 16}, {0.8, 0}}, rod), ArithmeticError);
    }
    // A long burn levels off (the model's Htan would overflow beyond an argument of 709).
    FlightInputs longBurn = exampleA();
    longBurn.BurnTime = 1e6;
    const double k = dragOf(longBurn);
    EXPECT_DOUBLE_EQ(BurnoutSpeed(longBurn), std::sqrt(longBurn.AvgWt * (16.0 / 2.75 - 1.0) / k));
    EXPECT_NO_THROW(CoastToApogee(longBurn));
    // A burn of no time: no speed, no coast.
    FlightInputs noBurn = exampleA();
    noBurn.BurnTime = 0.0;
    EXPECT_EQ(BurnoutSpeed(noBurn), 0.0);
    EXPECT_EQ(CoastToApogee(noBurn), 0.0);
    EXPECT_THROW(SpeedAtEjection(exampleA(), -1.0), ArithmeticError);
}

// ---------------------------------------------------------------------------------------
// The speed at ejection.

TEST(FlightFigures, SpeedAtEjectionRisesThenFalls) {
    const FlightInputs in = exampleA();
    const double c = CoastToApogee(in);
    const double vb = BurnoutSpeed(in);
    // At burnout it is the burnout speed.
    EXPECT_LT(relative(SpeedAtEjection(in, 0.0).speed, vb), 1e-12);
    EXPECT_TRUE(SpeedAtEjection(in, 0.0).rising);
    // Continuous at apogee, 0 there, rising at it and falling after.
    const EjectionSpeed at = SpeedAtEjection(in, c);
    EXPECT_TRUE(at.rising);
    EXPECT_NEAR(at.speed, 0.0, 1e-9);
    const EjectionSpeed justBefore = SpeedAtEjection(in, c - 1e-6);
    const EjectionSpeed justAfter = SpeedAtEjection(in, c + 1e-6);
    EXPECT_TRUE(justBefore.rising);
    EXPECT_FALSE(justAfter.rising);
    EXPECT_NEAR(justBefore.speed, g * 1e-6, 1e-6);
    EXPECT_NEAR(justAfter.speed, g * 1e-6, 1e-6);
    // Falling, the speed grows towards the terminal speed sqrt(B / k) and never beyond.
    const double terminal = std::sqrt((in.LiftoffWt - in.WtProp) / dragOf(in));
    double previous = 0.0;
    for (double d : {c + 0.5, c + 2.0, c + 10.0, c + 100.0, c + 1e6}) {
        const EjectionSpeed e = SpeedAtEjection(in, d);
        EXPECT_FALSE(e.rising);
        EXPECT_GE(e.speed, previous);
        EXPECT_LE(e.speed, terminal);
        previous = e.speed;
    }
    EXPECT_LT(relative(previous, terminal), 1e-12);
}

// ---------------------------------------------------------------------------------------
// The curve.

struct CurveCase {
    const char* name;
    FlightInputs in;
    std::vector<CurvePoint> curve;
    double rod;
};

// Thrust in ounces.
const std::vector<CurvePoint> kSpikeThenPlateau = {{0.02, 20}, {0.06, 48}, {0.10, 52}, {0.16, 30}, {0.22, 16},
                                                   {0.3, 14},  {1.6, 14},  {1.7, 12},  {1.8, 0}};
const std::vector<CurvePoint> kLateStart = {{0.15, 0.5}, {0.25, 12}, {0.4, 18}, {0.9, 17}, {1.1, 0}};

std::vector<CurveCase> curveCases() {
    return {
        {"spike then plateau", rocketOf(4.0, 0.44, 13.0, 1.8, 0.75), kSpikeThenPlateau, 36.0},
        {"spike then plateau, long rod", rocketOf(4.0, 0.44, 13.0, 1.8, 0.75), kSpikeThenPlateau, 180.0},
        {"spike then plateau, heavy", rocketOf(11.0, 0.44, 13.0, 1.8, 0.75), kSpikeThenPlateau, 36.0},
        {"late start", rocketOf(6.0, 1.2, 15.0, 1.1, 1.5), kLateStart, 36.0},
        {"late start, just lifts", rocketOf(16.5, 1.2, 15.0, 1.1, 1.5), kLateStart, 3.0},
        {"the test motor T16",
         exampleA(),
         {{0.05, 2.0 * 3.5969}, {0.2, 6.0 * 3.5969}, {0.6, 5.695 * 3.5969}, {0.8, 0.0}},
         36.0},
        {"a step at ignition", rocketOf(3.0, 0.5, 20.0, 0.5, 0.75), {{0.0, 20.0}, {0.5, 20.0}}, 36.0},
        {"a step inside",
         rocketOf(3.0, 0.5, 20.0, 0.5, 0.75),
         {{0.0, 2.0}, {0.1, 2.0}, {0.1, 30.0}, {0.5, 20.0}},
         36.0},
        {"leaves the rod coasting",
         rocketOf(3.0, 0.5, 20.0, 0.5, 0.75),
         {{0.01, 60.0}, {0.05, 60.0}, {0.06, 0.0}},
         12.0},
        {"heavy drag", rocketOf(2.0, 0.5, 20.0, 0.5, 40.0), {{0.01, 30.0}, {0.5, 30.0}, {0.55, 0.0}}, 60.0},
    };
}

TEST(FlightFigures, CurveAgreesWithAFineStepReference) {
    for (const CurveCase& c : curveCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<double> expected = reference::integratedCurveRod(c.in, c.curve, c.rod);
        const std::optional<double> speed = RodExitSpeedOnCurve(c.in, c.curve, c.rod);
        ASSERT_TRUE(expected.has_value());
        ASSERT_TRUE(speed.has_value());
        EXPECT_LT(relative(*speed, *expected), 5e-4) << *speed << " against " << *expected;
    }
}

TEST(FlightFigures, AConstantCurveIsTheClosedFormWithoutPropellant) {
    // With no propellant burnt the weight stays L, as in the closed form.
    FlightInputs in = exampleA();
    in.WtProp = 0.0;
    const std::vector<CurvePoint> flat = {{0.0, 16.0}, {0.8, 16.0}};
    for (double rod : {1.0, 36.0, 120.0}) {
        const std::optional<double> speed = RodExitSpeedOnCurve(in, flat, rod);
        ASSERT_TRUE(speed.has_value());
        EXPECT_LT(relative(*speed, RodExitSpeed(in, rod)), 1e-7) << rod;
    }
}

TEST(FlightFigures, CurvesThatNeverLeaveTheRod) {
    const FlightInputs in = rocketOf(3.0, 0.5, 16.0, 0.8, 0.75);
    // Too short a push for a long rod: it stops on the rod.
    EXPECT_EQ(RodExitSpeedOnCurve(in, {{0.01, 20.0}, {0.02, 0.0}}, 36.0), std::nullopt);
    // No curve, a curve of no thrust.
    EXPECT_EQ(RodExitSpeedOnCurve(in, {}, 36.0), std::nullopt);
    EXPECT_EQ(RodExitSpeedOnCurve(in, {{0.5, 0.0}, {1.0, 0.0}}, 36.0), std::nullopt);
    // A rod of no length is left at once, at no speed.
    EXPECT_EQ(RodExitSpeedOnCurve(in, {{0.5, 0.0}, {1.0, 0.0}}, 0.0), 0.0);
    // The reference agrees.
    EXPECT_EQ(reference::integratedCurveRod(in, {{0.01, 20.0}, {0.02, 0.0}}, 36.0), std::nullopt);
}

void expectOverflow(auto form, Step step = Step::RodExitSpeed) {
    try {
        form();
        ADD_FAILURE() << "no failure";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.kind(), FailureKind::Overflow);
        EXPECT_EQ(e.step(), step);
    }
}

TEST(FlightFigures, PathologicalCurvesEndQuickly) {
    const FlightInputs in = rocketOf(3.0, 0.5, 16.0, 0.8, 0.75);
    // Times far out: the rest is skipped in one go; then a step of 10 ms no longer moves a
    // time of 1e298 s, or the steps allowed run out: it fails, it does not run on.
    const std::vector<CurvePoint> farOut = {{1e300, 100.0}, {1.5e300, 0.0}};
    expectOverflow([&] { return RodExitSpeedOnCurve(in, farOut, 36.0); });
    const std::vector<CurvePoint> slowRamp = {{0.0, 0.0}, {1e12, 100.0}};
    expectOverflow([&] { return RodExitSpeedOnCurve(in, slowRamp, 36.0); });
    // An impulse beyond the double range.
    expectOverflow([&] { return RodExitSpeedOnCurve(in, {{1e300, 1e300}}, 36.0); });
    // A steady push on a rod of 1e300 inches: it never gets there within the steps allowed.
    expectOverflow([&] { return RodExitSpeedOnCurve(in, {{0.0, 16.0}, {1e9, 16.0}}, 1e300); });
    // An infinite rod: the coast after the curve ends before it.
    EXPECT_EQ(RodExitSpeedOnCurve(in, {{0.0, 16.0}, {0.8, 16.0}}, std::numeric_limits<double>::infinity()),
              std::nullopt);
    // A million points: one pass, steps no more than the points.
    std::vector<CurvePoint> dense(1000000);
    for (std::size_t i = 0; i < dense.size(); ++i) dense[i] = {static_cast<double>(i + 1) * 1e-6, 16.0};
    const std::optional<double> speed = RodExitSpeedOnCurve(in, dense, 36.0);
    const std::optional<double> sparse = RodExitSpeedOnCurve(in, {{1e-6, 16.0}, {1.0, 16.0}}, 36.0);
    ASSERT_TRUE(speed.has_value());
    ASSERT_TRUE(sparse.has_value());
    EXPECT_LT(relative(*speed, *sparse), 1e-9);
    // Times that go back, NaN, negative thrust: no curve.
    EXPECT_THROW(RodExitSpeedOnCurve(in, {{0.5, 10.0}, {0.4, 10.0}}, 36.0), ArithmeticError);
    EXPECT_THROW(RodExitSpeedOnCurve(in, {{0.5, std::nan("")}}, 36.0), ArithmeticError);
    EXPECT_THROW(RodExitSpeedOnCurve(in, {{0.5, -1.0}}, 36.0), ArithmeticError);
}

// ---------------------------------------------------------------------------------------
// The rod length a speed needs on the curve.

const std::vector<CurvePoint> kTriangle = {{0.0, 0.0}, {0.15, 40.0}, {0.9, 0.0}};

struct SpeedOnCurveCase {
    const char* name;
    FlightInputs in;
    std::vector<CurvePoint> curve;
    double speed;  // in/s
};

std::vector<SpeedOnCurveCase> speedOnCurveCases() {
    return {
        {"flat, the weight falling", rocketOf(3.0, 0.5, 16.0, 0.8, 0.75), {{0.0, 16.0}, {0.8, 16.0}}, 540.0},
        {"triangle", rocketOf(4.0, 0.6, 20.0, 0.9, 0.75), kTriangle, 540.0},
        {"triangle, slow speed", rocketOf(4.0, 0.6, 20.0, 0.9, 0.75), kTriangle, 60.0},
        {"triangle, on the falling side", rocketOf(4.0, 0.6, 20.0, 0.9, 0.75), kTriangle, 1200.0},
        {"triangle, near its top speed", rocketOf(4.0, 0.6, 20.0, 0.9, 0.75), kTriangle, 1480.0},
        {"late start", rocketOf(6.0, 1.2, 15.0, 1.1, 1.5), kLateStart, 540.0},
        {"late start, just lifts", rocketOf(16.5, 1.2, 15.0, 1.1, 1.5), kLateStart, 20.0},
        {"spike then plateau", rocketOf(4.0, 0.44, 13.0, 1.8, 0.75), kSpikeThenPlateau, 540.0},
        {"spike then plateau, late", rocketOf(4.0, 0.44, 13.0, 1.8, 0.75), kSpikeThenPlateau, 1400.0},
        {"heavy drag, near its level",
         rocketOf(2.0, 0.5, 20.0, 0.5, 40.0),
         {{0.01, 30.0}, {0.5, 30.0}, {0.55, 0.0}},
         650.0},
    };
}

// Within 1e-5 of the fine reference: the program's steps of up to 25 ms, which the speed
// off the rod shares, err most on a short distance reached a few steps after liftoff (the
// slow speed on the triangle) and near the speed the drag levels off at, where the distance
// grows fast with the speed (the heavy drag), and stay within that. Flown back to the rod
// exit speed, the same integration gives the speed again to rounding.
TEST(FlightFigures, RodLengthOnCurveAgreesWithAFineStepReference) {
    for (const SpeedOnCurveCase& c : speedOnCurveCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<double> expected = reference::integratedCurveRodForSpeed(c.in, c.curve, c.speed);
        const std::optional<double> rod = RodLengthForSpeedOnCurve(c.in, c.curve, c.speed);
        ASSERT_TRUE(expected.has_value());
        ASSERT_TRUE(rod.has_value());
        EXPECT_LT(relative(*rod, *expected), 1e-5) << *rod << " against " << *expected;
        // Flown to that length, the rocket leaves the rod at that speed.
        const std::optional<double> back = RodExitSpeedOnCurve(c.in, c.curve, *rod);
        ASSERT_TRUE(back.has_value());
        EXPECT_LT(relative(*back, c.speed), 1e-9);
    }
}

TEST(FlightFigures, RodLengthOnAFlatCurveIsTheClosedFormWithoutPropellant) {
    // With no propellant burnt the weight stays L, as in the closed form.
    FlightInputs in = exampleA();
    in.WtProp = 0.0;
    const std::vector<CurvePoint> flat = {{0.0, 16.0}, {0.8, 16.0}};
    const double atBurnout = reference::rodSpeedAt(in, 0.8);
    for (double speed : {1.0, 100.0, 540.0, atBurnout * (1.0 - 1e-6)}) {
        const std::optional<double> onCurve = RodLengthForSpeedOnCurve(in, flat, speed);
        const std::optional<double> closed = RodLengthForSpeed(in, speed);
        ASSERT_TRUE(onCurve.has_value()) << speed;
        ASSERT_TRUE(closed.has_value()) << speed;
        EXPECT_LT(relative(*onCurve, *closed), 1e-8) << speed;
    }
    // Beyond the speed at burnout: after the curve's last point the speed only falls.
    EXPECT_EQ(RodLengthForSpeedOnCurve(in, flat, atBurnout * (1.0 + 1e-6)), std::nullopt);
    EXPECT_EQ(RodLengthForSpeedOnCurve(in, flat, 0.0), 0.0);
}

TEST(FlightFigures, CurvesThatNeverReachTheSpeed) {
    const FlightInputs in = rocketOf(3.0, 0.5, 16.0, 0.8, 0.75);
    const std::vector<std::vector<CurvePoint>> curves = {
        {{0.05, 6.0}, {0.5, 5.0}, {0.6, 0.0}},  // too weak for 45 ft/s
        {{0.1, 2.5}, {0.7, 2.0}, {0.8, 0.0}},   // never beats the weight
        {{0.01, 20.0}, {0.02, 0.0}},            // too short a push
        {},
        {{0.5, 0.0}, {1.0, 0.0}},
    };
    for (std::size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(RodLengthForSpeedOnCurve(in, curves[i], 540.0), std::nullopt) << i;
        if (!curves[i].empty()) {
            EXPECT_EQ(reference::integratedCurveRodForSpeed(in, curves[i], 540.0), std::nullopt) << i;
        }
    }
}

TEST(FlightFigures, RodLengthOnCurveFailures) {
    const FlightInputs in = rocketOf(3.0, 0.5, 16.0, 0.8, 0.75);
    const std::vector<CurvePoint> curve = {{0.1, 16.0}, {0.8, 0.0}};
    const Step step = Step::RodLengthForSpeed;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto invalid = [&](const std::vector<CurvePoint>& points, double speed, const char* what) {
        expectFailure([&] { return RodLengthForSpeedOnCurve(in, points, speed); }, FailureKind::InvalidOperation, step,
                      what);
    };
    invalid(curve, -1.0, "negative speed");
    invalid(curve, nan, "NaN speed");
    invalid({{0.5, 10.0}, {0.4, 10.0}}, 540.0, "times that go back");
    invalid({{0.5, nan}}, 540.0, "NaN thrust");
    invalid({{0.5, -1.0}}, 540.0, "negative thrust");
    invalid({{std::numeric_limits<double>::infinity(), 10.0}}, 540.0, "endless time");
    FlightInputs allPropellant = in;
    allPropellant.WtProp = in.LiftoffWt;
    expectFailure([&] { return RodLengthForSpeedOnCurve(allPropellant, curve, 540.0); }, FailureKind::DivisionByZero,
                  step, "no burnout weight");
    // A thrust a hair above the weight for a million years: the steps allowed run out.
    expectOverflow([&] { return RodLengthForSpeedOnCurve(in, {{0.0, 0.0}, {1e12, 100.0}}, 540.0); }, step);
}

// ---------------------------------------------------------------------------------------
// The delays.

std::vector<std::string> textsOf(const std::vector<ListedDelay>& delays) {
    std::vector<std::string> texts;
    texts.reserve(delays.size());
    for (const ListedDelay& d : delays) texts.push_back(d.text);
    return texts;
}

TEST(Delays, ParsedInTheOrderWritten) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(textsOf(ParseDelays("3-5-7")), (Texts{"3", "5", "7"}));
    EXPECT_EQ(textsOf(ParseDelays("4,6")), (Texts{"4", "6"}));
    EXPECT_EQ(textsOf(ParseDelays(" 6 / 10 ,P ")), (Texts{"6", "10", "P"}));
    EXPECT_EQ(textsOf(ParseDelays("S-M-L")), (Texts{"S", "M", "L"}));
    EXPECT_TRUE(ParseDelays("").empty());
    EXPECT_TRUE(ParseDelays(" - , ").empty());
    const std::vector<ListedDelay> d = ParseDelays("0-3.5-P-5s");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].seconds, 0.0);
    EXPECT_EQ(d[1].seconds, 3.5);
    EXPECT_EQ(d[2].seconds, std::nullopt);
    EXPECT_EQ(d[3].seconds, std::nullopt);
    EXPECT_EQ(ParseDelays("inf")[0].seconds, std::nullopt);
    EXPECT_EQ(ParseDelays("1e3")[0].seconds, std::nullopt);
}

TEST(Delays, TheBestIsTheNearest) {
    EXPECT_EQ(BestDelay(ParseDelays("3-5-7"), 3.18), 0u);
    EXPECT_EQ(BestDelay(ParseDelays("3-5-7"), 4.2), 1u);
    EXPECT_EQ(BestDelay(ParseDelays("3-5-7"), 60.0), 2u);
    EXPECT_EQ(BestDelay(ParseDelays("0-3-5"), 0.2), 1u);  // 0 is never chosen
    EXPECT_EQ(BestDelay(ParseDelays("P"), 3.0), std::nullopt);
    EXPECT_EQ(BestDelay(ParseDelays("P-0"), 3.0), std::nullopt);
    EXPECT_EQ(BestDelay(ParseDelays(""), 3.0), std::nullopt);
    EXPECT_EQ(BestDelay(ParseDelays("S-M-L"), 3.0), std::nullopt);
    // Ties: the earlier one.
    EXPECT_EQ(BestDelay(ParseDelays("4,6"), 5.0), 0u);
    EXPECT_EQ(BestDelay(ParseDelays("6,4"), 5.0), 0u);
    EXPECT_EQ(BestDelay(ParseDelays("5-5"), 5.0), 0u);
    EXPECT_EQ(BestDelay(ParseDelays("3-5-7"), std::nan("")), std::nullopt);
}

// ---------------------------------------------------------------------------------------
// The impulse class.

TEST(ImpulseClasses, Boundaries) {
    EXPECT_EQ(ImpulseClass(0.0), "");
    EXPECT_EQ(ImpulseClass(-1.0), "");
    EXPECT_EQ(ImpulseClass(std::nan("")), "");
    EXPECT_EQ(ImpulseClass(1e-300), "1/8A");
    EXPECT_EQ(ImpulseClass(0.3), "1/8A");
    EXPECT_EQ(ImpulseClass(0.3125), "1/8A");
    EXPECT_EQ(ImpulseClass(std::nextafter(0.3125, 1.0)), "1/4A");
    EXPECT_EQ(ImpulseClass(0.625), "1/4A");
    EXPECT_EQ(ImpulseClass(0.6250001), "1/2A");
    EXPECT_EQ(ImpulseClass(1.25), "1/2A");
    EXPECT_EQ(ImpulseClass(1.2500001), "A");
    EXPECT_EQ(ImpulseClass(2.5), "A");
    EXPECT_EQ(ImpulseClass(2.5000001), "B");
    EXPECT_EQ(ImpulseClass(std::nextafter(2.5, 3.0)), "B");
    EXPECT_EQ(ImpulseClass(5.0), "B");
    EXPECT_EQ(ImpulseClass(10.0), "C");
    EXPECT_EQ(ImpulseClass(10.01), "D");
    EXPECT_EQ(ImpulseClass(3.5585), "B");
    EXPECT_EQ(ImpulseClass(40.0), "E");
    EXPECT_EQ(ImpulseClass(640.0), "I");
    EXPECT_EQ(ImpulseClass(2.5 * 33554432.0), "Z");  // 2.5 * 2^25
    EXPECT_EQ(ImpulseClass(std::nextafter(2.5 * 33554432.0, 1e300)), "Z+");
    EXPECT_EQ(ImpulseClass(std::numeric_limits<double>::infinity()), "Z+");
}

}  // namespace
}  // namespace rocket
