#include "loop_until_painted.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace rocket::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPaintTimeoutMs = 10000;

// Ends `loop` once both widgets have received a paint event since it was armed; the loop
// returns only after the pass that delivered the second paint, so that paint is complete.
class PaintWatch final : public QObject {
public:
    PaintWatch(QEventLoop& loop, QWidget& first, QWidget& second) : loop_(loop), first_(first), second_(second) {
        first.installEventFilter(this);
        second.installEventFilter(this);
    }
    ~PaintWatch() override {
        first_.removeEventFilter(this);
        second_.removeEventFilter(this);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    void arm() { armed_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint) {
            if (watched == &first_) firstPainted_ = true;
            if (watched == &second_) secondPainted_ = true;
            if (firstPainted_ && secondPainted_) loop_.quit();
        }
        return false;
    }

private:
    QEventLoop& loop_;
    QWidget& first_;
    QWidget& second_;
    bool armed_ = false;
    bool firstPainted_ = false;
    bool secondPainted_ = false;
};

// Runs the loop until the watch has seen both paints; false on the time-out.
bool RunLoop(QEventLoop& loop) {
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    timeout.start(kPaintTimeoutMs);
    return loop.exec() == 0;
}

}  // namespace

std::optional<LoopTimes> RunUntilPainted(const std::function<void()>& command, QWidget& first, QWidget& second) {
    QEventLoop loop;
    PaintWatch watch(loop, first, second);
    Clock::time_point start, commandDone;
    // Delivered by the loop like the click on a button; only paints from then on count.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            watch.arm();
            start = Clock::now();
            command();
            commandDone = Clock::now();
        },
        Qt::QueuedConnection);
    if (!RunLoop(loop)) return std::nullopt;
    const Clock::time_point end = Clock::now();
    return LoopTimes{std::chrono::duration<double>(commandDone - start).count(),
                     std::chrono::duration<double>(end - start).count()};
}

bool WaitUntilPainted(QWidget& first, QWidget& second) {
    QEventLoop loop;
    PaintWatch watch(loop, first, second);
    watch.arm();
    return RunLoop(loop);
}

}  // namespace rocket::bench
