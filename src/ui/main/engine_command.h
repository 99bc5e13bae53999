// The Engine command: a motor file's figures written into the main window's engine fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/main/main_window_model.h"
#include "ui/main/main_window_ports.h"

namespace rocket {

// Asks which of several motors to take; the labels are in file order. Nothing when none.
class MotorChooser {
public:
    virtual ~MotorChooser() = default;
    virtual std::optional<std::size_t> chooseMotor(const std::vector<std::string>& labels) = 0;
};

// Reads the motor file at `path`, lets the user pick a motor where it holds several, and
// writes the average thrust, burn time, propellant and total engine weight into the main
// window as the calculators do (so the liftoff weight follows), then names the motor and the
// file in the status line. A file or motor that cannot be used is told, and no field
// changes. Returns whether the fields were written.
bool LoadEngineFile(MainWindowModel& window, const std::string& path, MotorChooser& chooser, UserNotices& notices);

}  // namespace rocket
