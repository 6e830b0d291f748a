/*
 * Rounds values to the grid step and applies the project's per-axis snap settings.
 */
#include "Grid.h"

#include <algorithm>

namespace pw {

int RoundToGrid(int value, int step)
{
    if (step < 1)
        return value;
    const int rest = value % step;   // truncating: the sign of value
    const int half = step / 2;
    if (rest == 0)
        return value;
    // Example with step 8: 13 has rest 5, not below 4, so it becomes 16; -13 has rest -5, so it
    // becomes -8.
    if (rest < half)
        return value - rest;
    return value + step - rest;
}

bool GridSnap::offGrid(Axis axis, int value) const
{
    // The step > 1 test also keeps % from dividing by zero.
    return snaps(axis) && step > 1 && value % step != 0;
}

int GridSnap::position(Axis axis, int value) const
{
    return offGrid(axis, value) ? RoundToGrid(value, step) : value;
}

int GridSnap::size(Axis axis, int value) const
{
    return std::max(1, position(axis, value));
}

} // namespace pw
