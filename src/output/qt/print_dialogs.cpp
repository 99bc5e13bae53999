#include "output/qt/print_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "output/fault_text.h"

namespace rocket {
namespace {

QWidget* dialogOwner() { return QApplication::activeWindow(); }

}  // namespace

bool AskPdfInstead(const QString& reason) {
    const QString question = QString::fromStdString(PdfInsteadQuestion(reason.toStdString()));
    return QMessageBox::question(dialogOwner(), QStringLiteral("Print"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> ChoosePdfPath() {
    QFileDialog dialog(dialogOwner(), QStringLiteral("Save Charts as PDF"), QString(),
                       QStringLiteral("PDF files (*.pdf)"));
    // Qt's own dialog, as for the results file: the same questions on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension before it asks about replacing a file, so the
    // question is about the file that will really be written.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QStringLiteral("charts.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void TellPrintFailure(const QString& message) {
    QMessageBox::warning(dialogOwner(), QStringLiteral("Cannot print"), message);
}

}  // namespace rocket
