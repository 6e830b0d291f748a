#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace pw {

// Status panel 0: where the pointer is on the canvas bitmap and, while the
// left button drags over empty canvas, the box spanned from the press.
class PointerReadout {
public:
    // Bitmap point of the last left-button press (clamped by the next drag).
    int DragStartX = 0;
    int DragStartY = 0;

    void press(const QPoint &bitmapPoint);

    // The panel's text for a pointer at bitmapPoint over a bitmap of that
    // size. overBox: the pointer shows the canvas's move or resize shape.
    QString move(const QSize &bitmap, const QPoint &bitmapPoint, bool leftHeld, bool overBox);
};

} // namespace pw
