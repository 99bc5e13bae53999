// What the two calculator dialogs share: built from their window table on a fixed client
// area, shown modally over the main window, with no default button (Enter presses nothing)
// and no cancel key (Escape closes nothing; the close box and OK do).
#pragma once

#include <string>

#include <QDialog>

#include "ui/layouts/qt/layout_builder.h"
#include "ui/main/main_fields.h"

namespace rocket {

class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    // Writes its results into `main`, the main window's fields.
    CalculatorDialog(const WindowLayout& layout, MainFieldWriter& main, QWidget* owner);

protected:
    // One of the dialog's own text boxes.
    template <class Key>
    QLineEdit& box(Key key) const {
        return controls_[key];
    }
    MainFieldWriter& mainFields() { return main_; }
    // Tells the user why Calculate could not compute, in a box owned by the dialog.
    void tellFailure(const std::string& failure);
    // Calculate, run by cmdCalc.
    virtual void calculate() = 0;

    void keyPressEvent(QKeyEvent* event) override;

private:
    MainFieldWriter& main_;
    QWidget* client_;
    BuiltControls controls_;
};

}  // namespace rocket
