// The Images and Windows panels and what the editor shows of the open image
// or window. The project's files are read by the image and window lists.
#include "AreaEditor.h"
#include "AreaNames.h"
#include "CanvasContent.h"
#include "ImageCanvas.h"
#include "PWmain.h"
#include "ProjectLists.h"
#include "ThumbnailList.h"
#include "UserDialogs.h"

#include <QDockWidget>
#include <QListWidget>
#include <QTreeWidget>

namespace pw {

void TFPWmain::fillThumbnails(QListWidget *list, const QList<ListEntry> &entries)
{
    FillThumbnails(*list, entries);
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
    fillThumbnails(IList, ProjectImages.Thumbnails());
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
    fillThumbnails(WList, ProjectWindows.Thumbnails());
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
    const QList<int> rowBoxes = ShowWindowOnCanvas(*ImageBoxV, *window);
    ImageBoxV->setPutBoxMode(false);
    m_areaEditor->setImageOpen(false);
    areaslider->setWindowTitle(QStringLiteral("Actions"));
    clearAreaRows();
    winimglist->clear();
    for (const WindowInstanceView &view : window->instances)
        winimglist->addTopLevelItem(new QTreeWidgetItem(QStringList{view.instance.imageTitle(), view.instance.name}));
    for (int r = 0; r < window->actionRows.size(); ++r) {
        const pw::ActionRow &row = window->actionRows[r];
        auto *item = new QTreeWidgetItem(QStringList{row.section, AreaTypeName(row.area.type)});
        item->setData(0, AreaBoxRole, rowBoxes[r]);
        arealist->addTopLevelItem(item);
        Areas.append(row.section, row.area.type, row.area.fgColor, row.area.bgColor, row.area.font);
    }
    SetUiState(StateWindow);
    arealist->clearSelection();
    ShowOpenItemText(window->name);
    Windows->show();
    winimages->show();
    return true;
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

void TFPWmain::IListDblClick()
{
    // Placing an image into the open window belongs to the window editor.
    if (m_uiState >= StateWindow)
        return;
    SelectArea(-1);
    const int row = IList->currentRow();
    OpenImage(row >= 0 ? row : -1);
    ShowEditMode(1);
    ShowSelectionText(QString());
}

} // namespace pw
