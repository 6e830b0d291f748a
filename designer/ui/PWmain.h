#pragma once

#include "AreaRows.h"
#include "PendingEdits.h"
#include "PointerReadout.h"
#include "RecentProjects.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QListWidgetItem;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;
class QCheckBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace pw {

class ActionEditor;
class ActionPanel;
class AreaEditor;
class AreaPanel;
class ColorSelector;
class ComPortMenus;
class KitPort;
class TIdSet;
class ImageCanvas;
class ImagesPanel;
class RibbonButton;
class TFPWfont;
class TFPWgenerate;
class TvelkImgList;
class WindowImagesEditor;
class WindowImagesPanel;
class WindowsPanel;
struct GridSnap;
struct ListEntry;
struct ActionRow;
struct OpenedWindow;
struct WindowImageUse;

// UI states of the main window; every change goes through SetUiState.
enum UiStates {
    StateNoProject = 0,
    StateProject = 1,
    StateImage = 2,
    StateImageSelectAreas = 3,
    StateWindow = 4,
    StateWindowSelectImages = 5,
    StateWindowSelectAreas = 6,
};

// The designer's main window: ribbon or classic menu, side panels, canvas and
// status bar, the UI state machine and the project commands.
class TFPWmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFPWmain(QWidget *parent = nullptr);
    ~TFPWmain() override;

    // Every command by its object name ("NewProject1", "SuperBar1", ...).
    QAction *action(const QString &name) const;
    int UiState() const { return m_uiState; }
    QString statusText(int panel) const;

    void SetUiState(int state);
    void SetProject(const QString &folder);
    void ShowEditMode(int mode);
    void ShowOpenItemText(const QString &text);
    void ShowSelectionText(const QString &text);
    void ApplyMenuStyle();
    void HideFloatingRibbon();

    // Recent projects and menu style, kept in the program settings file.
    void LoadRecentProjects();
    void AddRecentProject(const QString &folder);
    QString GetRecentProject(int position) const { return m_recent.at(position); }
    QAction *RecentMenuItem(int position) const;
    void ReadMenuStyle();
    void WriteMenuStyle();

    // The open image and window in the editor. A double click in the Images
    // list places the image in the open window; from sender EditBtn or
    // Edit1, or with no window open, it opens the image.
    void OpenImage(int pos);
    bool OpenWindow(int number);
    void IListDblClick(QObject *sender = nullptr);
    void WListDblClick();

    // Project folder commands.
    void LoadProject(const QString &folder);
    void SaveProjectAs();
    void OpenProjectFolder(const QString &folder);

    // Command handlers (one per menu item and its ribbon button).
    void NewProject1Click();
    void OpenProject1Click();
    void OpenRecentClick(int position);
    void RecentProjectBtnClick();
    void SaveAsProject1Click();
    void CloseProject1Click();
    void Exit1Click();
    void SuperBar1Click();
    void Classic1Click();
    void HelpActionExecute();
    void Contents1Click();
    void About2Click();
    void MainMenuPagerHelpClick();
    // A click on the ribbon's page tab; the Generate page runs the Generate
    // menu's handler, as opening that menu does.
    void MainMenuPagerTabClick(int page);

    // Font commands.
    void MMImportFontClick();
    void MMDeleteFontClick();
    void FontMenuPopup(RibbonButton *sender);
    void DeleteFontBtnClick();
    void DeleteFontClick(const QString &caption, int position);
    void EnableDownloadItems(bool enable);

    // Settings commands.
    void LoadSettingsControls();
    void SetSpinIncrements();
    void CheckTouchCountItem(int count);
    void SelectTouchCountItem(QAction *item);
    void Pixels1Click();
    void Horizontal1Click();
    void Vertical1Click();
    void Horizontal2Click();
    void Vertical2Click();
    void FastVerticalDraw1Click();
    void DebounceTouches1Click();
    void TouchCount1Click(QAction *sender);   // null: the spin edit changed
    void TouchCountSpinEditChange();

