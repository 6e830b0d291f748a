// The Images and Windows panels and what the editor shows of the open image
// or window. The project's files are read by the image and window lists.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "AreaEditor.h"
#include "AreaNames.h"
#include "CanvasContent.h"
#include "ImageCanvas.h"
#include "ImagesPanel.h"
#include "PWmain.h"
#include "ProjectLists.h"
#include "ThumbnailList.h"
#include "UserDialogs.h"
#include "WindowImagesEditor.h"
#include "WindowImagesPanel.h"

#include <QDockWidget>
#include <QListWidget>
#include <QTreeWidget>

namespace pw {

void TFPWmain::insertWindowThumbnail(int pos)
{
    const QString path = ProjectWindows.GetWindowFile(pos);
    InsertThumbnail(*WList, pos, ListEntry{WindowList::PreviewPath(path), TitleOf(path)});
}

void TFPWmain::refreshWindowThumbnail(int pos)
{
    ReloadThumbnail(*WList, pos, WindowList::PreviewPath(ProjectWindows.GetWindowFile(pos)));
}

void TFPWmain::clearCanvas()
{
    ImageBoxV->clear();
    m_areaEditor->setImageOpen(false);
}

// The list, its rows and the panel that showed one of them start afresh.
void TFPWmain::clearAreaRows()
{
    hideAreaPanel();
    actionpanel->hide();
    m_actionEditor->unload();
    arealist->clear();
    Areas.clear();
}

void TFPWmain::applyCanvasMode(int state)
{
    CanvasMode mode;
    if (CanvasModeOfUiState(state, &mode)) {
        ImageBoxV->boxes().applyMode(mode);
    } else {
        // Only the image without selection hides its boxes: an image still
        // shown after the window list loaded (state 1) shows them again.
        ImageBoxV->boxes().deselectAll();
        ImageBoxV->boxes().setBoxesDrawn(true);
    }
    ImageBoxV->update();
}

void TFPWmain::LoadImages(const QString &folder)
{
    ProjectImages.LoadImages(folder);
    FillThumbnails(*IList, ProjectImages.Thumbnails());
    SetUiState(StateProject);
    if (ProjectImages.Count() > 0) {
        OpenImage(0);
        ShowEditMode(1);
    } else {
        images->hide();
        areaslider->hide();
    }
}

void TFPWmain::OpenImage(int pos)
{
    const std::optional<OpenedImage> image = ProjectImages.OpenImage(pos);
    if (!image)
        return;
    ShowImageOnCanvas(*ImageBoxV, *image);
    ImageBoxV->setPutBoxMode(false);
    areaslider->setWindowTitle(QStringLiteral("Areas"));
    clearAreaRows();
    for (const AreaInfo &area : image->areas) {
        arealist->addTopLevelItem(new QTreeWidgetItem(QStringList{area.name, AreaTypeName(area.type)}));
        Areas.append(area.name, area.type, area.fgColor, area.bgColor, area.font);
    }
    // A rename not yet written belonged to the image shown before.
    m_areaEditor->ClearRename();
    m_areaEditor->setImageOpen(true);
    SetUiState(StateImage);
    arealist->clearSelection();
    ShowOpenItemText(image->enumText);
    images->show();
    areaslider->show();
    if (!image->problem.isEmpty())
        dialogs().message(image->problem);
}

void TFPWmain::LoadWindows(const QString &folder)
{
    ProjectWindows.LoadWindows(folder);
    FillThumbnails(*WList, ProjectWindows.Thumbnails());
    SetUiState(StateProject);
    if (ProjectWindows.Count() > 0) {
        OpenWindow(1);
        ShowEditMode(2);
    } else {
        Windows->hide();
        winimages->hide();
    }
}

bool TFPWmain::OpenWindow(int number)
{
    const std::optional<OpenedWindow> window = ProjectWindows.OpenWindow(number);
    if (!window)
        return false;
    showOpenedWindow(*window);
    return true;
}

// The window (also one reopened after a change of its instances) on the
// canvas, its action rows in the Actions list and its instances and
// properties in the Window Images panel, with no row of either selected.
void TFPWmain::showOpenedWindow(const OpenedWindow &window)
{
    const QList<int> rowBoxes = ShowWindowOnCanvas(*ImageBoxV, window);
    ImageBoxV->setPutBoxMode(false);
    m_areaEditor->setImageOpen(false);
    areaslider->setWindowTitle(QStringLiteral("Actions"));
    clearAreaRows();
    for (int r = 0; r < window.actionRows.size(); ++r)
        appendActionRow(window.actionRows[r], rowBoxes[r]);
    m_windowImagesEditor->showWindow(window);
    SetUiState(StateWindow);
    SelectInstance(-1);
    arealist->clearSelection();
    ShowSelectionText(QString());   // no instance or action row is selected
    ShowOpenItemText(window.name);
    Windows->show();
    winimages->show();
}

void TFPWmain::appendActionRow(const pw::ActionRow &row, int box)
{
    auto *item = new QTreeWidgetItem(QStringList{row.section, AreaTypeName(row.area.type)});
    item->setData(0, AreaBoxRole, box);
    arealist->addTopLevelItem(item);
    Areas.append(row.section, row.area.type, row.area.fgColor, row.area.bgColor, row.area.font);
}

void TFPWmain::openFirstWindow()
{
    if (WList->count() == 0)
        return;
    WList->setCurrentRow(0);
    WListDblClick();
}

void TFPWmain::WListDblClick()
{
    SelectArea(-1);
    const int row = WList->currentRow();
    if (row < 0)
        return;
    OpenWindow(row + 1);
    ShowEditMode(2);
    ShowSelectionText(QString());
}

void TFPWmain::IListDblClick(QObject *sender)
{
    const bool fromOpenButton = sender
        && (sender->objectName() == QLatin1String("EditBtn") || sender->objectName() == QLatin1String("Edit1"));
    const int row = imagesPanel->SelectedImage();
    if (m_uiState < StateWindow || fromOpenButton) {
        SelectArea(-1);
        OpenImage(row >= 0 ? row : -1);
        ShowEditMode(1);
        ClearWindowPanel();
        ImageBoxV->setPutBoxMode(false);
        SelectArea(-1);
    } else {
        // With none selected, the open image is placed.
        const int pos = row >= 0 ? row : ProjectImages.CurrentImage;
        if (ProjectImages.IsValidPosition(pos)) {
            AddWindowImage(ProjectImages.GetImageName(pos, false), 0, 0, ProjectImages.ReadImageWidth(pos),
                           ProjectImages.ReadImageHeight(pos));
            SelectInstance(winimglist->topLevelItemCount());
            ImageBoxV->setPutBoxMode(false);
            SaveWindow();
            Edits.WindowChanged = false;
            SaveWindowPreview(-1);
        }
    }
    ShowSelectionText(QString());
}

} // namespace pw
