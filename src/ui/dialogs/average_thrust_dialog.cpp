/*
 * Turns the typed total impulse and burn time into an average thrust in ounces, shows it in the
 * dialog and copies it, with the burn time, into the main window's fields.
 */
#include "ui/dialogs/average_thrust_dialog.h"

#include <QLineEdit>

#include "ui/dialogs/calculators.h"
#include "ui/dialogs/reading_mark.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {

AverageThrustDialog::AverageThrustDialog(MainFieldWriter& main, QWidget* owner)
    : CalculatorDialog(AverageThrustLayout(), main, owner) {
    MarkReadingsAsTyped({box("txtTotImp"), box("txtBurnTime")});
}

void AverageThrustDialog::calculate() {
    const std::string burnTime = ToStd(box("txtBurnTime")->text());
    const Calculation thrust = CalculateAverageThrust(ToStd(box("txtTotImp")->text()), burnTime);
    // Returning here leaves the result box and both main fields as they were, for example after a
    // burn time of 0.
    if (!thrust.result) {
        tellFailure(thrust.failure);
        return;
    }
    box("txtAvgThrust")->setText(ToQt(*thrust.result));
    // The burn time goes over exactly as typed, units and all.
    mainFields().setText(Field::BurnTime, burnTime);
    mainFields().setText(Field::AvgThrust, ToStd(box("txtAvgThrust")->text()));
}

}  // namespace rocket