    // View commands.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void Zoom1Click();
    void ShowAreas1Click();
    void SelectAreas1Click();
    void SelectImages1Click();
    void EditModeClick(QAction *item);

    // Areas: drawing them on the canvas and the Area Properties panel.
    // SelectArea writes every pending edit (areas, action, window) before it
    // selects a row of the Areas list, or none for -1.
    void SelectArea(int row);
    void SaveAreaEdits();
    void ShowAreaTypeControls();
    void area_change(QObject *sender);
    void ApplyBtnClick();
    void CancelBtnClick();
    // Any X/Y/W/H field of the side panels was changed by the user.
    void SpinEditChanged(QObject *sender);
    void AreaUpDownClick(QObject *sender);
    void AreaSpinExit(QObject *sender);
    // FGcolor, BGcolor and the window's clear colour: the selector has
    // settled its colour (also after "More Colors...").
    void FGcolorSelect(QObject *sender, int index);
    void arealistClick(int row);
    void arealistMouseLeave();
    void areasliderResize();
    void AddArea1Click();
    void DeleteArea1Click();
    void SnapSelectedArea();
    AreaEditor &areaEditor() { return *m_areaEditor; }

    // Canvas events.
    void ImageBoxVAfterDrawObject(int index);
    void ImageBoxVObjectMoveResize(int index);
    void ImageBoxVSelectObject();
    void ImageBoxVSelectionDropped();
    void ImageBoxVMouseDown(Qt::MouseButton button, const QPoint &bitmapPoint);
    void ImageBoxVMouseMove(Qt::MouseButtons buttons, const QPoint &bitmapPoint);
    void ImageBoxVMouseUp(Qt::MouseButton button, const QPoint &bitmapPoint);
    void ImageBoxVMouseEnter();
    void ImageBoxVMouseLeave();
    void ImageBoxVMouseWheelDown();
    void ImageBoxVMouseWheelUp();

    // Image commands. A command started from the Images panel's own buttons
    // or pop-up items (sender) acts on the image selected there, which it
    // opens first; from a menu item or ribbon button on the open image.
    void ImportImage1Click();
    void Loadfromlibrary1Click();
    void Savetolibrary1Click();
    void RemoveImage1Click(QObject *sender = nullptr);
    void ReplaceImage1Click(QObject *sender = nullptr);
    void Rename1Click();
    void OpenImage1Click();
    void CreateImage1Click();
    void EditImage1Click();
    void IListMouseLeave();

    // Window operations on the open window and the window list (number:
    // 1-based, -1 the open window; pos: 0-based place in the Windows list).
    void CloseCurrentWindow();
    // Writes the open window's instance places, function name and include
    // files; its preview is rendered from the canvas into "_preview.bmp".
    void SaveWindow();
    void SaveWindowPreview(int number);
    void AddWindowImage(const QString &title, int x, int y, int width, int height);
    void DeleteWindowImage(int instance);
    void MoveInstanceAreas(int instance);
    int FindInstanceObject(int instance) const;
    QString GetInstanceName(int row) const;
    void NewWindow();
    void RemoveProjectWindow(int number);
    void ExportWindow(const QString &folder);
    void ImportWindow(const QString &previewPath);
    void RenameWindow(int pos);
    void MoveWindowUp(int pos);

    // Window commands. Remove Window acts on the open window, or from
    // WindowDeleteBtn and Delete2 on the one selected in WList; Delete Image
    // from Window from Delete3 pops up from the instance list.
    void NewWindow1Click();
    void CloseWindow1Click();
    void RemoveWindow1Click(QObject *sender = nullptr);
    void Rename2Click();
    void MoveUp1Click();
    void ImportWindow1Click();
    void ExportWindow1Click();
    void AddImage1Click();
    void DeleteImage1Click(QObject *sender = nullptr);
    void WListMouseLeave();

