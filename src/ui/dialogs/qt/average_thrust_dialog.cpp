#include "ui/dialogs/qt/average_thrust_dialog.h"

#include <QLineEdit>

#include "ui/dialogs/calculators.h"
#include "ui/dialogs/qt/reading_mark.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {

AverageThrustDialog::AverageThrustDialog(MainFieldWriter& main, QWidget* owner)
    : CalculatorDialog(AverageThrustLayout(), main, owner) {
    MarkReadingsAsTyped({&box("txtTotImp"), &box("txtBurnTime")});
}

void AverageThrustDialog::calculate() {
    const std::string burnTime = box("txtBurnTime").text().toStdString();
    const Calculation thrust = CalculateAverageThrust(box("txtTotImp").text().toStdString(), burnTime);
    if (!thrust.result) {
        tellFailure(thrust.failure);
        return;
    }
    box("txtAvgThrust").setText(QString::fromUtf8(*thrust.result));
    // The burn time goes over exactly as typed, units and all.
    mainFields().setText(Field::BurnTime, burnTime);
    mainFields().setText(Field::AvgThrust, box("txtAvgThrust").text().toStdString());
}

}  // namespace rocket
