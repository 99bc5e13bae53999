// What the Print and Save PDF… commands ask and tell the user, over the window the user
// printed from.
#pragma once

#include <QString>

#include <optional>

#include "output/file_and_print_messages.h"

namespace rocket {

// Explains why the default printer cannot be used and asks whether to save `pages` as a PDF
// file instead; true for Yes.
bool AskPdfInstead(const QString& reason, PrintedPages pages = PrintedPages::Charts);
// The path of the PDF file to hold `pages`, or nothing when the user cancelled. Replacing a
// file is asked first.
std::optional<QString> ChoosePdfPath(PrintedPages pages = PrintedPages::Charts);
// Tells why the pages were not printed.
void TellPrintFailure(const QString& message);
// Tells why the pages were not saved as a PDF file.
void TellSaveFailure(const QString& message);

}  // namespace rocket