    // The Window Images panel: the open window's instances and properties.
    void SelectInstance(int instance);   // 1-based, -1 for none
    void SnapSelectedInstance();
    void ClearWindowPanel();
    void winimglistClick();
    void winimglistMouseLeave();
    void ImageSpinExit(QObject *sender);
    void ImageUpDownClick(QObject *sender);
    void ApplyBtn2Click();
    void CancelBtn2Click();
    void ipChange();
    void WindowClearCheckBoxClick();
    void AddIncludeBtnClick();
    void DeleteIncludeBtnClick();
    WindowImagesEditor &windowImagesEditor() { return *m_windowImagesEditor; }

    // The Action Properties panel: the action of a row of the Actions list.
    void LoadActionPanel(int row);
    void CommitAction();
    void Action_change(QObject *sender);
    void ActionSpinExit(QObject *sender);
    void ActionUpDownClick(QObject *sender);
    void ApplyBtn3Click();
    void CancelBtn3Click();
    ActionEditor &actionEditor() { return *m_actionEditor; }

    // Kit commands.
    void BuildImageMenus();
    int GetAllImageIds(TIdSet &ids);
    void DownloadImageClick(const QString &caption, bool toKit);
    void MMDownloadFontsClick(const QString &caption, int position, bool toKit);
    void ShowonTarget1Click();
    void OnTarget1Click();
    void Generate1Click();
    void SaveImageFontFile();

    // Generate commands.
    void CCode1Click();
    void ShowIDsClick();

    // The forms that live as long as the main window.
    TFPWfont *FPWfont = nullptr;
    TFPWgenerate *FPWgenerate = nullptr;
    // The port and baud-rate menus and their choice for the open project.
    ComPortMenus *ComPorts = nullptr;
    // The serial port of the kit commands (Show on Target, the live run).
    KitPort *KitSerialPort = nullptr;
    // Which modifier keys are held; tests hold keys through it.
    std::function<Qt::KeyboardModifiers()> KeyboardState;

    // Controls that tests and later commands reach by name.
    QTabWidget *MainMenuPager = nullptr;
    QToolButton *HelpIcon = nullptr;
    TvelkImgList *ToolBArLargeicons = nullptr;   // the ribbon's 32 x 32 glyphs
    QMenu *HelpMenu = nullptr;
    QMenu *RecentMenu = nullptr;
    QMenu *MenuStyleMenu = nullptr;
    QMenu *FontMenu = nullptr;
    QMenu *DownloadImagesMenu = nullptr;
    QMenu *ImageFilesMenu = nullptr;
    QDockWidget *images = nullptr;
    QDockWidget *Windows = nullptr;
    QDockWidget *areaslider = nullptr;
    QDockWidget *winimages = nullptr;
    ImagesPanel *imagesPanel = nullptr;   // the Images panel's content
    QListWidget *IList = nullptr;
    QListWidget *WList = nullptr;
    QTreeWidget *arealist = nullptr;   // an AreaListView
    QTreeWidget *winimglist = nullptr;
    QComboBox *actchar = nullptr;
    ImageCanvas *ImageBoxV = nullptr;
    // Settings page of the ribbon.
    QWidget *SnapToGridCheckGroup = nullptr;
    QCheckBox *SnapHorizontalCheck = nullptr;
    QCheckBox *SnapVerticalCheck = nullptr;
    QToolButton *PixelsBtn = nullptr;
    QWidget *OrientationToolbar = nullptr;
    QWidget *DisplayOrientationGroup = nullptr;
    QCheckBox *OrientationHorizontalCheck = nullptr;
    QCheckBox *OrientationVerticalCheck = nullptr;
    QCheckBox *FastVerticalDrawCheckBox = nullptr;
    QCheckBox *DebounceTouchesCheckBox = nullptr;
    QSpinBox *TouchCountSpinEdit = nullptr;
    QMenu *MMimage = nullptr;
    QMenu *MMwindow = nullptr;
    QPointer<QWidget> HintedControl;   // may be gone by the time F1 is pressed

