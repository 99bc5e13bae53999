/*
 * Lists engine labels in the order given and reports the user's pick as a zero-based index into
 * them, so duplicate labels stay distinct.
 */
#include "ui/dialogs/qt/choose_engine_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rocket {

ChooseEngineDialog::ChooseEngineDialog(const std::vector<std::string>& labels, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmChooseEngine"));
    setWindowTitle(QStringLiteral("Choose Engine"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstEngines"));
    for (const std::string& label : labels) list_->addItem(QString::fromStdString(label));
    // With no labels there is no row 0 to select: the current row stays -1, and chosenRow()
    // returns nothing even after OK.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Return in the list presses OK; Escape is the dialog's own cancel.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    list_->setFocus();
}

std::optional<std::size_t> ChooseEngineDialog::chosenRow() const {
    // The current row alone proves no choice, since row 0 is selected from the start; OK or a
    // double-click must also have set the result to Accepted.
    if (result() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
    return static_cast<std::size_t>(list_->currentRow());
}

}  // namespace rocket
