// The Font and Generate commands of the main window, thin over the font list,
// the Import Font dialog and the C code generator.
#include "Command.h"
#include "FontCommands.h"
#include "FontImportDialog.h"
#include "FontMenus.h"
#include "PWShowIDs.h"
#include "PWgenerate.h"
#include "PWmain.h"
#include "ProjectFonts.h"
#include "RibbonButton.h"
#include "UserDialogs.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>

namespace pw {

// The count is read from the shared font list each time, so it follows fonts as they are added and
// removed and is never cached here.
int TFPWmain::projectFontCount() const
{
    return FontList().count();
}

void TFPWmain::LoadProjectFonts(const QString &folder)
{
    FontList().LoadProjectFonts(folder);
}

// Must run after the menus and ribbon are built, since every action and button is looked up by
// name. KeyboardState is stored as a callable so that MMImportFontClick and Generate1Click read
// the modifiers at the moment the command runs.
void TFPWmain::bindFontCommands()
{
    // The keys held with the click or key press that gave the command.
    KeyboardState = [] { return QGuiApplication::keyboardModifiers(); };
    // Delete Font is enabled directly. The download items go through EnableDownloadItems, which
    // also checks the image and font lists before enabling anything.
    connect(&FontList(), &ProjectFonts::fontsAdded, this, [this] {
        action(QStringLiteral("MMDeleteFont"))->setEnabled(true);
        EnableDownloadItems(true);
    });
    connect(&FontList(), &ProjectFonts::noFontsLeft, this, [this] { enableFontCommands(false); });

    // The Delete Font submenu is rebuilt each time it is about to open, so its per-font items
    // always match the font list at that moment.
    connect(action(QStringLiteral("MMDeleteFont"))->menu(), &QMenu::aboutToShow, this,
            [this] { runCommand([this] { MMDeleteFontClick(); }); });
    // The submenu's own first item; BuildFontMenu binds only the items it adds.
    QAction *deleteAll = action(QStringLiteral("MMDeleteAllFonts"));
    connect(deleteAll, &QAction::triggered, this,
            [this, deleteAll] { runCommand([this, deleteAll] { DeleteFontClick(deleteAll->text(), 0); }); });
    // All three ribbon arrows share the one FontMenu pop-up. FontMenuPopup decides, by the
    // button's name, which submenu the pop-up is filled from.
    for (const char *name : {"DeleteFontBtn", "DownloadFontBtn", "GenerateFontFiles"}) {
        auto *button = findChild<RibbonButton *>(QString::fromLatin1(name));
        button->setPopup(FontMenu, [this, button] { runCommand([this, button] { FontMenuPopup(button); }); });
    }
    findChild<RibbonButton *>(QStringLiteral("DeleteFontBtn"))->setClickHandler([this] {
        runCommand([this] { DeleteFontBtnClick(); });
    });
}

// The six font controls: the Delete, Download and Font Files items with
// their ribbon buttons, which follow their items.
void TFPWmain::enableFontCommands(bool enable)
{
    for (const char *name : {"MMDeleteFont", "MMDownloadFont", "MMFontFiles"})
        action(QString::fromLatin1(name))->setEnabled(enable);
}

void TFPWmain::EnableDownloadItems(bool enable)
{
    // Turning off always clears image download and all three font items together.
    if (!enable) {
        action(QStringLiteral("Download1"))->setEnabled(false);
        enableFontCommands(false);
        return;
    }
    // Turning on is conditional: image download needs at least one image and the font items need a
    // font, so an empty menu is never offered.
    if (IList->count() > 0)
        action(QStringLiteral("Download1"))->setEnabled(true);
    if (!FontList().isEmpty())
        enableFontCommands(true);
}

void TFPWmain::MMImportFontClick()
{
    HideFloatingRibbon();
    const Qt::KeyboardModifiers held = KeyboardState();
    // Ctrl and Shift must both be held; either one alone opens the ordinary Import dialog.
    const bool hiddenMode = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::ShiftModifier);
    FPWfont->ShowImport(hiddenMode);
}

void TFPWmain::MMDeleteFontClick()
{
    // Fills both the Delete submenu and the shared FontMenu from the current list. Each item
    // chosen later runs DeleteFontClick with its caption and position.
    BuildFontMenu(*action(QStringLiteral("MMDeleteFont"))->menu(), *FontMenu, FontList(),
                  [this](const QString &caption, int position) {
                      runCommand([&] { DeleteFontClick(caption, position); });
                  });
}

void TFPWmain::FontMenuPopup(RibbonButton *sender)
{
    if (sender->objectName() == QLatin1String("DeleteFontBtn")) {
        MMDeleteFontClick();
        return;
    }
    // Any button other than Delete reaches here. The Download button sends to the kit; Generate
    // Font Files saves files.
    const bool toKit = sender->objectName() == QLatin1String("DownloadFontBtn");
    const QString submenu = toKit ? QStringLiteral("MMDownloadFont") : QStringLiteral("MMFontFiles");
    BuildFontMenu(*action(submenu)->menu(), *FontMenu, FontList(), fontDownloadHandler(toKit));
}

void TFPWmain::DeleteFontBtnClick()
{
    MMDeleteFontClick();
    // FontMenu starts with its "All Fonts" item, so a size above 1 means at least one font is
    // listed. Then that first item is used with position 0; with no fonts nothing is deleted.
    if (FontMenu->actions().size() > 1)
        DeleteFontClick(FontMenu->actions().first()->text(), 0);
}

void TFPWmain::DeleteFontClick(const QString &caption, int position)
{
    HideFloatingRibbon();
    // The qualified name calls the free function in namespace pw, not this member of the same
    // name.
    pw::DeleteFontClick(FontList(), caption, position);
}

void TFPWmain::CCode1Click()
{
    HideFloatingRibbon();
    // The code is made from the files: what the panels hold goes there first.
    SelectArea(-1);
    // Checked only after SelectArea(-1), so the panels' edits are already written even when no
    // code is generated.
    if (WList->count() == 0) {
        dialogs().message(QStringLiteral("No Windows in project, add Windows to generate C code."));
        return;
    }
    const QStringList written = FPWgenerate->GenerateCCode();
    // An empty list means nothing was written, and the status text is left as it was.
    if (!written.isEmpty()) {
        QStringList shown;
        for (const QString &path : written)
            shown.append(QDir::toNativeSeparators(path));
        ShowSelectionText(QStringLiteral("C code written: ") + shown.join(QStringLiteral(", ")));
    }
}

void TFPWmain::ShowIDsClick()
{
    HideFloatingRibbon();
    // As in CCode1Click, the panels' edits go to the files before the IDs are read from them.
    SelectArea(-1);
    ShowProjectIds(this);
}

} // namespace pw
