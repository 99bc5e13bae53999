#include "ui/dialogs/motor_guide.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>

#include "core/arithmetic.h"
#include "core/csv_field.h"
#include "core/failure_messages.h"
#include "core/flight_figures.h"
#include "core/flight_model.h"
#include "core/numbers.h"
#include "core/pad_limits.h"
#include "core/units.h"
#include "motor_files/motor_flight.h"
#include "ui/dialogs/parallel_parts.h"

namespace rocket {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Below this many rows a thread of their own costs more than it saves.
constexpr std::size_t kRowsPerPart = 64;
constexpr std::size_t kMostRowParts = 16;

// What a row's Note says, gathered while its figures are formed and told in a fixed order.
struct RowNotes {
    bool lowThrustToWeight = false;
    bool slowOffTheRod = false;
    bool cannotLiftOff = false;
    bool staysOnTheRod = false;  // the curve never carries it to the end of the rod
    std::string remark;
    std::vector<std::string> reasons;  // why other figures are blank

    void addReason(std::string reason) {
        for (const std::string& known : reasons)
            if (known == reason) return;
        reasons.push_back(std::move(reason));
    }

    std::string text() const {
        std::string joined;
        const auto add = [&joined](std::string_view part) {
            if (!joined.empty()) joined += "; ";
            joined += part;
        };
        if (lowThrustToWeight) add("below 5:1");
        if (slowOffTheRod) add("slow off the rod");
        if (cannotLiftOff)
            add("cannot lift off");
        else if (staysOnTheRod)
            add("does not reach the end of the rod");
        if (!remark.empty()) add(remark);
        for (const std::string& reason : reasons) add(reason);
        return joined;
    }
};

GuideCell& cellOf(GuideRow& row, GuideColumn column) { return row.cells[static_cast<std::size_t>(column)]; }

void putText(GuideRow& row, GuideColumn column, std::string text) { cellOf(row, column).text = std::move(text); }

void putFigure(GuideRow& row, GuideColumn column, std::string text, std::optional<double> number) {
    GuideCell& cell = cellOf(row, column);
    cell.text = std::move(text);
    cell.number = number;
}

void putTwoDecimals(GuideRow& row, GuideColumn column, double number) {
    putFigure(row, column, FormatTwoDecimals(number), number);
}

std::string failureReason(const ArithmeticError& error) {
    return StepText(error.step()) + " " + FailureKindText(error.kind());
}

// Why a motor's four texts cannot be formed.
std::string textsFailureReason(const ArithmeticError& error) {
    if (error.step() == Step::ThrustInNewtons && error.kind() == FailureKind::DivisionByZero)
        return "its burn time is 0, so its average thrust cannot be computed";
    return failureReason(error);
}

// A failed figure: a thrust below the weight it must lift is the flag, anything else a reason.
void noteFailure(const FlightInputs& in, const ArithmeticError& error, RowNotes& notes) {
    // Off the pad the rocket weighs its liftoff weight, more than its mean weight in the burn.
    const bool belowLiftoffWeight =
        error.kind() == FailureKind::NegativeSquareRoot && in.AvgThrust < in.LiftoffWt && in.CDA >= 0.0;
    if (CannotLiftOff(in, error.kind()) || belowLiftoffWeight)
        notes.cannotLiftOff = true;
    else
        notes.addReason(failureReason(error));
}

// The figure `form` gives, or nothing with the failure noted.
template <class Form>
auto tryFigure(const FlightInputs& in, RowNotes& notes, Form form) -> std::optional<decltype(form())> {
    try {
        return form();
    } catch (const ArithmeticError& error) {
        noteFailure(in, error, notes);
        return std::nullopt;
    }
}

double feetPerSecond(double inchesPerSecond, Step step) { return checked::div(inchesPerSecond, kInchesPerFoot, step); }

// In ft/s: on the motor's own curve where it has one, else with its average thrust.
std::optional<double> rodExitSpeed(const FlightInputs& in, const Motor& motor, double rodLength) {
    const std::optional<double> inchesPerSecond = RodExitSpeedOf(in, &motor, rodLength);
    if (!inchesPerSecond) return std::nullopt;
    return feetPerSecond(*inchesPerSecond, Step::RodExitSpeed);
}

bool isPlugged(const ListedDelay& delay) { return delay.text == "P" || delay.text == "p"; }

// "3 s: 45.12 ft/s rising", one line per listed delay, the best one marked.
// "45.12 ft/s rising": the speed at ejection `delay` seconds after burnout.
std::string ejectionText(const FlightInputs& in, double delay, double coast) {
    try {
        const EjectionSpeed ejection = SpeedAtEjection(in, delay, coast);
        return FormatTwoDecimals(feetPerSecond(ejection.speed, Step::EjectionSpeed)) + " ft/s " +
               (ejection.rising ? "rising" : "falling");
    } catch (const ArithmeticError&) {
        return "cannot be computed";
    }
}

// `coast` is the coast to apogee, nothing where it cannot be formed.
std::string delaysTip(const FlightInputs& in, const std::vector<ListedDelay>& delays, std::optional<double> coast,
                      std::optional<std::size_t> best) {
    std::string tip;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        const ListedDelay& delay = delays[i];
        if (!tip.empty()) tip += '\n';
        tip += delay.text;
        if (!delay.seconds) {
            tip += isPlugged(delay) ? ": plugged" : ": not a time in seconds";
            continue;
        }
        tip += " s: ";
        tip += coast ? ejectionText(in, *delay.seconds, *coast) : "cannot be computed";
        if (best == i) tip += " (best)";
    }
    return tip;
}

