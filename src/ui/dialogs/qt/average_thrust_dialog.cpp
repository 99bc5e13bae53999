/*
 * Works out average thrust from two typed readings and hands it to the main window with the burn
 * time; the base class runs calculate() when the Calculate button is clicked.
 */
#include "ui/dialogs/qt/average_thrust_dialog.h"

#include <QLineEdit>

#include "ui/dialogs/calculators.h"
#include "ui/dialogs/qt/reading_mark.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {

AverageThrustDialog::AverageThrustDialog(MainFieldWriter& main, QWidget* owner)
    : CalculatorDialog(AverageThrustLayout(), main, owner) {
    MarkReadingsAsTyped({&box(AverageThrustBox::TotalImpulse), &box(AverageThrustBox::BurnTime)});
}

void AverageThrustDialog::calculate() {
    const std::string burnTime = box(AverageThrustBox::BurnTime).text().toStdString();
    const Calculation thrust =
        CalculateAverageThrust(box(AverageThrustBox::TotalImpulse).text().toStdString(), burnTime);
    // A failure has to return before the writes below, so that an earlier result and the main
    // window's fields stay as they were.
    if (!thrust.result) {
        tellFailure(thrust.failure);
        return;
    }
    box(AverageThrustBox::AverageThrust).setText(QString::fromUtf8(*thrust.result));
    // The burn time goes over exactly as typed, units and all.
    mainFields().setText(Field::BurnTime, burnTime);
    mainFields().setText(Field::AvgThrust, box(AverageThrustBox::AverageThrust).text().toStdString());
}

}  // namespace rocket
