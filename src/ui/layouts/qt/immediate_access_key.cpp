#include "ui/layouts/qt/immediate_access_key.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace rocket {
namespace {

// As long as Qt's own access key shows a button pressed.
constexpr int kPressShownMs = 100;

}  // namespace

void ImmediateAccessKey::Install(QAbstractButton& button) { button.installEventFilter(new ImmediateAccessKey(button)); }

ImmediateAccessKey::ImmediateAccessKey(QAbstractButton& button) : QObject(&button), button_(button) {
    shown_.setSingleShot(true);
    shown_.setInterval(kPressShownMs);
    connect(&shown_, &QTimer::timeout, this, &ImmediateAccessKey::release);
}

bool ImmediateAccessKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &button_) return false;
    switch (event->type()) {
    case QEvent::Shortcut:
        // An ambiguous key (two buttons with the same letter) only moves the focus, as in Qt.
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button_.isEnabled()) return false;
        press();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // A press of the user's own takes the button over: its release is the user's.
        shown_.stop();
        return false;
    default: return false;
    }
}

void ImmediateAccessKey::press() {
    if (button_.focusPolicy() & Qt::TabFocus) button_.setFocus();
    button_.setDown(true);
    button_.repaint();  // the press is on screen before the command runs
    shown_.start();
    const QPointer<QAbstractButton> alive(&button_);
    button_.click();
    // click() leaves the button up without drawing it; it looks pressed until the timer,
    // unless the command itself outlasted it.
    if (alive && shown_.isActive()) button_.setDown(true);
}

void ImmediateAccessKey::release() {
    button_.setDown(false);
    button_.update();
}

}  // namespace rocket
