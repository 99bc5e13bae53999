// frmAvgThrust: average thrust from an engine's total impulse and burn time, copied with
// the burn time into the main window.
#pragma once

#include "ui/dialogs/qt/calculator_dialog.h"

namespace rocket {

class AverageThrustDialog final : public CalculatorDialog {
    Q_OBJECT
public:
    AverageThrustDialog(MainFieldWriter& main, QWidget* owner);

protected:
    void calculate() override;
};

}  // namespace rocket
