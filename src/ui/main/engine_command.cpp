#include "ui/main/engine_command.h"

#include "core/failure_text.h"
#include "engines/engine_texts.h"
#include "engines/motor_file.h"

namespace rocket {
namespace {

constexpr const char* kTitle = "Cannot load engine";

}  // namespace

bool LoadEngineFile(MainWindowModel& window, const std::string& path, MotorChooser& chooser, UserNotices& notices) {
    const MotorFileReading reading = ReadMotorFile(path);
    if (reading.problem) {
        notices.tellFailure(kTitle, ExplainMotorFileProblem(path, *reading.problem));
        return false;
    }
    std::size_t chosen = 0;
    if (reading.entries.size() > 1) {
        std::vector<std::string> labels;
        for (const MotorEntry& entry : reading.entries) labels.push_back(MotorLabel(entry.motor));
        const auto choice = chooser.chooseMotor(labels);
        if (!choice || *choice >= reading.entries.size()) return false;
        chosen = *choice;
    }
    const Motor& motor = reading.entries[chosen].motor;
    EngineTexts texts;
    try {
        texts = EngineFieldTexts(motor);
    } catch (const ArithmeticError& error) {
        Failure failure = FailureOf(FailedCommand::Engine, error);
        failure.motor = MotorLabel(motor);
        failure.file = path;
        notices.tellFailure(kTitle, FailureText(failure));
        return false;
    }
    window.setText(Field::AvgThrust, texts.avgThrust);
    window.setText(Field::BurnTime, texts.burnTime);
    window.setText(Field::WtProp, texts.wtProp);
    window.setText(Field::WtEng, texts.wtEng);
    // After the average thrust, whose change empties the status line.
    window.showStatus(MotorLoadedText(MotorLabel(motor), path));
    return true;
}

}  // namespace rocket
