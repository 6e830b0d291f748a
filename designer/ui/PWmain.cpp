/*
 * Implements the designer's main window. The constructor builds actions, menus, ribbon, dock
 * panels and status bar, binds handlers, then lets FormCreate put everything in the no-project
 * state. SetProject is the hub: an empty folder tears the project UI down, and a folder path loads
 * the project and enables its settings. The new, open, recent and save-as commands all close the
 * current project this way before opening another. SetUiState turns a state number into the
 * enabled commands of commandTable. The recent-project menus, ribbon versus classic menu style and
 * hover-based context help are kept here too.
 */
#include "PWmain.h"

#include "ActionEditor.h"
#include "Actions.h"
#include "AreaEditor.h"
#include "Command.h"
#include "ComPortMenus.h"
#include "CommandTable.h"
#include "DialogRunner.h"
#include "EventPump.h"
#include "FontImportDialog.h"
#include "PWgenerate.h"
#include "ProjectFonts.h"
#include "Folders.h"
#include "Help.h"
#include "PWAbout.h"
#include "PWprojectnew.h"
#include "Project.h"
#include "ProjectCopy.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "RibbonButton.h"
#include "ThemeIcons.h"
#include "UserDialogs.h"
#include "WindowImagesEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <future>

namespace pw {

TFPWmain::TFPWmain(QWidget *parent) : QMainWindow(parent)
{
    // Registers this window as FPWmain before any builder runs. The destructor clears it again
    // only if it still points here.
    FPWmain = this;
    // The waits for the kit end once a main window closed; a new one starts afresh.
    EventPump::SetTerminating(false);
    setObjectName(QStringLiteral("FPWmain"));
    setWindowTitle(QStringLiteral("Panelwright"));
    resize(1018, 713);
    UseDesktopIconTheme();

    // The builders come first because bindHandlers and the later bind steps reach IList, WList,
    // HelpIcon, MainMenuPager and the named actions they create.
    buildCommands();
    buildMenus();
    buildRibbon();
    buildPanels();
    buildStatusBar();
    bindHandlers();
    // An application-wide filter lets eventFilter see tool-tip events of every widget, not only
    // this window's.
    qApp->installEventFilter(this);
    // FormCreate runs before the font and generate windows exist, and before the bind steps that
    // follow.
    FormCreate();
    // Created after the main window, as the program block does: FormCreate
    // must not need them.
    FPWfont = new TFPWfont(FontList(), this);
    FPWgenerate = new TFPWgenerate(this);
    bindFontCommands();
    bindSettingsCommands();
    bindPortCommands();
    bindKitCommands();
    bindAreaCommands();
    bindCanvasEvents();
    bindImageCommands();
    bindWindowCommands();
    bindWindowImagesPanel();
    bindActionPanel();
    bindCommandKeys();
}

TFPWmain::~TFPWmain()
{
    // The filter is removed first so that no event reaches eventFilter while members are being
    // destroyed.
    qApp->removeEventFilter(this);
    // Children report focus and mouse changes while they are torn down;
    // the handlers must not run on a half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (FPWmain == this)
        FPWmain = nullptr;
}

QAction *TFPWmain::action(const QString &name) const
{
    QAction *a = m_actions.value(name);
    // An unknown name fails the assertion, with the name as its message. Where assertions are
    // compiled out, null is returned.
    Q_ASSERT_X(a, "TFPWmain::action", qPrintable(name));
    return a;
}

QString TFPWmain::statusText(int panel) const
{
    // Returns empty text for a panel index outside the status bar. setStatus makes no such check,
    // so its callers must pass an existing panel. Panel 1 shows the project, 2 the edit mode, 3
    // the open item and 4 the selection.
    return panel >= 0 && panel < m_status.size() ? m_status[panel]->text() : QString();
}

void TFPWmain::setStatus(int panel, const QString &text)
{
    m_status[panel]->setText(text);
}

void TFPWmain::bindHandlers()
{
    connectCommand(action(QStringLiteral("NewProject1")), this, &TFPWmain::NewProject1Click);
    connectCommand(action(QStringLiteral("OpenProject1")), this, &TFPWmain::OpenProject1Click);
    connectCommand(action(QStringLiteral("RecentProjectBtn")), this, &TFPWmain::RecentProjectBtnClick);
    connectCommand(action(QStringLiteral("SaveAsProject1")), this, &TFPWmain::SaveAsProject1Click);
    connectCommand(action(QStringLiteral("CloseProject1")), this, &TFPWmain::CloseProject1Click);
    connectCommand(action(QStringLiteral("Exit1")), this, &TFPWmain::Exit1Click);
    // Both SuperBar actions share one handler, and the two Classic actions and MenuStyleBtn share
    // another. These handlers therefore look at the current style rather than at which action
    // fired.
    connectCommand(action(QStringLiteral("SuperBar1")), this, &TFPWmain::SuperBar1Click);
    connectCommand(action(QStringLiteral("SuperBar2")), this, &TFPWmain::SuperBar1Click);
    connectCommand(action(QStringLiteral("Classic1")), this, &TFPWmain::Classic1Click);
    connectCommand(action(QStringLiteral("Classic2")), this, &TFPWmain::Classic1Click);
    connectCommand(action(QStringLiteral("MenuStyleBtn")), this, &TFPWmain::Classic1Click);
    connectCommand(action(QStringLiteral("HelpAction")), this, &TFPWmain::HelpActionExecute);
    connectCommand(action(QStringLiteral("Contents1")), this, &TFPWmain::Contents1Click);
    connectCommand(action(QStringLiteral("About2")), this, &TFPWmain::About2Click);
    connectCommand(action(QStringLiteral("MMImportFont")), this, &TFPWmain::MMImportFontClick);
    connectCommand(action(QStringLiteral("CCode1")), this, &TFPWmain::CCode1Click);
    connectCommand(action(QStringLiteral("ShowIDs")), this, &TFPWmain::ShowIDsClick);
    // Double-clicks, the help icon and tab clicks are wrapped in runCommand, as the action
    // bindings are wrapped by connectCommand.
    connect(IList, &QListWidget::itemDoubleClicked, this, [this] { runCommand([this] { IListDblClick(); }); });
    connect(WList, &QListWidget::itemDoubleClicked, this, [this] { runCommand([this] { WListDblClick(); }); });
    connect(HelpIcon, &QToolButton::clicked, this, [this] { runCommand([this] { MainMenuPagerHelpClick(); }); });
    connect(MainMenuPager->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int page) { runCommand([this, page] { MainMenuPagerTabClick(page); }); });
    // Recent items are numbered from 1 to RecentProjects::Size. Each passes its own position to
    // OpenRecentClick.
    for (int i = 1; i <= RecentProjects::Size; ++i) {
        connect(RecentMenuItem(i), &QAction::triggered, this,
                [this, i] { runCommand([this, i] { OpenRecentClick(i); }); });
    }
}

