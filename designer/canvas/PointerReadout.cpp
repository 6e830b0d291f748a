/*
 * Builds the pointer readout text. press records where a drag starts. move then gives that start
 * and the spanned size for a left-button drag that is not over a box; otherwise it gives the point
 * under the pointer while it lies on the bitmap.
 */
#include "PointerReadout.h"

#include "BoxGeometry.h"

#include <cstdlib>

namespace pw {

void PointerReadout::press(const QPoint &bitmapPoint)
{
    DragStartX = bitmapPoint.x();
    DragStartY = bitmapPoint.y();
}

QString PointerReadout::move(const QSize &bitmap, const QPoint &bitmapPoint, bool leftHeld, bool overBox)
{
    if (bitmap.width() < 2 && bitmap.height() < 2)
        return {};
    if (leftHeld && !overBox) {
        // The clamped start is stored back, so later moves measure from inside the bitmap.
        const QPoint start = ClampToBitmap({DragStartX, DragStartY}, bitmap);
        DragStartX = start.x();
        DragStartY = start.y();
        const QPoint end = ClampToBitmap(bitmapPoint, bitmap);
        // Example: start (3,4) and pointer (1,9) read "(3,4) 3 x 6".
        return QStringLiteral("(%1,%2) %3 x %4")
            .arg(start.x())
            .arg(start.y())
            .arg(std::abs(start.x() - end.x()) + 1)
            .arg(std::abs(start.y() - end.y()) + 1);
    }
    if (!QRect(QPoint(0, 0), bitmap).contains(bitmapPoint))
        return {};
    return QStringLiteral("(%1,%2)").arg(bitmapPoint.x()).arg(bitmapPoint.y());
}

} // namespace pw
