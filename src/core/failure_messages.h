// Plain words for a computation that could not be done and for a motor file that cannot be
// used. The only place where a failed step and a fault are put into words; a file or the
// print system that says no is worded in output/file_and_print_messages.h,
// and what is said when nothing is wrong in field_notes.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic.h"
#include "core/failure.h"
#include "core/field_notes.h"
#include "core/flight_model.h"
#include "core/motor_file_failure.h"

namespace rocket {

// "divides by zero", "grows beyond the range of numbers the computer can hold" ...
std::string FailureKindText(FailureKind kind);

// What was being formed: a field reading gives the field's caption ("Rocket Weight (oz)"),
// any other step the quantity ("the drag factor").
std::string StepText(Step step);

bool IsFieldReading(Step step);

// Whether a failed square root comes from a thrust below the mean weight during the burn
// (with a drag that is not negative): the rocket cannot lift off.
bool CannotLiftOff(const FlightInputs& in, FailureKind kind);

// Whether the sweep stopped at a rocket the average thrust cannot lift, with a mean burn
// weight above 0: the grid's heaviest rockets are too heavy for the engine, and a grid of
// lighter rockets may chart it.
bool IsLiftOffStop(const SweepCell& cell, FailureKind kind);

// The question after such a stop, for a chart of the rocket weights `step`, 2 `step` ...
// 80 `step`.
std::string LighterChartOffer(double step);

// Whether the failure came before the flight evaluation: reading a field, or forming the
// liftoff or mean burn weight.
bool IsBeforeFlight(Step step);

// The case a flight evaluation was run for: its inputs, and the two weights that add up to
// its liftoff weight, so that a weight below zero can be named.
struct FlightCase {
    FlightInputs inputs;
    double WtRocket = 0.0;
    double WtEng = 0.0;
};

// Why one flight evaluation failed, in a rocketeer's words: names the input that makes the
// flight impossible, or that lies so far out that the numbers leave the computer's range,
// where one does; else the quantity and the fault.
std::string ExplainFlightFailure(const FlightCase& flight, const ArithmeticError& error);

// A failure before any flight evaluation (an unreadable field, the liftoff weight sum).
std::string ExplainInputFailure(const ArithmeticError& error);

// A failed Calculate of the main window: before the flight or in it.
std::string ExplainCalculateFailure(const FlightData& data, const ArithmeticError& error);

// Any failed command, as its message or warning tells it (the title is the caller's).
std::string FailureText(const Failure& failure);

// A motor file that cannot be used: names the file, the line (and the XML element) and
// what is wrong there. The message says that no field was changed.
std::string ExplainMotorFileFailure(std::string_view file, const MotorFileFailure& problem);
// The same without its closing sentence, for a message about several files.
std::string MotorFileFailureText(std::string_view file, const MotorFileFailure& problem);

// A motor whose figures cannot be worked out: a burn time of 0, or numbers beyond the range.
std::string ExplainMotorFailure(std::string_view file, std::string_view motor, const ArithmeticError& error);
// The same without its closing sentence.
std::string MotorFailureText(std::string_view file, std::string_view motor, const ArithmeticError& error);

// The reasons nothing could be loaded from the files opened, one paragraph each, and that no
// field was changed.
std::string NothingLoadedText(const std::vector<std::string>& reasons);

// What is wrong with one motor of a file, for the motor's row in a list: where (the line,
// and the XML element) and what, without the file's name ("Line 4: the time 0.2 s goes
// backwards: it comes before the point before it, at 0.3 s.").
std::string MotorFailureNote(const MotorFileFailure& problem);

// What is wrong with a file as a whole, or with its only motor, for a row that names the file
// by `fileName` ("pipe.eng is not a regular file: it is a FIFO (named pipe).").
std::string MotorFileNote(std::string_view fileName, const MotorFileFailure& problem);

}  // namespace rocket
