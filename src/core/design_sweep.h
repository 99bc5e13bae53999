// The design sweep: the flight model over 80 rocket weights (0.2 to 16 oz) and 22 CDA
// values (0.05 to 10 square inches) for one engine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/arithmetic.h"
#include "core/flight_model.h"

namespace rocket {

inline constexpr int kCdaCount = 22;
inline constexpr int kWeightCount = 80;
// The rocket weights of the grid are 1, 2 ... 80 times this, in ounces.
inline constexpr double kRocketWeightStep = 0.2;

// The CDA of grid index 1..22; 0 for any other index.
double GetCDA(std::int16_t index);

// The sweep's lists and tables, indexed from 1 as the file and the charts number them
// (index 0 is unused). Tables are addressed (c, w), CDA index varying fastest.
struct SweepTables {
    std::array<double, kCdaCount + 1> CDAList{};
    std::array<double, kWeightCount + 1> RocketWtList{};
    std::array<double, kWeightCount + 1> LiftoffWtList{};
    std::array<double, kWeightCount + 1> AvgWtList{};
    std::array<double, (kCdaCount + 1) * (kWeightCount + 1)> altitudes{};
    std::array<double, (kCdaCount + 1) * (kWeightCount + 1)> coastTimes{};
    std::int16_t CdaIdx = 0;
    std::int16_t WtIdx = 0;

    double& AltTable(int c, int w) { return altitudes[cell(c, w)]; }
    double& CstTable(int c, int w) { return coastTimes[cell(c, w)]; }
    double AltTable(int c, int w) const { return altitudes[cell(c, w)]; }
    double CstTable(int c, int w) const { return coastTimes[cell(c, w)]; }

private:
    static std::size_t cell(int c, int w) {
        return static_cast<std::size_t>(w) * (kCdaCount + 1) + static_cast<std::size_t>(c);
    }
};

// The four engine texts the sweep reads, in the order it reads them.
struct SweepTexts {
    std::string_view AvgThrust;
    std::string_view WtProp;
    std::string_view BurnTime;
    std::string_view WtEng;
};

// Where a sweep stopped: the fault, and the cell it was computing (none for the reading of
// the texts or the total impulse).
struct SweepFailure {
    ArithmeticError error;
    std::optional<FlightInputs> cell;
    int cdaIndex = 0;
    int weightIndex = 0;
};

// Runs the sweep into `data` (AvgThrust, WtProp, BurnTime, WtEng, TotImp and the peaks
// MaxAltitude and CoastTime) and `tables`. Everything written before a failing step keeps
// its new value; nothing after it is written. Returns the failure, if any.
std::optional<SweepFailure> RunDesignSweep(FlightData& data, SweepTables& tables,
                                           const SweepTexts& texts);

}  // namespace rocket
