/*
 * Runs the formula templates on plain doubles with the CheckedSteps policy. MaxAlt fills the
 * record from its weights and texts, hands six of its values to EvaluateFlight and stores the
 * altitude and coast time that come back.
 */
#include "core/flight_model.h"

#include "core/arithmetic.h"
#include "core/flight_formulas.h"
#include "core/numbers.h"
#include "core/step_policies.h"

namespace rocket {

double Hcos(double x) {
    return formulas::HyperbolicCosine<CheckedSteps>(formulas::ExponentialsOf<CheckedSteps>(x, Step::HyperbolicCosine));
}

double Htan(double x) {
    return formulas::HyperbolicTangent<CheckedSteps>(
        formulas::ExponentialsOf<CheckedSteps>(x, Step::HyperbolicTangent));
}

FlightResult EvaluateFlight(const FlightInputs& in, FlightTrace* trace) {
    using Inputs = formulas::Inputs<double>;
    // Filled by position from six doubles, so a swapped pair would still compile and give wrong
    // results.
    const Inputs inputs{in.LiftoffWt, in.AvgWt, in.CDA, in.WtProp, in.AvgThrust, in.BurnTime};
    formulas::WeightTerms<CheckedSteps, Inputs> terms(inputs);
    const formulas::Results<double> results = formulas::Evaluate<CheckedSteps>(inputs, terms, trace);
    return {results.MaxAltitude, results.CoastTime};
}

FlightInputs FlightInputsOf(const FlightData& data) {
    return {data.LiftoffWt, data.AvgWt, data.CDA, data.WtProp, data.AvgThrust, data.BurnTime};
}

void MaxAlt(FlightData& data, const FlightTexts& texts) {
    data.LiftoffWt = formulas::LiftoffWeight<CheckedSteps>(data.WtEng, data.WtRocket);

    // The reading order decides which failure is reported: when two texts overflow, the exception
    // names the step of the earlier one.
    data.WtProp = ReadNumber(texts.WtProp, Step::ReadWtProp);
    data.AvgThrust = ReadNumber(texts.AvgThrust, Step::ReadAvgThrust);
    data.BurnTime = ReadNumber(texts.BurnTime, Step::ReadBurnTime);
    data.CDA = ReadNumber(texts.CDA, Step::ReadCda);

    data.AvgWt = formulas::MeanBurnWeight<CheckedSteps>(data.LiftoffWt, data.WtProp);

    const FlightResult result = EvaluateFlight(FlightInputsOf(data));
    // Reached only once EvaluateFlight has returned, so a failure leaves the earlier altitude and
    // coast time in the record.
    data.MaxAltitude = result.MaxAltitude;
    data.CoastTime = result.CoastTime;
}

}  // namespace rocket
