// The closed-form burn-and-coast flight model.
//
// Vertical flight under constant average thrust with a constant mean weight during the
// burn and drag k*v^2, then an unpowered coast to apogee under gravity and the same drag.
// Units: weights and thrust in ounces, times in seconds, CDA in square inches, lengths in
// inches inside the computation, the altitude result in feet.
#pragma once

#include <string_view>

namespace rocket {

// The main window's flight state; every field starts at 0.
struct FlightData {
    double CDA = 0.0;
    double WtRocket = 0.0;
    double TotImp = 0.0;
    double WtProp = 0.0;
    double WtEng = 0.0;
    double AvgThrust = 0.0;
    double BurnTime = 0.0;
    double AvgWt = 0.0;
    double LiftoffWt = 0.0;
    double MaxAltitude = 0.0;
    double CoastTime = 0.0;
};

// (e^x + e^-x) / 2 and (e^x - e^-x) / (e^-x + e^x), built on the exponential: both fail
// with an overflow once e^|x| exceeds the largest double (Htan does not level off at 1).
double Hcos(double x);
double Htan(double x);

// The six values one flight evaluation depends on.
struct FlightInputs {
    double LiftoffWt = 0.0;
    double AvgWt = 0.0;  // mean weight during the burn
    double CDA = 0.0;
    double WtProp = 0.0;
    double AvgThrust = 0.0;
    double BurnTime = 0.0;
};

struct FlightResult {
    double MaxAltitude = 0.0;  // ft
    double CoastTime = 0.0;    // s
};

// The working values of one evaluation, for those who want to see them.
struct FlightTrace {
    double k = 0, s = 0, u = 0, L1 = 0, h = 0, L2 = 0;
    double coastTerm = 0, burnTerm = 0;  // inches
    double c = 0, sPrime = 0, uPrime = 0, hPrime = 0, a = 0;
};

// The burn, burnout, altitude and coast-time formulas, each step checked. Both the
// single-rocket Calculate and every cell of the design sweep use this one evaluation.
// Throws ArithmeticError.
FlightResult EvaluateFlight(const FlightInputs& in, FlightTrace* trace = nullptr);

// The four input texts MaxAlt reads.
struct FlightTexts {
    std::string_view WtProp;
    std::string_view AvgThrust;
    std::string_view BurnTime;
    std::string_view CDA;
};

// Runs the model on the stored weights and the four texts. LiftoffWt, the four inputs and
// AvgWt are stored as they are formed, so after a failure they keep what was reached.
// Throws ArithmeticError.
void MaxAlt(FlightData& data, const FlightTexts& texts);

// The inputs of the evaluation that MaxAlt runs (or reached) for this record.
FlightInputs FlightInputsOf(const FlightData& data);

}  // namespace rocket
