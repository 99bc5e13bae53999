// The design sweep: the flight model over 80 rocket weights (0.2 to 16 oz, or for an engine
// that cannot lift 16 oz a smaller step's 80) and 22 CDA values (0.05 to 10 square inches)
// for one engine.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/arithmetic.h"
#include "core/flight_model.h"

namespace rocket {

inline constexpr int kCdaCount = 22;
inline constexpr int kWeightCount = 80;
// The rocket weights of the grid are 1, 2 ... 80 times this, in ounces.
inline constexpr double kRocketWeightStep = 0.2;
// The steps a sweep can take, largest first: the grid's own, then the smaller ones an engine
// too weak for 16 oz is charted with.
inline constexpr std::array<double, 7> kRocketWeightSteps{kRocketWeightStep, 0.1, 0.05, 0.025, 0.02, 0.01, 0.005};

// An engine's total impulse in N s from its average thrust (oz) and burn time (s): ounce-
// seconds to newton-seconds, unrounded. Throws ArithmeticError (TotalImpulse).
double EngineImpulse(double avgThrust, double burnTime);

// The CDA of grid index 0..21; 0 for any index past the grid.
double GetCDA(std::size_t index);

// The sweep's lists and tables, indexed from 0: CDA index c runs 0..21, weight index w
// 0..79 (rocket weight (w + 1) x the step, 0.2 oz on the standard grid). Tables are
// addressed (c, w) and stored with the CDA index varying fastest.
struct SweepTables {
    std::array<double, kCdaCount> cdaValues{};
    std::array<double, kWeightCount> rocketWeights{};
    std::array<double, kWeightCount> liftoffWeights{};
    std::array<double, kWeightCount> meanBurnWeights{};
    std::array<double, std::size_t{kCdaCount} * kWeightCount> altitudes{};
    std::array<double, std::size_t{kCdaCount} * kWeightCount> coastTimes{};

    double& altitudeAt(std::size_t c, std::size_t w) { return altitudes[cell(c, w)]; }
    double& coastTimeAt(std::size_t c, std::size_t w) { return coastTimes[cell(c, w)]; }
    double altitudeAt(std::size_t c, std::size_t w) const { return altitudes[cell(c, w)]; }
    double coastTimeAt(std::size_t c, std::size_t w) const { return coastTimes[cell(c, w)]; }

private:
    static std::size_t cell(std::size_t c, std::size_t w) { return w * kCdaCount + c; }
};

// The four engine texts the sweep reads, in the order it reads them.
struct SweepTexts {
    std::string_view AvgThrust;
    std::string_view WtProp;
    std::string_view BurnTime;
    std::string_view WtEng;
};

// Where a sweep stopped: the fault, and the cell it was computing with that cell's indices
// (no cell for the reading of the texts or the total impulse).
struct SweepFailure {
    ArithmeticError error;
    std::optional<FlightInputs> cell;
    std::size_t cdaIndex = 0;
    std::size_t weightIndex = 0;
};

// Runs the sweep into `data` (AvgThrust, WtProp, BurnTime, WtEng, TotImp and the peaks
// MaxAltitude and CoastTime) and `tables`, over the rocket weights 1, 2 ... 80 times
// `rocketWeightStep`. Everything written before a failing step keeps its new value; nothing
// after it is written. Returns the failure, if any.
std::optional<SweepFailure> RunDesignSweep(FlightData& data, SweepTables& tables, const SweepTexts& texts,
                                           double rocketWeightStep = kRocketWeightStep);

// The largest of kRocketWeightSteps whose heaviest rocket the engine read into `engine`
// (AvgThrust, WtProp, WtEng) lifts off: the average thrust strictly above that rocket's mean
// burn weight, formed as the sweep forms it. Nothing when even the smallest step's is too
// heavy.
std::optional<double> LiftingRocketWeightStep(const FlightData& engine);

}  // namespace rocket