void TFPWmain::FormCreate()
{
    // The dock panels stay hidden until a project is open.
    for (QDockWidget *panel : {images, Windows, areaslider, winimages})
        panel->hide();
    LoadRecentProjects();
    ReadMenuStyle();
    ApplyMenuStyle();
    MainMenuPager->setCurrentIndex(0);
    SetUiState(StateNoProject);
    clearCanvas();
    enableProjectSettings(false);
    action(QStringLiteral("ComPort1"))->setEnabled(false);
    action(QStringLiteral("BaudRate1"))->setEnabled(false);
    action(QStringLiteral("TouchCount1"))->setVisible(false);
    TouchCountSpinEdit->setVisible(false);
    CheckTouchCountItem(3);
    {
        // The blocker stops setValue from emitting valueChanged, so setting the spin box to 3 runs
        // none of its handlers. The menu's matching check is set separately by
        // CheckTouchCountItem.
        const QSignalBlocker quiet(TouchCountSpinEdit);
        TouchCountSpinEdit->setValue(3);
    }
    FastVerticalDrawCheckBox->setVisible(false);
    EnableDownloadItems(false);
    fillActionCharacters();
    // Row -1 means no action row is being edited.
    m_actionEditor->ActionRow = -1;
    // Ends on the empty-folder branch of SetProject, so a fresh window shows the same state as a
    // closed project.
    SetProject(QString());
}

