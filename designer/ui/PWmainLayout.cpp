// Building the main window's controls: actions, classic menu, ribbon, side
// panels and status bar. Behaviour lives in PWmain.cpp.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "AreaEditor.h"
#include "AreaListView.h"
#include "AreaPanel.h"
#include "CommandTable.h"
#include "ImageCanvas.h"
#include "ImagesPanel.h"
#include "PWmain.h"
#include "ProjectLists.h"
#include "RibbonButton.h"
#include "ThemeIcons.h"
#include "ThumbnailList.h"
#include "VelkImgList.h"
#include "WindowImagesEditor.h"
#include "WindowImagesPanel.h"
#include "WindowsPanel.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pw {
namespace {

// The property that holds a control's help topic number. Actions, menu titles, ribbon pages, docks
// and the status bar all carry it.
const char *const HelpContextProperty = "helpContext";

// A titled group of buttons on a ribbon page.
class RibbonGroup : public QGroupBox {
public:
    // The title is centred over one horizontal row, and the small margins keep the ribbon compact.
    RibbonGroup(const QString &title, QWidget *parent) : QGroupBox(title, parent)
    {
        setAlignment(Qt::AlignHCenter);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(2);
    }
    // layout() is the row made in the constructor, so widgets appear left to right in the order
    // they are added.
    void addWidget(QWidget *w) { layout()->addWidget(w); }
};

// The action is registered in the hash by name so that action(name) finds it later. A second
// action with the same name replaces the hash entry, while the earlier action stays alive under
// its parent.
QAction *makeAction(QObject *parent, QHash<QString, QAction *> &actions, const QString &name,
                    const QString &caption, int helpContext)
{
    auto *a = new QAction(caption, parent);
    a->setObjectName(name);
    a->setProperty(HelpContextProperty, helpContext);
    actions.insert(name, a);
    return a;
}

// A control with a help context of its own shows a hint, so that hovering
// it makes it the control F1 asks help for.
void setHelp(QWidget *control, int helpContext, const QString &title, const QString &text = {})
{
    // The property set here is what F1 looks up on the control under the pointer.
    control->setProperty(HelpContextProperty, helpContext);
    control->setToolTip(OfficeHint(title, text));
}

// The help button's glyph: a white question mark on a dark disc, so that its
// disabled form is the disc with the mark cut out.
QImage helpGlyph()
{
    // 32×32 matches the large-icon list, so the glyph goes in without scaling. The disc from 2 to
    // 30 leaves a two-pixel transparent border.
    QImage glyph(32, 32, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x10, 0x20, 0x70));
    painter.drawEllipse(QRect(2, 2, 28, 28));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The mark is centred in the whole image, and so on the disc.
    painter.drawText(glyph.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return glyph;
}

// An icon drawn at exactly size, centred when the theme has it only smaller.
QImage glyphOf(const QIcon &icon, const QSize &size)
{
    // Drawn at a pixel ratio of 1, so the image's pixels equal the list's size whatever the
    // screen's scaling.
    const QImage drawn = icon.pixmap(size, 1.0).toImage();
    if (drawn.size() == size)
        return drawn;
    QImage glyph(size, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // Only a larger image is scaled down, keeping its aspect ratio; a smaller one is centred
    // unscaled. A 24×24 pixmap in a 32×32 glyph is drawn at (4,4).
    const QImage fitted = drawn.width() > size.width() || drawn.height() > size.height()
        ? drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : drawn;
    painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    return glyph;
}

// A ribbon button with its command's icon above the caption, drawn from the
// large-icon list so that a disabled button shows it embossed.
RibbonButton *ribbonButton(QWidget *parent, QAction *action, const QString &caption, TvelkImgList &glyphs,
                           const char *name = nullptr)
{
    auto *button = new RibbonButton(action, caption, parent);
    if (name)
        button->setObjectName(QString::fromLatin1(name));
    // A command without an icon gets only its caption. Each button with an icon adds its own image
    // to the list, even when another button uses the same icon.
    if (!action->icon().isNull())
        button->setGlyph(glyphs, glyphs.Add(glyphOf(action->icon(), glyphs.ImageSize())));
    return button;
}

// Ctrl with the wheel over the canvas runs the View page's zoom commands,
// one step a notch; the wheel alone keeps its own zoom.
class CtrlWheelZoom : public QObject {
public:
    // Holds the two zoom commands; m_rest carries the wheel movement not yet used up.
    CtrlWheelZoom(QAction *zoomIn, QAction *zoomOut, QObject *parent)
        : QObject(parent), m_zoomIn(zoomIn), m_zoomOut(zoomOut) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!wheel->modifiers().testFlag(Qt::ControlModifier))
            return QObject::eventFilter(watched, event);
        // The remainder accumulates, so a fine-grained wheel still zooms once per full notch. With
        // DefaultDeltasPerStep at 120, two events of 60 make one step.
        m_rest += wheel->angleDelta().y();
        while (std::abs(m_rest) >= QWheelEvent::DefaultDeltasPerStep) {
            // A positive delta, the wheel turned away from the user, zooms in. 240 gives two
            // zoom-ins and leaves 0; -180 gives one zoom-out and leaves -60.
            const bool away = m_rest > 0;
            m_rest += away ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
            // A disabled command's trigger does nothing.
            (away ? m_zoomIn : m_zoomOut)->trigger();
        }
        // Returning true consumes the Ctrl+wheel event, so the canvas's own wheel zoom does not
        // act as well.
        return true;
    }

private:
    QAction *m_zoomIn;
    QAction *m_zoomOut;
    int m_rest = 0;
};

} // namespace

