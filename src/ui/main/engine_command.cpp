#include "ui/main/engine_command.h"

#include "core/failure_text.h"
#include "engines/engine_texts.h"

namespace rocket {
namespace {

constexpr const char* kUnchanged = "\n\nNo field was changed.";

// Why one file gives nothing to load, without the closing sentence.
std::string refusalOf(const GuideFile& file) {
    const MotorFileReading& reading = file.reading;
    // Read without fault, but no motor's figures can be worked out (a burn time of 0).
    if (!reading.problem) {
        for (const MotorEntry& entry : reading.entries) {
            try {
                EngineFieldTexts(entry.motor);
            } catch (const ArithmeticError& error) {
                const std::string text = ExplainMotorFailure(file.path, MotorLabel(entry.motor), error);
                return text.substr(0, text.rfind(kUnchanged));
            }
        }
    }
    MotorFileProblem problem;
    problem.fault = MotorFileFault::NoMotor;
    if (reading.problem) problem = *reading.problem;
    const std::string text = ExplainMotorFileProblem(file.path, problem);
    return text.substr(0, text.rfind(kUnchanged));
}

}  // namespace

GuideRocket RocketOf(const MainWindowModel& window, double rodLength) {
    return {window.flightData().WtRocket, window.text(Field::CDA), rodLength};
}

EngineFilesPlan PlanEngineFiles(const std::vector<GuideFile>& files, const std::vector<GuideRow>& rows) {
    std::size_t usable = 0, firstUsable = 0;
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].usable) ++usable, firstUsable = i;
    if (usable == 0) {
        std::string refusal;
        for (const GuideFile& file : files) {
            if (!refusal.empty()) refusal += "\n\n";
            refusal += refusalOf(file);
        }
        return {EngineFilesPlan::Action::Refuse, refusal + kUnchanged, 0};
    }
    if (rows.size() == 1) return {EngineFilesPlan::Action::LoadAtOnce, {}, firstUsable};
    return {EngineFilesPlan::Action::Choose, {}, firstUsable};
}

void LoadEngineRow(MainWindowModel& window, const GuideRow& row) {
    if (!row.usable || !row.texts) return;
    window.setText(Field::AvgThrust, row.texts->avgThrust);
    window.setText(Field::BurnTime, row.texts->burnTime);
    window.setText(Field::WtProp, row.texts->wtProp);
    window.setText(Field::WtEng, row.texts->wtEng);
    // After the average thrust, whose change empties the status line.
    window.showStatus(MotorLoadedText(row.label, row.file));
}

}  // namespace rocket
