/*
 * Fills an ImageCanvas from an opened image or an opened window. It clears the canvas first, so
 * box indices start at 0 and line up with the rows they are built from.
 */
#include "CanvasContent.h"

#include "ImageCanvas.h"
#include "ImageList.h"
#include "WindowList.h"

namespace pw {

void ShowImageOnCanvas(ImageCanvas &canvas, const OpenedImage &image)
{
    canvas.clear();
    canvas.setPicture(image.picture);
    for (const AreaInfo &area : image.areas)
        canvas.boxes().addBox(area.rect, 0);
}

QList<int> ShowWindowOnCanvas(ImageCanvas &canvas, const OpenedWindow &window)
{
    canvas.clear();
    canvas.setBlankPicture(window.size, window.canvasColor());
    // A row stays -1 when InstanceOfTag of its box tag matches no instance's number.
    QList<int> boxOfRow(window.actionRows.size(), -1);
    for (const WindowInstanceView &view : window.instances) {
        canvas.boxes().addPicture(view.instance.rect, view.tag, view.picture);
        // Each instance's area boxes come right after its picture box, so they lie above it and
        // below later instances.
        for (int row = 0; row < window.actionRows.size(); ++row) {
            const ActionRow &action = window.actionRows[row];
            if (InstanceOfTag(action.boxTag) == view.instance.number)
                boxOfRow[row] = canvas.boxes().addBox(action.area.rect, action.boxTag);
        }
    }
    return boxOfRow;
}

} // namespace pw
