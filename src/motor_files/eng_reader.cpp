// RASP thrust-curve files, line by line, each motor on its own.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "motor_files/curve_check.h"
#include "motor_files/file_number.h"
#include "motor_files/motor_file.h"
#include "motor_files/motor_reading.h"

namespace rocket {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The items of a line that a reader looks at: a header's first six and where its maker
// begins, a point's two. Only the count is kept of the rest, so that a line of a million
// items costs no more than its text.
struct LineItems {
    std::array<std::string_view, 6> first{};
    std::size_t count = 0;
    std::string_view fromSeventh;  // the line from its seventh item on
};

LineItems itemsOf(std::string_view line) {
    LineItems items;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) return items;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (items.count < items.first.size()) items.first[items.count] = line.substr(start, i - start);
        if (items.count == items.first.size()) items.fromSeventh = line.substr(start);
        ++items.count;
    }
}

// The items of `text` with one blank between each: a maker of several words, a line quoted.
std::string joined(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Within a motor, a line of one or two items belongs to its thrust curve, and so does a
// longer one that begins with a number; any other line is the next motor's header (whose
// designation may begin with a digit: "1/2A3").
bool isCurveLine(const LineItems& items) { return items.count <= 2 || ReadFileNumber(items.first[0]).has_value(); }

// The line that begins at `start`, which then moves past its end: LF, CR LF or CR.
std::string_view nextLine(std::string_view text, std::size_t& start) {
    const std::size_t from = start;
    std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = text.size();
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    return text.substr(from, end - from);
}

class EngReader {
public:
    explicit EngReader(const CancelFlag* cancel) : cancel_(cancel) {}

    MotorFileReading read(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size() && !full_) {
            if (static_cast<std::size_t>(lineNumber_) % kReadsBetweenCancelChecks == 0 && IsCancelled(cancel_))
                return RefusedReading(MotorFileFailureKind::Cancelled);
            ++lineNumber_;
            readLine(nextLine(text, start));
        }
        closeMotor();
        return FinishedReading(std::move(entries_));
    }

private:
    void readLine(std::string_view line) {
        if (const std::size_t comment = line.find(';'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const LineItems items = itemsOf(line);
        if (items.count == 0) return;
        if (inMotor_ && isCurveLine(items)) {
            // The rest of a wrong motor's curve is passed over.
            if (motor_.usable()) readPoint(items, line);
            return;
        }
        closeMotor();
        if (entries_.size() == kMostMotors) {
            entries_.push_back(TooManyMotors(lineNumber_, ""));
            full_ = true;
            return;
        }
        readHeader(items, line);
    }

    void readHeader(const LineItems& items, std::string_view line) {
        motor_ = MotorEntry{};
        motor_.line = lineNumber_;
        inMotor_ = true;
        Motor& motor = motor_.motor;
        if (items.count < 4) return fail(MotorFileFailureKind::BadHeader, joined(line));
        motor.designation = std::string(items.first[0]);
        motor.delays = std::string(items.first[3]);
        motor.maker = joined(items.fromSeventh);
        if (items.count < 5) return fail(MotorFileFailureKind::MissingWeight, "propellant weight (kg)");
        if (items.count < 6) return fail(MotorFileFailureKind::MissingWeight, "total engine weight (kg)");
        if (items.count < 7) return fail(MotorFileFailureKind::MissingName, "maker");
        for (std::size_t i : {1u, 2u})
            if (!ReadFileNumber(items.first[i]))
                return fail(MotorFileFailureKind::MalformedNumber, std::string(items.first[i]));
        for (auto [index, weight] : {std::pair{4u, &motor.propellantWeight}, std::pair{5u, &motor.totalWeight}}) {
            const auto value = ReadFileNumber(items.first[index]);
            if (!value) return fail(MotorFileFailureKind::MalformedNumber, std::string(items.first[index]));
            if (*value < 0.0)
                return fail(MotorFileFailureKind::NegativeWeight, std::string(items.first[index]) + " kg");
            *weight = *value;
        }
    }

    void readPoint(const LineItems& items, std::string_view line) {
        if (items.count != 2) return fail(MotorFileFailureKind::MissingPoint, joined(line));
        const auto time = ReadFileNumber(items.first[0]);
        if (!time) return fail(MotorFileFailureKind::MalformedNumber, std::string(items.first[0]));
        const auto thrust = ReadFileNumber(items.first[1]);
        if (!thrust) return fail(MotorFileFailureKind::MalformedNumber, std::string(items.first[1]));
        std::vector<ThrustPoint>& curve = motor_.motor.curve;
        if (auto problem = CheckNextPoint(curve, {*time, *thrust}, items.first[0], items.first[1]))
            return fail(std::move(*problem), lineNumber_);
        curve.push_back({*time, *thrust});
        lastThrust_ = items.first[1];
    }

    void closeMotor() {
        if (!inMotor_) return;
        inMotor_ = false;
        Motor& motor = motor_.motor;
        if (motor_.usable()) {
            if (motor.curve.empty())
                fail(MotorFileFailureKind::NoCurve, "", motor_.line);
            else if (auto problem = CheckWholeCurve(motor))
                fail(std::move(*problem), motor_.line);
            else if (motor.curve.back().thrust != 0.0)
                motor.openEndThrust = std::string(lastThrust_);
        }
        entries_.push_back(std::move(motor_));
    }

    void fail(MotorFileFailure problem, int line) {
        problem.line = line;
        problem.motor = motor_.motor.designation;
        motor_.problem = std::move(problem);
    }
    void fail(MotorFileFailureKind fault, std::string item, int line) {
        MotorFileFailure problem;
        problem.fault = fault;
        problem.item = std::move(item);
        fail(std::move(problem), line);
    }
    void fail(MotorFileFailureKind fault, std::string item) { fail(fault, std::move(item), lineNumber_); }

    const CancelFlag* cancel_ = nullptr;
    std::vector<MotorEntry> entries_;
    MotorEntry motor_;  // the motor being read
    bool inMotor_ = false;
    bool full_ = false;  // kMostMotors read
    int lineNumber_ = 0;
    std::string_view lastThrust_;  // the curve's last thrust as the file writes it
};

}  // namespace

MotorFileReading ReadEngText(std::string_view text, const CancelFlag* cancel) { return EngReader(cancel).read(text); }

}  // namespace rocket
