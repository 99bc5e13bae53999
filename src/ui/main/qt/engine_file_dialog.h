// The "Open Engine File" dialog of the Engine command and of the motor guide: built once
// and kept for the run, like the Save dialog, so that it comes up as fast the tenth time as
// the first. It reopens in the folder of the files last chosen (or where it was left when
// cancelled), with their names in the name box.
#pragma once

#include <optional>

#include <QPointer>
#include <QStringList>

#include "ui/main/qt/built_ahead.h"

class QFileDialog;
class QWidget;

namespace rocket {

class EngineFileDialog final {
public:
    // The dialog is a child of `owner` (the main window), which it is shown over unless
    // choose() is given another window.
    explicit EngineFileDialog(QWidget& owner);
    ~EngineFileDialog();
    EngineFileDialog(const EngineFileDialog&) = delete;
    EngineFileDialog& operator=(const EngineFileDialog&) = delete;

    // The motor files chosen, one or several; nothing when the user cancelled. Shown
    // modally over `over`, a window of the owner's or the owner itself.
    std::optional<QStringList> choose(QWidget& over);

    // Building the dialog, as a step to run ahead (built_ahead.h).
    AheadSteps stepsAhead();

private:
    QFileDialog& dialog();

    QWidget& owner_;
    // A child of the owner, so it may already be gone.
    QPointer<QFileDialog> dialog_;
    QStringList lastNames_;  // the file name parts of the names last chosen
};

}  // namespace rocket
