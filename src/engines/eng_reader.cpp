// RASP thrust-curve files, line by line.
#include <string>
#include <string_view>
#include <vector>

#include "engines/curve_check.h"
#include "engines/file_number.h"
#include "engines/motor_file.h"

namespace rocket {
namespace {

// A line of a file written on Windows ends in CR LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The items are views into the line, so they hold only as long as the text given to read; whatever
// a motor or a problem keeps is copied into a string.
std::vector<std::string_view> itemsOf(std::string_view line) {
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Blanks at the end of the line leave i at start, and this test keeps them from adding an
        // empty item.
        if (i > start) items.push_back(line.substr(start, i - start));
    }
    return items;
}

// Within a motor, a line of one or two items belongs to its thrust curve, and so does a
// longer one that begins with a number; any other line is the next motor's header (whose
// designation may begin with a digit: "1/2A3").
bool isCurveLine(const std::vector<std::string_view>& items) {
    // A line such as "0.1 5 7" therefore counts as a curve line and is refused by readPoint,
    // instead of being taken for a header.
    return items.size() <= 2 || ReadFileNumber(items.front()).has_value();
}

std::string joined(const std::vector<std::string_view>& items, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < items.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += items[i];
    }
    return text;
}

// Reads one text in a single pass, with open_ true from an accepted header until closeMotor ends
// that motor. A fault is stored in result_.problem, which stops the loop in read, so the first
// fault is the one reported. The result is moved out at the end, so an object serves for one read.
class EngReader {
public:
    MotorFileReading read(std::string_view text) {
        std::size_t start = 0;
        // With <=, a text ending in a newline gives one last empty line, which readLine ignores.
        // For "a\nb" the lines start at 0 and 2; then start becomes 4, past the size of 3, and the
        // loop ends.
        while (start <= text.size() && !result_.problem) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber_;
            readLine(text.substr(start, end - start));
            start = end + 1;
        }
        // The last motor has no header after it to close it. This must come before the test for no
        // motors, because closeMotor is what fills motors_.
        if (!result_.problem) closeMotor();
        if (!result_.problem && motors_.empty()) fail(MotorFileFault::NoMotor, "", 0);
        if (!result_.problem)
            for (Motor& motor : motors_) result_.entries.push_back({std::move(motor), std::nullopt, 0});
        return std::move(result_);
    }

private:
    void readLine(std::string_view line) {
        if (const std::size_t comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
        const auto items = itemsOf(line);
        if (items.empty()) return;
        // While no motor is open even a short line is read as a header, so a point ahead of the
        // first header is reported as a bad header.
        if (open_ && isCurveLine(items))
            readPoint(items);
        else
            readHeader(items);
    }

    void readHeader(const std::vector<std::string_view>& items) {
        // The previous motor is closed before motor_ is reset, so that it is stored whole and a
        // fault in its curve still carries its designation.
        closeMotor();
        if (result_.problem) return;
        motor_ = Motor{};
        if (items.size() < 4) return fail(MotorFileFault::BadHeader, joined(items, 0));
        motor_.designation = std::string(items[0]);
        // The counts are tested in rising order so that the first absent item is the one named:
        // four items lack the propellant weight, five the total weight, six the maker.
        if (items.size() < 5) return fail(MotorFileFault::MissingWeight, "propellant weight (kg)");
        if (items.size() < 6) return fail(MotorFileFault::MissingWeight, "total engine weight (kg)");
        if (items.size() < 7) return fail(MotorFileFault::MissingName, "maker");
        // These two items must be numbers, but their values are not kept.
        for (std::size_t i : {1u, 2u})
            if (!ReadFileNumber(items[i])) return fail(MotorFileFault::MalformedNumber, std::string(items[i]));
        motor_.delays = std::string(items[3]);
        for (auto [index, weight] : {std::pair{4u, &motor_.propellantWeight}, std::pair{5u, &motor_.totalWeight}}) {
            const auto value = ReadFileNumber(items[index]);
            if (!value) return fail(MotorFileFault::MalformedNumber, std::string(items[index]));
            if (*value < 0.0) return fail(MotorFileFault::NegativeWeight, std::string(items[index]) + " kg");
            *weight = *value;
        }
        motor_.maker = joined(items, 6);
        headerLine_ = lineNumber_;
        // Set only once the whole header has been accepted.
        open_ = true;
    }

    void readPoint(const std::vector<std::string_view>& items) {
        if (items.size() != 2) return fail(MotorFileFault::MissingPoint, joined(items, 0));
        const auto time = ReadFileNumber(items[0]);
        if (!time) return fail(MotorFileFault::MalformedNumber, std::string(items[0]));
        const auto thrust = ReadFileNumber(items[1]);
        if (!thrust) return fail(MotorFileFault::MalformedNumber, std::string(items[1]));
        // The point is checked against the points already stored, so it must not be added to the
        // curve before this call.
        if (auto problem = CheckNextPoint(motor_.curve, {*time, *thrust}, items[0], items[1]))
            return fail(*problem);
        motor_.curve.push_back({*time, *thrust});
        lastItem_ = std::string(items[1]);
        lastPointLine_ = lineNumber_;
    }

    // Does nothing when no motor is open, as at the first header. The curve must end at a thrust
    // of exactly zero: a last point "0.5 3.2" fails with "3.2" and that point's own line, since
    // the fault only comes to light at the next header or the end of the text.
    void closeMotor() {
        if (!open_) return;
        open_ = false;
        if (motor_.curve.empty()) return fail(MotorFileFault::NoCurve, "", headerLine_);
        if (motor_.curve.back().thrust != 0.0) return fail(MotorFileFault::NoImpulse, lastItem_, lastPointLine_);
        motors_.push_back(std::move(motor_));
    }

    // Overwrites the problem's line and motor with the reader's current ones, whatever the caller
    // put there.
    void fail(MotorFileProblem problem) {
        problem.line = lineNumber_;
        problem.motor = motor_.designation;
        result_.problem = std::move(problem);
    }
    void fail(MotorFileFault fault, std::string item) { fail(fault, std::move(item), lineNumber_); }
    void fail(MotorFileFault fault, std::string item, int line) {
        MotorFileProblem problem;
        problem.fault = fault;
        problem.item = std::move(item);
        problem.line = line;
        problem.motor = motor_.designation;
        result_.problem = std::move(problem);
    }

    MotorFileReading result_;
    std::vector<Motor> motors_;
    Motor motor_;
    bool open_ = false;
    int lineNumber_ = 0;
    int headerLine_ = 0;
    int lastPointLine_ = 0;
    std::string lastItem_;
};

}  // namespace

MotorFileReading ReadEngText(std::string_view text, const CancelFlag*) { return EngReader().read(text); }

}  // namespace rocket
