// The Engine command: motor files read, their motors ranked for the rocket on the main
// window, and the chosen motor's figures written into the engine fields.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/dialogs/motor_guide.h"
#include "ui/main/main_window_model.h"

namespace rocket {

// The rocket of the main window as the motor guide flies it: the stored rocket weight and
// the CDA text, on a rod of `rodLength` inches.
GuideRocket RocketOf(const MainWindowModel& window, double rodLength = 36.0);

// What the files read lead to.
struct EngineFilesPlan {
    enum class Action {
        Refuse,      // nothing can be loaded: tell `refusal`, change no field
        LoadAtOnce,  // one motor, and it can be used: load `row`
        Choose,      // more than one motor: let the user choose among the rows
    };
    Action action = Action::Refuse;
    std::string refusal;
    std::size_t row = 0;
};

// One motor that can be used is loaded at once, as is the motor of a single-motor file; a
// file (or files) without any usable motor is refused in the reader's words; anything more
// is chosen from the rows, wrong motors included.
EngineFilesPlan PlanEngineFiles(const std::vector<GuideFile>& files, const std::vector<GuideRow>& rows);

// Writes the average thrust, burn time, propellant and total engine weight of a usable row
// into the main window as the calculators do (so the liftoff weight follows), names the
// motor and its file in the status line, and tells the window which motor of `files` (the
// files the rows were formed from) the fields now hold.
void LoadEngineRow(MainWindowModel& window, const GuideRow& row, const std::vector<GuideFile>& files);

}  // namespace rocket