// Must run after buildCommands and buildPanels, since it needs both the actions and the panel
// widgets named below.
void TFPWmain::bindCommandKeys()
{
    // Widgets whose focus a key of a focused command needs.
    const QHash<QString, QList<QWidget *>> focusedOn = {
        {QStringLiteral("DeleteArea1"), {ImageBoxV, arealist}},
        {QStringLiteral("DeleteImage1"), {ImageBoxV, winimglist}},
        {QStringLiteral("Rename1"), {IList}},
        {QStringLiteral("Rename2"), {WList}},
    };
    // Rename1 and Rename2 are the panels' own items, not entries of m_actions, so action() would
    // not find them.
    const QHash<QString, QAction *> panelItems = {
        {QStringLiteral("Rename1"), imagesPanel->Rename1},
        {QStringLiteral("Rename2"), windowspanel->Rename2},
    };
    for (const CommandKey &key : commandKeys()) {
        const QString name = QString::fromLatin1(key.command);
        // Every name in the command-key table must resolve to an action here.
        QAction *command = panelItems.contains(name) ? panelItems.value(name) : action(name);
        command->setShortcuts(keysOf(key));
        // Window-scope keys work anywhere in the main window.
        if (key.scope == KeyScope::Window) {
            // Also while the ribbon hides the menu bar.
            addAction(command);
            continue;
        }
        // A focused command's key fires only while one of its listed widgets has focus. A command
        // missing from focusedOn gets an empty list, so its keys reach no widget.
        command->setShortcutContext(Qt::WidgetShortcut);
        for (QWidget *target : focusedOn.value(name))
            target->addAction(command);
    }
    // The filter is parented to the window, so it lives as long as the canvas it watches.
    ImageBoxV->installEventFilter(
        new CtrlWheelZoom(action(QStringLiteral("ZoomIn1")), action(QStringLiteral("ZoomOut1")), this));

    // F10 reaches the menu bar, or the ribbon's tabs while it stands instead.
    QAction *menuKey = makeAction(this, m_actions, QStringLiteral("MenuBarKey"), QStringLiteral("Menu Bar"), 0);
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    // The menu bar is hidden while the ribbon stands in for it, so focus goes to the ribbon's tabs
    // instead.
    connect(menuKey, &QAction::triggered, this, [this] {
        if (menuBar()->isVisible())
            menuBar()->setActiveAction(menuBar()->actions().value(0));
        else
            MainMenuPager->tabBar()->setFocus(Qt::ShortcutFocusReason);
    });
}

