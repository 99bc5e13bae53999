// The flight model fed with arbitrary field texts: it either gives finite results that one
// evaluation of the stored inputs reproduces bit for bit, or fails with a listed kind.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/arithmetic.h"
#include "core/failure_messages.h"
#include "core/flight_model.h"
#include "core/numbers.h"

namespace {

// Cuts the input at its first five bars. A sixth bar and later ones stay in the last text, so
// "1|2|3|4|5|6|7" ends with "6|7".
std::vector<std::string> sixTexts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '|' && texts.size() < 6)
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    // Pads short input with empty texts, so t[0] to t[5] exist even for empty data.
    texts.resize(6);
    return texts;
}

bool listedKind(rocket::FailureKind kind) {
    using rocket::FailureKind;
    return kind == FailureKind::DivisionByZero || kind == FailureKind::Overflow ||
           kind == FailureKind::InvalidOperation || kind == FailureKind::NegativeSquareRoot ||
           kind == FailureKind::NonPositiveLogarithm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto t = sixTexts(data, size);  // rocket | engine | propellant | thrust | burn | CDA
    rocket::FlightData flight;
    const auto rocketWeight = rocket::TryReadNumber(t[0]);
    const auto engineWeight = rocket::TryReadNumber(t[1]);
    // The number fuzzer holds TryReadNumber to 0 for text without a number and to nothing on
    // overflow, so an overflowing weight ends the run here.
    if (!rocketWeight || !engineWeight) return 0;
    flight.WtRocket = *rocketWeight;
    flight.WtEng = *engineWeight;
    // Any other exception type escapes and counts as a crash.
    try {
        rocket::MaxAlt(flight, {t[2], t[3], t[4], t[5]});
    } catch (const rocket::ArithmeticError& e) {
        if (!listedKind(e.kind())) std::abort();
        if (rocket::ExplainCalculateFailure(flight, e).empty()) std::abort();
        return 0;
    }
    // Infinity would pass the comparison below, since it equals itself, so finiteness is checked
    // first.
    if (!std::isfinite(flight.MaxAltitude) || !std::isfinite(flight.CoastTime)) std::abort();
    const auto again = rocket::EvaluateFlight(rocket::FlightInputsOf(flight));
    // Compared without a tolerance: MaxAlt's results must follow from the inputs it left in
    // flight.
    if (again.MaxAltitude != flight.MaxAltitude || again.CoastTime != flight.CoastTime) std::abort();
    if (rocket::FormatTwoDecimals(flight.MaxAltitude).empty()) std::abort();
    return 0;
}
