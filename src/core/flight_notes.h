// Plain words for results that the flight model computes but that are not those of a real
// flight: an input below zero, or a liftoff weight other than the one the results are for.
// The words sit beside the failure words (failure_text.h) and use the same note type.
#pragma once

#include <optional>
#include <vector>

#include "core/failure_text.h"

namespace rocket {

// The inputs that the model flies with even below zero.
enum class SignedInput { BurnTime, WtProp, WtEng, WtRocket };

// The note on an input field whose number is below zero.
FieldNote BelowZeroNote(SignedInput input);

// What the results shown were computed from, as far as it makes them no real flight.
struct ResultsBasis {
    std::vector<SignedInput> belowZero;  // in the order of SignedInput
    // The liftoff weight the results are for, where the liftoff weight field shows another.
    std::optional<double> otherLiftoffWt;
    bool sound() const { return belowZero.empty() && !otherLiftoffWt; }
};

// The note on the result fields; empty for results of a real flight with the weight shown.
FieldNote ResultsNote(const ResultsBasis& basis);

// The note on the liftoff weight field when Calculate used `usedLiftoffWt` instead.
FieldNote LiftoffNotUsedNote(double usedLiftoffWt);

}  // namespace rocket
