// Tells when a widget has handled its first paint event: the callback runs from the event
// loop right after that paint (and the rest of the same repaint) is done.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace rocket::probe {

class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget& widget, std::function<void()> painted) : painted_(std::move(painted)) {
        widget.installEventFilter(this);
    }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            // Queued, so that it runs once the paint event itself has been handled.
            QTimer::singleShot(0, this, [this] { painted_(); });
        }
        return false;
    }

private:
    std::function<void()> painted_;
    bool seen_ = false;
};

}  // namespace rocket::probe