// Must run before the menus, ribbon and bindings, which all look actions up by name in m_actions.
void TFPWmain::buildCommands()
{
    for (const CommandSpec &c : commandTable()) {
        // The help topic comes from the command's menu, or from its ribbon page when it has no
        // menu.
        const QString home = QString::fromLatin1(c.menu ? c.menu : c.page);
        makeAction(this, m_actions, QString::fromLatin1(c.name), QString::fromLatin1(c.caption), helpContextOf(home));
    }
    // These commands open submenus. Each gets an empty menu named after it plus "Menu", filled
    // below or rebuilt whenever it opens.
    for (const char *name : {"Download1", "MMDownloadFont", "MMDeleteFont", "MMImageFiles", "MMFontFiles", "ComPort1",
                             "BaudRate1", "SnapToGrid1", "Orientation1", "TouchCount1"}) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        action(QString::fromLatin1(name))->setMenu(menu);
    }
    // The font submenus and the pop-up their ribbon arrows share all begin
    // with "All Fonts"; one item per font follows when they are rebuilt.
    const int font = helpContextOf(QStringLiteral("Font"));
    for (auto [menuName, itemName] : {std::pair{"MMDeleteFont", "MMDeleteAllFonts"}, {"MMDownloadFont", "MMDownloadAllFonts"},
                                      {"MMFontFiles", "AllFonts2"}})
        action(QString::fromLatin1(menuName))->menu()->addAction(
            makeAction(this, m_actions, QString::fromLatin1(itemName), QStringLiteral("All Fonts"), font));
    for (auto [menuName, itemName] : {std::pair{"Download1", "AllImages1"}, {"MMImageFiles", "AllImages3"}})
        action(QString::fromLatin1(menuName))->menu()->addAction(makeAction(
            this, m_actions, QString::fromLatin1(itemName), QStringLiteral("All Images"), helpContextOf(QStringLiteral("Image"))));
    // The pop-up shared by the three font ribbon arrows; its first item, AllFonts1, stays there
    // through rebuilds.
    FontMenu = new QMenu(this);
    FontMenu->setObjectName(QStringLiteral("FontMenu"));
    FontMenu->addAction(makeAction(this, m_actions, QStringLiteral("AllFonts1"), QStringLiteral("All Fonts"), font));

    // The selection modes are one radio group; the edit modes two checks.
    auto *selection = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so checking one of the three unchecks the others.
    // ShowAreas1 starts checked.
    for (const char *name : {"ShowAreas1", "SelectAreas1", "SelectImages1"}) {
        action(QString::fromLatin1(name))->setCheckable(true);
        selection->addAction(action(QString::fromLatin1(name)));
    }
    action(QStringLiteral("ShowAreas1"))->setChecked(true);
    action(QStringLiteral("ImageEditMode"))->setCheckable(true);
    action(QStringLiteral("WindowEditMode"))->setCheckable(true);

    // Stays hidden and disabled until Generate1Click sees Ctrl+Shift.
    action(QStringLiteral("ImageFontFile1"))->setVisible(false);
    action(QStringLiteral("ImageFontFile1"))->setEnabled(false);
    // Nothing in these files reveals these two.
    for (const char *name : {"ShowIDs1", "OnPC1"}) {
        action(QString::fromLatin1(name))->setVisible(false);
        action(QString::fromLatin1(name))->setEnabled(false);
    }

    // Menu style: one pair in the Settings menu, one in the ribbon's popup.
    const int settings = helpContextOf(QStringLiteral("Settings"));
    // The same two styles appear twice, so each pair gets its own group and excludes only its
    // partner.
    auto *styles1 = new QActionGroup(this);
    auto *styles2 = new QActionGroup(this);
    for (auto [name, caption, group] : {std::tuple{"SuperBar1", "Super Bar", styles1}, {"Classic1", "Classic", styles1},
                                        {"SuperBar2", "Super Bar", styles2}, {"Classic2", "Classic", styles2}}) {
        QAction *a = makeAction(this, m_actions, QString::fromLatin1(name), QString::fromLatin1(caption), settings);
        a->setCheckable(true);
        group->addAction(a);
    }
    makeAction(this, m_actions, QStringLiteral("MenuStyleBtn"), QStringLiteral("Menu"), settings);

    // Project settings of the Settings menu; the ribbon's controls mirror them.
    QMenu *snap = action(QStringLiteral("SnapToGrid1"))->menu();
    // Pixels1 is a plain item. Horizontal and Vertical are independent checks in no group, so both
    // can be on at once.
    snap->addAction(makeAction(this, m_actions, QStringLiteral("Pixels1"), QStringLiteral("Pixels"), settings));
    for (auto [name, caption] : {std::pair{"Horizontal1", "Horizontal"}, {"Vertical1", "Vertical"}}) {
        QAction *a = makeAction(this, m_actions, QString::fromLatin1(name), QString::fromLatin1(caption), settings);
        a->setCheckable(true);
        snap->addAction(a);
    }
    QMenu *orientation = action(QStringLiteral("Orientation1"))->menu();
    for (auto [name, caption] : {std::pair{"Horizontal2", "Horizontal"}, {"Vertical2", "Vertical"},
                                 {"FastVerticalDraw1", "Fast Vertical Draw"}}) {
        QAction *a = makeAction(this, m_actions, QString::fromLatin1(name), QString::fromLatin1(caption), settings);
        a->setCheckable(true);
        orientation->addAction(a);
    }
    action(QStringLiteral("DebounceTouches1"))->setCheckable(true);
    QMenu *touchCount = action(QStringLiteral("TouchCount1"))->menu();
    auto *counts = new QActionGroup(this);
    // ExclusiveOptional allows at most one count checked, but clicking the checked one unchecks it
    // and leaves none.
    counts->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int n = 1; n <= 10; ++n) {
        // The names run TC1 to TC10, the same range the ribbon's spin box allows.
        QAction *a = makeAction(this, m_actions, QStringLiteral("TC%1").arg(n), QString::number(n), settings);
        a->setCheckable(true);
        counts->addAction(a);
        touchCount->addAction(a);
    }
    action(QStringLiteral("Zoom1"))->setCheckable(true);

    // ApplicationShortcut lets F1 work in every window of the application, not only the main
    // window.
    QAction *help = makeAction(this, m_actions, QStringLiteral("HelpAction"), QStringLiteral("Help"), 0);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::ApplicationShortcut);
    addAction(help);
}

