#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pw {

// Geometry of editing boxes on the canvas, without any widget: the resize
// grips, what a drag does to a box, the box a put-box drag spans, and the
// wheel's zoom step.

// The eight resize grips of a box: its corners and the middles of its edges.
enum class Grip { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

inline constexpr Grip AllGrips[] = {Grip::TopLeft, Grip::Top,    Grip::TopRight,   Grip::Right,
                                    Grip::BottomRight, Grip::Bottom, Grip::BottomLeft, Grip::Left};

// Centre of a grip of a box shown at rect (widget pixels).
QPoint GripCentre(const QRect &rect, Grip grip);

// The grip of a box shown at rect whose square of size pixels holds point;
// Grip::None when there is none. Corners win over edge middles.
Grip GripAt(const QRect &rect, const QPoint &point, int size);

// How far the grips of a box shown at rect answer the pointer: squares of
// at most reach pixels, shrunk on a small box so that its middle is no grip;
// 0 (no grips) for a box less than 3 pixels across.
int GripReachFor(const QRect &rect, int reach);

// The box after its grip was dragged by delta bitmap pixels: the edges the
// grip holds follow, the others stay, and the box keeps at least 1 x 1.
QRect ResizedBox(const QRect &box, Grip grip, const QPoint &delta);

// The box a put-box drag from one bitmap point to another covers, both points
// included: a click without a move makes a 1 x 1 box.
QRect SpannedBox(const QPoint &from, const QPoint &to);

// A point moved into 0..width-1, 0..height-1 of a bitmap.
QPoint ClampToBitmap(const QPoint &point, const QSize &bitmap);

// Zoom (percent) after one wheel notch: 8 % of the current zoom in or out,
// at least one percentage point; zooming out stops at LowestWheelZoom.
inline constexpr int LowestWheelZoom = 10;
int WheelZoom(int zoom, bool zoomIn);

} // namespace pw
