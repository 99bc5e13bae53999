/*
 * Holds the throwing end of the checked steps: the message is fixed, so kind and step alone
 * distinguish faults.
 */
#include "core/arithmetic.h"

namespace rocket {

ArithmeticError::ArithmeticError(FailureKind kind, Step step)
    : std::runtime_error("a checked arithmetic step failed"), kind_(kind), step_(step) {}

namespace checked {

void fail(FailureKind kind, Step step) { throw ArithmeticError(kind, step); }

}  // namespace checked
}  // namespace rocket
