// The burn, burnout, altitude and coast-time formulas, written once as templates on how
// each step is checked (core/step_policies.h): on single values for Calculate and for a
// sweep cell checked step by step, on a block of weights for the sweep's fast path.
//
// Each step is one statement, so the steps run, and fail, in the order of the model
// (C++ leaves the order of evaluation of function arguments unspecified).
#pragma once

#include <optional>
#include <type_traits>

#include "core/flight_model.h"
#include "core/step_policies.h"

namespace rocket::formulas {

// Gravity in inches per second squared, and twice it.
inline constexpr double gravity = 386.4;
inline constexpr double twiceGravity = 772.8;
// Air density in ounce-seconds squared per inch to the fourth.
inline constexpr double airDensity = 1.835e-6;
inline constexpr double inchesPerFoot = 12.0;

// The liftoff weight, the sum of the rocket and engine weights in the order given.
template <class Steps, class A, class B>
auto LiftoffWeight(const A& first, const B& second) {
    return Steps::add(first, second, Step::LiftoffWeight);
}

// The mean weight during the burn: liftoff weight minus half the propellant weight.
template <class Steps, class Weight>
auto MeanBurnWeight(const Weight& liftoffWeight, double propellantWeight) {
    const double halfPropellant = Steps::mul(propellantWeight, 0.5, Step::MeanBurnWeight);
    return Steps::sub(liftoffWeight, halfPropellant, Step::MeanBurnWeight);
}

// The inputs of one evaluation, or of a block of them: the weights are single values or
// one per weight of the block, the engine and the CDA are shared.
template <class Weight>
struct Inputs {
    const Weight& LiftoffWt;
    const Weight& AvgWt;  // mean weight during the burn
    double CDA;
    double WtProp;
    double AvgThrust;
    double BurnTime;
};

// The terms that depend on the weights and the engine but not on the CDA. Each is formed
// once, where the formulas first need it, and reused afterwards: a single evaluation
// therefore fails at the same step as one that formed it afresh each time, and the sweep
// forms them once per weight for all its CDA values.
template <class Steps, class In>
class WeightTerms {
public:
    using Value = typename Steps::Value;

    explicit WeightTerms(const In& in) : in_(in) {}

    // The excess thrust (T / W) - 1, with W the mean weight during the burn.
    const Value& excessThrust() {
        if (!excessThrust_) {
            const auto ratio = Steps::div(in_.AvgThrust, in_.AvgWt, Step::ThrustToWeight);
            excessThrust_ = Steps::sub(ratio, 1.0, Step::ExcessThrust);
        }
        return *excessThrust_;
    }

    // The burnout weight Wb = liftoff weight - propellant weight.
    const Value& burnoutWeight() {
        if (!burnoutWeight_) burnoutWeight_ = Steps::sub(in_.LiftoffWt, in_.WtProp, Step::BurnoutWeight);
        return *burnoutWeight_;
    }

    // (W / Wb) * ((T / W) - 1), which the burnout speed and the coast angle share.
    const Value& burnoutExcess() {
        if (!burnoutExcess_) {
            const Value& wb = burnoutWeight();
            const auto ratio = Steps::div(in_.AvgWt, wb, Step::MeanToBurnoutRatio);
            const Value& excess = excessThrust();
            burnoutExcess_ = Steps::mul(ratio, excess, Step::BurnoutSpeedFactor);
        }
        return *burnoutExcess_;
    }

    // sqrt((W / Wb) * ((T / W) - 1)), the coast angle's speed factor.
    const Value& coastSpeed() {
        if (!coastSpeed_) {
            const Value& excess = burnoutExcess();
            coastSpeed_ = Steps::sqrt(excess, Step::CoastSpeedFactor);
        }
        return *coastSpeed_;
    }

    // Wb * (1 / 2g): the coast altitude before its division by k.
    const Value& coastScale() {
        if (!coastScale_) {
            const Value& wb = burnoutWeight();
            const double inverse = Steps::div(1.0, twiceGravity, Step::CoastAltitude);
            coastScale_ = Steps::mul(wb, inverse, Step::CoastAltitude);
        }
        return *coastScale_;
    }

    // (1 / g) * W: the burn altitude before its division by k.
    const Value& burnScale() {
        if (!burnScale_) {
            const double inverse = Steps::div(1.0, gravity, Step::BurnAltitude);
            burnScale_ = Steps::mul(inverse, in_.AvgWt, Step::BurnAltitude);
        }
        return *burnScale_;
    }

private:
    const In& in_;
    std::optional<Value> excessThrust_;
    std::optional<Value> burnoutWeight_;
    std::optional<Value> burnoutExcess_;
    std::optional<Value> coastSpeed_;
    std::optional<Value> coastScale_;
    std::optional<Value> burnScale_;
};

// The weight terms all formed, for a sweep that reuses them over every CDA; the same
// interface as WeightTerms.
template <class Value>
struct FormedWeightTerms {
    Value excess{}, burnout{}, sharedExcess{}, speed{}, coast{}, burn{};

