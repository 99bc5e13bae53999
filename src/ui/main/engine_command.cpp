#include "ui/main/engine_command.h"

#include <algorithm>

#include "core/failure_messages.h"
#include "motor_files/engine_texts.h"

namespace rocket {
namespace {

// Why one file gives nothing to load.
std::string refusalOf(const GuideFile& file) {
    const MotorFileReading& reading = file.reading;
    // Read without fault, but no motor's figures can be worked out (a burn time of 0).
    if (!reading.problem) {
        for (const MotorEntry& entry : reading.entries) {
            try {
                EngineFieldTexts(entry.motor);
            } catch (const ArithmeticError& error) {
                return MotorFailureText(file.path, MotorLabel(entry.motor), error);
            }
        }
    }
    MotorFileFailure problem;
    problem.fault = MotorFileFailureKind::NoMotor;
    if (reading.problem) problem = *reading.problem;
    return MotorFileFailureText(file.path, problem);
}

}  // namespace

GuideRocket RocketOf(const MainWindowModel& window, double rodLength) {
    return {window.flightData().WtRocket, window.text(Field::CDA), rodLength};
}

EngineFilesPlan PlanEngineFiles(const std::vector<GuideFile>& files, const std::vector<GuideRow>& rows) {
    const auto firstUsable = std::find_if(rows.begin(), rows.end(), [](const GuideRow& row) { return row.usable; });
    if (firstUsable == rows.end()) {
        std::vector<std::string> reasons;
        reasons.reserve(files.size());
        for (const GuideFile& file : files) reasons.push_back(refusalOf(file));
        return {EngineFilesPlan::Action::Refuse, NothingLoadedText(reasons), 0};
    }
    const auto row = static_cast<std::size_t>(firstUsable - rows.begin());
    if (rows.size() == 1) return {EngineFilesPlan::Action::LoadAtOnce, {}, row};
    return {EngineFilesPlan::Action::Choose, {}, row};
}

void LoadEngineRow(MainWindowModel& window, const GuideRow& row, const std::vector<GuideFile>& files) {
    if (!row.usable || !row.texts) return;
    window.setText(Field::AvgThrust, row.texts->avgThrust);
    window.setText(Field::BurnTime, row.texts->burnTime);
    window.setText(Field::WtProp, row.texts->wtProp);
    window.setText(Field::WtEng, row.texts->wtEng);
    // After the average thrust, whose change empties the status line.
    window.showStatus(MotorLoadedText(row.label, row.file));
    // The latest reading of the row's file: a file opened twice is read twice.
    const auto file =
        std::find_if(files.rbegin(), files.rend(), [&](const GuideFile& f) { return f.path == row.file; });
    if (file != files.rend() && row.entry < file->reading.entries.size())
        window.engineLoaded({file->reading.entries[row.entry].motor, row.file}, *row.texts);
}

}  // namespace rocket
