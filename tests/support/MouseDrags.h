#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace pw::test {

// A left-button drag from one point to another, in two moves, through Qt
// Test (its moves carry the buttons it holds).
inline void Drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// A double click as the window system delivers it: a click, then the
// double-click event (Qt Test's own sends the latter alone, which item views
// take for a press).
inline void DoubleClick(QWidget *w, const QPoint &at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// The pointer moving over a widget with no button held. Qt Test would only
// move the cursor then; the widget gets the event the window system sends.
inline void Hover(QWidget *w, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace pw::test
