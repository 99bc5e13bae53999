#include "core/arithmetic.h"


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

void fail(FailureKind kind, const char* quantity) { throw ArithmeticError(kind, quantity); }

}  // namespace checked
}  // namespace rocket
