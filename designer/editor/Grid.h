#pragma once

namespace pw {

// The snap-to-grid rounding, shared by the canvas and every side panel.
// With s = step, r = value mod s (sign of value) and h = s div 2: r = 0 keeps
// the value, r < h rounds down to value - r, otherwise up to value + s - r.
// Negative values move toward 0. A step below 1 leaves every value as it is.
int RoundToGrid(int value, int step);

enum class Axis { Horizontal, Vertical };

// The snap settings of the open project: the step and the two directions.
struct GridSnap {
    int step = 8;
    bool horizontal = false;
    bool vertical = false;

    bool snaps(Axis axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
    // On a snapping axis, a value that is not a multiple of the step.
    bool offGrid(Axis axis, int value) const;
    // A left or top edge as the grid wants it on that axis.
    int position(Axis axis, int value) const;
    // A width or height likewise, never below 1.
    int size(Axis axis, int value) const;
};

} // namespace pw