void TFPWmain::fillActionCharacters()
{
    actchar->clear();
    actchar->addItems(ActionCharList());
}

// ---- UI state ----------------------------------------------------------------

void TFPWmain::SetUiState(int state)
{
    const bool selectAreas = state == StateImageSelectAreas || state == StateWindowSelectAreas;
    const bool selectImages = state == StateWindowSelectImages;
    checkSelectionMode(state);
    // Selection in the area and window-image lists survives only in the states that select from
    // them.
    if (!selectAreas)
        arealist->clearSelection();
    if (!selectImages)
        winimglist->clearSelection();
    applyCanvasMode(state);

    // The state is stored before the command loop.
    m_uiState = state;

    const bool project = state != StateNoProject;
    const bool imagesListed = IList->count() > 0;
    const bool windowsListed = WList->count() > 0;
    const bool fonts = project && projectFontCount() > 0;
    // Each command in commandTable is enabled by its rule, and rows marked Elsewhere are left as
    // they are. The rules compare raw state numbers. For example, in state 5 with images listed,
    // the ImageOrWindowImage, WindowOpen, WindowImageSelected and ImagesListed commands are on. In
    // the same state, ImageOpen and AreaSelected are off.
    for (const CommandSpec &c : commandTable()) {
        bool enabled = false;
        switch (c.rule) {
        case EnableRule::Elsewhere: continue;
        case EnableRule::ProjectOpen: enabled = project; break;
        case EnableRule::ImageOpen: enabled = state == 2 || state == 3; break;
        case EnableRule::ImageOrWindowImage: enabled = state == 2 || state == 3 || state == 5; break;
        case EnableRule::AreaSelected: enabled = state == 3; break;
        case EnableRule::WindowOpen: enabled = state >= 4 && state <= 6; break;
        case EnableRule::WindowImageSelected: enabled = state == 5; break;
        // The list-based rules also need an open project, so stale list entries enable nothing
        // once the project is closed.
        case EnableRule::ListsNotEmpty: enabled = project && (imagesListed || windowsListed); break;
        case EnableRule::ImagesListed: enabled = project && imagesListed; break;
        case EnableRule::WindowsListed: enabled = project && windowsListed; break;
        case EnableRule::FontsExist: enabled = fonts; break;
        }
        action(QString::fromLatin1(c.name))->setEnabled(enabled);
    }
}

// The View menu's selection item of a state; the three are one radio group.
void TFPWmain::checkSelectionMode(int state)
{
    const bool selectAreas = state == StateImageSelectAreas || state == StateWindowSelectAreas;
    const bool selectImages = state == StateWindowSelectImages;
    // Area-selection states check SelectAreas1 and window-image selection checks SelectImages1.
    // Every other state, including no project, checks ShowAreas1.
    action(selectAreas ? QStringLiteral("SelectAreas1")
                       : selectImages ? QStringLiteral("SelectImages1") : QStringLiteral("ShowAreas1"))
        ->setChecked(true);
}

void TFPWmain::ShowEditMode(int mode)
{
    // The mode is clamped to 0..2 for storage and for the text. The check marks compare the
    // unclamped mode, so mode 5 shows the Window text but checks neither action.
    m_editMode = qBound(0, mode, 2);
    static const char *const texts[] = {"Edit Mode: None", "Edit Mode: Image", "Edit Mode: Window"};
    setStatus(2, QString::fromLatin1(texts[qBound(0, mode, 2)]));
    // Checks set from code run no handler: the actions' triggered signal is
    // not emitted by setChecked.
    action(QStringLiteral("ImageEditMode"))->setChecked(mode == 1);
    action(QStringLiteral("WindowEditMode"))->setChecked(mode == 2);
}

void TFPWmain::ShowOpenItemText(const QString &text)
{
    setStatus(3, text);
}

void TFPWmain::ShowSelectionText(const QString &text)
{
    setStatus(4, text);
}

// ---- Opening and closing a project -------------------------------------------

