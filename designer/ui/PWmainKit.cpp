// The kit commands of the main window: downloads to the kit, record files,
// Show on Target, the live run and the hidden image-font file. What each
// does once called lives in the output libraries; this file binds menus and
// buttons to them.
#include "Command.h"
#include "DialogRunner.h"
#include "FontMenus.h"
#include "ImageFontFile.h"
#include "ImageRecord.h"
#include "KitPort.h"
#include "PWdownloadimage.h"
#include "PWmain.h"
#include "PWsimulate.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "RibbonButton.h"
#include "ShowOnTarget.h"
#include "UserDialogs.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace pw {
namespace {

// A caption without its first "&" (an accelerator mark a menu may add).
QString PlainText(const QString &caption)
{
    // Only the first '&' goes: "&12 - Logo" becomes "12 - Logo", and "A&B&C" becomes "AB&C".
    QString text = caption;
    const qsizetype amp = text.indexOf(u'&');
    if (amp >= 0)
        text.remove(amp, 1);
    return text;
}

// The ID of a per-image item: its caption up to " - ".
bool ImageIdOfCaption(const QString &caption, int *id)
{
    const QString text = PlainText(caption);
    bool ok = false;
    *id = text.left(text.indexOf(QStringLiteral(" - "))).toInt(&ok);
    return ok;
}

} // namespace

