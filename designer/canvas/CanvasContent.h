#pragma once

#include <QList>

namespace pw {

class ImageCanvas;
struct OpenedImage;
struct OpenedWindow;

// Puts an opened image on the canvas: its picture (an empty one when it could
// not be loaded) and box r for area row r, tag 0.
void ShowImageOnCanvas(ImageCanvas &canvas, const OpenedImage &image);

// Puts an opened window on the canvas: a blank of the window's size in its
// canvas colour, then per instance its picture box followed by its area boxes.
// Returns, per action row, the index of its area box.
QList<int> ShowWindowOnCanvas(ImageCanvas &canvas, const OpenedWindow &window);

// Item data role under which a row of the Actions list keeps the index of its
// area box, so a box picked on the canvas finds its row.
inline constexpr int AreaBoxRole = Qt::UserRole;

} // namespace pw
