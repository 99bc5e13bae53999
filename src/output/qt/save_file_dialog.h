// The Save dialog of every file the charts leave the program in (a PDF file, an image, the
// numbers): Qt's own dialog, so that it asks the same questions on every desktop. A name
// typed without an extension gets the one of the file type chosen, before the dialog asks
// whether to replace a file of that name.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QWidget;

namespace rocket {

// A file type the dialog offers: its filter line ("PNG image (*.png)") and the extension a
// name without one gets ("png").
struct SaveFileType {
    QString filter;
    QString extension;
};

struct ChosenFile {
    QString path;
    std::size_t type = 0;  // the index of the file type chosen in the dialog
};

// Asks for a file to save in, titled `title`, over `owner`, offering `types` with the
// first one chosen and `suggestedName` in the name box. Nothing when the user cancelled.
std::optional<ChosenFile> ChooseFileToSave(QWidget* owner, const QString& title, const std::vector<SaveFileType>& types,
                                           const QString& suggestedName);

}  // namespace rocket
