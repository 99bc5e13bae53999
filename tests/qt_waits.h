// Waits that end on what the event loop has done, not on a clock: until it has nothing left
// to hand out, or until the program's own timers due by some moment have fired. Each gives
// up after the patience, however slowly a loaded machine turns the loop.
#pragma once

#include <climits>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>

#include "qt_patience.h"

namespace rocket::test {

namespace detail {

inline const QEvent::Type kTurnMarkType = static_cast<QEvent::Type>(QEvent::registerEventType());

// Posted with the lowest priority, it is handed out after every event posted before it.
class TurnMarker final : public QObject {
public:
    TurnMarker() { QCoreApplication::postEvent(this, new QEvent(kTurnMarkType), INT_MIN); }
    bool reached = false;

protected:
    bool event(QEvent* event) override {
        if (event->type() != kTurnMarkType) return QObject::event(event);
        reached = true;
        return true;
    }
};

// Counts the events the application hands out while it lives, but for the turn markers and
// the ticks of timers that keep time (a blinking cursor, a watch on the modal windows). A
// timer of no interval is work put off until the loop is free, and counts.
class EventTally final : public QObject {
public:
    EventTally() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventTally() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventTally(const EventTally&) = delete;
    EventTally& operator=(const EventTally&) = delete;
    int handedOut = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == kTurnMarkType) return false;
        if (event->type() != QEvent::Timer || isPutOffWork(*watched, static_cast<QTimerEvent&>(*event))) ++handedOut;
        return false;
    }

private:
    static bool isPutOffWork(QObject& receiver, const QTimerEvent& tick) {
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(receiver.thread());
        if (dispatcher == nullptr) return false;
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(&receiver))
            if (timer.timerId == tick.timerId()) return timer.interval == 0;
        return false;
    }
};

}  // namespace detail

// True once a turn of the event loop has found nothing to hand out but the ticks of timers
// that keep time: the events posted so far (layouts, paints, deferred deletions, a message
// box posted and its answer) and all they led to are over. A timer the program runs for a
// while of its own is waited for with WaitPastTimersDueWithin. False when that takes longer
// than `patienceMs`.
inline bool WaitUntilIdle(int patienceMs = kPatienceMs) {
    const QDeadlineTimer deadline(patienceMs);
    detail::EventTally tally;
    for (;;) {
        tally.handedOut = 0;
        detail::TurnMarker marker;
        if (!QTest::qWaitFor([&marker] { return marker.reached; }, static_cast<int>(deadline.remainingTime())))
            return false;
        if (tally.handedOut == 0) return true;
        if (deadline.hasExpired()) return false;
    }
}

// Runs the event loop until a timer of `ms`, started now, has fired. Timers fire in the
// order they are due, so every timer the program started before with an interval well
// within `ms` (a coarse timer may come a twentieth late) has fired by then too, however late
// the loop comes round to them.
inline bool WaitPastTimersDueWithin(int ms) {
    QTimer reference;
    reference.setSingleShot(true);
    reference.setTimerType(Qt::PreciseTimer);
    bool fired = false;
    QObject::connect(&reference, &QTimer::timeout, [&fired] { fired = true; });
    reference.start(ms);
    return QTest::qWaitFor([&fired] { return fired; }, ms + kPatienceMs);
}

}  // namespace rocket::test
