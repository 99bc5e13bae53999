// Tells when a window has stopped painting after it first came up: every paint of the
// window or of a widget in it counts, and once `quietMs` pass with none, the callback gets
// the microseconds from the probe's start (as the benchmark that started it tells it) to
// the last one. A window whose event loop is blocked paints late, so this sees the work
// done after the first paint as a user would: as a window that is not yet settled.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>

namespace rocket::probe {

// The moment the benchmark started this probe, on the steady clock it shares with it;
// now where the probe was started by hand.
inline std::chrono::steady_clock::time_point ProbeStart() {
    if (const char* ns = std::getenv("ROCKET_PROBE_STARTED_NS"))
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::strtoll(ns, nullptr, 10)));
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

class LastPaint final : public QObject {
public:
    LastPaint(QWidget& window, int quietMs, std::function<void(long)> settled)
        : window_(window), settled_(std::move(settled)) {
        ProbeStart();  // started by hand: from now
        quiet_.setSingleShot(true);
        quiet_.setInterval(quietMs);
        connect(&quiet_, &QTimer::timeout, this, [this] { check(); });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &window_ || !widget->isVisible()) return false;
        last_ = std::chrono::steady_clock::now();
        quiet_.start();
        return false;
    }

private:
    void check() {
        // A paint held back behind work that blocked the loop, and due by now, counts too.
        const auto before = last_;
        QCoreApplication::processEvents();
        if (last_ != before) return;  // the timer runs again from that paint
        done_ = true;
        qApp->removeEventFilter(this);
        settled_(
            static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(last_ - ProbeStart()).count()));
    }

    QWidget& window_;
    std::function<void(long)> settled_;
    QTimer quiet_;
    std::chrono::steady_clock::time_point last_;
    bool done_ = false;
};

// The gap after which a window is taken to have settled: longer than a frame or a burst of
// work, shorter than a text cursor's half blink (500 ms), which is not a paint of the
// window's coming up.
constexpr int kSettledQuietMs = 300;

}  // namespace rocket::probe
