#pragma once

#include "SimulationModel.h"

#include <QStringList>

#include <vector>

namespace pw {

class ImageList;
class WindowList;

// Builds the live run's model from the project's window and image files,
// reading them only. Windows come in window-list order; a window without an
// ID is left out with its instances and actions. fontDescriptions lists the
// project fonts' descriptions in font order (nullptr: no font list, so every
// area uses the kit's font).
std::vector<TWindow> BuildSimulationModel(const WindowList &windows, const ImageList &images,
                                          const QStringList *fontDescriptions);

// The same for the open project: its window and image lists and font list.
std::vector<TWindow> BuildSimulationModel();

} // namespace pw
