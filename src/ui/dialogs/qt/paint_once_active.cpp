#include "ui/dialogs/qt/paint_once_active.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace rocket {
namespace {

// Longer than a window manager takes to activate a window it has just mapped, short enough
// to pass unnoticed where none does.
constexpr int kActivationAwaitedMs = 300;

class FirstPaintHeld final : public QObject {
public:
    explicit FirstPaintHeld(QWidget& window) : QObject(&window), window_(window) {
        awaited_.setSingleShot(true);
        awaited_.setInterval(kActivationAwaitedMs);
        connect(&awaited_, &QTimer::timeout, this, &FirstPaintHeld::release);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!window_.isActiveWindow() && window_.updatesEnabled()) {
                window_.setUpdatesEnabled(false);
                held_ = true;
                awaited_.start();
            }
            break;
        case QEvent::WindowActivate:
        case QEvent::Hide: release(); break;
        default: break;
        }
        return false;
    }

private:
    // On activation, on hiding, or once the wait is over: a timer that fired is no longer
    // active, so whether the drawing is held is kept apart from it.
    void release() {
        if (!held_) return;
        held_ = false;
        awaited_.stop();
        window_.setUpdatesEnabled(true);
    }

    QWidget& window_;
    QTimer awaited_;
    bool held_ = false;
};

}  // namespace

void PaintOnceActive(QWidget& window) { new FirstPaintHeld(window); }

}  // namespace rocket
