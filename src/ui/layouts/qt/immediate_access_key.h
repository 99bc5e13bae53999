// A button's access key (Alt+letter) runs the button's command at once. Qt's own answer to
// a button's shortcut is animateClick(): the button is shown pressed for a tenth of a second
// and only then clicked, so every keyboard command waited that long. Here the press is drawn
// first, the button is clicked at once, and it keeps its pressed look for the same tenth of
// a second, so the key still shows which button it pressed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;

namespace rocket {

class ImmediateAccessKey final : public QObject {
public:
    // Answers the access key of `button`, which owns the filter.
    static void Install(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ImmediateAccessKey(QAbstractButton& button);
    void press();
    void release();

    QAbstractButton& button_;
    QTimer shown_;  // the pressed look after the click
};

}  // namespace rocket
