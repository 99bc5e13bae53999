// frmCalcCDA: the drag form factor CDA from the body diameter and the drag coefficient,
// copied into the main window.
#pragma once

#include "ui/dialogs/qt/calculator_dialog.h"

namespace rocket {

class CalcCdaDialog final : public CalculatorDialog {
    Q_OBJECT
public:
    CalcCdaDialog(MainFieldWriter& main, QWidget* owner);

protected:
    void calculate() override;
};

}  // namespace rocket
