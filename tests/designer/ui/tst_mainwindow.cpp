// The main window's frame: UI states, enabled commands, status bar, menu
// style, help and the About box, driven through the real actions.
#include "ActionEditor.h"
#include "Command.h"
#include "DialogRunner.h"
#include "Error.h"
#include "EventPump.h"
#include "Help.h"
#include "IniFile.h"
#include "PWAbout.h"
#include "PWmain.h"
#include "RibbonButton.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QComboBox>
#include <QDate>
#include <QDockWidget>
#include <QHelpEvent>
#include <QKeySequence>
#include <QSet>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace pw;

namespace {

// Commands whose enabled state the window works out from its UI state and from the image and
// window lists. enabledTableCommands reports them in this order, so enableTable rebuilds its
// expected list in the same order before comparing.
const QStringList TableCommands = {
    "SaveAsProject1", "CloseProject1", "ImportImage1", "CreateImage1", "ReplaceImage1", "EditImage1",
    "RemoveImage1", "Loadfromlibrary1", "Savetolibrary1", "AddArea1", "DeleteArea1",
    "MMImportFont", "MMDeleteFont", "NewWindow1", "RemoveWindow1", "CloseWindow1", "ImportWindow1",
    "ExportWindow1", "AddImage1", "DeleteImage1", "OpenImage1", "ZoomIn1",
    "ZoomOut1", "Zoom1", "ShowAreas1", "SelectAreas1", "SelectImages1", "ImageEditMode", "WindowEditMode",
    "ShowonTarget1", "CCode1", "MMImageFiles", "OnTarget1", "MMFontFiles",
};

// What the user can reach: enabled, visible items of enabled classic menus
// and enabled, visible ribbon buttons, by their command's name.
QStringList usableCommands(TFPWmain &w)
{
    // Each entry reads "Menu: Item" or "ribbon: Caption". Only the top-level menu title loses its
    // '&' mnemonic markers; item and caption texts are kept as they are.
    QStringList usable;
    for (QAction *menu : w.menuBar()->actions()) {
        // Items under a disabled top-level menu are skipped even when the item itself is enabled,
        // because the user cannot open that menu. Menu-bar actions without a submenu are skipped
        // too.
        if (!menu->isEnabled() || !menu->menu())
            continue;
        for (QAction *item : menu->menu()->actions())
            if (item->isEnabled() && item->isVisible() && !item->isSeparator())
                usable.append(QString(menu->text()).remove(u'&') + ": " + item->text());
    }
    // isHidden is used rather than isVisible because the window is never shown in
    // startsInStateZero. For a widget in an unshown window, isVisible is false for every button.
    for (RibbonButton *button : w.findChildren<RibbonButton *>())
        if (button->isEnabled() && !button->isHidden())
            usable.append("ribbon: " + button->text());
    // Sorting makes the comparison independent of menu and widget order, so expected lists only
    // need to be sorted the same way.
    usable.sort();
    return usable;
}

// Calls action(name) and dereferences the result for every entry of TableCommands, so each of
// those names must exist in the window. Returns an empty list when none is enabled.
QStringList enabledTableCommands(TFPWmain &w)
{
    QStringList on;
    for (const QString &name : TableCommands)
        if (w.action(name)->isEnabled())
            on.append(name);
    return on;
}

} // namespace

