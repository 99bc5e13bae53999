// Plain words for results that the flight model computes but that are not those of a real
// flight: an input below zero, or a liftoff weight other than the one the results are for;
// and for where the numbers of the result fields come from. They use the note type of the
// fields (field_notes.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design_sweep.h"
#include "core/field_notes.h"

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

// Where a field's number comes from: Calculate's results, or what a complete sweep wrote
// into the four fields, with the sweep's own numbers. Altitudes are named in ft and m.
std::string CalculatedOrigin();
// Calculate's altitude, in ft as the field shows it and in m.
std::string CalculatedAltitudeOrigin(double altitude);
struct SweepOrigins {
    std::string liftoffWt;
    std::string cda;
    std::string maxAlt;
    std::string cstTime;
};
SweepOrigins SweepOriginsOf(const FlightData& data, const SweepTables& tables);

// The model's coast-time convention for a flight, with the coast at burnout weight where
// the arithmetic gives one.
std::string CoastConvention(const FlightInputs& flown);

// What a result field says of itself: where it comes from, or, once an input it depends
// on has changed, that it is from earlier inputs; then the coast-time convention where
// there is one; then `note`, the result's notes above. The mark is the earlier inputs'
// where they are, the note's own otherwise.
struct ResultOrigin {
    std::string words;  // CalculatedOrigin() or one of SweepOrigins
    bool fromEarlierInputs = false;
    std::string convention;  // CoastConvention(), or empty
};
FieldNote WithOrigin(const ResultOrigin& origin, const FieldNote& note);

}  // namespace rocket
