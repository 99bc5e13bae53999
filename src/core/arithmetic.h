// Checked floating-point steps.
//
// Every step of the flight computations either yields a finite double or throws an
// ArithmeticError carrying the kind of fault and the step that was being formed. Underflow
// and inexact results are not faults: they round to zero or a subnormal number and go on.
// The words for both are formed where the failure is told (failure_messages.h).
#pragma once

#include <cmath>
#include <stdexcept>

namespace rocket {

enum class FailureKind {
    DivisionByZero,        // a finite or zero value divided by zero
    Overflow,              // a result beyond the largest finite double
    InvalidOperation,      // a result that is not a number (NaN)
    NegativeSquareRoot,    // square root of a number below zero
    NonPositiveLogarithm,  // natural logarithm of zero or of a negative number
};

// What was being formed when a step failed: the reading of a field, or a quantity of the
// flight model, the design sweep, the calculators or the chart axes.
enum class Step {
    // Field readings.
    ReadWtProp,
    ReadAvgThrust,
    ReadBurnTime,
    ReadCda,
    ReadWtEng,
    ReadWtRocket,
    ReadTotalImpulseNewtons,
    ReadCalculatorBurnTime,
    ReadBodyDiameter,
    ReadDragCoefficient,
    // The weights and the total impulse, formed before any flight.
    LiftoffWeight,
    MeanBurnWeight,
    TotalImpulse,
    // One flight evaluation, in the order the model forms them.
    DragFactor,
    DragPerWeight,
    ThrustToWeight,
    ExcessThrust,
    BurnSpeedFactor,
    BurnArgument,
    HyperbolicCosine,
    HyperbolicTangent,
    BurnAltitudeLogarithm,
    BurnoutSpeedFactor,
    BurnoutWeight,
    MeanToBurnoutRatio,
    CoastAltitudeLogarithm,
    CoastAltitude,
    BurnAltitude,
    MaximumAltitude,
    CoastTimeFactor,
    CoastSpeedFactor,
    CoastAngle,
    CoastTime,
    // The calculators.
    ThrustInNewtons,
    ThrustInPounds,
    ThrustInOunces,
    DiameterSquared,
    FrontalArea,
    CalculatedCda,
    // The chart axes.
    LiftoffWeightAxis,
    AltitudeAxis,
    CoastTimeAxis,
    RoundedAxisValue,
    // An engine from a motor file.
    MotorImpulse,
    MotorPropellantWeight,
    MotorEngineWeight,
    // The pad figures.
    ThrustToWeightRatio,
    RodExitSpeed,
    BurnoutSpeed,
    BurnoutCoast,
    EjectionSpeed,
    BurnoutAltitude,
    RodLengthForSpeed,
};

class ArithmeticError : public std::runtime_error {
public:
    ArithmeticError(FailureKind kind, Step step);

    FailureKind kind() const { return kind_; }
    Step step() const { return step_; }

private:
    FailureKind kind_;
    Step step_;
};

namespace checked {

// The steps are inline so that a sweep pays only for the comparisons; the error path,
// which throws, stays out of line. A NaN operand needs no test of its own: it
// makes the result NaN, which the result check reports as an invalid operation.
[[noreturn]] void fail(FailureKind kind, Step step);

inline double finite(double result, Step step) {
    if (std::isfinite(result)) [[likely]]
        return result;
    fail(std::isnan(result) ? FailureKind::InvalidOperation : FailureKind::Overflow, step);
}

inline double add(double a, double b, Step step) { return finite(a + b, step); }

inline double sub(double a, double b, Step step) { return finite(a - b, step); }

inline double mul(double a, double b, Step step) { return finite(a * b, step); }

inline double div(double a, double b, Step step) {
    if (b == 0.0) [[unlikely]]
        fail(FailureKind::DivisionByZero, step);
    return finite(a / b, step);
}

inline double sqrt(double x, Step step) {
    if (x < 0.0) [[unlikely]]
        fail(FailureKind::NegativeSquareRoot, step);
    return finite(std::sqrt(x), step);
}

inline double ln(double x, Step step) {
    if (x <= 0.0) [[unlikely]]
        fail(FailureKind::NonPositiveLogarithm, step);
    return finite(std::log(x), step);
}

inline double exp(double x, Step step) { return finite(std::exp(x), step); }

inline double atan(double x, Step step) { return finite(std::atan(x), step); }

// x raised to the power 2, formed as x times x.
inline double square(double x, Step step) { return mul(x, x, step); }

}  // namespace checked
}  // namespace rocket