void TFPWmain::SetProject(const QString &folder)
{
    // Both branches first end any area selection, which takes pending panel edits along before the
    // project changes or goes.
    SelectArea(-1);
    if (!folder.isEmpty()) {
        // When set, ProjectFolder always ends in a slash. LoadProject and SaveProjectAs strip that
        // last character.
        ProjectFolder = WithTrailingSlash(folder);
        LoadProject(ProjectFolder);
        enableProjectSettings(true);
        LoadSettingsControls();
    } else {
        // Commands are disabled first, then the folder, lists, canvas and panels are emptied.
        SetUiState(StateNoProject);
        ProjectFolder.clear();
        forgetClosedProject();
        setStatus(1, QStringLiteral("No Project"));
        ShowEditMode(0);
        setStatus(3, QString());
        clearCanvas();
        clearAreaRows();
        ClearWindowPanel();
        IList->clear();
        WList->clear();
        for (QDockWidget *panel : {images, Windows, areaslider, winimages})
            panel->hide();
        enableProjectSettings(false);
        action(QStringLiteral("ComPort1"))->setEnabled(false);
        action(QStringLiteral("BaudRate1"))->setEnabled(false);
        FastVerticalDrawCheckBox->setVisible(false);
        OrientationHorizontalCheck->setChecked(false);
        OrientationVerticalCheck->setChecked(false);
        action(QStringLiteral("TouchCount1"))->setVisible(false);
        TouchCountSpinEdit->setVisible(false);
        EnableDownloadItems(false);
    }
    // Both branches clear the selection text in status panel 4.
    setStatus(4, QString());
}

void TFPWmain::LoadProject(const QString &folder)
{
    ProjectIniFolder = folder;
    const ScreenSize size = ReadScreenSize(folder);
    // These are the globals that AskImageProperties caps image sizes to.
    ScreenWidth = size.width;
    ScreenHeight = size.height;
    LoadImages(folder);
    LoadProjectFonts(folder);
    LoadWindows(folder);
    // Drops the trailing slash for display: "kits/demo/" shows as "kits/demo".
    setStatus(1, folder.left(folder.size() - 1));
    MMimage->menuAction()->setEnabled(true);
    MMwindow->menuAction()->setEnabled(true);
    reportLeftOutFiles();
}

void TFPWmain::reportLeftOutFiles()
{
    QStringList names;
    // Left-out files of images and windows are reported together, by file name only and one per
    // line. Nothing is shown when both lists are empty.
    for (const QString &path : ProjectImages.LeftOut + ProjectWindows.LeftOut)
        names.append(FileNameOf(path));
    if (!names.isEmpty())
        dialogs().message(QStringLiteral("These files link to files outside the project folder and were left out "
                                         "of the project:\n")
                          + names.join(u'\n'));
}

// A closed project's images, windows, fonts and project.ini are no longer
// anyone's to list, download or write into.
void TFPWmain::forgetClosedProject()
{
    // Clears the shared project lists, fonts and ini folder as well as the panels, so other code
    // sees no project.
    ProjectImages.Clear();
    ProjectWindows.Clear();
    FontList().clear();
    ProjectIniFolder.clear();
}

void TFPWmain::enableProjectSettings(bool enable)
{
    // The touch-count action is disabled here, but its visibility is set elsewhere.
    for (const char *name : {"SnapToGrid1", "Orientation1", "DebounceTouches1", "TouchCount1"})
        action(QString::fromLatin1(name))->setEnabled(enable);
    for (QWidget *control : std::initializer_list<QWidget *>{PixelsBtn, SnapHorizontalCheck, SnapVerticalCheck,
                                                             OrientationHorizontalCheck, OrientationVerticalCheck,
                                                             FastVerticalDrawCheckBox, DebounceTouchesCheckBox,
                                                             TouchCountSpinEdit})
        control->setEnabled(enable);
}

void TFPWmain::LoadComSettings()
{
    // After a cancelled New Project there is nothing to load the choice of.
    if (!ProjectFolder.isEmpty())
        ComPorts->LoadComSettings();
}