    // Edits not yet written, shared by the canvas and the side panels.
    PendingEdits Edits;
    // Per row of arealist: the open image's areas (or window's action rows).
    AreaRows Areas;
    // The Areas panel below arealist: the Area Properties panel of the
    // image states, the Action Properties panel of the window states.
    AreaPanel *areapanel = nullptr;
    ActionPanel *actionpanel = nullptr;
    QMenu *ImgAreaPopupMenu = nullptr;
    // The Windows panel (WList and its buttons) and the Window Images panel
    // (winimglist, the window's and the selected instance's properties).
    WindowsPanel *windowspanel = nullptr;
    WindowImagesPanel *winimagespanel = nullptr;
    ColorSelector *WindowClearColor = nullptr;
    // Status panel 0: the pointer on the canvas.
    PointerReadout Pointer;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    void buildMenus();
    void buildRibbon();
    void buildPanels();
    void buildStatusBar();
    void bindHandlers();
    void bindCommandKeys();
    void FormCreate();
    void fillActionCharacters();
    void enableProjectSettings(bool enable);
    void forgetClosedProject();
    void reportLeftOutFiles();
    void bindFontCommands();
    void enableFontCommands(bool enable);
    void clearCanvas();
    void buildAreasPanel();
    void bindAreaCommands();
    void bindCanvasEvents();
    void bindImageCommands();
    bool imageIsOpen() const;
    bool openSelectedImage();
    bool openCommandImage(bool fromImagesPanel);
    bool confirmOnOpenImage(const QString &verb) const;
    // The editor's side of the image operations: the Images panel, the
    // windows that show the image, and what is open afterwards.
    void ImportImage(const QString &source);
    void ReplaceImage(const QString &picturePath, const QString &source);
    void RemoveProjectImage();
    void showWindowsAfterImageChange(const QList<WindowImageUse> &uses, bool deleteInstances);
    void buildWindowPanels();
    void bindWindowCommands();
    void bindWindowImagesPanel();
    void bindActionPanel();
    void showOpenedWindow(const OpenedWindow &window);
    void appendActionRow(const ActionRow &row, int box);
    void showWindowClosed();
    int selectedWindowPosition() const;
    void insertWindowThumbnail(int pos);
    void refreshWindowThumbnail(int pos);
    void showListsAfterImport();
    void showWindowBackground();
    void showAreaRow(int row);
    void selectAreaRow(int row);
    void hideAreaPanel();
    int boxOfAreaRow(int row) const;
    GridSnap currentGrid() const;
    void LoadImages(const QString &folder);
    void LoadProjectFonts(const QString &folder);
    void LoadWindows(const QString &folder);
    void LoadComSettings();
    void bindSettingsCommands();
    void bindPortCommands();
    void bindKitCommands();
    std::function<void(const QString &, int)> fontDownloadHandler(bool toKit);
    void checkSelectionMode(int state);
    void showOrientationExtras();
    void openFirstWindow();
    void clearAreaRows();
    void applyCanvasMode(int state);
    int projectFontCount() const;
    bool refuseMissingFolder(const QString &folder);
    void setStatus(int panel, const QString &text);

    QHash<QString, QAction *> m_actions;
    QList<QLabel *> m_status;
    RecentProjects m_recent;
    int m_uiState = StateNoProject;
    bool m_ribbonCollapsed = false;
    bool m_classicMenu = false;   // the menu style shown
    int m_editMode = 0;           // as last shown by ShowEditMode
    std::unique_ptr<AreaEditor> m_areaEditor;
    std::unique_ptr<WindowImagesEditor> m_windowImagesEditor;
    std::unique_ptr<ActionEditor> m_actionEditor;
};

// The one main window, reached by the routines that act on its controls.
inline TFPWmain *FPWmain = nullptr;

} // namespace pw
