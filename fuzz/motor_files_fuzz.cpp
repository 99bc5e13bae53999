// Both motor-file readers fed with arbitrary bytes: every usable motor keeps the curve rules
// and gives the four texts or an arithmetic failure told in words; every unusable one has a
// problem told in words, short and without raw control characters; and a file is refused as
// a whole exactly when none of its motors can be used.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure_messages.h"
#include "motor_files/engine_texts.h"
#include "motor_files/motor_file.h"

namespace {

// Counts the point with the decimals: for three places "0.125" has size 5 and point 1, leaving 4.
// A minus sign is accepted only at the front.
bool decimals(const std::string& text, std::size_t places) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() - point != places + 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !(i == 0 && text[i] == '-') && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

// Words a message box can show: no control character but a message's line breaks, and cut
// file text.
bool showable(const std::string& words) {
    if (words.empty() || words.size() > 2000) return false;
    for (char c : words)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

void checkProblem(const rocket::MotorFileFailure& problem) {
    if (!showable(rocket::MotorFailureNote(problem))) std::abort();
    if (!showable(rocket::ExplainMotorFileFailure("fuzz", problem))) std::abort();
}

void checkMotor(const rocket::Motor& motor) {
    if (motor.propellantWeight < 0.0 || motor.totalWeight < 0.0) std::abort();
    double time = 0.0;
    for (const rocket::ThrustPoint& point : motor.curve) {
        if (point.time < time || point.thrust < 0.0) std::abort();
        time = point.time;
    }
    if (motor.curve.empty() && !(motor.statedImpulse && motor.statedBurnTime && *motor.statedBurnTime >= 0.0))
        std::abort();
    const bool openEnd = !motor.curve.empty() && motor.curve.back().thrust != 0.0;
    if (motor.openEndThrust.empty() == openEnd) std::abort();
    if (openEnd && !showable(rocket::MotorRemarkNote(motor.openEndThrust))) std::abort();
    try {
        if (!(rocket::MotorImpulse(motor) > 0.0)) std::abort();
        const rocket::EngineTexts texts = rocket::EngineFieldTexts(motor);
        if (!decimals(texts.avgThrust, 2) || !decimals(texts.wtProp, 3) || !decimals(texts.wtEng, 3)) std::abort();
        if (texts.burnTime.empty()) std::abort();
    } catch (const rocket::ArithmeticError& error) {
        if (rocket::ExplainMotorFailure("fuzz", rocket::MotorLabel(motor), error).empty()) std::abort();
    }
}

void check(const rocket::MotorFileReading& reading) {
    if (reading.problem.has_value() != (reading.usableCount() == 0)) std::abort();
    if (reading.problem) checkProblem(*reading.problem);
    for (const rocket::MotorEntry& entry : reading.entries) {
        if (entry.line < 1) std::abort();
        if (entry.usable())
            checkMotor(entry.motor);
        else
            checkProblem(*entry.problem);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(rocket::ReadMotorText(input, false));
    check(rocket::ReadMotorText(input, true));
    return 0;
}
