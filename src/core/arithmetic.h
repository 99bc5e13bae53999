// Checked floating-point steps.
//
// Every step of the flight computations either yields a finite double or throws an
// ArithmeticError naming the kind of fault and the quantity being formed. Underflow and
// inexact results are not faults: they round to zero or a subnormal number and go on.
#pragma once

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

double add(double a, double b, const char* quantity);
double sub(double a, double b, const char* quantity);
double mul(double a, double b, const char* quantity);
double div(double a, double b, const char* quantity);
double sqrt(double x, const char* quantity);
double ln(double x, const char* quantity);
double exp(double x, const char* quantity);
double atan(double x, const char* quantity);
// x raised to the power 2, formed as x times x.
double square(double x, const char* quantity);

}  // namespace checked
}  // namespace rocket
