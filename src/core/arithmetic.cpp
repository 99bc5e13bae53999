#include "core/arithmetic.h"

#include <cmath>

namespace rocket {

ArithmeticError::ArithmeticError(FailureKind kind, std::string quantity)
    : std::runtime_error(quantity + " " + FailureKindText(kind)),
      kind_(kind),
      quantity_(std::move(quantity)) {}

std::string FailureKindText(FailureKind kind) {
    switch (kind) {
    case FailureKind::DivisionByZero: return "divides by zero";
    case FailureKind::Overflow: return "grows beyond the range of numbers the computer can hold";
    case FailureKind::InvalidOperation: return "is not a number (an invalid operation)";
    case FailureKind::NegativeSquareRoot: return "needs the square root of a negative number";
    case FailureKind::NonPositiveLogarithm: return "needs the logarithm of a number that is not above 0";
    }
    return "cannot be computed";
}

namespace checked {
namespace {

// A result is good when it is finite; NaN means an invalid operation, infinity an overflow.
double finite(double result, const char* quantity) {
    if (std::isnan(result)) throw ArithmeticError(FailureKind::InvalidOperation, quantity);
    if (std::isinf(result)) throw ArithmeticError(FailureKind::Overflow, quantity);
    return result;
}

void requireNumbers(double a, double b, const char* quantity) {
    if (std::isnan(a) || std::isnan(b)) throw ArithmeticError(FailureKind::InvalidOperation, quantity);
}

}  // namespace

double add(double a, double b, const char* quantity) {
    requireNumbers(a, b, quantity);
    return finite(a + b, quantity);
}

double sub(double a, double b, const char* quantity) {
    requireNumbers(a, b, quantity);
    return finite(a - b, quantity);
}

double mul(double a, double b, const char* quantity) {
    requireNumbers(a, b, quantity);
    return finite(a * b, quantity);
}

double div(double a, double b, const char* quantity) {
    requireNumbers(a, b, quantity);
    if (b == 0.0) throw ArithmeticError(FailureKind::DivisionByZero, quantity);
    return finite(a / b, quantity);
}

double sqrt(double x, const char* quantity) {
    requireNumbers(x, x, quantity);
    if (x < 0.0) throw ArithmeticError(FailureKind::NegativeSquareRoot, quantity);
    return finite(std::sqrt(x), quantity);
}

double ln(double x, const char* quantity) {
    requireNumbers(x, x, quantity);
    if (!(x > 0.0)) throw ArithmeticError(FailureKind::NonPositiveLogarithm, quantity);
    return finite(std::log(x), quantity);
}

double exp(double x, const char* quantity) {
    requireNumbers(x, x, quantity);
    return finite(std::exp(x), quantity);
}

double atan(double x, const char* quantity) {
    requireNumbers(x, x, quantity);
    return finite(std::atan(x), quantity);
}

double square(double x, const char* quantity) { return mul(x, x, quantity); }

}  // namespace checked
}  // namespace rocket
