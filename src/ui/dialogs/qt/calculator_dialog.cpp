#include "ui/dialogs/qt/calculator_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/dialogs/qt/paint_once_active.h"
#include "ui/layouts/qt/layout_builder.h"

namespace rocket {

CalculatorDialog::CalculatorDialog(const WindowLayout& layout, MainFieldWriter& main, QWidget* owner)
    : QDialog(owner), main_(main), client_(new QWidget(this)) {
    NameWindow(*this, layout);
    setSizeGripEnabled(false);
    controls_ = BuildWindowContents(layout, *client_, LogicalDpi(owner));

    connect(&controls_[CalculatorButton::Calculate], &QPushButton::clicked, this, [this] { calculate(); });
    connect(&controls_[CalculatorButton::OK], &QPushButton::clicked, this, &QDialog::accept);

    FirstInTabOrder(layout, *client_).setFocus();
    // Placing the window before it is shown also keeps the dialog from centring on its owner.
    PlaceOnScreen(*this, *client_, layout);
    PaintOnceActive(*this);
}

void CalculatorDialog::tellFailure(const std::string& failure) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromUtf8(failure), QMessageBox::Ok, this);
    box.exec();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event) {
    // A dialog closes on Escape by default; these close only by OK or the close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace rocket
