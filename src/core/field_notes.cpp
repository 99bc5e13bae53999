/*
 * Composes short texts from values worked out elsewhere: a lenient reading, the thrust at a
 * curve's end, the names of a motor and its file. The first two come back empty when there is
 * nothing to tell.
 */
#include "core/field_notes.h"

#include "core/numbers.h"
#include "core/quoted_item.h"

namespace rocket {
namespace {

// The ignored rest as shown in a note: long pastes are cut.
std::string quotedRest(const std::string& rest) {
    // A rest of 20 characters is still shown whole; one of 21 is cut to its first 20 and gets the
    // dots.
    constexpr std::size_t shown = 20;
    return "\"" + (rest.size() > shown ? rest.substr(0, shown) + "..." : rest) + "\"";
}

}  // namespace

FieldNote ReadingNoteFor(std::string_view text) {
    const auto reading = ReadingThatIgnoredSomething(text);
    if (!reading) return {};
    const std::string number = GeneralText(reading->value);
    std::string why;
    // Tested first, so a number that does not lead is the only reason given, even if blanks or a
    // rest were ignored too.
    if (!reading->numberLeads)
        why = "the text does not begin with a number.";
    else if (reading->ignoredRest.empty())
        why = "the blanks and line breaks between its characters are left out.";
    else
        why = std::string(reading->blanksInside ? "the blanks and line breaks are left out, and " : "") +
              quotedRest(reading->ignoredRest) + " after the number is ignored.";
    return {"= " + number, "Read as " + number + ": " + why};
}

std::string MotorRemarkNote(std::string_view openEndThrust) {
    if (openEndThrust.empty()) return {};
    return "curve ends at " + QuoteFileText(openEndThrust).shown + " N";
}

std::string MotorLoadedText(std::string_view motor, std::string_view file) {
    return "Engine " + std::string(motor) + " loaded from " + std::string(file);
}

}  // namespace rocket