// The figures of a flight whose inputs were all formed.
void putFlightFigures(GuideRow& row, const Motor& motor, const FlightInputs& in, double rodLength, RowNotes& notes) {
    if (const auto ratio = tryFigure(in, notes, [&] { return ThrustToWeight(in); })) {
        putTwoDecimals(row, GuideColumn::ThrustToWeight, *ratio);
        notes.lowThrustToWeight = *ratio < kLeastThrustToWeight;
    }
    if (const auto speed = tryFigure(in, notes, [&] { return rodExitSpeed(in, motor, rodLength); })) {
        if (*speed) {
            putTwoDecimals(row, GuideColumn::RodExit, **speed);
            notes.slowOffTheRod = **speed < kLeastRodExitSpeed;
        } else {
            notes.staysOnTheRod = true;
        }
    }
    const std::vector<ListedDelay> delays = ParseDelays(motor.delays);
    std::optional<std::size_t> best;
    const std::optional<double> coast = tryFigure(in, notes, [&] { return CoastToApogee(in); });
    if (coast) {
        putTwoDecimals(row, GuideColumn::Coast, *coast);
        best = BestDelay(delays, *coast);
        if (best) putFigure(row, GuideColumn::BestDelay, delays[*best].text, delays[*best].seconds);
    }
    row.delaysTip = delaysTip(in, delays, coast, best);
}

// Flies the motor as Calculate does once its texts stand in the fields: the engine weight as
// the weight field stores it, the liftoff weight as its field shows the sum.
void flyMotor(GuideRow& row, const Motor& motor, const EngineTexts& texts, const GuideRocket& rocket, RowNotes& notes) {
    FlightData data;
    data.WtRocket = rocket.WtRocket;
    try {
        data.WtEng = ReadNumber(texts.wtEng, Step::ReadWtEng);
        const double liftoff = checked::add(data.WtRocket, data.WtEng, Step::LiftoffWeight);
        putFigure(row, GuideColumn::Liftoff, GeneralText(liftoff), liftoff);
        MaxAlt(data, {texts.wtProp, texts.avgThrust, texts.burnTime, rocket.cdaText});
        putTwoDecimals(row, GuideColumn::MaxAltitude, data.MaxAltitude);
    } catch (const ArithmeticError& error) {
        noteFailure(FlightInputsOf(data), error, notes);
        if (IsBeforeFlight(error.step())) return;
    }
    putFlightFigures(row, motor, FlightInputsOf(data), rocket.rodLength, notes);
}