// Must run after buildCommands, since it places the actions made there.
void TFPWmain::buildMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> menus;
    for (const char *title : {"File", "Image", "Font", "Window", "View", "Generate", "Test", "Settings", "Help"}) {
        QMenu *m = bar->addMenu(menuCaption(QString::fromLatin1(title)));
        // Object names such as "MMgenerate" are what bindKitCommands finds the Generate menu by.
        m->setObjectName(QStringLiteral("MM") + QString::fromLatin1(title).toLower());
        m->menuAction()->setProperty(HelpContextProperty, helpContextOf(QString::fromLatin1(title)));
        menus.insert(QString::fromLatin1(title), m);
    }
    MMimage = menus.value(QStringLiteral("Image"));
    MMwindow = menus.value(QStringLiteral("Window"));
    // Nothing to do in them before the first project is loaded.
    MMimage->menuAction()->setEnabled(false);
    MMwindow->menuAction()->setEnabled(false);

    // Items go into their menu in command-table order. Ribbon-only commands have no menu and are
    // skipped.
    for (const CommandSpec &c : commandTable()) {
        if (!c.menu)
            continue;
        QMenu *m = menus.value(QString::fromLatin1(c.menu));
        // The separator sits just before ImageFontFile1 and is registered as N21, so
        // Generate1Click can reveal both together through action().
        if (qstrcmp(c.name, "ImageFontFile1") == 0) {
            // Hidden with the item until Ctrl+Shift reveals both.
            QAction *separator = m->addSeparator();
            separator->setObjectName(QStringLiteral("N21"));
            separator->setVisible(false);
            separator->setEnabled(false);
            m_actions.insert(separator->objectName(), separator);
        }
        m->addAction(action(QString::fromLatin1(c.name)));
        if (qstrcmp(c.name, "OpenProject1") == 0) {
            // "Recent..." with one hidden item per position.
            QMenu *recent = m->addMenu(QStringLiteral("Recent..."));
            recent->menuAction()->setObjectName(QStringLiteral("recent1"));
            m_actions.insert(QStringLiteral("recent1"), recent->menuAction());
            // One hidden item per recent-project position. Each carries its 1-based position as
            // data, from mru1 up to mru followed by Size.
            for (int i = 1; i <= RecentProjects::Size; ++i) {
                QAction *a = recent->addAction(QString());
                a->setObjectName(QStringLiteral("mru%1").arg(i));
                a->setData(i);
                a->setVisible(false);
                m_actions.insert(a->objectName(), a);
            }
        }
        if (qstrcmp(c.name, "CloseProject1") == 0 || qstrcmp(c.name, "SelectImages1") == 0)
            m->addSeparator();
    }
    QMenu *style = menus.value(QStringLiteral("Settings"))->addMenu(QStringLiteral("Menu Style"));
    // addMenu appends the style submenu; insertMenu of the same action then moves it to the top of
    // the Settings menu.
    menus.value(QStringLiteral("Settings"))->insertMenu(menus.value(QStringLiteral("Settings"))->actions().first(), style);
    style->addAction(action(QStringLiteral("SuperBar1")));
    style->addAction(action(QStringLiteral("Classic1")));

    MenuStyleMenu = new QMenu(this);
    MenuStyleMenu->setObjectName(QStringLiteral("MenuStyleMenu"));
    MenuStyleMenu->addAction(action(QStringLiteral("SuperBar2")));
    MenuStyleMenu->addAction(action(QStringLiteral("Classic2")));
    action(QStringLiteral("MenuStyleBtn"))->setMenu(MenuStyleMenu);

    RecentMenu = new QMenu(this);
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    m_actions.insert(QStringLiteral("RecentProjectBtn"),
                     makeAction(this, m_actions, QStringLiteral("RecentProjectBtn"), QStringLiteral("Recent"),
                                helpContextOf(QStringLiteral("File"))));
    // The Recent ribbon button opens RecentMenu. RecentMenu is a separate menu from the File
    // menu's "Recent..." submenu.
    action(QStringLiteral("RecentProjectBtn"))->setMenu(RecentMenu);

    HelpMenu = new QMenu(this);
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpMenu->addAction(action(QStringLiteral("Contents1")));
    HelpMenu->addAction(action(QStringLiteral("About2")));
}

