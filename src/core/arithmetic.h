// Checked floating-point steps.
//
// Every step of the flight computations either yields a finite double or throws an
// ArithmeticError naming the kind of fault and the quantity being formed. Underflow and
// inexact results are not faults: they round to zero or a subnormal number and go on.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace rocket {

enum class FailureKind {
    DivisionByZero,        // a finite or zero value divided by zero
    Overflow,              // a result beyond the largest finite double
    InvalidOperation,      // a result that is not a number (NaN)
    NegativeSquareRoot,    // square root of a number below zero
    NonPositiveLogarithm,  // natural logarithm of zero or of a negative number
};

class ArithmeticError : public std::runtime_error {
public:
    ArithmeticError(FailureKind kind, std::string quantity);

    FailureKind kind() const { return kind_; }
    // What was being formed when the step failed, in words ("the drag factor").
    const std::string& quantity() const { return quantity_; }

private:
    FailureKind kind_;
    std::string quantity_;
};

// Plain words for a failure kind: "divides by zero", "grows beyond the range of numbers" ...
std::string FailureKindText(FailureKind kind);

namespace checked {

// The steps are inline so that a sweep pays only for the comparisons; the error path,
// which builds a message, stays out of line. A NaN operand needs no test of its own: it
// makes the result NaN, which the result check reports as an invalid operation.
[[noreturn]] void fail(FailureKind kind, const char* quantity);

inline double finite(double result, const char* quantity) {
    if (std::isfinite(result)) [[likely]]
        return result;
    fail(std::isnan(result) ? FailureKind::InvalidOperation : FailureKind::Overflow, quantity);
}

inline double add(double a, double b, const char* quantity) {
    return finite(a + b, quantity);
}

inline double sub(double a, double b, const char* quantity) {
    return finite(a - b, quantity);
}

inline double mul(double a, double b, const char* quantity) {
    return finite(a * b, quantity);
}

inline double div(double a, double b, const char* quantity) {
    if (b == 0.0) [[unlikely]]
        fail(FailureKind::DivisionByZero, quantity);
    return finite(a / b, quantity);
}

inline double sqrt(double x, const char* quantity) {
    if (x < 0.0) [[unlikely]]
        fail(FailureKind::NegativeSquareRoot, quantity);
    return finite(std::sqrt(x), quantity);
}

inline double ln(double x, const char* quantity) {
    if (x <= 0.0) [[unlikely]]
        fail(FailureKind::NonPositiveLogarithm, quantity);
    return finite(std::log(x), quantity);
}

inline double exp(double x, const char* quantity) {
    return finite(std::exp(x), quantity);
}

inline double atan(double x, const char* quantity) {
    return finite(std::atan(x), quantity);
}

// x raised to the power 2, formed as x times x.
inline double square(double x, const char* quantity) { return mul(x, x, quantity); }

}  // namespace checked
}  // namespace rocket
