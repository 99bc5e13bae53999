// A dialog drawn once when it opens. A window manager maps a new window, which is drawn at
// once, and only then makes it the active window: its text boxes are drawn again, in their
// active colours and with the focus frame and cursor of the one that has the keyboard. Here
// the first drawing waits until the window is active, so that it is the only one, or until
// a short while has passed on a desktop that does not make it active.
#pragma once

class QWidget;

namespace rocket {

// Before `window` is first shown; each later showing waits in the same way.
void PaintOnceActive(QWidget& window);

}  // namespace rocket
