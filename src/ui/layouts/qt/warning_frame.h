// The red frame of a text box whose number cannot be used, until it can be again.
#pragma once

#include <QLineEdit>
#include <QString>

namespace rocket {

// Frames `box` in red, or takes the frame away. Setting a style sheet, even the same one,
// polishes the box and lays its window out anew, so an unchanged frame is left alone.
inline void ShowWarningFrame(QLineEdit& box, bool shown) {
    const QString frame = shown ? QStringLiteral("QLineEdit { border: 2px solid #c00000; }") : QString();
    if (box.styleSheet() != frame) box.setStyleSheet(frame);
}

}  // namespace rocket
