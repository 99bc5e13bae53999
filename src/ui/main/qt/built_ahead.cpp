/*
 * Runs queued steps one by one after a window's first paint, through an object that is the
 * window's child, filters its events and then chains zero-delay timers; also renders a window off
 * screen.
 */
#include "ui/main/qt/built_ahead.h"

#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <utility>

namespace rocket {
namespace {

class StepsAfterFirstPaint final : public QObject {
public:
    StepsAfterFirstPaint(QWidget& window, AheadSteps steps) : QObject(&window), steps_(std::move(steps)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Later paints must not start a second chain of steps.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { next(); });
        }
        return false;
    }

private:
    void next() {
        if (done_ == steps_.size()) {
            deleteLater();
            return;
        }
        // The next timer is armed only once this step has returned, so steps never overlap.
        steps_[done_++]();
        QTimer::singleShot(0, this, [this] { next(); });
    }

    AheadSteps steps_;
    std::size_t done_ = 0;
};

}  // namespace

void RunAfterFirstPaint(QWidget& window, AheadSteps steps) { new StepsAfterFirstPaint(window, std::move(steps)); }

void DrawUnseen(QWidget& window) {
    QPixmap unseen(window.size());
    window.render(&unseen);
}

}  // namespace rocket
