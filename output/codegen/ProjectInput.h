#pragma once

#include "GeneratorInput.h"

#include <QList>
#include <QString>

namespace pw {

class ImageList;
class WindowList;
class ProjectFonts;

// The project's fonts as the generator names them (descriptions depend on
// how the faces render on this machine).
QList<FontInput> FontInputs(const ProjectFonts &fonts);

// Whether the windows' action sections are read; the enum listing names no
// action, and they are most of a large project's files.
enum class WindowActions { Read, Skip };

// Reads the open project's windows, images and screen size from its files
// through the project's readers, as they stand now. The kit options
// (orientation, fast draw, debounce, touch count) come from project.ini of
// ProjectIniFolder, which the main window's menu checks mirror.
GeneratorInput ReadGeneratorInput(const QString &projectFolder, const ImageList &images,
                                  const WindowList &windows, const QList<FontInput> &fonts,
                                  WindowActions actions = WindowActions::Read);

// ReadGeneratorInput for the open project: ProjectFolder, ProjectImages,
// ProjectWindows and the program's font list.
GeneratorInput ReadOpenProject();
// The same without the actions, for the enum listing.
GeneratorInput ReadOpenProjectWithoutActions();

} // namespace pw
