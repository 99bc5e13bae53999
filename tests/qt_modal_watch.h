// The one way the Qt tests and the scripted session meet a modal window (a dialog or a
// message box): it appears only inside the exec() that a click or key press starts, so it
// is looked for from the event loop, every few milliseconds.
#pragma once

#include <functional>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace rocket::test {

// Calls `act` once for each modal window that becomes active and visible while the watch
// lasts, other than `except`, and once more each time a window that was hidden (a dialog kept
// for the next command) comes back. `act` may run the event loop (type, wait): the watch looks no
// further until it returns.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget&)> act, QWidget* except = nullptr)
        : act_(std::move(act)), except_(except) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(5);
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    void stop() { timer_.stop(); }

private:
    void look() {
        if (handled_ && !handled_->isVisible() && !busy_) handled_ = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == except_ || !modal->isVisible() || modal == handled_ || busy_) return;
        handled_ = modal;
        busy_ = true;
        act_(*modal);
        busy_ = false;
    }

    std::function<void(QWidget&)> act_;
    QWidget* except_;
    // Cleared once hidden or deleted: the next window may be the same one or reuse its address.
    QPointer<QWidget> handled_;
    bool busy_ = false;
    QTimer timer_;
};

}  // namespace rocket::test