void TFPWmain::bindPortCommands()
{
    AddBaudRateItems(action(QStringLiteral("BaudRate1"))->menu(), QStringLiteral("1"));
    ComPortControls controls;
    controls.portMenu = action(QStringLiteral("ComPort1"))->menu();
    controls.portCommand = action(QStringLiteral("ComPort1"));
    controls.portButton = findChild<QWidget *>(QStringLiteral("ComPortBtn"));
    controls.baudMenu = action(QStringLiteral("BaudRate1"))->menu();
    controls.baudCommand = action(QStringLiteral("BaudRate1"));
    controls.baudButton = findChild<QWidget *>(QStringLiteral("BaudRateBtn"));
    controls.dialogParent = this;
    // ComPortMenus switches the download items through this callback rather than through the
    // window.
    controls.enableDownloadItems = [this](bool enable) { EnableDownloadItems(enable); };
    ComPorts = new ComPortMenus(controls, this);
    // Opening the Settings menu reads the port list again, while a project
    // is open: with none the port commands stay off.
    connect(menuBar()->findChild<QMenu *>(QStringLiteral("MMsettings")), &QMenu::aboutToShow, this,
            AsCommand([this] {
                // Checked again when the menu opens, because a project may have been closed since
                // the menu was bound.
                if (!ProjectFolder.isEmpty())
                    ComPorts->FillComPortMenus();
            }));
}

bool TFPWmain::refuseMissingFolder(const QString &folder)
{
    // Anything but an existing directory is refused, including a file path or an empty string, and
    // the user is told why.
    if (QFileInfo(folder).isDir())
        return false;
    dialogs().message(QStringLiteral("Project folder not found: ") + folder);
    return true;
}

// ---- Project commands ----------------------------------------------------------

void TFPWmain::NewProject1Click()
{
    HideFloatingRibbon();
    // The current project is closed before the dialog appears. A cancelled dialog returns an empty
    // folder: SetProject then stays closed, AddRecentProject ignores the empty path and
    // LoadComSettings skips the load.
    SetProject(QString());
    const QString folder = NewProjectDialog(this);
    SetProject(folder);
    AddRecentProject(ProjectFolder);
    LoadComSettings();
}

void TFPWmain::OpenProject1Click()
{
    HideFloatingRibbon();
    QString start = ReadSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"));
    // Starts browsing from the remembered folder, or from the working directory when that folder
    // is gone.
    if (!QFileInfo(start).isDir())
        start = QDir::currentPath();
    const QString folder = dialogs().chooseFolder(QStringLiteral("Select Project Folder"), start);
    if (folder.isEmpty())
        return;
    // The open project is closed only after a folder was chosen; cancelling keeps it open.
    SetProject(QString());
    OpenProjectFolder(folder);
    openFirstWindow();
}

void TFPWmain::OpenProjectFolder(const QString &folder)
{
    if (refuseMissingFolder(folder))
        return;
    // The system takes a while to list its serial ports: they are listed
    // while the project loads.
    std::future<QList<SerialPortEntry>> ports = std::async(std::launch::async, [] { return serialPorts().ports(); });
    // If loading leaves ProjectFolder empty the ports are never read. The future, being from
    // std::async, still waits for the listing when it is destroyed.
    SetProject(folder);
    AddRecentProject(ProjectFolder);
    // Stores FolderOf(folder) under Recent/ProjectDir, where OpenProject1Click starts browsing
    // next time.
    WriteSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"), FolderOf(folder));
    if (!ProjectFolder.isEmpty())
        ComPorts->LoadComSettings(ports.get());
}

void TFPWmain::OpenRecentClick(int position)
{
    SetProject(QString());
    const QString folder = GetRecentProject(position);
    // The current project is already closed at this point, so an empty entry or a missing folder
    // leaves no project open.
    if (folder.isEmpty() || refuseMissingFolder(folder))
        return;
    SetProject(folder);
    AddRecentProject(ProjectFolder);
    WriteSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"), FolderOf(folder));
    LoadComSettings();
    openFirstWindow();
}

void TFPWmain::RecentProjectBtnClick()
{
    HideFloatingRibbon();
    // Opens the first entry of the pop-up menu, using the mru position stored in its data.
    if (!RecentMenu->actions().isEmpty())
        OpenRecentClick(RecentMenu->actions().first()->data().toInt());
}

void TFPWmain::SaveAsProject1Click()
{
    HideFloatingRibbon();
    SaveProjectAs();
}