GuideRow entryRow(const GuideFile& file, std::size_t index, const GuideRocket& rocket) {
    const MotorEntry& entry = file.reading.entries[index];
    const Motor& motor = entry.motor;
    GuideRow row;
    row.file = file.path;
    row.entry = index;
    row.label = MotorLabel(motor);
    putText(row, GuideColumn::Motor, motor.designation);
    putText(row, GuideColumn::Maker, motor.maker);
    if (entry.problem) {
        putText(row, GuideColumn::Note, MotorFailureNote(*entry.problem));
        return row;
    }
    RowNotes notes;
    try {
        const double impulse = MotorImpulse(motor);
        putFigure(row, GuideColumn::Class, ImpulseClass(impulse), impulse);
        putTwoDecimals(row, GuideColumn::Impulse, impulse);
        row.texts = EngineFieldTexts(motor, impulse);
    } catch (const ArithmeticError& error) {
        putText(row, GuideColumn::Note, textsFailureReason(error));
        return row;
    }
    row.usable = true;
    const EngineTexts& texts = *row.texts;
    putFigure(row, GuideColumn::AvgThrust, texts.avgThrust, TryReadNumber(texts.avgThrust));
    putFigure(row, GuideColumn::Burn, texts.burnTime, TryReadNumber(texts.burnTime));
    notes.remark = MotorRemarkNote(motor.openEndThrust);
    flyMotor(row, motor, texts, rocket, notes);
    putText(row, GuideColumn::Note, notes.text());
    return row;
}

// A file refused as a whole: one row after its entries that names it and says why.
GuideRow fileRow(const GuideFile& file) {
    GuideRow row;
    row.file = file.path;
    row.entry = file.reading.entries.size();
    const std::string name = std::filesystem::path(file.path).filename().string();
    putText(row, GuideColumn::Motor, name);
    putText(row, GuideColumn::Note, MotorFileNote(name, *file.reading.problem));
    return row;
}

// A class is a letter, whatever number it sorts by; the other figures are numbers.
std::string csvField(const GuideCell& cell, GuideColumn column) {
    if (cell.number && column != GuideColumn::Class) return GeneralText(*cell.number);
    return cell.text.empty() ? std::string() : CsvQuoted(cell.text);
}

}  // namespace

std::vector<GuideRow> MotorGuideRows(const std::vector<GuideFile>& files, const GuideRocket& rocket) {
    // Every row to form, in file order: an entry, or (past its entries) a file as a whole.
    struct RowToForm {
        const GuideFile* file;
        std::size_t entry;
    };
    std::vector<RowToForm> toForm;
    for (const GuideFile& file : files) {
        const MotorFileReading& reading = file.reading;
        for (std::size_t index = 0; index < reading.entries.size(); ++index) toForm.push_back({&file, index});
        // A problem of one motor is told on its row; one of the file as a whole on a row of its own.
        if (reading.problem && (reading.entries.empty() || reading.problem->line == 0))
            toForm.push_back({&file, reading.entries.size()});
    }
    std::vector<GuideRow> rows(toForm.size());
    const auto form = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const RowToForm& row = toForm[i];
            rows[i] = row.entry < row.file->reading.entries.size() ? entryRow(*row.file, row.entry, rocket)
                                                                   : fileRow(*row.file);
        }
    };
    // The rows do not depend on one another: a compilation of hundreds of motors is shared out
    // over the processor's cores, each forming a run of rows of its own.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::min({cores, kMostRowParts, std::max<std::size_t>(1, rows.size() / kRowsPerPart)});
    RunInParallel(parts, [&](std::size_t part) { form(rows.size() * part / parts, rows.size() * (part + 1) / parts); });
    return rows;
}

std::string MotorGuideCsv(const std::vector<GuideRow>& rows) {
    std::string out;
    for (std::size_t column = 0; column < kGuideColumnCount; ++column) {
        if (column > 0) out += ',';
        out += CsvQuoted(kGuideHeaders[column]);
    }
    out += kLineEnd;
    for (const GuideRow& row : rows) {
        for (std::size_t column = 0; column < kGuideColumnCount; ++column) {
            if (column > 0) out += ',';
            out += csvField(row.cells[column], static_cast<GuideColumn>(column));
        }
        out += kLineEnd;
    }
    return out;
}

}  // namespace rocket
