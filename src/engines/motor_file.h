// Reading motor files: RASP thrust curves (.eng) and RockSim engine files (.rse, XML).
#pragma once

#include <string>
#include <string_view>

#include "engines/motor.h"

namespace rocket {

// A RASP file: ';' starts a comment, blank lines are skipped; a header line
// "name diameter length delays propellant-kg total-kg maker" starts each motor, followed by
// its "time thrust" points in increasing time, the last with a thrust of 0.
MotorFileReading ReadEngText(std::string_view text);

// A RockSim file: each <engine> with its code, mfg, propWt and initWt (grams) attributes and
// its <data>/<eng-data t="" f=""/> points; without points, its Itot and burn-time attributes.
MotorFileReading ReadRseText(std::string_view text);

// The file at `path`, read as RockSim when its name ends in ".rse" (any case), else as RASP.
MotorFileReading ReadMotorFile(const std::string& path);

}  // namespace rocket
