#pragma once

#include "ImageList.h"
#include "WindowList.h"

namespace pw {

// The open project's image and window lists, shared by the main window, the
// generator, the kit link and the simulation. Tests make lists of their own.
inline ImageList ProjectImages;
inline WindowList ProjectWindows;

} // namespace pw
