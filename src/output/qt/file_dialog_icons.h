// The icons of the program's file dialogs, each asked of the desktop's icon theme once for
// the run. Qt's file icon provider asks the theme again for every dialog, and for every
// file of every folder shown, and the theme does not remember an icon it lacks: where its
// icon cache cannot be used, each question tries hundreds of folders. The icons are the
// same ones Qt's provider gives; only the asking is done once.
#pragma once

#include <QFileIconProvider>

#include <functional>
#include <vector>

class QFileDialog;

namespace rocket {

// The dialog's list, places and folder box take their icons from the run's kept ones.
// Before the dialog is first shown.
void UseKeptFileIcons(QFileDialog& dialog);

// One step for each icon a file dialog shows whatever its folder: the style's and the file
// icon provider's. Each asks the theme for one icon, so that a dialog built after them
// finds all of them kept; run one at a time, with the user's input handled in between.
std::vector<std::function<void()>> FileDialogIconSteps();

}  // namespace rocket
