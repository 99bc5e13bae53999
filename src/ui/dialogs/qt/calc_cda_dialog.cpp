/*
 * Passes the two input texts to CalculateCda and puts a successful result in both the dialog's own
 * box and the main window's CDA field.
 */
#include "ui/dialogs/qt/calc_cda_dialog.h"

#include <QLineEdit>

#include "ui/dialogs/calculators.h"
#include "ui/dialogs/qt/reading_mark.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {

CalcCdaDialog::CalcCdaDialog(MainFieldWriter& main, QWidget* owner) : CalculatorDialog(CalcCdaLayout(), main, owner) {
    MarkReadingsAsTyped({&box(CalcCdaBox::MajorDiameter), &box(CalcCdaBox::DragCoefficient)});
}

void CalcCdaDialog::calculate() {
    const Calculation cda = CalculateCda(box(CalcCdaBox::MajorDiameter).text().toStdString(),
                                         box(CalcCdaBox::DragCoefficient).text().toStdString());
    if (!cda.result) {
        // Returning here leaves the earlier CDA in both places.
        tellFailure(cda.failure);
        return;
    }
    box(CalcCdaBox::Cda).setText(QString::fromUtf8(*cda.result));
    // Read back from the box, so that both show the same text.
    mainFields().setText(Field::CDA, box(CalcCdaBox::Cda).text().toStdString());
}

}  // namespace rocket
