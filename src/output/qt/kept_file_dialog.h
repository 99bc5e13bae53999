// What a file dialog kept hidden between showings needs: the name box's list of completions
// goes with the dialog. Return in the name box accepts the dialog while that list is still
// up, and the list, a window of its own, stays open once the dialog is hidden, holding the
// keyboard so that the window beneath never takes keys again.
#pragma once

class QFileDialog;

namespace rocket {

// Before the dialog is first shown.
void CloseCompletionsWithDialog(QFileDialog& dialog);

}  // namespace rocket
