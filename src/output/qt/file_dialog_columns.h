// Qt's own file dialog opens at a size where the Size, Type and Date Modified columns of its
// list are cut ("472…tes"): it is opened wider, within its screen, and those columns are fitted
// to the folder's entries each time a folder has been read.
#pragma once

class QFileDialog;

namespace rocket {

// Before the dialog is first shown.
void ShowListColumnsWhole(QFileDialog& dialog);

}  // namespace rocket
