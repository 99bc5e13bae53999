// The results file: the engine values and the two sweep tables as 169 comma-separated
// lines, each ending in CR LF.
#pragma once

#include <optional>
#include <string>

#include "core/design_sweep.h"
#include "core/flight_model.h"

namespace rocket {

// The name the file gets: ".txt" appended unless the fourth character from the end is a
// point. Nothing for a name shorter than four characters, which the rule cannot judge.
std::optional<std::string> ApplyExtensionRule(const std::string& chosen);

// The whole file, byte for byte.
std::string ResultsFileText(const FlightData& data, const SweepTables& tables);

}  // namespace rocket
