#include "ui/dialogs/calculator_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/layouts/layout_builder.h"

namespace rocket {

std::string ToStd(const QString& text) { return text.toStdString(); }
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

CalculatorDialog::CalculatorDialog(const WindowLayout& layout, MainFieldWriter& main, QWidget* owner)
    : QDialog(owner), layout_(layout), main_(main), client_(new QWidget(this)) {
    setObjectName(QString::fromUtf8(layout.name.data(), static_cast<qsizetype>(layout.name.size())));
    setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    setSizeGripEnabled(false);
    const double dpi = LogicalDpi(owner);
    BuildWindowContents(layout, *client_, dpi);
    resize(client_->size());

    connect(findChild<QPushButton*>("cmdCalc"), &QPushButton::clicked, this, [this] { calculate(); });
    connect(findChild<QPushButton*>("cmdOK"), &QPushButton::clicked, this, &QDialog::accept);

    if (QWidget* first = FirstInTabOrder(layout, *client_)) first->setFocus();
    // Placing the window before it is shown also keeps the dialog from centring on its owner.
    PlaceAndKeepPlaced(*this, *client_, layout_);
}

QLineEdit* CalculatorDialog::box(const char* name) const { return client_->findChild<QLineEdit*>(name); }

void CalculatorDialog::tellFailure(const std::string& failure) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), ToQt(failure), QMessageBox::Ok, this);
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
