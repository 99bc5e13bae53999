/*
 * Shows the questions and messages of printing and saving, each over the window active at that
 * moment. Every call blocks until the user answers, and the answer comes back as a plain value:
 * true for Yes, a path, or nothing.
 */
#include "output/qt/print_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "output/file_and_print_messages.h"
#include "output/qt/save_file_dialog.h"

namespace rocket {
namespace {

// Null when no window of the program is active; the box then has no parent.
QWidget* dialogOwner() { return QApplication::activeWindow(); }

}  // namespace

bool AskPdfInstead(const QString& reason, PrintedPages pages) {
    const QString question = QString::fromStdString(PdfInsteadQuestion(reason.toStdString(), pages));
    // Yes is the default button, so Return agrees; any other result counts as No.
    return QMessageBox::question(dialogOwner(), QStringLiteral("Print"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> ChoosePdfPath(PrintedPages pages) {
    const bool card = pages == PrintedPages::FlightCard;
    const auto chosen = ChooseFileToSave(
        dialogOwner(), card ? QStringLiteral("Save Flight Card as PDF") : QStringLiteral("Save Charts as PDF"),
        {{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")}},
        card ? QStringLiteral("flight-card.pdf") : QStringLiteral("charts.pdf"));
    if (!chosen) return std::nullopt;
    // Only one file type is offered, so the chosen type's index can be dropped.
    return chosen->path;
}

void TellPrintFailure(const QString& message) {
    QMessageBox::warning(dialogOwner(), QStringLiteral("Cannot print"), message);
}

void TellSaveFailure(const QString& message) {
    QMessageBox::warning(dialogOwner(), QStringLiteral("Cannot save"), message);
}

}  // namespace rocket