    const Value& excessThrust() const { return excess; }
    const Value& burnoutWeight() const { return burnout; }
    const Value& burnoutExcess() const { return sharedExcess; }
    const Value& coastSpeed() const { return speed; }
    const Value& coastScale() const { return coast; }
    const Value& burnScale() const { return burn; }
};

template <class Steps, class In>
FormedWeightTerms<typename Steps::Value> FormWeightTerms(const In& in) {
    WeightTerms<Steps, In> terms(in);
    FormedWeightTerms<typename Steps::Value> formed;
    formed.excess = terms.excessThrust();
    formed.burnout = terms.burnoutWeight();
    formed.sharedExcess = terms.burnoutExcess();
    formed.speed = terms.coastSpeed();
    formed.coast = terms.coastScale();
    formed.burn = terms.burnScale();
    return formed;
}

template <class Steps, class Value>
Exponentials<Value> ExponentialsOf(const Value& x, Step step) {
    return Steps::exponentials(x, step);
}

// (e^x + e^-x) / 2
template <class Steps, class Value>
Value HyperbolicCosine(const Exponentials<Value>& e) {
    const Value sum = Steps::add(e.up, e.down, Step::HyperbolicCosine);
    return Steps::div(sum, 2.0, Step::HyperbolicCosine);
}

// (e^x - e^-x) / (e^-x + e^x)
template <class Steps, class Value>
Value HyperbolicTangent(const Exponentials<Value>& e) {
    const Value numerator = Steps::sub(e.up, e.down, Step::HyperbolicTangent);
    const Value denominator = Steps::add(e.down, e.up, Step::HyperbolicTangent);
    return Steps::div(numerator, denominator, Step::HyperbolicTangent);
}

template <class Value>
struct Results {
    Value MaxAltitude;  // ft
    Value CoastTime;    // s
};

// One flight, or a block of them: `terms` supplies the weight terms of `in` (WeightTerms
// or FormedWeightTerms). The working values go to `trace` where one is given.
template <class Steps, class In, class Terms>
Results<typename Steps::Value> Evaluate(const In& in, Terms& terms, FlightTrace* trace = nullptr) {
    using S = Steps;
    using Value = typename Steps::Value;

    // Burn phase: drag factor k = (CDA * 0.5) * density; s = sqrt((k / W) * (T / W - 1)),
    // u = (s * g) * tb; burn altitude logarithm L1 = ln cosh u.
    const double halfCda = S::mul(in.CDA, 0.5, Step::DragFactor);
    const double k = S::mul(halfCda, airDensity, Step::DragFactor);
    const Value dragPerWeight = S::div(k, in.AvgWt, Step::DragPerWeight);
    const Value& excess = terms.excessThrust();
    const Value q = S::mul(dragPerWeight, excess, Step::BurnSpeedFactor);
    const Value s = S::sqrt(q, Step::BurnSpeedFactor);
    const Value sg = S::mul(s, gravity, Step::BurnArgument);
    const Value u = S::mul(sg, in.BurnTime, Step::BurnArgument);
    const Exponentials<Value> eu = ExponentialsOf<S>(u, Step::HyperbolicCosine);
    const Value coshU = HyperbolicCosine<S>(eu);
    const Value L1 = S::ln(coshU, Step::BurnAltitudeLogarithm);

    // Burnout: k v^2 / Wb = (W / Wb) * (T / W - 1) * tanh^2 u, and L2 = ln(1 + k v^2 / Wb).
    const Value h = HyperbolicTangent<S>(eu);
    const Value hSquared = S::mul(h, h, Step::BurnoutSpeedFactor);
    const Value& burnoutExcess = terms.burnoutExcess();
    const Value speedFactor = S::mul(hSquared, burnoutExcess, Step::BurnoutSpeedFactor);
    const Value coastLogArgument = S::add(speedFactor, 1.0, Step::CoastAltitudeLogarithm);
    const Value L2 = S::ln(coastLogArgument, Step::CoastAltitudeLogarithm);

    // Apogee: coast altitude Wb / (2 g k) * L2 plus burn altitude W / (g k) * L1, inches.
    const Value& coastScale = terms.coastScale();
    const Value coastPerK = S::div(coastScale, k, Step::CoastAltitude);
    const Value coastTerm = S::mul(coastPerK, L2, Step::CoastAltitude);
    const Value& burnScale = terms.burnScale();
    const Value burnPerK = S::div(burnScale, k, Step::BurnAltitude);
    const Value burnTerm = S::mul(burnPerK, L1, Step::BurnAltitude);
    const Value inches = S::add(coastTerm, burnTerm, Step::MaximumAltitude);
    Value maxAltitude = S::div(inches, inchesPerFoot, Step::MaximumAltitude);

    // Coast time (1 / g) * c * a, where the factor c = sqrt(W / k) uses the mean burn
    // weight, not the burnout weight.
    const Value weightPerK = S::div(in.AvgWt, k, Step::CoastTimeFactor);
    const Value c = S::sqrt(weightPerK, Step::CoastTimeFactor);
    const Value excessDrag = S::mul(excess, k, Step::BurnoutSpeedFactor);
    const Value speedSquared = S::div(excessDrag, in.AvgWt, Step::BurnoutSpeedFactor);
    const Value sPrime = S::sqrt(speedSquared, Step::BurnoutSpeedFactor);
    const Value sgPrime = S::mul(sPrime, gravity, Step::BurnArgument);
    const Value uPrime = S::mul(sgPrime, in.BurnTime, Step::BurnArgument);
    const Exponentials<Value> euPrime = ExponentialsOf<S>(uPrime, Step::HyperbolicTangent);
    const Value hPrime = HyperbolicTangent<S>(euPrime);
    const Value& coastSpeed = terms.coastSpeed();
    const Value angleArgument = S::mul(coastSpeed, hPrime, Step::CoastAngle);
    const Value a = S::atan(angleArgument, Step::CoastAngle);
    const double inverseGravity = S::div(1.0, gravity, Step::CoastTime);
    const Value timeScale = S::mul(inverseGravity, c, Step::CoastTime);
    Value coastTime = S::mul(timeScale, a, Step::CoastTime);

    if constexpr (std::is_same_v<Value, double>) {
        if (trace) *trace = {k, s, u, L1, h, L2, coastTerm, burnTerm, c, sPrime, uPrime, hPrime, a};
    }
    return {maxAltitude, coastTime};
}

}  // namespace rocket::formulas
