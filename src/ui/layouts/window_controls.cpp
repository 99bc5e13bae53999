/*
 * Turns each control key into the name of its row in a window table, with one switch for each
 * enum. A name alone does not tell the window: "txtBurnTime" and "cmdCalc" stand in several
 * tables, so it has to be looked up in the table its enum belongs to.
 */
#include "ui/layouts/window_controls.h"

namespace rocket {

std::string_view ControlName(MainBox key) {
    switch (key) {
    case MainBox::LiftoffWt: return "txtLiftoffWt";
    case MainBox::WtRocket: return "txtWtRocket";
    case MainBox::WtEng: return "txtWtEng";
    case MainBox::WtProp: return "txtWtProp";
    case MainBox::AvgThrust: return "txtAvgThrust";
    case MainBox::BurnTime: return "txtBurnTime";
    case MainBox::CDA: return "txtCDA";
    case MainBox::MaxAlt: return "txtMaxAlt";
    case MainBox::CstTime: return "txtCstTime";
    }
    // Reached only by a value that is no enumerator; without a default case the compiler can warn
    // when a new key has no name.
    return {};
}

std::string_view ControlName(MainLabel key) {
    switch (key) {
    case MainLabel::Status: return "lblAlt";
    }
    return {};
}

std::string_view ControlName(MainButton key) {
    switch (key) {
    case MainButton::Calculate: return "cmdCalc";
    case MainButton::Chart: return "cmdChart";
    case MainButton::AverageThrust: return "cmdAvgThrust";
    case MainButton::CalcCda: return "cmdCalcCDA";
    case MainButton::Exit: return "cmdExit";
    }
    return {};
}

std::string_view ControlName(AverageThrustBox key) {
    switch (key) {
    case AverageThrustBox::TotalImpulse: return "txtTotImp";
    case AverageThrustBox::BurnTime: return "txtBurnTime";
    case AverageThrustBox::AverageThrust: return "txtAvgThrust";
    }
    return {};
}

std::string_view ControlName(CalcCdaBox key) {
    switch (key) {
    case CalcCdaBox::MajorDiameter: return "txtMajDia";
    case CalcCdaBox::DragCoefficient: return "txtCD";
    case CalcCdaBox::Cda: return "txtCDA";
    }
    return {};
}

// Serves both calculators, so their two tables must keep the same names for these buttons.
std::string_view ControlName(CalculatorButton key) {
    switch (key) {
    case CalculatorButton::Calculate: return "cmdCalc";
    case CalculatorButton::OK: return "cmdOK";
    }
    return {};
}

// This row is in the window's menu list, not among its controls, so ControlNamed does not find it.
std::string_view ControlName(MenuKey key) {
    switch (key) {
    case MenuKey::Print: return "Print";
    }
    return {};
}

}  // namespace rocket
