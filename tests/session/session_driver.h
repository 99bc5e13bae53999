// What a scripted session needs to act as a user: failures noted instead of thrown, waits
// that end as soon as the awaited thing is there, and a hand that answers each modal
// window the program opens, in the order the script expects them.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <deque>
#include <functional>
#include <utility>

#include "qt_modal_watch.h"

namespace rocket::session {

// Everything that went wrong, in the order seen.
class Failures {
public:
    void note(const QString& what) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
        list_ << what;
    }
    // Notes `what` unless `actual` is `expected`; returns whether it was.
    bool expectEqual(const QString& what, const QString& actual, const QString& expected) {
        if (actual == expected) return true;
        note(what + ": \"" + actual + "\", expected \"" + expected + "\"");
        return false;
    }
    bool none() const { return list_.isEmpty(); }

private:
    QStringList list_;
};

// Slow machines and memory checkers run many times slower; a wait returns as soon as its
// condition holds, so a long limit costs nothing when all is well.
constexpr int kPatienceMs = 120000;

template <class Condition>
bool WaitFor(Condition condition) {
    return QTest::qWaitFor(condition, kPatienceMs);
}

// Brings `window` to the front and waits until it is the active window. A Wayland
// compositor without a keyboard (a headless one) activates no window, and Qt cannot ask it
// to: there the session makes the window active itself, as the compositor's keyboard focus
// would.
inline bool Activate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, kPatienceMs)) return false;
    if (!window.isActiveWindow()) QApplication::setActiveWindow(&window);
    return window.isActiveWindow();
}

// Answers the modal windows one by one: each expected one by the next action in line;
// any message box nobody expected is noted as a failure and closed.
class ModalHand {
public:
    explicit ModalHand(Failures& failures) : failures_(failures), watch_([this](QWidget& modal) { answer(modal); }) {}
    void expect(std::function<void(QWidget&)> answer) { pending_.push_back(std::move(answer)); }
    bool allAnswered() const { return pending_.empty(); }

private:
    void answer(QWidget& modal) {
        if (pending_.empty()) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            failures_.note("an unexpected window: " + modal.windowTitle() + (box ? " - " + box->text() : QString()));
            if (box)
                box->accept();
            else
                modal.close();
            return;
        }
        std::function<void(QWidget&)> next = std::move(pending_.front());
        pending_.pop_front();
        next(modal);
    }

    Failures& failures_;
    std::deque<std::function<void(QWidget&)>> pending_;
    test::ModalWatch watch_;
};

}  // namespace rocket::session