// Must run after buildMenus, which makes RecentProjectBtn and MenuStyleBtn, both used for buttons
// here.
void TFPWmain::buildRibbon()
{
    // Menu items and ribbon buttons show the same icon.
    for (QAction *command : std::as_const(m_actions))
        command->setIcon(ThemeIcon(commandIconName(command->objectName())));

    MainMenuPager = new QTabWidget(this);
    MainMenuPager->setObjectName(QStringLiteral("MainMenuPager"));
    // 116 is the expanded height; collapsing shrinks the ribbon to its tab bar's height.
    MainMenuPager->setFixedHeight(116);
    ToolBArLargeicons = new TvelkImgList(QSize(32, 32), this);
    // The help glyph is added first, and its index is kept for HelpIcon.
    const int helpGlyphIndex = ToolBArLargeicons->Add(helpGlyph());
    QHash<QString, QWidget *> pages;
    QHash<QString, RibbonGroup *> toolbars;
    // Groups are made on first use and keyed "page/name". Each is appended to its page's row in
    // the order first asked for. "Settings"/"Menu Style" becomes key "Settings/Menu Style", object
    // name "SettingsMenuStyleToolbar".
    auto toolbarOf = [&](const QString &page, const QString &name) {
        const QString key = page + u'/' + name;
        if (RibbonGroup *t = toolbars.value(key))
            return t;
        QWidget *p = pages.value(page);
        auto *t = new RibbonGroup(name, p);
        t->setObjectName(page + name.simplified().remove(u' ') + QStringLiteral("Toolbar"));
        p->layout()->addWidget(t);
        toolbars.insert(key, t);
        return t;
    };
    for (const char *title : {"File", "Image", "Font", "Window", "View", "Generate", "Test", "Settings"}) {
        auto *page = new QWidget(MainMenuPager);
        page->setObjectName(QString::fromLatin1(title) + QStringLiteral("Page"));
        setHelp(page, helpContextOf(QString::fromLatin1(title)), QString::fromLatin1(title));
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        pages.insert(QString::fromLatin1(title), page);
        MainMenuPager->addTab(page, QString::fromLatin1(title));
    }

    // Buttons follow table order. Entries naming the same toolbar on the same page gather into one
    // group.
    for (const CommandSpec &c : commandTable()) {
        if (!c.page)
            continue;
        const QString page = QString::fromLatin1(c.page);
        RibbonGroup *t = toolbarOf(page, QString::fromLatin1(c.toolbar));
        t->addWidget(ribbonButton(t, action(QString::fromLatin1(c.name)), QString::fromLatin1(c.button),
                                  *ToolBArLargeicons, c.buttonName));
        // The Recent button goes right after Open Project in the same group.
        if (qstrcmp(c.name, "OpenProject1") == 0)
            t->addWidget(ribbonButton(t, action(QStringLiteral("RecentProjectBtn")), QStringLiteral("Recent"),
                                      *ToolBArLargeicons));
    }
    // Hints are applied after every button exists. Each hint's button name must match a button
    // made above, since findChild's result is used directly.
    for (const ButtonHint &hint : ribbonHints())
        findChild<RibbonButton *>(QString::fromLatin1(hint.button))
            ->setToolTip(OfficeHint(QString::fromLatin1(hint.title), QString::fromLatin1(hint.text)));
    RibbonGroup *menuStyle = toolbarOf(QStringLiteral("Settings"), QStringLiteral("Menu Style"));
    auto *styleButton =
        ribbonButton(menuStyle, action(QStringLiteral("MenuStyleBtn")), QStringLiteral("Menu"), *ToolBArLargeicons);
    menuStyle->addWidget(styleButton);
    // The Menu Style group is moved to the first place on the Settings page, wherever toolbarOf
    // first appended it.
    pages.value(QStringLiteral("Settings"))->layout()->removeWidget(menuStyle);
    static_cast<QHBoxLayout *>(pages.value(QStringLiteral("Settings"))->layout())->insertWidget(0, menuStyle);

    // The selection and edit-mode groups share the View page's help; every
    // control of the Settings page shares that page's.
    const int view = helpContextOf(QStringLiteral("View"));
    setHelp(toolbarOf(QStringLiteral("View"), QStringLiteral("Selection")), view, QStringLiteral("Selection"));
    setHelp(toolbarOf(QStringLiteral("View"), QStringLiteral("Edit Mode")), view, QStringLiteral("Edit Mode"));
    const int settings = helpContextOf(QStringLiteral("Settings"));

    // Settings page: check boxes and a spin edit, so their checks follow the
    // menu items without running a handler (only a user's click does).
    auto checkBox = [this](RibbonGroup *group, const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, group);
        box->setObjectName(QString::fromLatin1(name));
        group->addWidget(box);
        return box;
    };
    RibbonGroup *snap = toolbarOf(QStringLiteral("Settings"), QStringLiteral("Snap To Grid"));
    SnapToGridCheckGroup = snap;
    SnapHorizontalCheck = checkBox(snap, "SnapToGridHorizontal", QStringLiteral("Horizontal"));
    SnapVerticalCheck = checkBox(snap, "SnapToGridVertical", QStringLiteral("Vertical"));
    PixelsBtn = new QToolButton(snap);
    PixelsBtn->setObjectName(QStringLiteral("PixelsBtn"));
    // The caption starts at 8 pixels.
    PixelsBtn->setText(QStringLiteral("Pixels - 8"));
    PixelsBtn->setAutoRaise(true);
    snap->addWidget(PixelsBtn);
    RibbonGroup *orientation = toolbarOf(QStringLiteral("Settings"), QStringLiteral("Orientation"));
    OrientationToolbar = orientation;
    DisplayOrientationGroup = orientation;
    OrientationHorizontalCheck = checkBox(orientation, "DisplayOrientationHorizontal", QStringLiteral("Horizontal"));
    OrientationVerticalCheck = checkBox(orientation, "DisplayOrientationVertical", QStringLiteral("Vertical"));
    FastVerticalDrawCheckBox = checkBox(orientation, "FastVerticalDrawCheckBox", QStringLiteral("Fast Vertical Draw"));
    RibbonGroup *touch = toolbarOf(QStringLiteral("Settings"), QStringLiteral("Touch Settings"));
    DebounceTouchesCheckBox = checkBox(touch, "DebounceTouchesCheckBox", QStringLiteral("Debounce Touches"));
    TouchCountSpinEdit = new QSpinBox(touch);
    TouchCountSpinEdit->setObjectName(QStringLiteral("TouchCountSpinEdit"));
    // The range 1 to 10 matches the TC1 to TC10 items, and the spin box starts at 3.
    TouchCountSpinEdit->setRange(1, 10);
    TouchCountSpinEdit->setValue(3);
    touch->addWidget(TouchCountSpinEdit);
    setHelp(menuStyle, settings, QStringLiteral("Menu Style"));
    setHelp(toolbarOf(QStringLiteral("Settings"), QStringLiteral("Port Options")), settings, QStringLiteral("Port Options"));
    setHelp(snap, settings, QStringLiteral("Snap To Grid"),
            QStringLiteral("Used to enable snap to grid option in Horizontal, Vertical or both directions.  When one or "
                           "both are checked the value set for Pixels is used to snap images to windows, and areas to "
                           "images."));
    setHelp(orientation, settings, QStringLiteral("Orientation"),
            QStringLiteral("Used to select the Orientation of the Display."));
    setHelp(touch, settings, QStringLiteral("Touch Settings"));
    setHelp(FastVerticalDrawCheckBox, settings, QStringLiteral("Fast Vertical Draw"),
            QStringLiteral("When Vertical orientation is select this specifies to use the fast method for drawing on "
                           "display."));
    setHelp(PixelsBtn, settings, QStringLiteral("Pixels"));
    setHelp(DebounceTouchesCheckBox, settings, QStringLiteral("Debounce Touches"),
            QStringLiteral("When checked generated touch code requires multiple sequential reads in an area that was "
                           "touched before it is a valid touch."));
    setHelp(TouchCountSpinEdit, settings, QStringLiteral("Touch Count"),
            QStringLiteral("Sets the number of sequential reads in an area that was touched needed for it to be a "
                           "valid touch."));

    // The trailing stretch keeps each page's groups packed to the left.
    for (QWidget *page : pages)
        static_cast<QHBoxLayout *>(page->layout())->addStretch(1);

    HelpIcon = new QToolButton(MainMenuPager);
    HelpIcon->setObjectName(QStringLiteral("HelpIcon"));
    HelpIcon->setText(QStringLiteral("?"));
    setHelp(HelpIcon, helpContextOf(QStringLiteral("Help")), QStringLiteral("Help"));
    HelpIcon->setAutoRaise(true);
    HelpIcon->setAccessibleName(QStringLiteral("Help"));
    // Drawn from the large-icon list like the ribbon buttons, so its disabled form is embossed.
    SetButtonGlyph(HelpIcon, *ToolBArLargeicons, helpGlyphIndex);
    MainMenuPager->setCornerWidget(HelpIcon, Qt::TopRightCorner);

    // Double-clicking a tab collapses the ribbon to its tabs; a click on a tab
    // of the collapsed ribbon floats its page open until the next command.
    connect(MainMenuPager->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] {
        // Each double-click flips between the full height and the tab bar's own height.
        m_ribbonCollapsed = !m_ribbonCollapsed;
        MainMenuPager->setFixedHeight(m_ribbonCollapsed ? MainMenuPager->tabBar()->sizeHint().height() : 116);
    });
    connect(MainMenuPager->tabBar(), &QTabBar::tabBarClicked, this, [this] {
        // Only the height changes; m_ribbonCollapsed stays true while the page floats open.
        if (m_ribbonCollapsed)
            MainMenuPager->setFixedHeight(116);
    });

    // The ribbon spans the window's width above the side panels.
    auto *holder = new QToolBar(QStringLiteral("Ribbon"), this);
    holder->setObjectName(QStringLiteral("RibbonHolder"));
    // Fixed in place, and its toggle action is hidden so the toolbar context menu cannot hide the
    // ribbon.
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->toggleViewAction()->setVisible(false);
    holder->addWidget(MainMenuPager);
    addToolBar(Qt::TopToolBarArea, holder);
}

