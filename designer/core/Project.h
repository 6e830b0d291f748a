#pragma once

#include <QString>

namespace pw {

// The open project, shared by the designer and the output code.
// ProjectFolder ends with "/" and is empty while no project is open.
inline QString ProjectFolder;
// The kit display's size in pixels, from [Screen] of project.ini.
inline int ScreenWidth = 200;
inline int ScreenHeight = 200;
// The snap-to-grid step in pixels, from [SnapToGrid] Pixels; at least 1.
inline int SnapStep = 8;

} // namespace pw
