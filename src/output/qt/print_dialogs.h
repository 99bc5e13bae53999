// What the Print command asks and tells the user, over the window the user printed from.
#pragma once

#include <QString>

#include <optional>

namespace rocket {

// Explains why the default printer cannot be used and asks whether to save a PDF file
// instead; true for Yes.
bool AskPdfInstead(const QString& reason);
// The PDF file's path, or nothing when the user cancelled. Replacing a file is asked first.
std::optional<QString> ChoosePdfPath();
// Tells why the charts were not printed.
void TellPrintFailure(const QString& message);

}  // namespace rocket