void TFPWmain::SaveProjectAs()
{
    const QString source = ProjectFolder;
    // Browsing starts at FolderOf the project path without its trailing slash. With no project it
    // starts nowhere in particular.
    const QString start = source.isEmpty() ? QString() : FolderOf(source.left(source.size() - 1));
    const QString chosen = dialogs().chooseFolder(QStringLiteral("Select Project Folder"),
                                                  QFileInfo(start).isDir() ? start : QString());
    if (chosen.isEmpty())
        return;
    const QString target = WithTrailingSlash(chosen);
    // The copy takes the edits still pending in the panels with it.
    SelectArea(-1);
    // Saving into the project's own folder skips the copy and only reopens it.
    const bool sameFolder = QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath();
    if (!sameFolder) {
        const QStringList failed = CopyProjectFiles(source, target);
        if (!failed.isEmpty()) {
            // A failed copy lists the failing files and keeps the current project open.
            dialogs().message(QStringLiteral("Unable to copy the project to ") + target + QStringLiteral(":\n")
                              + failed.join(u'\n'));
            return;
        }
    }
    // The copy is opened in place of the source, so editing continues in the target folder.
    SetProject(QString());
    OpenProjectFolder(target);
}

void TFPWmain::CloseProject1Click()
{
    HideFloatingRibbon();
    SetProject(QString());
}

void TFPWmain::Exit1Click()
{
    // Closes the project before closing the window and quitting the application.
    SetProject(QString());
    close();
    qApp->quit();
}

void TFPWmain::closeEvent(QCloseEvent *event)
{
    // A final deselect through runCommand ends area editing before the window goes.
    runCommand([this] { SelectArea(-1); });
    // A download or live run may be waiting inside a handler: let it end.
    EventPump::SetTerminating(true);
    // Closing is never refused.
    event->accept();
}

// ---- Recent projects and menu style ------------------------------------------

QAction *TFPWmain::RecentMenuItem(int position) const
{
    // The recent items are the actions named "mru1" to "mru" followed by RecentProjects::Size.
    return action(QStringLiteral("mru%1").arg(position));
}

void TFPWmain::LoadRecentProjects()
{
    // Reloads the list from storage, then rebuilds both the mru items and the pop-up menu.
    m_recent.load();
    // Later, not now: the item that was clicked may be the one running this.
    for (QAction *old : RecentMenu->actions()) {
        RecentMenu->removeAction(old);
        old->deleteLater();
    }
    for (int i = 1; i <= RecentProjects::Size; ++i) {
        const QString entry = m_recent.at(i);
        QAction *item = RecentMenuItem(i);
        // Empty positions are hidden, not removed. Each pop-up item's data keeps its real
        // position, so the two menus stay in step.
        item->setVisible(!entry.isEmpty());
        if (entry.isEmpty())
            continue;
        item->setText(RecentProjects::caption(entry));
        QAction *popup = RecentMenu->addAction(item->text());
        popup->setData(i);
        connect(popup, &QAction::triggered, this, [this, i] { runCommand([this, i] { OpenRecentClick(i); }); });
    }
    // Both recent commands depend only on whether the first entry exists.
    action(QStringLiteral("recent1"))->setEnabled(!m_recent.at(1).isEmpty());
    action(QStringLiteral("RecentProjectBtn"))->setEnabled(!m_recent.at(1).isEmpty());
}

void TFPWmain::AddRecentProject(const QString &folder)
{
    // A path without a '/' is ignored, such as the empty folder left by a cancelled New Project.
    if (!folder.contains(u'/'))
        return;
    m_recent.add(folder);
    LoadRecentProjects();
}

void TFPWmain::ReadMenuStyle()
{
    const bool classic = ReadClassicMenuStyle();
    // Each style has two actions, and both are kept checked alike.
    action(QStringLiteral("Classic1"))->setChecked(classic);
    action(QStringLiteral("Classic2"))->setChecked(classic);
    action(QStringLiteral("SuperBar1"))->setChecked(!classic);
    action(QStringLiteral("SuperBar2"))->setChecked(!classic);
}

void TFPWmain::WriteMenuStyle()
{
    // Classic is stored as "SuperBar1 not checked".
    WriteClassicMenuStyle(!action(QStringLiteral("SuperBar1"))->isChecked());
}

