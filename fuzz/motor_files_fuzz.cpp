// Both motor-file readers fed with arbitrary bytes: a file gives either motors or one problem
// put into words, never both; every curve read keeps its rules; a motor's texts are either
// the four patterns or an arithmetic failure told in words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure_text.h"
#include "engines/engine_texts.h"
#include "engines/motor_file.h"

namespace {

bool decimals(const std::string& text, std::size_t places) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() - point != places + 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !(i == 0 && text[i] == '-') && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

void check(const rocket::MotorFileReading& reading, bool rasp) {
    if (reading.problem) {
        if (reading.usableCount() != 0) std::abort();
        if (rocket::ExplainMotorFileProblem("fuzz", *reading.problem).empty()) std::abort();
        return;
    }
    if (reading.usableCount() == 0) std::abort();
    for (const rocket::MotorEntry& entry : reading.entries) {
        if (!entry.usable()) continue;
        const rocket::Motor& motor = entry.motor;
        if (motor.propellantWeight < 0.0 || motor.totalWeight < 0.0) std::abort();
        double time = 0.0;
        for (const rocket::ThrustPoint& point : motor.curve) {
            if (point.time < time || point.thrust < 0.0) std::abort();
            time = point.time;
        }
        if (rasp && (motor.curve.empty() || motor.curve.back().thrust != 0.0)) std::abort();
        if (motor.curve.empty() && !(motor.statedImpulse && motor.statedBurnTime)) std::abort();
        try {
            const rocket::EngineTexts texts = rocket::EngineFieldTexts(motor);
            if (!decimals(texts.avgThrust, 2) || !decimals(texts.wtProp, 3) || !decimals(texts.wtEng, 3)) std::abort();
            if (texts.burnTime.empty()) std::abort();
        } catch (const rocket::ArithmeticError& error) {
            if (rocket::ExplainMotorFailure("fuzz", rocket::MotorLabel(motor), error).empty()) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(rocket::ReadEngText(input), true);
    check(rocket::ReadRseText(input), false);
    return 0;
}
