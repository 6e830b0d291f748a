// The window commands of the main window: new, close, remove, rename, move
// up, import and export a window, and place or delete an image instance in
// the open window. Each is thin over the window list and its files; what the
// editor shows afterwards follows here.
#include "CanvasContent.h"
#include "Command.h"
#include "Folders.h"
#include "ImageCanvas.h"
#include "ImageCommands.h"
#include "PWfindimage.h"
#include "PWmain.h"
#include "ThumbnailList.h"
#include "PWwindow.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "RibbonButton.h"
#include "UserDialogs.h"
#include "WindowCommands.h"
#include "WindowImagesEditor.h"
#include "WindowImagesPanel.h"
#include "WindowPreview.h"
#include "WindowTransfer.h"
#include "WindowsPanel.h"

#include <QDockWidget>
#include <QListWidget>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

namespace pw {

void TFPWmain::bindWindowCommands()
{
    const auto bind = [this](const char *name, void (TFPWmain::*handler)()) {
        connectCommand(action(QString::fromLatin1(name)), this, handler);
    };
    bind("NewWindow1", &TFPWmain::NewWindow1Click);
    bind("CloseWindow1", &TFPWmain::CloseWindow1Click);
    connect(action(QStringLiteral("RemoveWindow1")), &QAction::triggered, this,
            AsCommand([this] { RemoveWindow1Click(); }));
    bind("ImportWindow1", &TFPWmain::ImportWindow1Click);
    bind("ExportWindow1", &TFPWmain::ExportWindow1Click);
    bind("AddImage1", &TFPWmain::AddImage1Click);
    connect(action(QStringLiteral("DeleteImage1")), &QAction::triggered, this,
            AsCommand([this] { DeleteImage1Click(); }));

    // The ribbon buttons' hints name their command.
    for (auto [name, title] : {std::pair{"NewWindowBtn", "New Window"}, {"RemoveWindowBtn", "Remove Window"},
                               {"CloseWindowBtn", "Close Window"}, {"ImportWindowBtn", "Import Window"},
                               {"ExportWindowBtn", "Export Windows"}, {"AddImageWindowBtn", "Add Image"},
                               {"DeleteImageWindowBtn", "Delete Image"}})
        findChild<RibbonButton *>(QString::fromLatin1(name))->setToolTip(WindowCommandHint(QString::fromLatin1(title)));

    WindowsPanel *panel = windowspanel;
    connect(panel->WindowAddBtn, &QToolButton::clicked, this, AsCommand([this] { NewWindow1Click(); }));
    connect(panel->WindowsEditBtn, &QToolButton::clicked, this, AsCommand([this] { WListDblClick(); }));
    connect(panel->WindowDeleteBtn, &QToolButton::clicked, this,
            AsCommand([this, panel] { RemoveWindow1Click(panel->WindowDeleteBtn); }));
    connect(panel->WindowImportBtn, &QToolButton::clicked, this, AsCommand([this] { ImportWindow1Click(); }));
    connect(panel->Edit2, &QAction::triggered, this, AsCommand([this] { WListDblClick(); }));
    connect(panel->Delete2, &QAction::triggered, this,
            AsCommand([this, panel] { RemoveWindow1Click(panel->Delete2); }));
    connect(panel->Rename2, &QAction::triggered, this, AsCommand([this] { Rename2Click(); }));
    connect(panel->MoveUp1, &QAction::triggered, this, AsCommand([this] { MoveUp1Click(); }));
    connect(panel, &WindowsPanel::mouseLeft, this, AsCommand([this] { WListMouseLeave(); }));
}

// The window selected in the Windows panel; -1 when none is.
int TFPWmain::selectedWindowPosition() const
{
    const QList<QListWidgetItem *> selected = WList->selectedItems();
    return selected.isEmpty() ? -1 : WList->row(selected.first());
}

// ---- The commands ------------------------------------------------------------------

void TFPWmain::NewWindow1Click()
{
    HideFloatingRibbon();
    SelectArea(-1);
    NewWindow();
}

void TFPWmain::CloseWindow1Click()
{
    HideFloatingRibbon();
    SelectArea(-1);
    CloseCurrentWindow();
}

void TFPWmain::RemoveWindow1Click(QObject *sender)
{
    HideFloatingRibbon();
    int number = -1;
    if (sender == windowspanel->WindowDeleteBtn || sender == windowspanel->Delete2) {
        const int pos = selectedWindowPosition();
        if (pos < 0)
            return;
        number = pos + 1;
    }
    SelectArea(-1);
    RemoveProjectWindow(number);
}

void TFPWmain::Rename2Click()
{
    const int pos = selectedWindowPosition();
    if (pos < 0)
        return;
    SelectArea(-1);
    RenameWindow(pos);
}

void TFPWmain::MoveUp1Click()
{
    const int pos = selectedWindowPosition();
    if (pos < 1)
        return;
    SelectArea(-1);
    MoveWindowUp(pos);
}

void TFPWmain::ImportWindow1Click()
{
    HideFloatingRibbon();
    const QString path = BrowseForFile(GetLibraryFolder(), true);
    if (path.isEmpty())
        return;
    SelectArea(-1);
    ImportWindow(path);
    ImageBoxV->setPutBoxMode(false);
}

void TFPWmain::ExportWindow1Click()
{
    HideFloatingRibbon();
    SelectArea(-1);
    const QString folder = dialogs().chooseFolder(QStringLiteral("Select Windows Export Folder"), QString());
    if (!folder.isEmpty())
        ExportWindow(folder);
}

// The instance itself is placed by a double click in the Images list.
void TFPWmain::AddImage1Click()
{
    HideFloatingRibbon();
    images->show();
    images->raise();
    const QPoint anchor = IList->mapTo(this, QPoint(IList->width() / 2, 0));
    QToolTip::showText(mapToGlobal(anchor), QStringLiteral("Double-Click on an image to add"), this, QRect(), 3000);
}

void TFPWmain::DeleteImage1Click(QObject * /*sender*/)
{
    HideFloatingRibbon();
    const int row = winimagespanel->selectedRow();
    if (row < 0)
        return;
    if (!dialogs().confirm(QStringLiteral("Delete ") + GetInstanceName(row) + QStringLiteral(" from Window? ")))
        return;
    SelectArea(-1);
    DeleteWindowImage(row + 1);
    SaveWindowPreview(-1);
}

void TFPWmain::WListMouseLeave()
{
    if (WList->hasFocus())
        Windows->setFocus();
}

// ---- The operations ----------------------------------------------------------------

void TFPWmain::NewWindow()
{
    const int pos = NewWindowDialog(this, ProjectWindows);
    if (pos < 0)
        return;
    insertWindowThumbnail(pos);
    // The panel's commands act on the selected row: make it the open window.
    WList->setCurrentRow(pos);
    OpenWindow(pos + 1);
    ShowEditMode(2);
}

void TFPWmain::CloseCurrentWindow()
{
    ProjectWindows.CloseCurrentWindow();
    showWindowClosed();
    ShowEditMode(0);
    ShowOpenItemText(QString());
}

// Nothing of a window left in the editor; the Window Images panel stays
// where it is, empty.
void TFPWmain::showWindowClosed()
{
    clearCanvas();
    areaslider->setWindowTitle(QStringLiteral("Areas"));
    clearAreaRows();
    m_windowImagesEditor->ClearWindowPanel();
    SetUiState(StateProject);
}

void TFPWmain::RemoveProjectWindow(int number)
{
    const WindowRemoval removal = pw::RemoveProjectWindow(ProjectWindows, number);
    if (!removal.removed)
        return;
    delete WList->takeItem(removal.position);
    // While an image is shown the editor keeps it; the window list alone changed.
    const bool windowShown = m_uiState >= StateWindow;
    if (removal.wasOpen && windowShown) {
        showWindowClosed();
        ClearWindowPanel();
        ShowOpenItemText(QString());   // it named a window that is gone
    } else if (removal.reopen && windowShown) {
        OpenWindow(ProjectWindows.CurrentWindow);
    }
    if (WList->count() == 0) {
        Windows->hide();
        ShowEditMode(0);
        ShowOpenItemText(QString());
    }
    SetUiState(m_uiState);   // the commands that need a listed window
}

void TFPWmain::RenameWindow(int pos)
{
    const std::optional<QString> name = pw::RenameWindow(ProjectWindows, pos);
    if (!name)
        return;
    WList->item(pos)->setText(*name);
    if (pos == ProjectWindows.CurrentWindow - 1) {
        // While an image has the editor, status panel 3 names the image.
        if (m_uiState >= StateWindow)
            ShowOpenItemText(*name);
        m_windowImagesEditor->windowRenamed(*name);
    }
}

void TFPWmain::MoveWindowUp(int pos)
{
    if (!pw::MoveWindowUp(ProjectWindows, pos))
        return;
    WList->insertItem(pos - 1, WList->takeItem(pos));
    WList->setCurrentRow(pos - 1);
    OpenWindow(pos);
}

void TFPWmain::ExportWindow(const QString &folder)
{
    pw::ExportWindow(ProjectWindows, ProjectWindows.CurrentWindow - 1, folder);
}

void TFPWmain::ImportWindow(const QString &previewPath)
{
    ImageCommands images = ImageCommands::ForOpenProject();
    std::optional<int> pos;
    try {
        pos = pw::ImportWindow(ProjectWindows, previewPath, images);
    } catch (...) {
        // What was done before the failure stays done: the panels show it.
        showListsAfterImport();
        throw;
    }
    if (!pos)
        return;
    showListsAfterImport();
    OpenWindow(*pos + 1);
    ShowEditMode(2);
    // Every image of the window was brought in: the fonts its text boxes
    // name join the project, as for any image added; once per image.
    QStringList titles;
    for (const InstanceRow &row : m_windowImagesEditor->rows())
        if (!titles.contains(row.image, Qt::CaseInsensitive))
            titles.append(row.image);
    for (const QString &image : titles)
        if (const QString imageFile = ProjectFilePath(ProjectFolder, image, QStringLiteral("img")); !imageFile.isEmpty())
            FontList().AddImageFonts(imageFile);
    EnableDownloadItems(true);
}

// An import may have removed the open window or image and brought in others.
void TFPWmain::showListsAfterImport()
{
    FillThumbnails(*IList, ProjectImages.Thumbnails());
    FillThumbnails(*WList, ProjectWindows.Thumbnails());
    if (m_uiState >= StateWindow && ProjectWindows.CurrentWindow == -1) {
        showWindowClosed();
        ClearWindowPanel();
    } else if (m_uiState >= StateImage && m_uiState < StateWindow && ProjectImages.CurrentImage == -1) {
        clearCanvas();
        clearAreaRows();
        SetUiState(StateProject);
    } else {
        SetUiState(m_uiState);
    }
}

// A change of the clear setting shows at once on the canvas and in the
// window's preview, so the two agree.
void TFPWmain::showWindowBackground()
{
    if (m_uiState < StateWindow || !m_windowImagesEditor->windowShown())
        return;
    ImageBoxV->setBlankPicture(ImageBoxV->picture().size(), m_windowImagesEditor->canvasColor());
    SaveWindowPreview(-1);
}

// ---- The open window's instances ---------------------------------------------------

void TFPWmain::AddWindowImage(const QString &title, int x, int y, int width, int height)
{
    const PlacedInstance placed =
        ProjectWindows.AddWindowImage(title, QRect(x, y, width, height), m_windowImagesEditor->instanceNames());
    BoxModel &boxes = ImageBoxV->boxes();
    boxes.addPicture(placed.view.instance.rect, placed.view.tag, placed.view.picture);
    for (const pw::ActionRow &row : placed.actionRows)
        appendActionRow(row, boxes.addBox(row.area.rect, row.boxTag));
    m_windowImagesEditor->addInstance(placed.view.instance);
    applyCanvasMode(m_uiState);
}

void TFPWmain::DeleteWindowImage(int instance)
{
    if (const std::optional<OpenedWindow> window = ProjectWindows.DeleteWindowImage(instance))
        showOpenedWindow(*window);
}

void TFPWmain::SaveWindow()
{
    m_windowImagesEditor->SaveWindow();
}

// The open window is drawn from the canvas; any other from its files.
void TFPWmain::SaveWindowPreview(int number)
{
    if (number == -1)
        number = ProjectWindows.CurrentWindow;
    const int pos = number - 1;
    const QString path = ProjectWindows.GetWindowFile(pos);
    if (path.isEmpty())
        return;
    if (number == ProjectWindows.CurrentWindow && m_uiState >= StateWindow && m_windowImagesEditor->windowShown())
        pw::SaveWindowPreview(path, m_windowImagesEditor->previewPictures());
    else if (const std::optional<OpenedWindow> window = ProjectWindows.ReadWindow(pos))
        pw::SaveWindowPreview(path, PreviewPictures(*window));
    refreshWindowThumbnail(pos);
}

} // namespace pw