void TFPWmain::buildPanels()
{
    // The Window Images panel has no help topic of its own.
    auto dock = [this](const QString &name, const QString &title, Qt::DockWidgetArea area, QWidget *content,
                       int helpContext = 15003) {
        // Every panel falls back to help topic 15003 unless a topic is passed.
        auto *d = new QDockWidget(title, this);
        d->setObjectName(name);
        setHelp(d, helpContext, title);
        d->setWidget(content);
        // The minimum width of 200 applies to every dock.
        d->setMinimumWidth(200);
        addDockWidget(area, d);
        return d;
    };
    imagesPanel = new ImagesPanel;
    IList = imagesPanel->IList;
    windowspanel = new WindowsPanel;
    WList = windowspanel->WList;
    images = dock(QStringLiteral("images"), QStringLiteral("Images"), Qt::LeftDockWidgetArea, imagesPanel);
    Windows = dock(QStringLiteral("Windows"), QStringLiteral("Windows"), Qt::LeftDockWidgetArea, windowspanel);
    // Images and Windows share one left area as tabs.
    tabifyDockWidget(images, Windows);

    ImageBoxV = new ImageCanvas;
    ImageBoxV->setObjectName(QStringLiteral("ImageBoxV"));
    // The Areas dock starts empty. buildAreasPanel fills it and needs both this dock and ImageBoxV
    // to exist first.
    areaslider = dock(QStringLiteral("areaslider"), QStringLiteral("Areas"), Qt::RightDockWidgetArea, nullptr);
    buildAreasPanel();

    // The editor takes the canvas's boxes, so ImageBoxV must be made before this.
    m_windowImagesEditor = std::make_unique<WindowImagesEditor>(Edits, ImageBoxV->boxes(), ProjectWindows);
    winimagespanel = new WindowImagesPanel(*m_windowImagesEditor);
    winimglist = winimagespanel->winimglist;
    WindowClearColor = winimagespanel->WindowClearColor;
    winimages = dock(QStringLiteral("winimages"), QStringLiteral("Window Images"), Qt::RightDockWidgetArea,
                     winimagespanel, 0);
    tabifyDockWidget(areaslider, winimages);

    // Lists whose rows say nothing of what the list is.
    IList->setAccessibleName(QStringLiteral("Images"));
    WList->setAccessibleName(QStringLiteral("Windows"));
    // arealist is created by buildAreasPanel, so this line must come after that call.
    arealist->setAccessibleName(QStringLiteral("Areas"));
    winimglist->setAccessibleName(QStringLiteral("Window Images"));

    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("ImageBoxVScroller"));
    scroller->setWidget(ImageBoxV);
    // The canvas sits centred in the scroll area, on a dark background where it is smaller.
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroller);
}

