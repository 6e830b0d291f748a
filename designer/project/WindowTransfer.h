#pragma once

#include <QString>

#include <optional>

namespace pw {

class ImageImporter;
class WindowList;

// Windows carried between projects through a folder (a library): the window
// file, its preview, the images of its instances and its include files. Names
// read from a window file are used only as plain file names in the two
// folders involved; a window that holds any other is refused with nothing
// copied.

// Copies the window at pos with its images and include files into folder,
// replacing files of the same names there. Each failed copy is reported
// (the others still happen); returns whether all were copied.
bool ExportWindow(const WindowList &windows, int pos, const QString &folder);

// Brings in the window whose "<name>_preview.bmp" is previewPath, from a
// folder other than the project's: first checks that every file it needs is
// there and can be read and that its preview takes no other file's name,
// then replaces a listed window of that name (RemoveProjectWindow asks
// "Delete <name>? "; No ends the import with nothing changed), brings in each
// image of its instances once (a project image of that title goes to the
// Trash folder first) and its include files (a different project file of
// that name is replaced only when the user says so), copies the window in with the
// first free window ID, gives its instances the new image IDs and free
// instance IDs (keeping the stored ones where free), points the instances of
// other windows showing a brought-in image at its new ID, and lists it.
// Returns its position; nullopt when the user kept the project's window.
// Refused when a file is missing, a name is no plain file name or all 1024
// window IDs are in use.
std::optional<int> ImportWindow(WindowList &windows, const QString &previewPath, ImageImporter &images);

} // namespace pw
