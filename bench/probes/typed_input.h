// Keys and clicks as a user gives them, delivered to a window the way Qt delivers input
// from the window system: a key first offered to the shortcut map (access keys, menu keys),
// then to the widget. Done here rather than with Qt Test so that the probes load no library
// that the program does not, and their peak memory stays the program's.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <QString>

// Qt's own entry point for a key's shortcut handling (exported by Qt GUI; Qt Test uses it).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace rocket::probe {

// Waits up to five seconds, handling events, until `window` is the active window (a
// shortcut goes to the active window only); asks for it first.
inline bool MakeActive(QWidget& window) {
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &window) {
        if (waited.elapsed() > 5000) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// Presses and releases `key` with `modifiers` in `window`.
inline void TypeKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!qt_sendShortcutOverrideEvent(&window, 0, key, modifiers, QString(), false, 1)) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&window, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&window, &release);
}

// Presses and releases the left mouse button at the centre of `widget`.
inline void Click(QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    const QPointF global = widget.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

}  // namespace rocket::probe
