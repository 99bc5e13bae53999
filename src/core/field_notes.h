// What the program says beside a field or a row, and on the status line, when nothing is
// wrong: the reading mark of a text read leniently, a motor's remark, a motor loaded.
#pragma once

#include <string>
#include <string_view>

namespace rocket {

// What a field shows quietly beside its text: a short mark and a sentence that says why.
// Both empty when there is nothing to say; a sentence without a mark is told only in words
// (where a result comes from, when nothing is amiss with it).
struct FieldNote {
    std::string mark;
    std::string description;
    bool empty() const { return mark.empty() && description.empty(); }
    friend bool operator==(const FieldNote&, const FieldNote&) = default;
};

// Where the lenient reading ignored something in `text` that changes its number: the mark
// holds the number read ("= 2016"), the sentence what was ignored.
FieldNote ReadingNoteFor(std::string_view text);

// What the reader remarks about a motor it read, for the motor's row: where its curve ends
// above 0 (the last point's thrust as the file writes it, Motor::openEndThrust), "curve ends
// at 0.23 N"; empty when there is nothing to remark.
std::string MotorRemarkNote(std::string_view openEndThrust);

// The status line once a motor's figures stand in the fields.
std::string MotorLoadedText(std::string_view motor, std::string_view file);

}  // namespace rocket