// Each test builds its own TFPWmain and only reads or drives it through actions, signals, events
// and public members.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, and once per data row for data-driven tests.
    // Each row therefore gets fresh folders, for example menuStyleFromSettings' settings writes.
    void init() { folders = std::make_unique<test::TestFolders>(); }
    // Resetting destroys the folders after each test, before the next init builds new ones.
    void cleanup() { folders.reset(); }

    // ScriptedDialogs records the messages the window would show. The final check proves that
    // constructing the window shows none.
    void startsInStateZero()
    {
        test::ScriptedDialogs answers;
        TFPWmain w;
        QCOMPARE(w.UiState(), 0);
        QCOMPARE(w.MainMenuPager->currentIndex(), 0);
        QCOMPARE(w.MainMenuPager->tabText(0), QString("File"));
        QCOMPARE(enabledTableCommands(w), QStringList());
        // These commands are the only ones expected to be usable with no project. QVERIFY2 reports
        // the failing name.
        for (const char *usable : {"NewProject1", "OpenProject1", "Exit1", "SuperBar1", "Classic1", "ShowIDs",
                                   "Contents1", "About2"})
            QVERIFY2(w.action(usable)->isEnabled(), usable);
        QVERIFY(!w.action("recent1")->isEnabled());
        QVERIFY(!w.action("RecentProjectBtn")->isEnabled());
        // The touch-count command and its spin box are both hidden at start, while TC3 is already
        // checked.
        QVERIFY(!w.action("TouchCount1")->isVisible());
        QVERIFY(w.TouchCountSpinEdit->isHidden());
        QVERIFY(w.action("TC3")->isChecked());
        QVERIFY(!w.action("ComPort1")->isEnabled());
        QVERIFY(!w.action("SnapToGrid1")->isEnabled());
        QVERIFY(!w.action("ImageFontFile1")->isVisible());
        QVERIFY(!w.action("ShowIDs1")->isVisible());
        QVERIFY(!w.action("ShowIDs1")->isEnabled());
        QVERIFY(!w.action("ImageFontFile1")->isEnabled());
        QVERIFY(!w.MMimage->menuAction()->isEnabled());
        QVERIFY(!w.MMwindow->menuAction()->isEnabled());
        // Written in menu order for reading, then sorted to match the sorted output of
        // usableCommands.
        QStringList expected = {"File: New Project", "File: Open Project", "File: Exit", "Settings: Menu Style",
                                "Help: Contents", "Help: About", "ribbon: New", "ribbon: Open", "ribbon: Exit",
                                "ribbon: Menu", "ribbon: Show IDs"};
        expected.sort();
        QCOMPARE(usableCommands(w), expected);
        // Status panel 1 shows the project, panel 2 the edit mode, and panel 3 the open item,
        // which is empty here. The screenshot test checks panel 0 as well.
        QCOMPARE(w.statusText(1), QString("No Project"));
        QCOMPARE(w.statusText(2), QString("Edit Mode: None"));
        QCOMPARE(w.statusText(3), QString());
        QVERIFY(answers.messages.isEmpty());
    }

    // Closing the window sets EventPump::Terminating. The inner scope destroys that window before
    // a second one is built. The second window must start with the flag false again, so one
    // window's close does not carry over to later ones.
    void closingEndsEveryWaitForTheKit()
    {
        {
            TFPWmain w;
            QVERIFY(!EventPump::Terminating());
            w.close();
            QVERIFY(EventPump::Terminating());
        }
        TFPWmain again;
        QVERIFY(!EventPump::Terminating());
    }

    // The ribbon has eight pages while the classic menu bar has nine menus; Help has no ribbon
    // page.
    void ribbonAndMenuShareEachCommand()
    {
        TFPWmain w;
        const QStringList pages = {"File", "Image", "Font", "Window", "View", "Generate", "Test", "Settings"};
        QCOMPARE(w.MainMenuPager->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(w.MainMenuPager->tabText(i), pages[i]);
        QStringList menus;
        for (QAction *a : w.menuBar()->actions())
            menus.append(a->text());
        QCOMPARE(menus, (QStringList{"&File", "&Image", "F&ont", "&Window", "&View", "&Generate", "&Test", "&Settings",
                                     "&Help"}));

        // A ribbon button carries the very action of its menu item, so its
        // enabled state follows the menu's.
        auto *button = w.findChild<RibbonButton *>("CCode1Btn");
        // The button is looked up by object name "CCode1Btn". Its command() must be the same
        // QAction object as the menu's "CCode1", not a copy.
        QVERIFY(button);
        QCOMPARE(button->command(), w.action("CCode1"));
        QCOMPARE(button->text(), QString("C Code"));
        QVERIFY(!button->isEnabled());
        // A listed window plus state 4 is one of the enableTable cases where CCode1 is on. The
        // button turning enabled shows that it tracks the shared action.
        w.WList->addItem("main");
        w.SetUiState(4);
        QVERIFY(button->isEnabled());
        QCOMPARE(w.findChild<RibbonButton *>("SaveAsProject1Btn")->text(), QString("Save As"));
        // In QAction text "&&" is a literal ampersand, so the item reads "Image & Font File".
        QCOMPARE(w.action("ImageFontFile1")->text(), QString("Image && Font File"));
    }

    // Each row gives a UI state, how many images and windows to list, and the set of table
    // commands that must then be enabled. The groups below are combined per row.
    void enableTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("windows");
        QTest::addColumn<QStringList>("enabled");
        const QStringList project = {"SaveAsProject1", "CloseProject1", "ImportImage1", "CreateImage1",
                                     "Loadfromlibrary1", "MMImportFont", "NewWindow1", "ImportWindow1"};
        const QStringList view = {"ZoomIn1", "ZoomOut1", "Zoom1", "ShowAreas1", "SelectAreas1", "SelectImages1",
                                  "ImageEditMode", "WindowEditMode"};
        const QStringList image = {"ReplaceImage1", "EditImage1", "RemoveImage1", "AddArea1"};
        const QStringList window = {"RemoveWindow1", "CloseWindow1", "ExportWindow1", "AddImage1"};
        const QStringList windowsListed = {"CCode1", "MMImageFiles", "OnTarget1"};

        // Rows may list names in any order and need not name every command. Commands a row leaves
        // out must be disabled.
        QTest::newRow("empty project") << 1 << 0 << 0 << project;
        // View commands and ShowonTarget1 come on once images exist, even in state 1. The empty
        // project has only the eight project commands.
        QTest::newRow("images, no windows") << 1 << 2 << 0 << project + view + QStringList{"ShowonTarget1"};
        // "image open" expects 8 project + 4 image + Savetolibrary1 + 8 view + ShowonTarget1 = 22
        // commands.
        QTest::newRow("image open") << 2 << 1 << 0
                                    << project + image + QStringList{"Savetolibrary1"} + view
                                           + QStringList{"ShowonTarget1"};
        // State 3 differs from state 2 only by adding DeleteArea1.
        QTest::newRow("image, select areas") << 3 << 1 << 0
                                             << project + image
                                                    + QStringList{"Savetolibrary1", "DeleteArea1"} + view
                                                    + QStringList{"ShowonTarget1"};
        // State 4 drops Savetolibrary1 and the image group, and adds the window group and the
        // three commands that need a listed window.
        QTest::newRow("window open") << 4 << 1 << 1 << project + window + view + QStringList{"ShowonTarget1"} + windowsListed;
        QTest::newRow("window, select images")
            << 5 << 1 << 1
            << project + QStringList{"Savetolibrary1"} + window
                   + QStringList{"DeleteImage1", "OpenImage1"} + view
                   + QStringList{"ShowonTarget1"} + windowsListed;
        // With no images, ShowonTarget1 stays off even with a window open; compare with the
        // "window open" row, which has one image.
        QTest::newRow("window, select areas") << 6 << 0 << 1 << project + window + view + windowsListed;
    }

    // The lists are filled before SetUiState, then UiState must report back exactly the state that
    // was set.
    void enableTable()
    {
        QFETCH(int, state);
        QFETCH(int, images);
        QFETCH(int, windows);
        QFETCH(QStringList, enabled);
        TFPWmain w;
        for (int i = 0; i < images; ++i)
            w.IList->addItem(QString("image%1").arg(i));
        for (int i = 0; i < windows; ++i)
            w.WList->addItem(QString("window%1").arg(i));
        w.SetUiState(state);
        QCOMPARE(w.UiState(), state);

        // The expected list is rebuilt in TableCommands order so the ordered QCOMPARE does not
        // fail on ordering alone. Names outside TableCommands would be dropped here.
        QStringList expected;
        for (const QString &name : TableCommands)
            if (enabled.contains(name))
                expected.append(name);
        QCOMPARE(enabledTableCommands(w), expected);
    }

    // States 0, 2 and 4 check ShowAreas1; states 3 and 6 check SelectAreas1; state 5 checks
    // SelectImages1.
    void selectionModeFollowsState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("checked");
        QTest::newRow("0") << 0 << "ShowAreas1";
        QTest::newRow("2") << 2 << "ShowAreas1";
        QTest::newRow("3") << 3 << "SelectAreas1";
        QTest::newRow("4") << 4 << "ShowAreas1";
        QTest::newRow("5") << 5 << "SelectImages1";
        QTest::newRow("6") << 6 << "SelectAreas1";
    }

    void selectionModeFollowsState()
    {
        QFETCH(int, state);
        QFETCH(QString, checked);
        TFPWmain w;
        // State 5 first leaves SelectImages1 checked, so each row shows that the state change
        // moves the check. In row 5 it simply stays.
        w.SetUiState(5);   // start away from the expected item
        w.SetUiState(state);
        // Exactly one of the three must be checked: the row's item is expected true and the other
        // two false.
        for (const char *name : {"ShowAreas1", "SelectAreas1", "SelectImages1"})
            QCOMPARE(w.action(name)->isChecked(), checked == name);
    }

    void editModeTextsAndChecks()
    {
        TFPWmain w;
        int triggered = 0;
        // Counts real triggers of ImageEditMode. ShowEditMode only sets checked states, and
        // QAction::setChecked emits toggled, not triggered, so the count must stay 0.
        connect(w.action("ImageEditMode"), &QAction::triggered, [&] { ++triggered; });
        w.ShowEditMode(1);
        QCOMPARE(w.statusText(2), QString("Edit Mode: Image"));
        QVERIFY(w.action("ImageEditMode")->isChecked());
        QVERIFY(!w.action("WindowEditMode")->isChecked());
        w.ShowEditMode(2);
        QCOMPARE(w.statusText(2), QString("Edit Mode: Window"));
        QVERIFY(!w.action("ImageEditMode")->isChecked());
        QVERIFY(w.action("WindowEditMode")->isChecked());
        // Mode 0 clears both edit-mode checks; only the Window check is verified here.
        w.ShowEditMode(0);
        QVERIFY(!w.action("WindowEditMode")->isChecked());
        QCOMPARE(triggered, 0);   // checks set from code run no handler
        // Panels 3 and 4 take caller text unchanged, one for the open item and one for the
        // selection.
        w.ShowOpenItemText("enum: IMG_LOGO");
        w.ShowSelectionText("Edit Area: ok");
        QCOMPARE(w.statusText(3), QString("enum: IMG_LOGO"));
        QCOMPARE(w.statusText(4), QString("Edit Area: ok"));
    }

    // The action-character combo lists codes 0 to 127. Codes 1 to 26 read "Ctrl-" plus the letter
    // 'A' + code - 1, so 1 gives Ctrl-A and 26 gives Ctrl-Z.
    void actionCharacters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The C++ escape "\\x00" is the literal text backslash, x, 0, 0. Codes 0 and 27 to 32
        // appear as "\x" with two uppercase hex digits: 27 is 1B, 32 is 20.
        QTest::newRow("0") << 0 << "\\x00";
        QTest::newRow("1") << 1 << "Ctrl-A";
        QTest::newRow("26") << 26 << "Ctrl-Z";
        QTest::newRow("27") << 27 << "\\x1B";
        QTest::newRow("31") << 31 << "\\x1F";
        QTest::newRow("32") << 32 << "\\x20";
        // Codes from 33 up appear as the character itself. That includes 127, a non-printing
        // character, shown raw rather than escaped.
        QTest::newRow("33") << 33 << "!";
        QTest::newRow("65") << 65 << "A";
        QTest::newRow("127") << 127 << QString(QChar(127));
    }

    void actionCharacters()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        TFPWmain w;
        QCOMPARE(w.actchar->count(), 128);
        QCOMPARE(w.actchar->itemText(code), text);
        // A fresh action editor starts with no row selected, marked by ActionRow -1.
        QCOMPARE(w.actionEditor().ActionRow, -1);
    }

    // Only the stored value "1" selects the classic menu. A missing key, "0" or any other value
    // such as "2" leaves the ribbon.
    void menuStyleFromSettings_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("classic");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << false;
    }

    void menuStyleFromSettings()
    {
        QFETCH(QString, style);
        QFETCH(bool, classic);
        // A null style writes nothing, so the "missing" row sees only what the fresh test folders
        // hold. An empty but non-null string would be written.
        if (!style.isNull())
            IniFile(GetSettingsIniPath()).writeString("Menu", "Style", style);
        TFPWmain w;
        QCOMPARE(w.action("Classic1")->isChecked(), classic);
        QCOMPARE(w.action("Classic2")->isChecked(), classic);
        QCOMPARE(w.action("SuperBar1")->isChecked(), !classic);
        // isVisibleTo(&w) is used because the window is never shown; it asks whether the widget
        // would be visible once the window is.
        QCOMPARE(w.menuBar()->isVisibleTo(&w), classic);
        QCOMPARE(w.findChild<QToolBar *>("RibbonHolder")->isVisibleTo(&w), !classic);
    }

    void switchingMenuStyle()
    {
        TFPWmain w;
        // The settings handle is opened once and read after each switch. readInteger's default of
        // -1 tells a missing key apart from the stored 0 and 1.
        const IniFile settings(GetSettingsIniPath());
        w.action("Classic1")->trigger();
        QVERIFY(w.menuBar()->isVisibleTo(&w));
        QVERIFY(w.action("Classic2")->isChecked());
        QCOMPARE(settings.readInteger("Menu", "Style", -1), 1);

        // SuperBar2 and Classic2 act like SuperBar1 and Classic1, and switching keeps both pairs
        // of checks in step.
        w.action("SuperBar2")->trigger();
        QVERIFY(!w.menuBar()->isVisibleTo(&w));
        QVERIFY(w.action("SuperBar1")->isChecked());
        QCOMPARE(settings.readInteger("Menu", "Style", -1), 0);

        // The ribbon's Menu button itself switches to the classic menu.
        w.action("MenuStyleBtn")->trigger();
        QVERIFY(w.menuBar()->isVisibleTo(&w));

        // Picking the style already shown does nothing, not even a write.
        IniFile(GetSettingsIniPath()).deleteKey("Menu", "Style");
        w.action("Classic2")->trigger();
        QVERIFY(!settings.valueExists("Menu", "Style"));
        QVERIFY(w.menuBar()->isVisibleTo(&w));
    }

    // The tab bar's signals are emitted directly, so no shown window or real mouse is needed.
    // Heights are compared with the expanded height taken at start.
    void collapsedRibbonFloatsAPageUntilTheNextCommand()
    {
        TFPWmain w;
        QTabBar *tabs = w.MainMenuPager->tabBar();
        const int expanded = w.MainMenuPager->height();
        // A double-click on a tab collapses the pager to a smaller height.
        emit tabs->tabBarDoubleClicked(1);
        const int collapsed = w.MainMenuPager->height();
        QVERIFY(collapsed < expanded);
        // A single click while collapsed floats that page back at full height. HideFloatingRibbon
        // then returns it to the collapsed height.
        emit tabs->tabBarClicked(2);
        QCOMPARE(w.MainMenuPager->height(), expanded);
        w.HideFloatingRibbon();
        QCOMPARE(w.MainMenuPager->height(), collapsed);
        // A second double-click expands the ribbon for good, after which HideFloatingRibbon has
        // nothing to hide.
        emit tabs->tabBarDoubleClicked(1);
        w.HideFloatingRibbon();   // an expanded ribbon stays as it is
        QCOMPARE(w.MainMenuPager->height(), expanded);
    }

    void helpKeyUsesLastHintedControl()
    {
        QList<std::tuple<QString, HelpCommand, int>> calls;
        // The launcher is replaced with a recorder of file, command and context, and cleared with
        // an empty function at the end so later tests launch help normally.
        setHelpLauncher([&](const QString &file, HelpCommand c, int ctx) { calls.append({file, c, ctx}); });
        TFPWmain w;
        w.action("HelpAction")->trigger();
        QVERIFY(calls.isEmpty());   // no hint shown yet

        // HintedControl is set by hand here. Help then calls the launcher once with the help file
        // beside the executable, HelpCommand::HelpContext and that control's context.
        w.HintedControl = w.findChild<QToolButton *>("NewWindowBtn");
        w.action("HelpAction")->trigger();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(std::get<0>(calls[0]), GetExeFolder() + "Panelwright.chm");
        QCOMPARE(std::get<1>(calls[0]), HelpCommand::HelpContext);
        QCOMPARE(std::get<2>(calls[0]), 15008);

        w.HintedControl = w.findChild<QWidget *>("StatusBar");
        w.action("HelpAction")->trigger();
        QCOMPARE(std::get<2>(calls[1]), 15004);

        // Unlike a null HintedControl, which makes no call at all, a hinted control without a
        // context still launches help with context 0.
        w.HintedControl = w.actchar;   // no context of its own
        w.action("HelpAction")->trigger();
        QCOMPARE(std::get<2>(calls[2]), 0);

        // Contents makes two launcher calls, DisplayToc then DisplayTopic; the earlier context
        // calls are cleared so indexes start at 0.
        calls.clear();
        w.action("Contents1")->trigger();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(std::get<1>(calls[0]), HelpCommand::DisplayToc);
        QCOMPARE(std::get<1>(calls[1]), HelpCommand::DisplayTopic);
        setHelpLauncher({});
    }

    // F1 asks for the control whose hint was shown: the tool-tip event
    // climbs from the widget under the mouse to the first one with a hint.
    void hintedControlTakesItsHelpContext_data()
    {
        // A "/" part picks a child of the named widget. "QWidget" means the scroll-area viewport;
        // any other text is matched against the child's class name.
        QTest::addColumn<QString>("hovered");   // object name, or "name/child class"
        QTest::addColumn<QString>("hinted");
        QTest::addColumn<int>("context");
        QTest::newRow("ribbon button") << "CloseProject1Btn" << "CloseProject1Btn" << 15005;
        QTest::newRow("disabled ribbon button") << "AddAreaBtn" << "AddAreaBtn" << 15006;
        QTest::newRow("File page background") << "FilePage" << "FilePage" << 15005;
        QTest::newRow("toolbar of the Window page") << "WindowWindowToolbar" << "WindowPage" << 15008;
        QTest::newRow("selection group") << "ViewSelectionToolbar" << "ViewSelectionToolbar" << 15009;
        QTest::newRow("touch count edit") << "TouchCountSpinEdit/QLineEdit" << "TouchCountSpinEdit" << 15012;
        QTest::newRow("debounce box") << "DebounceTouchesCheckBox" << "DebounceTouchesCheckBox" << 15012;
        // Hovering the list's viewport climbs past the list itself to the ancestor named "images",
        // which owns the hint and context.
        QTest::newRow("Images panel list") << "IList/QWidget" << "images" << 15003;
        QTest::newRow("Areas panel") << "arealist/QWidget" << "areaslider" << 15003;
        // This hinted panel has no context, so the single expected call carries 0.
        QTest::newRow("Window Images panel") << "winimglist/QWidget" << "winimages" << 0;
        QTest::newRow("status bar") << "StatusPanel3" << "StatusBar" << 15004;
        QTest::newRow("help button") << "HelpIcon" << "HelpIcon" << 15013;
    }

    void hintedControlTakesItsHelpContext()
    {
        QFETCH(QString, hovered);
        QFETCH(QString, hinted);
        QFETCH(int, context);
        QList<int> contexts;
        setHelpLauncher([&](const QString &, HelpCommand, int ctx) { contexts.append(ctx); });
        TFPWmain w;
        // The docks and the window are shown and exposed before hovering, so each hovered widget
        // is on screen when the tool-tip event arrives.
        for (QDockWidget *panel : w.findChildren<QDockWidget *>())
            panel->show();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QStringList path = hovered.split(u'/');
        QWidget *target = w.findChild<QWidget *>(path[0]);
        QVERIFY2(target, qPrintable(path[0]));
        if (path.size() > 1) {
            const QList<QWidget *> children = target->findChildren<QWidget *>();
            // find_if takes the first matching child in findChildren order. For "QWidget" that is
            // the child whose object name is Qt's scroll-area viewport name.
            auto child = std::find_if(children.begin(), children.end(), [&](QWidget *c) {
                return path[1] == "QWidget" ? c->objectName() == "qt_scrollarea_viewport"
                                            : path[1] == c->metaObject()->className();
            });
            QVERIFY2(child != children.end(), qPrintable(hovered));
            target = *child;
        }
        // The tool-tip event is sent straight to the target at local point (1,1). The window's
        // handling sets HintedControl to the first widget up the chain that has a hint.
        QHelpEvent hover(QEvent::ToolTip, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(target, &hover);
        QVERIFY(w.HintedControl);
        QCOMPARE(w.HintedControl->objectName(), hinted);
        // Every hint the window sets ends with the F1 line, so this also checks that the hint text
        // was extended.
        QVERIFY(w.HintedControl->toolTip().endsWith("\nPress F1 for more help."));

        w.action("HelpAction")->trigger();
        setHelpLauncher({});
        // Exactly one launcher call is expected, with the row's context, even when that context is
        // 0.
        QCOMPARE(contexts, QList<int>{context});
    }

    void helpKeyAfterTheHintedControlIsGone()
    {
        int calls = 0;
        setHelpLauncher([&](const QString &, HelpCommand, int) { ++calls; });
        TFPWmain w;
        // The button has no parent and is not in the window, yet hovering it still sets
        // HintedControl. This covers controls in dialogs.
        auto *dialogButton = new QToolButton;
        dialogButton->setToolTip("Create");
        QHelpEvent hover(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QCoreApplication::sendEvent(dialogButton, &hover);
        QCOMPARE(w.HintedControl.data(), static_cast<QWidget *>(dialogButton));
        // After the widget is deleted, HintedControl must no longer reach it, so the Help action
        // launches nothing rather than using a dead pointer.
        delete dialogButton;
        w.action("HelpAction")->trigger();
        setHelpLauncher({});
        QCOMPARE(calls, 0);
    }

    void missingHelpFileIsNamed()
    {
        test::ScriptedDialogs answers;
        // No replacement launcher is set here, so Contents looks for the help file beside the
        // executable. With none there, the single message must name its full path.
        TFPWmain w;
        w.action("Contents1")->trigger();
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages[0].contains(GetExeFolder() + "Panelwright.chm"));
    }

    void aboutShowsTheYear()
    {
        QString copyright, title;
        setDialogRunner([&](QDialog &d) {
            if (auto *about = qobject_cast<TFPWAbout *>(&d)) {
                copyright = about->Copyright->text();
                title = about->windowTitle();
            }
            return int(QDialog::Accepted);
        });
        TFPWmain w;
        w.action("About2")->trigger();
        setDialogRunner({});
        QCOMPARE(title, QString("About"));
        QVERIFY(copyright.endsWith(QString::number(QDate::currentDate().year())));
    }

    void commandErrorsBecomeMessages()
    {
        test::ScriptedDialogs answers;
        bool after = false;
        // runCommand turns a thrown Error into one message holding exactly its text. The statement
        // after the throw must never run.
        runCommand([&] {
            throw Error("Unable to write to /x/project.ini");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(answers.messages, QStringList{"Unable to write to /x/project.ini"});
    }

    // Clicking the Generate tab with Ctrl and Shift held reveals the hidden
    // command, as opening the classic Generate menu does.
    void generateTabRevealsTheImageFontFile()
    {
        TFPWmain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTabBar *tabs = w.MainMenuPager->tabBar();
        // Index 5 is the Generate page, in the order checked in ribbonAndMenuShareEachCommand.
        const int generate = 5;
        QCOMPARE(tabs->tabText(generate), QString("Generate"));
        auto *button = w.findChild<RibbonButton *>("ImageFontFileBtn");

        // Ctrl alone switches to the Generate page but keeps the hidden command hidden.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::ControlModifier, tabs->tabRect(generate).center());
        QCOMPARE(w.MainMenuPager->currentIndex(), generate);
        QVERIFY(!w.action("ImageFontFile1")->isVisible());
        QVERIFY(button->isHidden());
        // The Shift click on tab 0 moves away first, so the following Shift click on Generate is a
        // real switch. It still reveals nothing.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::ShiftModifier, tabs->tabRect(0).center());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::ShiftModifier, tabs->tabRect(generate).center());
        QVERIFY(!w.action("ImageFontFile1")->isVisible());

        // Ctrl+Shift on the File tab reveals nothing. Ctrl+Shift on Generate shows and enables
        // both the action and its ribbon button, even with no project open.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, tabs->tabRect(0).center());
        QVERIFY(!w.action("ImageFontFile1")->isVisible());   // only the Generate tab
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                          tabs->tabRect(generate).center());
        QVERIFY(w.action("ImageFontFile1")->isVisible());
        QVERIFY(w.action("ImageFontFile1")->isEnabled());
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        // "&&" shows one ampersand and marks no mnemonic.
        QCOMPARE(button->text(), QString("Image && Font File"));
        QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());   // keys let go
    }

    // Each row names a ribbon button, its hint title and its body text. An empty body means the
    // hint has only a title.
    void ribbonButtonsCarryTheirHints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("font import") << "ImportFontBtn" << "Import Font" << "Import a system font into project.";
        QTest::newRow("font delete")
            << "DeleteFontBtn" << "Delete Font"
            << "Delete all imported fonts from project, can press down arrow to delete a specific font from project.";
        QTest::newRow("image load")
            << "DownloadImageBtn" << "Load Images"
            << "Load images onto target board, can press down arrow to select a single image to load onto target "
               "board.";
        QTest::newRow("font load")
            << "DownloadFontBtn" << "Load Fonts"
            << "Load fonts onto target board, can press down arrow to select a single font to load onto target board.";
        QTest::newRow("image files")
            << "GenerateImageFiles" << "Generate Image Files"
            << "Generates image files that are formatted so that the data contain in the file is compatible with "
               "gfx_LoadImage() function that is part of Velk's gfx_graphics.c graphics library.  The files are "
               "named x.image, x being the image number.";
        QTest::newRow("font files")
            << "GenerateFontFiles" << "Generate Font Files"
            << "Generates font files that are formatted so that the data contain in the file is compatible with "
               "gfx_LoadFont() function that is part of Velk's gfx_graphics.c graphics library.  The files are "
               "named x.font, x being the font number.";
        QTest::newRow("image and font file")
            << "ImageFontFileBtn" << "Generate Image and Font File"
            << "Generates a single file that includes all images and fonts imported into the project.  "
               "Additionally the first 16 byte is a MD5 Hash of the rest of the file.";
        QTest::newRow("show on target")
            << "ShowOnTargetBtn2" << "Show On Target"
            << "Displays selected image/windows on target, this requires that the image and/or images already be "
               "loaded onto target.";
        QTest::newRow("baud rate") << "BaudRateBtn" << "Set Baud Rate"
                                   << "Sets baud rate of ComPort used to communicate with target board.";
        QTest::newRow("port") << "ComPortBtn" << "Set ComPort"
                              << "Sets the serial ComPort used to communicate with target board.";
        QTest::newRow("window") << "NewWindowBtn" << "New Window" << "Add a new window to project.";
        QTest::newRow("caption only") << "CCode1Btn" << "C Code" << "";
    }

    void ribbonButtonsCarryTheirHints()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TFPWmain w;
        auto *control = w.findChild<RibbonButton *>(button);
        QVERIFY(control);
        // The expected hint is title, then "\n" plus text when there is some, then the F1 line.
        // For CCode1Btn this gives "C Code\nPress F1 for more help."
        QCOMPARE(control->toolTip(), title + (text.isEmpty() ? "" : "\n" + text) + "\nPress F1 for more help.");
    }

    // Every ribbon button shows an icon above its caption, from the icon
    // theme (the set-up's fallback theme where no desktop names one), and so
    // do the menu items of the same commands.
    void ribbonButtonsAndMenuItemsShowIcons()
    {
        TFPWmain w;
        const QList<RibbonButton *> buttons = w.findChildren<RibbonButton *>();
        // More than 40 buttons guards against the search finding too few buttons for the loop to
        // mean anything.
        QVERIFY(buttons.size() > 40);
        for (RibbonButton *button : buttons) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(button->iconSize(), QSize(33, 33));   // 32 x 32 glyphs and the highlight edge
            // The shared action must carry an icon too, so menu items built from it show the same
            // glyph.
            QVERIFY2(!button->command()->icon().isNull(), qPrintable(button->objectName()));
        }
        for (const char *item : {"NewProject1", "OpenProject1", "Exit1", "ImportImage1", "ZoomIn1", "CCode1",
                                 "MMImportFont", "NewWindow1", "Contents1", "About2"})
            QVERIFY2(!w.action(item)->icon().isNull(), item);
        // A disabled button shows its glyph embossed, from the large icons.
        auto *close = w.findChild<RibbonButton *>("CloseProject1Btn");
        QVERIFY(!close->isEnabled());
        // Pixmaps of the same size at scale 1.0 in Disabled and Normal mode must differ, so a
        // disabled button does not look enabled.
        const QImage disabled = close->icon().pixmap(close->iconSize(), 1.0, QIcon::Disabled).toImage();
        const QImage normal = close->icon().pixmap(close->iconSize(), 1.0, QIcon::Normal).toImage();
        QVERIFY(disabled != normal);
    }

    // What a user sees of a fresh window: the ribbon's tabs and the status texts.
    void screenshot()
    {
        TFPWmain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The grab must cover the whole window. Setting PW_SCREENSHOT to a path also saves the
        // image there.
        const QImage shot = w.grab().toImage();
        QCOMPARE(shot.size(), w.size());
        if (qEnvironmentVariableIsSet("PW_SCREENSHOT"))
            shot.save(qEnvironmentVariable("PW_SCREENSHOT"));

        QTabBar *tabs = w.MainMenuPager->tabBar();
        QVERIFY(tabs->isVisible());
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown.append(tabs->tabText(i));
        QCOMPARE(shown, (QStringList{"File", "Image", "Font", "Window", "View", "Generate", "Test", "Settings"}));
        // A fresh window opens on the File page.
        QCOMPARE(w.MainMenuPager->currentWidget()->objectName(), QString("FilePage"));
        // All five status panels must be visible; panels 0, 3 and 4 show empty text.
        const QStringList status = {"", "No Project", "Edit Mode: None", "", ""};
        for (int i = 0; i < status.size(); ++i) {
            auto *panel = w.findChild<QLabel *>(QString("StatusPanel%1").arg(i));
            QCOMPARE(panel->text(), status[i]);
            QVERIFY(panel->isVisible());
        }
        // The tabs and the status texts are drawn where they stand in the window.
        for (QWidget *part : std::initializer_list<QWidget *>{tabs, w.findChild<QLabel *>("StatusPanel1"),
                                                               w.findChild<QLabel *>("StatusPanel2")}) {
            // Each part's rectangle is mapped into window coordinates and must lie inside the
            // window before it is cut from the shot.
            const QRect area(part->mapTo(&w, QPoint(0, 0)), part->size());
            QVERIFY(w.rect().contains(area));
            const QImage drawn = shot.copy(area);
            QSet<QRgb> colours;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    colours.insert(drawn.pixel(x, y));
            // More than two distinct colours in the cut-out means text or edges were drawn there,
            // not just a blank or two-tone fill.
            QVERIFY2(colours.size() > 2, qPrintable(part->objectName()));
        }
    }

private:
    // Owned by the test object and valid from init until cleanup.
    std::unique_ptr<test::TestFolders> folders;
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
