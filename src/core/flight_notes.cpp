/*
 * Builds the short marks and full sentences that stand beside input and result fields. One group
 * of functions explains numbers that belong to no real flight or to another liftoff weight;
 * another says whether a number came from Calculate or from the sweep's tables. WithOrigin joins
 * the two into one note. The functions keep no state and work only from their arguments.
 */
#include "core/flight_notes.h"

#include "core/burnout_coast.h"
#include "core/numbers.h"
#include "core/sweep_peaks.h"

namespace rocket {
namespace {

constexpr const char* kNotReal = "not real";

const char* whyNotReal(SignedInput input) {
    switch (input) {
    case SignedInput::BurnTime:
        return "A burn time below zero is not a real engine: the coast time comes out negative.";
    case SignedInput::WtProp:
        return "A propellant weight below zero is not a real engine: the rocket would gain weight as it burns.";
    case SignedInput::WtEng: return "An engine weight below zero is not a real engine: it takes weight off the rocket.";
    case SignedInput::WtRocket:
        return "A rocket weight below zero is not a real rocket: it takes weight off the engine.";
    }
    // Reached only by a value outside the enumeration; a new enumerator needs its own case, or its
    // note would have a mark and no description.
    return "";
}

std::string ounces(double weight) { return GeneralText(weight) + " oz"; }

// "an 8 oz rocket", "a 16 oz rocket": the article as the number is spoken, where the
// first word of a number read out starts with a vowel: eight..., eleven, eighteen (and
// their thousands and millions).
std::string withArticle(const std::string& number) {
    // Callers pass the unit too, so without a point `whole` is "11 oz", not "11". The test below
    // still works because " oz" adds three characters and leaves the remainder by 3 unchanged; a
    // suffix of another length would break it.
    const std::string whole = number.substr(0, number.find('.'));
    // A remainder of 2 means the leading group of thousands has two digits: "11" and "11000" (5 %
    // 3 = 2) take "an", while "110" and "1100" take "a". The text must not be empty, since front()
    // reads its first character.
    const bool eleven = whole.size() % 3 == 2 && (whole.rfind("11", 0) == 0 || whole.rfind("18", 0) == 0);
    return (number.front() == '8' || eleven ? "an " : "a ") + number;
}

constexpr const char* kFromEarlierInputs = "From earlier inputs: press Calculate";
constexpr const char* kEarlierMark = "earlier";

// "the highest altitude of the CDA 0.05 curve, 4159.33 ft (1267.77 m), at a liftoff weight of 1.2 oz",
// or where the sweep kept a lower top, that one and the highest beside it.
std::string sweptPeakText(const SweepTables& t, SweptQuantity quantity) {
    const bool altitude = quantity == SweptQuantity::Altitude;
    // Row 0 is the first CDA of the sweep, the same one that `curve` names below; `w` indexes the
    // liftoff weights.
    const auto valueAt = [&](std::size_t w) {
        return altitude ? FeetAndMetresText(t.altitudeAt(0, w)) : FormatTwoDecimals(t.coastTimeAt(0, w)) + " s";
    };
    const CurvePeak peak = FirstCurvePeak(t, quantity);
    const std::string curve = "the CDA " + GeneralText(t.cdaValues[0]) + " curve";
    const std::string highest = altitude ? "highest altitude" : "longest coast time";
    std::string text = "From the chart: ";
    // When both indexes agree, one sentence covers the peak; otherwise the text names the kept
    // point first and then the curve's true highest.
    if (peak.kept == peak.highest) {
        text += "the " + highest + " of " + curve + ", " + valueAt(peak.kept) + ", at a liftoff weight of " +
                ounces(t.liftoffWeights[peak.kept]) + ".";
        return text;
    }
    text += std::string(altitude ? "the altitude" : "the coast time") + " where " + curve + " last rose, " +
            valueAt(peak.kept) + " at a liftoff weight of " + ounces(t.liftoffWeights[peak.kept]) + "; its " + highest +
            " is " + valueAt(peak.highest) + " at " + ounces(t.liftoffWeights[peak.highest]) + ".";
    return text;
}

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
    // With nothing below zero, the early return guarantees that otherLiftoffWt is set, so reading
    // it here is valid. A weight of 8 gives "for 8 oz"; when both problems exist, "not real" takes
    // the mark and the weight appears only in the description.
    const std::string mark = basis.belowZero.empty() ? "for " + ounces(*basis.otherLiftoffWt) : kNotReal;
    return {mark, description};
}

FieldNote LiftoffNotUsedNote(double usedLiftoffWt) {
    return {"used " + GeneralText(usedLiftoffWt),
            "Calculate used a liftoff weight of " + ounces(usedLiftoffWt) +
                ", the rocket weight plus the engine weight, not the weight shown here."};
}

// Ends without a full stop because CalculatedAltitudeOrigin continues the sentence with a colon
// and the altitude.
std::string CalculatedOrigin() { return "Calculated for the inputs shown"; }

std::string CalculatedAltitudeOrigin(double altitude) {
    return CalculatedOrigin() + ": " + FeetAndMetresText(altitude) + ".";
}

SweepOrigins SweepOriginsOf(const FlightData& data, const SweepTables& t) {
    SweepOrigins origins;
    // Needs at least one swept rocket weight for back(). The engine weight comes from `data`, not
    // the tables, so the sentence is right only while the record still holds the engine weight of
    // that sweep.
    origins.liftoffWt = "From the chart: the heaviest liftoff weight it swept, " +
                        withArticle(ounces(t.rocketWeights.back())) + " rocket with the " + ounces(data.WtEng) +
                        " engine.";
    origins.cda = "From the chart: the first CDA of its sweep, whose curves give the altitude and coast time shown.";
    // Each quantity looks up its own peak, so the two texts may name different liftoff weights.
    origins.maxAlt = sweptPeakText(t, SweptQuantity::Altitude);
    origins.cstTime = sweptPeakText(t, SweptQuantity::CoastTime);
    return origins;
}

std::string CoastConvention(const FlightInputs& flown) {
    std::string text =
        "The coast-time factor of this model uses the mean burn weight, which gives a coast longer "
        "than a coast at burnout weight by \u221a(mean weight \u00f7 burnout weight).";
    // The worked figures are added only when a burnout coast exists. A mean weight of 1.21 oz over
    // a burnout weight of 1 oz, for example, makes the model's coast 1.1 times as long.
    if (const auto burnout = CoastAtBurnoutWeight(flown))
        text += " Here that is \u221a(" + ounces(flown.AvgWt) + " \u00f7 " + ounces(burnout->burnoutWeight) +
                "): at burnout weight the coast takes " + FormatTwoDecimals(burnout->coastTime) + " s.";
    return text;
}

FieldNote WithOrigin(const ResultOrigin& origin, const FieldNote& note) {
    FieldNote result;
    // Results from earlier inputs want a Calculate before anything else: their mark stands
    // alone, and the note's own marks are told in words.
    result.mark = origin.fromEarlierInputs ? kEarlierMark : note.mark;
    // The order is origin, convention, then the note's description. Stale results swap the
    // origin's words for the request to press Calculate but keep the other two parts.
    for (const std::string& part : {origin.fromEarlierInputs ? std::string(kFromEarlierInputs) : origin.words,
                                    origin.convention, note.description}) {
        // Skipping empty parts before adding the separator keeps blank lines out of the
        // description.
        if (part.empty()) continue;
        if (!result.description.empty()) result.description += '\n';
        result.description += part;
    }
    return result;
}

}  // namespace rocket