// Must run after buildCommands, whose actions and submenus it looks up by name. It also creates
// the two ribbon pop-ups for images, which the classic menus do not share.
void TFPWmain::bindKitCommands()
{
    // The per-image menus: the Download submenu and the Image Files
    // submenu, with the ribbon drop-downs that mirror them.
    DownloadImagesMenu = new QMenu(this);
    DownloadImagesMenu->setObjectName(QStringLiteral("DownloadImagesMenu"));
    // Every per-image menu starts with an "All Images" item. BuildImageMenus keeps that item and
    // replaces everything after it.
    DownloadImagesMenu->addAction(QStringLiteral("All Images"))->setObjectName(QStringLiteral("AllImages2"));
    ImageFilesMenu = new QMenu(this);
    ImageFilesMenu->setObjectName(QStringLiteral("ImageFilesMenu"));
    ImageFilesMenu->addAction(QStringLiteral("All Images"))->setObjectName(QStringLiteral("MenuItem3"));

    // All four per-image menus are rebuilt whenever any of them opens, so their IDs match the
    // images as they are now.
    for (QMenu *menu : {action(QStringLiteral("Download1"))->menu(), action(QStringLiteral("MMImageFiles"))->menu(),
                        DownloadImagesMenu, ImageFilesMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { runCommand([this] { BuildImageMenus(); }); });
    // QMenu::triggered covers every item, "All Images" included; DownloadImageClick tells them
    // apart by caption. toKit chooses between downloading and writing image files.
    const auto bindImageItems = [this](QMenu *menu, bool toKit) {
        connect(menu, &QMenu::triggered, this,
                [this, toKit](QAction *item) { runCommand([&] { DownloadImageClick(item->text(), toKit); }); });
    };
    bindImageItems(action(QStringLiteral("Download1"))->menu(), true);
    bindImageItems(DownloadImagesMenu, true);
    bindImageItems(action(QStringLiteral("MMImageFiles"))->menu(), false);
    bindImageItems(ImageFilesMenu, false);

    auto *loadImages = findChild<RibbonButton *>(QStringLiteral("DownloadImageBtn"));
    loadImages->setPopup(DownloadImagesMenu, [this] { runCommand([this] { BuildImageMenus(); }); });
    loadImages->setClickHandler([this] { runCommand([this] { DownloadImageClick(QStringLiteral("All Images"), true); }); });
    auto *imageFiles = findChild<RibbonButton *>(QStringLiteral("GenerateImageFiles"));
    imageFiles->setPopup(ImageFilesMenu, [this] { runCommand([this] { BuildImageMenus(); }); });
    imageFiles->setClickHandler(
        [this] { runCommand([this] { DownloadImageClick(QStringLiteral("All Images"), false); }); });

    // Fonts: the submenus are rebuilt as they open; their items and the
    // shared pop-up's (after a build for them) download or save.
    for (const char *name : {"MMDownloadFont", "MMFontFiles"}) {
        // Only the Download submenu sends to the kit; Font Files saves instead.
        const bool toKit = qstrcmp(name, "MMDownloadFont") == 0;
        QMenu *menu = action(QString::fromLatin1(name))->menu();
        connect(menu, &QMenu::aboutToShow, this, [this, menu, toKit] {
            runCommand([&] { BuildFontMenu(*menu, *FontMenu, FontList(), fontDownloadHandler(toKit)); });
        });
    }
    // The init-capture copies the flag into the lambda, which outlives the loop.
    for (auto [name, toKit] : {std::pair{"MMDownloadAllFonts", true}, {"AllFonts2", false}})
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, toKit = toKit] {
            runCommand([&] { MMDownloadFontsClick(QStringLiteral("All Fonts"), 0, toKit); });
        });
    // Their own "All Fonts" items go on and off with the submenus, so none is
    // offered while there is no project (or no font).
    for (auto [submenu, allFonts] : {std::pair{"MMDownloadFont", "MMDownloadAllFonts"}, {"MMFontFiles", "AllFonts2"}}) {
        QAction *parent = action(QString::fromLatin1(submenu));
        QAction *item = action(QString::fromLatin1(allFonts));
        // The item takes the submenu's current state once; enabledChanged keeps it in step from
        // then on.
        item->setEnabled(parent->isEnabled());
        connect(parent, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    findChild<RibbonButton *>(QStringLiteral("DownloadFontBtn"))->setClickHandler([this] {
        runCommand([this] { MMDownloadFontsClick(QStringLiteral("All Fonts"), 0, true); });
    });
    findChild<RibbonButton *>(QStringLiteral("GenerateFontFiles"))->setClickHandler([this] {
        runCommand([this] { MMDownloadFontsClick(QStringLiteral("All Fonts"), 0, false); });
    });

    connectCommand(action(QStringLiteral("ShowonTarget1")), this, &TFPWmain::ShowonTarget1Click);
    connectCommand(action(QStringLiteral("OnTarget1")), this, &TFPWmain::OnTarget1Click);
    connectCommand(action(QStringLiteral("ImageFontFile1")), this, &TFPWmain::SaveImageFontFile);
    // Opening the Generate menu is what checks for Ctrl+Shift and reveals the hidden Image Font
    // File item.
    connect(menuBar()->findChild<QMenu *>(QStringLiteral("MMgenerate")), &QMenu::aboutToShow, this,
            [this] { runCommand([this] { Generate1Click(); }); });
    // The port is parented to the window and shared by Show on Target and the live run.
    KitSerialPort = new SerialKitPort(this);
}

FontMenuHandler TFPWmain::fontDownloadHandler(bool toKit)
{
    // One handler serves both font submenus and the shared FontMenu. Only toKit differs between
    // them.
    return [this, toKit](const QString &caption, int position) {
        runCommand([&] { MMDownloadFontsClick(caption, position, toKit); });
    };
}

void TFPWmain::BuildImageMenus()
{
    // The item list is computed once and copied into all four menus.
    const QList<ImageMenuItem> items = ProjectImages.BuildImageMenus();
    for (QMenu *menu : {action(QStringLiteral("Download1"))->menu(), action(QStringLiteral("MMImageFiles"))->menu(),
                        DownloadImagesMenu, ImageFilesMenu}) {
        const QList<QAction *> old = menu->actions();
        // Removes from the end down to index 1, so index 0, the "All Images" item, stays.
        // deleteLater defers destruction because this can run from within a menu's own signal.
        for (int i = old.size() - 1; i >= 1; --i) {
            menu->removeAction(old[i]);
            old[i]->deleteLater();
        }
        for (const ImageMenuItem &item : items)
            menu->addAction(item.caption)->setObjectName(item.identifier);
    }
}

// The IDs are read back from the Download submenu's captions, not from the project. Callers
// therefore run BuildImageMenus first.
int TFPWmain::GetAllImageIds(TIdSet &ids)
{
    ids.clear();
    int count = 0;
    const QList<QAction *> items = action(QStringLiteral("Download1"))->menu()->actions();
    for (int i = 1; i < items.size(); ++i) {
        int id = -1;
        // Captions that do not parse, or whose ID falls outside the set's capacity, are skipped;
        // "5 - Logo" adds 5.
        if (ImageIdOfCaption(items[i]->text(), &id) && id >= 0 && id < TIdSet::Capacity) {
            ids.add(id);
            ++count;
        }
    }
    return count;
}

void TFPWmain::DownloadImageClick(const QString &caption, bool toKit)
{
    HideFloatingRibbon();
    // Items left in a menu from a project closed since name no image now.
    if (ProjectFolder.isEmpty())
        return;
    TIdSet ids;
    // The menus are rebuilt before the IDs are gathered, so "All Images" means the images as they
    // are now. With zero IDs nothing is sent.
    if (PlainText(caption) == QLatin1String("All Images")) {
        BuildImageMenus();
        if (GetAllImageIds(ids) > 0)
            DownloadImages(ids, toKit, this);
        return;
    }
    int id = -1;
    // An item whose caption has no leading number is ignored.
    if (!ImageIdOfCaption(caption, &id))
        return;
    ids.add(id);
    DownloadImages(ids, toKit, this);
}

void TFPWmain::MMDownloadFontsClick(const QString &caption, int position, bool toKit)
{
    HideFloatingRibbon();
    if (ProjectFolder.isEmpty())
        return;
    // Position 0 is the "All Fonts" item, so a font at position 3 becomes index 2. "All Fonts"
    // itself becomes -1.
    const int index = PlainText(caption) == QLatin1String("All Fonts") ? -1 : position - 1;
    DownloadFonts(index, toKit, this);
}

void TFPWmain::ShowonTarget1Click()
{
    HideFloatingRibbon();
    // Window states show the open window and pass its instance count, and image states show the
    // open image. Any other state does nothing.
    if (m_uiState >= StateWindow) {
        const QString file = ProjectWindows.GetCurrentWindowFile();
        if (!file.isEmpty())
            ShowOnTarget(*KitSerialPort, file, true, winimglist->topLevelItemCount());
    } else if (m_uiState == StateImage || m_uiState == StateImageSelectAreas) {
        const QString file = ProjectImages.GetImageName(-1, true);
        if (!file.isEmpty())
            ShowOnTarget(*KitSerialPort, file, false);
    }
}

void TFPWmain::OnTarget1Click()
{
    HideFloatingRibbon();
    TFPWsimulate simulate(*KitSerialPort, this);
    // The live run gets its IDs through a callback that rebuilds the menus first, the same order
    // DownloadImageClick keeps.
    simulate.GetAllImageIds = [this](TIdSet &ids) {
        BuildImageMenus();
        return GetAllImageIds(ids);
    };
    runDialog(simulate);
}

void TFPWmain::Generate1Click()
{
    const Qt::KeyboardModifiers held = KeyboardState();
    // Both keys are required. Once shown, the items stay shown, since nothing here hides them
    // again.
    if (!held.testFlag(Qt::ControlModifier) || !held.testFlag(Qt::ShiftModifier))
        return;
    for (const char *name : {"N21", "ImageFontFile1"}) {
        action(QString::fromLatin1(name))->setVisible(true);
        action(QString::fromLatin1(name))->setEnabled(true);
    }
}

void TFPWmain::SaveImageFontFile()
{
    HideFloatingRibbon();
    const QString path = dialogs().saveFile(QStringLiteral("Save Image Font File"), ProjectFolder,
                                            QStringLiteral("Image Font File (*.if);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The menus are rebuilt so the IDs are current. The count is ignored, so an empty set still
    // goes to BuildImageFontFile, and nothing is written when it gives no contents.
    BuildImageMenus();
    TIdSet ids;
    GetAllImageIds(ids);
    const std::optional<QByteArray> contents =
        BuildImageFontFile(ids, ProjectImages, FontList().fonts(), PixelOrderFromSettings());
    if (contents)
        WriteImageFontFile(path, *contents);
}

} // namespace pw