// The Areas panel: the list, then below it the Area Properties panel of the
// image states and the Action Properties panel of the window states, each
// shown only while a row of the list is selected.
void TFPWmain::buildAreasPanel()
{
    // The area editor shares Edits, Areas, the canvas boxes and the image list with the rest of
    // the window.
    m_areaEditor = std::make_unique<AreaEditor>(Edits, Areas, ImageBoxV->boxes(), ProjectImages);
    arealist = new AreaListView;
    arealist->setObjectName(QStringLiteral("arealist"));
    arealist->setHeaderLabels({QStringLiteral("Area"), QStringLiteral("Type")});
    arealist->setRootIsDecorated(false);
    arealist->setContextMenuPolicy(Qt::CustomContextMenu);
    areapanel = new AreaPanel(*m_areaEditor);
    // Both property panels start hidden; they show only while a row of the list is selected.
    areapanel->hide();
    m_actionEditor = std::make_unique<ActionEditor>(Edits, ProjectWindows);
    actionpanel = new ActionPanel(*m_actionEditor);
    actchar = actionpanel->actchar;
    actionpanel->hide();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the list all the spare height, while the property panels keep their natural
    // size.
    column->addWidget(arealist, 1);
    column->addWidget(areapanel);
    column->addWidget(actionpanel);
    areaslider->setWidget(content);

    ImgAreaPopupMenu = new QMenu(this);
    ImgAreaPopupMenu->setObjectName(QStringLiteral("ImgAreaPopupMenu"));
    QAction *deleteItem = ImgAreaPopupMenu->addAction(QStringLiteral("Delete"));
    deleteItem->setObjectName(QStringLiteral("ImgAreaDelete"));
    // The pop-up's Delete only triggers DeleteArea1, so both share one handler. A disabled
    // DeleteArea1 ignores it.
    connect(deleteItem, &QAction::triggered, action(QStringLiteral("DeleteArea1")), &QAction::trigger);
}

void TFPWmain::buildStatusBar()
{
    // The minimum widths of the five status panels, left to right.
    const int widths[] = {100, 250, 125, 250, 50};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(widths[i]);
        if (i == 0)
            label->setAlignment(Qt::AlignCenter);
        // Only the last panel stretches, taking the width left over.
        statusBar()->addWidget(label, i == 4 ? 1 : 0);
        m_status.append(label);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // The status bar has help topic 15004 of its own.
    setHelp(statusBar(), 15004, QStringLiteral("Status Bar"));
}

} // namespace pw
