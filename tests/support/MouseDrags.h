#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace pw::test {

// Mouse events as the window system delivers them, a move carrying the
// buttons held (QTest's own moves carry none).
inline void SendMouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A left-button drag from one point to another, in two moves.
inline void Drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace pw::test
