/*
 * Pure geometry for editing boxes, with no widget: where the eight grips of a shown box sit and
 * which one a point hits, how far grips answer on a small box, how a grip drag or a put-box drag
 * becomes a box, clamping points to the bitmap, and one wheel notch of zoom. Rects use QRect's
 * inclusive right() and bottom(), so grips sit on the box's outermost pixels.
 */
#include "BoxGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace pw {
namespace {

bool holdsLeft(Grip g) { return g == Grip::TopLeft || g == Grip::Left || g == Grip::BottomLeft; }
bool holdsRight(Grip g) { return g == Grip::TopRight || g == Grip::Right || g == Grip::BottomRight; }
bool holdsTop(Grip g) { return g == Grip::TopLeft || g == Grip::Top || g == Grip::TopRight; }
bool holdsBottom(Grip g) { return g == Grip::BottomLeft || g == Grip::Bottom || g == Grip::BottomRight; }

} // namespace

QPoint GripCentre(const QRect &rect, Grip grip)
{
    const int x = holdsLeft(grip) ? rect.left() : holdsRight(grip) ? rect.right() : rect.center().x();
    const int y = holdsTop(grip) ? rect.top() : holdsBottom(grip) ? rect.bottom() : rect.center().y();
    return {x, y};
}

Grip GripAt(const QRect &rect, const QPoint &point, int size)
{
    const int half = size / 2;
    auto hits = [&](Grip g) { return QRect(GripCentre(rect, g) - QPoint(half, half), QSize(size, size)).contains(point); };
    for (Grip g : {Grip::TopLeft, Grip::TopRight, Grip::BottomRight, Grip::BottomLeft})
        if (hits(g))
            return g;
    for (Grip g : {Grip::Top, Grip::Right, Grip::Bottom, Grip::Left})
        if (hits(g))
            return g;
    return Grip::None;
}

int GripReachFor(const QRect &rect, int reach)
{
    const int across = std::min(rect.width(), rect.height());
    if (across < 3)
        return 0;
    // A grip reaches (across - 3) / 4 pixels inward, which stops short of the
    // middle pixel on either axis.
    return std::min(reach, 2 * ((across - 3) / 4) + 1);
}

QRect ResizedBox(const QRect &box, Grip grip, const QPoint &delta)
{
    int left = box.left();
    int right = box.right();
    int top = box.top();
    int bottom = box.bottom();
    if (holdsLeft(grip))
        left = std::min(left + delta.x(), right);
    if (holdsRight(grip))
        right = std::max(right + delta.x(), left);
    if (holdsTop(grip))
        top = std::min(top + delta.y(), bottom);
    if (holdsBottom(grip))
        bottom = std::max(bottom + delta.y(), top);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect SpannedBox(const QPoint &from, const QPoint &to)
{
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QSize(std::abs(from.x() - to.x()) + 1, std::abs(from.y() - to.y()) + 1));
}

QPoint ClampToBitmap(const QPoint &point, const QSize &bitmap)
{
    // The max with 0 keeps std::clamp's upper bound from falling below its lower bound on an empty
    // bitmap, where every point clamps to (0,0).
    return {std::clamp(point.x(), 0, std::max(0, bitmap.width() - 1)),
            std::clamp(point.y(), 0, std::max(0, bitmap.height() - 1))};
}

int WheelZoom(int zoom, bool zoomIn)
{
    // Example: zoom 100 gives a step of 8, and at zoom 10 the 0.8 rounds to 1. Zooming out from 10
    // stays at 10, and from 5 stays at 5, because zooming out never raises the zoom.
    const int step = std::max(1, qRound(zoom * 0.08));
    if (zoomIn)
        return zoom + step;
    // Below the zoom scale's lowest value the canvas shrinks to nothing and
    // the wheel could no longer reach it.
    return std::max(std::min(zoom, LowestWheelZoom), zoom - step);
}

} // namespace pw
