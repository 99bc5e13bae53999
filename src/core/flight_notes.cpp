#include "core/flight_notes.h"

#include "core/numbers.h"

namespace rocket {
namespace {

constexpr const char* kNotReal = "not real";

const char* whyNotReal(SignedInput input) {
    switch (input) {
    case SignedInput::BurnTime: return "A burn time below zero is not a real engine: the coast time comes out negative.";
    case SignedInput::WtProp:
        return "A propellant weight below zero is not a real engine: the rocket would gain weight as it burns.";
    case SignedInput::WtEng: return "An engine weight below zero is not a real engine: it takes weight off the rocket.";
    case SignedInput::WtRocket: return "A rocket weight below zero is not a real rocket: it takes weight off the engine.";
    }
    return "";
}

std::string ounces(double weight) { return GeneralText(weight) + " oz"; }

}  // namespace

FieldNote BelowZeroNote(SignedInput input) { return {kNotReal, whyNotReal(input)}; }

FieldNote ResultsNote(const ResultsBasis& basis) {
    if (basis.sound()) return {};
    std::string description;
    const auto add = [&description](const std::string& sentence) {
        if (!description.empty()) description += ' ';
        description += sentence;
    };
    if (!basis.belowZero.empty()) {
        add("These results are not those of a real flight.");
        for (SignedInput input : basis.belowZero) add(whyNotReal(input));
    }
    if (basis.otherLiftoffWt)
        add("These results are for a liftoff weight of " + ounces(*basis.otherLiftoffWt) +
            ", the rocket weight plus the engine weight, not for the liftoff weight shown.");
    const std::string mark = basis.belowZero.empty() ? "for " + ounces(*basis.otherLiftoffWt) : kNotReal;
    return {mark, description};
}

FieldNote LiftoffNotUsedNote(double usedLiftoffWt) {
    return {"used " + GeneralText(usedLiftoffWt),
            "Calculate used a liftoff weight of " + ounces(usedLiftoffWt) +
                ", the rocket weight plus the engine weight, not the weight shown here."};
}

}  // namespace rocket