void TFPWmain::ApplyMenuStyle()
{
    const bool ribbon = action(QStringLiteral("SuperBar1"))->isChecked();
    // m_classicMenu records the style actually applied, which the click handlers compare against.
    m_classicMenu = !ribbon;
    menuBar()->setVisible(!ribbon);
    if (!ribbon)
        HideFloatingRibbon();
    // The ribbon lives in the RibbonHolder tool bar, shown only in ribbon style.
    findChild<QToolBar *>(QStringLiteral("RibbonHolder"))->setVisible(ribbon);
}

// The actions of a style are radio items: they are checked already when the
// handler runs, so "already checked" means the style shown before the click.
void TFPWmain::SuperBar1Click()
{
    // Clicking the style already shown does nothing.
    if (!m_classicMenu)
        return;
    for (const char *name : {"SuperBar1", "SuperBar2"})
        action(QString::fromLatin1(name))->setChecked(true);
    WriteMenuStyle();
    ApplyMenuStyle();
}

void TFPWmain::Classic1Click()
{
    // Same guard as SuperBar1Click, for the classic style.
    if (m_classicMenu)
        return;
    for (const char *name : {"Classic1", "Classic2"})
        action(QString::fromLatin1(name))->setChecked(true);
    WriteMenuStyle();
    ApplyMenuStyle();
}

void TFPWmain::HideFloatingRibbon()
{
    // Only a collapsed ribbon is shrunk back to the height of its tab bar. In classic style, or
    // with the ribbon expanded, nothing happens.
    if (action(QStringLiteral("SuperBar1"))->isChecked() && m_ribbonCollapsed)
        MainMenuPager->setFixedHeight(MainMenuPager->tabBar()->sizeHint().height());
}

// ---- Help -------------------------------------------------------------------

bool TFPWmain::eventFilter(QObject *watched, QEvent *event)
{
    // A tool-tip event climbs from the widget under the mouse to its parents
    // until one has a hint to show: that one is the hinted control.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()
        && !static_cast<QWidget *>(watched)->toolTip().isEmpty())
        HintedControl = static_cast<QWidget *>(watched);
    // A page floated open over the collapsed ribbon closes when the mouse leaves.
    if (event->type() == QEvent::Leave && watched == MainMenuPager)
        HideFloatingRibbon();
    // Events always go on to the base filter, so tracking here never swallows one.
    return QMainWindow::eventFilter(watched, event);
}

void TFPWmain::HelpActionExecute()
{
    if (!HintedControl)
        return;
    QVariant context;
    // A ribbon button's command supplies the help context first. Other controls, such as the
    // Images panel buttons, carry it in their own "helpContext" property.
    if (auto *button = qobject_cast<RibbonButton *>(HintedControl.data()); button && button->command())
        context = button->command()->property("helpContext");
    if (!context.isValid())
        context = HintedControl->property("helpContext");
    // With no context found, an invalid QVariant gives 0 from toInt.
    HtmlHelp(GetExeFolder() + QStringLiteral("Panelwright.chm"), HelpCommand::HelpContext, context.toInt());
}

void TFPWmain::Contents1Click()
{
    const QString file = GetExeFolder() + QStringLiteral("Panelwright.chm");
    // With the default launcher the contents call does nothing, and the topic call starts the
    // viewer.
    HtmlHelp(file, HelpCommand::DisplayToc);
    HtmlHelp(file, HelpCommand::DisplayTopic);
}

void TFPWmain::About2Click()
{
    TFPWAbout about(this);
    runDialog(about);
}

void TFPWmain::MainMenuPagerTabClick(int page)
{
    // Only the tab named GeneratePage runs Generate. A click outside any tab gives page -1 and is
    // ignored.
    if (page >= 0 && MainMenuPager->widget(page)->objectName() == QLatin1String("GeneratePage"))
        Generate1Click();
}

void TFPWmain::MainMenuPagerHelpClick()
{
    // Opens the help menu at the help icon's bottom-right corner.
    HelpMenu->popup(HelpIcon->mapToGlobal(QPoint(HelpIcon->width(), HelpIcon->height())));
}

} // namespace pw
