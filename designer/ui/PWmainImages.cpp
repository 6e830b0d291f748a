// The image commands of the main window: importing, replacing, deleting,
// renaming and saving images, the paint program and the Images panel's own
// buttons and pop-up items, each thin over the image commands on the files.
#include "Command.h"
#include "FontImportDialog.h"
#include "Folders.h"
#include "ImageCanvas.h"
#include "ImageCommands.h"
#include "ImagesPanel.h"
#include "PWfindimage.h"
#include "PWgetimgprop.h"
#include "PWmain.h"
#include "PaintProgram.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ThumbnailList.h"
#include "UserDialogs.h"
#include "WindowImagesPanel.h"
#include "WindowInstances.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QListWidget>
#include <QToolButton>

namespace pw {
namespace {

const QString RecentSection = QStringLiteral("Recent");
const QString ImageDirKey = QStringLiteral("ImageDir");

QString lastImageFolder()
{
    return ReadSettingsString(RecentSection, ImageDirKey);
}

void rememberImageFolder(const QString &chosenFile)
{
    WriteSettingsString(RecentSection, ImageDirKey, WithTrailingSlash(QFileInfo(chosenFile).absolutePath()));
}

// Says so when the project can take no more images, before a picture is
// looked for in vain.
bool imageCanBeAdded()
{
    const QString problem = ImageCommands::ForOpenProject().AddProblem();
    if (!problem.isEmpty())
        dialogs().message(problem);
    return problem.isEmpty();
}

} // namespace

void TFPWmain::bindImageCommands()
{
    const auto bind = [this](QAction *item, auto handler) { connect(item, &QAction::triggered, this, AsCommand(handler)); };
    const auto bindButton = [this](QToolButton *button, auto handler) {
        connect(button, &QToolButton::clicked, this, AsCommand(handler));
    };
    connectCommand(action(QStringLiteral("ImportImage1")), this, &TFPWmain::ImportImage1Click);
    connectCommand(action(QStringLiteral("Loadfromlibrary1")), this, &TFPWmain::Loadfromlibrary1Click);
    connectCommand(action(QStringLiteral("Savetolibrary1")), this, &TFPWmain::Savetolibrary1Click);
    bind(action(QStringLiteral("RemoveImage1")), [this] { RemoveImage1Click(); });
    bind(action(QStringLiteral("ReplaceImage1")), [this] { ReplaceImage1Click(); });
    connectCommand(action(QStringLiteral("OpenImage1")), this, &TFPWmain::OpenImage1Click);
    connectCommand(action(QStringLiteral("CreateImage1")), this, &TFPWmain::CreateImage1Click);
    connectCommand(action(QStringLiteral("EditImage1")), this, &TFPWmain::EditImage1Click);

    ImagesPanel *panel = imagesPanel;
    bindButton(panel->EditBtn, [this, panel] { IListDblClick(panel->EditBtn); });
    bindButton(panel->AddBtn, [this] { ImportImage1Click(); });
    bindButton(panel->ImportBtn, [this] { Loadfromlibrary1Click(); });
    bindButton(panel->DeleteBtn, [this, panel] { RemoveImage1Click(panel->DeleteBtn); });
    bindButton(panel->ReplaceBtn, [this, panel] { ReplaceImage1Click(panel->ReplaceBtn); });
    bindButton(panel->CreateBtn, [this] { CreateImage1Click(); });
    bind(panel->Edit1, [this, panel] { IListDblClick(panel->Edit1); });
    bind(panel->Delete1, [this, panel] { RemoveImage1Click(panel->Delete1); });
    bind(panel->Replace1, [this, panel] { ReplaceImage1Click(panel->Replace1); });
    bind(panel->Rename1, [this] { Rename1Click(); });
    connect(panel, &ImagesPanel::mouseLeftList, this, AsCommand([this] { IListMouseLeave(); }));
}

bool TFPWmain::imageIsOpen() const
{
    return ProjectImages.IsValidPosition(ProjectImages.CurrentImage);
}

// The image a command acts on is open: from the Images panel's own button or
// item the selected one is opened first. False when there is none.
bool TFPWmain::openCommandImage(bool fromImagesPanel)
{
    return (!fromImagesPanel || openSelectedImage()) && imageIsOpen();
}

// "<verb> <title>? " about the open image; true for Yes.
bool TFPWmain::confirmOnOpenImage(const QString &verb) const
{
    return dialogs().confirm(verb + u' ' + ProjectImages.GetImageName(-1, false) + QStringLiteral("? "));
}

// The selected image is opened, after the edits of the one shown were
// written to that one's files.
bool TFPWmain::openSelectedImage()
{
    const int row = imagesPanel->SelectedImage();
    if (row < 0)
        return false;
    SelectArea(-1);
    OpenImage(row);
    ShowEditMode(1);
    ClearWindowPanel();
    return true;
}

// ---- Import ---------------------------------------------------------------------

void TFPWmain::ImportImage1Click()
{
    HideFloatingRibbon();
    if (!imageCanBeAdded())
        return;
    const QString file = BrowseForImage(lastImageFolder());
    if (file.isEmpty())
        return;
    SelectArea(-1);
    rememberImageFolder(file);
    ImportImage(file);
    ImageBoxV->setPutBoxMode(false);
    SelectArea(-1);
}

void TFPWmain::Loadfromlibrary1Click()
{
    HideFloatingRibbon();
    if (!imageCanBeAdded())
        return;
    const QString file = BrowseForImage(GetLibraryFolder());
    if (file.isEmpty())
        return;
    SelectArea(-1);
    ImportImage(file);
    ImageBoxV->setPutBoxMode(false);
}

// Closing Image Properties leaves the editor as it was: nothing of the
// picture was shown yet.
void TFPWmain::ImportImage(const QString &source)
{
    const std::optional<AddedImage> added = ImageCommands::ForOpenProject().ImportImage(source, AskImageProperties);
    if (!added)
        return;
    InsertThumbnail(*IList, added->position, {added->picturePath, added->title});
    OpenImage(added->position);
    FPWfont->FontList().AddImageFonts(added->imageFile);
    EnableDownloadItems(true);
    ClearWindowPanel();
    ShowEditMode(1);
}

// ---- Replace and delete -----------------------------------------------------------

void TFPWmain::ReplaceImage1Click(QObject *sender)
{
    HideFloatingRibbon();
    if (!openCommandImage(sender == imagesPanel->ReplaceBtn || sender == imagesPanel->Replace1)
        || !confirmOnOpenImage(QStringLiteral("Replace")))
        return;
    const QString file = BrowseForImage(lastImageFolder());
    if (file.isEmpty())
        return;
    SelectArea(-1);
    rememberImageFolder(file);
    ReplaceImage(ProjectImages.GetImageName(-1, true), file);
}

void TFPWmain::ReplaceImage(const QString &picturePath, const QString &source)
{
    ImageCommands commands = ImageCommands::ForOpenProject();
    if (!commands.ReplaceImage(picturePath, source, AskImageProperties))
        return;
    showWindowsAfterImageChange(commands.ImageUses(TitleOf(picturePath)), false);
    ReloadThumbnail(*IList, ProjectImages.CurrentImage, picturePath);
    OpenImage(-1);
    ClearWindowPanel();
    ShowEditMode(1);
}

void TFPWmain::RemoveImage1Click(QObject *sender)
{
    HideFloatingRibbon();
    if (!openCommandImage(sender == imagesPanel->DeleteBtn || sender == imagesPanel->Delete1)
        || !dialogs().confirm(ImageCommands::ForOpenProject().DeleteQuestion(-1)))
        return;
    SelectArea(-1);
    RemoveProjectImage();
}

void TFPWmain::RemoveProjectImage()
{
    QList<WindowImageUse> uses;
    const int position = ImageCommands::ForOpenProject().RemoveProjectImage(
        -1, [&uses](const WindowImageUse &use) { uses.append(use); });
    if (position < 0)
        return;
    delete IList->takeItem(position);
    clearCanvas();
    clearAreaRows();
    showWindowsAfterImageChange(uses, true);
    if (ProjectImages.Count() > 0) {
        OpenImage(0);
        return;
    }
    images->hide();
    areaslider->hide();
    for (const char *name : {"EditImage1", "RemoveImage1", "AddArea1", "DeleteArea1", "Download1"})
        action(QString::fromLatin1(name))->setEnabled(false);
    ShowEditMode(0);
    ShowOpenItemText(QString());
}

// The windows showing a replaced or deleted image: the image's instances
// deleted from their files (when it was deleted), the open window shown again
// when it was one of them, then every preview drawn anew with its thumbnail.
void TFPWmain::showWindowsAfterImageChange(const QList<WindowImageUse> &uses, bool deleteInstances)
{
    bool openWindowShowedIt = false;
    for (const WindowImageUse &use : uses) {
        if (deleteInstances)
            for (const int n : use.instances)
                DeleteInstance(use.windowFile, n, ProjectWindows.UsedInstanceIds);
        openWindowShowedIt = openWindowShowedIt || use.windowPosition + 1 == ProjectWindows.CurrentWindow;
    }
    if (openWindowShowedIt)
        OpenWindow(-1);
    for (const WindowImageUse &use : uses)
        SaveWindowPreview(use.windowPosition + 1);
}

// ---- Rename, library, the window's selected instance ------------------------------

void TFPWmain::Rename1Click()
{
    const int row = imagesPanel->SelectedImage();
    if (row < 0)
        return;
    // The windows' files change under the editor: what it holds goes first,
    // and what it shows of them is read again afterwards.
    SelectArea(-1);
    const std::optional<QString> title = ImageCommands::ForOpenProject().RenameImage(row);
    if (!title)
        return;
    IList->item(row)->setText(*title);
    if (m_uiState >= StateWindow)
        OpenWindow(-1);
    else if (row == ProjectImages.CurrentImage)
        OpenImage(-1);
}

void TFPWmain::Savetolibrary1Click()
{
    HideFloatingRibbon();
    SelectArea(-1);
    if (!imageIsOpen())
        return;
    const QString folder = dialogs().chooseFolder(QStringLiteral("Select Library Folder"), QString());
    if (!folder.isEmpty())
        ImageCommands::CopyImageToFolder(folder, ProjectImages.GetImageName(-1, true));
}

void TFPWmain::OpenImage1Click()
{
    HideFloatingRibbon();
    SelectArea(-1);
    // The image the instance shows: its file<n>, or its name when that is empty.
    const int row = winimagespanel->selectedRow();
    if (row < 0 || ProjectWindows.CurrentWindow < 1)
        return;
    const int pos = ProjectImages.FindImage(
        ProjectWindows.FindInstanceImage(ProjectWindows.CurrentWindow - 1, GetInstanceName(row)));
    if (pos < 0)
        return;
    OpenImage(pos);
    ShowEditMode(1);
    ClearWindowPanel();
}

void TFPWmain::IListMouseLeave()
{
    if (IList->hasFocus())
        images->setFocus();
}

// ---- The paint program -------------------------------------------------------------

void TFPWmain::CreateImage1Click()
{
    HideFloatingRibbon();
    CreateImageInPaintProgram();
}

void TFPWmain::EditImage1Click()
{
    HideFloatingRibbon();
    if (imageIsOpen())
        ModifyImageInPaintProgram(ProjectImages.GetImageName(-1, true));
}

} // namespace pw
