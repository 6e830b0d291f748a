// The canvas events of the main window: a new area drawn in put-box mode, a
// box dragged or selected, and the pointer read-out in status panel 0.
#include "AreaEditor.h"
#include "CanvasContent.h"
#include "AreaNames.h"
#include "Command.h"
#include "ImageCanvas.h"
#include "PWmain.h"
#include "ProjectLists.h"

#include <QTreeWidget>

namespace pw {

void TFPWmain::bindCanvasEvents()
{
    ImageCanvas *canvas = ImageBoxV;
    const auto run = [](auto body) { return [body](auto &&...args) { runCommand([&] { body(args...); }); }; };
    connect(canvas, &ImageCanvas::boxDrawn, this, run([this](int i) { ImageBoxVAfterDrawObject(i); }));
    connect(canvas, &ImageCanvas::boxMovedOrResized, this, run([this](int i) { ImageBoxVObjectMoveResize(i); }));
    connect(canvas, &ImageCanvas::selectionChanged, this, run([this] { ImageBoxVSelectObject(); }));
    connect(canvas, &ImageCanvas::selectionDropped, this, run([this] { ImageBoxVSelectionDropped(); }));
    connect(canvas, &ImageCanvas::mouseDown, this,
            run([this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { ImageBoxVMouseDown(b, p); }));
    connect(canvas, &ImageCanvas::mouseMove, this,
            run([this](Qt::MouseButtons b, Qt::KeyboardModifiers, const QPoint &p) { ImageBoxVMouseMove(b, p); }));
    connect(canvas, &ImageCanvas::mouseUp, this,
            run([this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { ImageBoxVMouseUp(b, p); }));
    connect(canvas, &ImageCanvas::mouseEntered, this, run([this] { ImageBoxVMouseEnter(); }));
    connect(canvas, &ImageCanvas::mouseLeft, this, run([this] { ImageBoxVMouseLeave(); }));
    connect(canvas, &ImageCanvas::wheelDown, this, run([this] { ImageBoxVMouseWheelDown(); }));
    connect(canvas, &ImageCanvas::wheelUp, this, run([this] { ImageBoxVMouseWheelUp(); }));
}

// A box drawn in put-box mode becomes a new area of the open image, rounded
// to the grid, named, selected, and given its actions in every window.
void TFPWmain::ImageBoxVAfterDrawObject(int index)
{
    if (m_uiState != StateImage && m_uiState != StateImageSelectAreas)
        return;
    const int row = m_areaEditor->AddDrawnArea(index, ImageBoxV->picture().size());
    if (row < 0)
        return;
    const QString name = Areas.Names[row];
    arealist->addTopLevelItem(new QTreeWidgetItem(QStringList{name, AreaTypeName(AreaButton)}));
    ImageBoxV->setPutBoxMode(false);
    SelectArea(row);
    Edits.AreasChanged = true;
    ProjectWindows.AddAreaActions(ProjectImages.GetImageName(-1, false), name);
    ImageBoxV->update();
}

void TFPWmain::ImageBoxVObjectMoveResize(int /*index*/)
{
    if (m_uiState == StateWindowSelectImages)
        Edits.InstanceMoved = true;
    else if (m_uiState == StateImageSelectAreas)
        Edits.AreaMoved = true;
}

void TFPWmain::ImageBoxVSelectObject()
{
    const QList<int> selected = ImageBoxV->boxes().selection();
    if (ImageBoxV->putBoxMode() || Edits.Updating || selected.isEmpty())
        return;
    const int box = selected.first();
    switch (m_uiState) {
    case StateImageSelectAreas:
        arealistClick(box);
        break;
    case StateWindowSelectImages: {
        const int row = InstanceOfTag(ImageBoxV->boxes().box(box).tag) - 1;
        winimglist->setCurrentItem(winimglist->topLevelItem(row));
        winimglistClick();
        break;
    }
    case StateWindowSelectAreas:
        for (int row = 0; row < arealist->topLevelItemCount(); ++row)
            if (arealist->topLevelItem(row)->data(0, AreaBoxRole).toInt() == box) {
                SelectArea(row);
                break;
            }
        break;
    default:
        break;
    }
}

// A click on empty canvas dropped the box selection: the area or action row
// goes with it, so nothing looks selected that is not.
void TFPWmain::ImageBoxVSelectionDropped()
{
    if (Edits.Updating || (m_uiState != StateImageSelectAreas && m_uiState != StateWindowSelectAreas))
        return;
    SelectArea(-1);
    ShowSelectionText(QString());
}

void TFPWmain::ImageBoxVMouseDown(Qt::MouseButton button, const QPoint &bitmapPoint)
{
    if (button == Qt::LeftButton)
        Pointer.press(bitmapPoint);
}

void TFPWmain::ImageBoxVMouseMove(Qt::MouseButtons buttons, const QPoint &bitmapPoint)
{
    setStatus(0, Pointer.move(ImageBoxV->picture().size(), bitmapPoint, buttons.testFlag(Qt::LeftButton),
                              ImageBoxV->showsMoveOrResizeShape()));
}

// Also after a drag of a box: an instance is snapped and its window written
// at once; an area is snapped and waits for the commit.
void TFPWmain::ImageBoxVMouseUp(Qt::MouseButton /*button*/, const QPoint & /*bitmapPoint*/)
{
    if (Edits.InstanceMoved) {
        SnapSelectedInstance();
        if (Edits.WindowChanged) {
            SaveWindow();
            SaveWindowPreview(-1);
            Edits.WindowChanged = false;
            Edits.InstanceMoved = false;
        }
    }
    if (Edits.AreaMoved)
        SnapSelectedArea();
}

// The canvas takes the focus (and with it the wheel) when the pointer comes
// in, except in the select states, where a click would pick a box.
void TFPWmain::ImageBoxVMouseEnter()
{
    const bool selecting = m_uiState == StateImageSelectAreas || m_uiState == StateWindowSelectImages
        || m_uiState == StateWindowSelectAreas;
    if (!ImageBoxV->hasFocus() && !selecting)
        ImageBoxV->setFocus(Qt::MouseFocusReason);
}

void TFPWmain::ImageBoxVMouseLeave()
{
    setStatus(0, QString());
}

void TFPWmain::ImageBoxVMouseWheelDown()
{
    setStatus(0, QString());
}

void TFPWmain::ImageBoxVMouseWheelUp()
{
    setStatus(0, QString());
}

} // namespace pw
