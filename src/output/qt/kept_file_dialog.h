// What a file dialog kept hidden between showings needs.
//
// The name box's list of completions goes with the dialog: Return in the name box accepts
// the dialog while that list is still up, and the list, a window of its own, stays open once
// the dialog is hidden, holding the keyboard so that the window beneath never takes keys
// again. Its icons are kept for the run, and its list's columns show whole.
#pragma once

class QFileDialog;

namespace rocket {

// Before the dialog is first shown.
void KeepBetweenShowings(QFileDialog& dialog);

// Before each showing: the folder's list, read while the dialog was hidden, is sorted only
// once it is shown; sorted now, it comes up in order from its first paint.
void SortListBeforeShowing(QFileDialog& dialog);

}  // namespace rocket
