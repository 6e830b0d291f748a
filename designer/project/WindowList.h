#pragma once

#include "Actions.h"
#include "IdSet.h"
#include "ImageFile.h"
#include "ProjectFiles.h"
#include "WindowFile.h"
#include "WindowInstances.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// Canvas tags of an open window: instance n is n x 65536, its area boxes
// carry a non-zero low word.
constexpr quint32 InstanceTag(int n) { return static_cast<quint32>(n) << 16; }
constexpr bool IsInstanceTag(quint32 tag) { return (tag & 0xFFFFu) == 0; }
constexpr int InstanceOfTag(quint32 tag) { return static_cast<int>(tag >> 16); }

// One image instance of an opened window, ready to be drawn.
struct WindowInstanceView {
    InstanceInfo instance;    // name, image title, position and size
    QString picturePath;      // empty when the title cannot name a project file
    QImage picture;           // null when the picture is missing
    quint32 tag = 0;
};

// One row of the Actions list: an area of an instance.
struct ActionRow {
    QString section;          // "<instance>/<area>", also in ActionSections
    AreaInfo area;            // rect in window coordinates
    quint32 boxTag = 0;
};

// An instance as the editor shows it: its picture box and one Actions row
// (with its area box) per area of its image.
struct PlacedInstance {
    WindowInstanceView view;
    QList<ActionRow> actionRows;
};

// What the editor shows for an opened window.
struct OpenedWindow {
    int number = -1;                  // 1-based window number
    QString path;
    QString name;                     // status panel 3
    QSize size;                       // [Window] Width x Height, clamped to 1..2047
    bool clearFirst = false;
    int clearColor = 0;
    QString displayFunction;          // "Also call function:"
    QStringList includeFiles;         // non-empty [Include Files] entries
    int includeCount = 0;             // [Include Files] count as stored
    QList<WindowInstanceView> instances;
    QList<ActionRow> actionRows;
    QString windowEnum;               // "WINDOW_..."

    // The canvas shows the window over its clear colour when it clears the
    // screen first, else over black.
    QColor canvasColor() const;
};

// The open project's windows: the window files in ID order, the window and
// instance IDs in use, the open window and its action sections.
//
// The main window:
// - on project load (after the images) calls LoadWindows, fills the Windows
//   panel from Thumbnails(), sets UI state 1 and, when Count() > 0, opens
//   window 1 (edit mode Window); otherwise hides the Windows and Window
//   Images panels;
// - on opening a window calls OpenWindow and shows the result: a canvas of
//   size over canvasColor(), one picture box per instance (tag), one box per
//   action row (boxTag), the instance names in the Window Images list, the
//   action rows in the Actions list, the window settings in their fields,
//   name in status panel 3 and windowEnum in its field; then UI state 4;
// - the action panel reads through the ReadCurAction... family and writes
//   through SaveAction; a newly drawn area calls AddAreaActions;
// - places an instance with AddWindowImage and shows what it returns,
//   deletes one with DeleteWindowImage and shows the reopened window, writes
//   its pending window edits with SaveWindow and moves an instance's area
//   boxes to the points of MoveInstanceAreas.
class WindowList {
public:
    QStringList WindowFiles;      // window file paths, ascending window ID
    TIdSet UsedWindowIds;
    TIdSet UsedInstanceIds;       // over all windows of the project
    int CurrentWindow = -1;       // open window's number (position + 1), -1 none
    QStringList ActionSections;   // one per Actions row of the open window
    // Files the last load found but left out: they link out of the folder.
    QStringList LeftOut;

    int Count() const { return static_cast<int>(WindowFiles.size()); }
    bool IsValidPosition(int pos) const { return pos >= 0 && pos < Count(); }
    const QString &Folder() const { return m_folder; }

    // Lists the *.win files of folder (ends with "/") by window ID and gives
    // every instance of the project a distinct instance ID, writing new IDs
    // back into the files. A window whose file or preview links out of the
    // folder is left out.
    void LoadWindows(const QString &folder);
    // No project: nothing listed, nothing open.
    void Clear() { *this = WindowList(); }
    QList<ListEntry> Thumbnails() const;
    static QString PreviewPath(const QString &winPath);
    // Inserts a window file by the ID rule and marks id; returns its position.
    int InsertWindow(const QString &path, int id);

    // number -1 reopens the open window; nullopt when there is none or the
    // number is not a window.
    std::optional<OpenedWindow> OpenWindow(int number);
    void CloseCurrentWindow();
    // The window at pos as OpenWindow shows it, without opening it: for the
    // preview of a window the editor does not show.
    std::optional<OpenedWindow> ReadWindow(int pos) const;

    // Places an instance of image title at rect in the open window after the
    // instances the editor shows (shownNames, in instance order): a name no
    // instance bears, the first free instance ID (-1 when all are taken), its
    // [images] keys and the default actions of its areas are written at once,
    // and its rows join ActionSections. Throws Error when no window is open
    // or title cannot name a project file.
    PlacedInstance AddWindowImage(const QString &title, const QRect &rect, const QStringList &shownNames);
    // Deletes instance n (1-based) of the open window and reopens it; nullopt
    // when no window is open. An n that is no instance changes nothing.
    std::optional<OpenedWindow> DeleteWindowImage(int n);
    // Writes the editor's instance places, function name and include list
    // into the open window's file.
    void SaveWindow(const WindowEdits &edits);
    // Where the area boxes of instance n of the open window go when its
    // picture's top left is topLeft: one point per area of its image, in the
    // order of the boxes. The image file is read once.
    QList<QPoint> MoveInstanceAreas(int n, QPoint topLeft) const;

    // Readers by window position; an invalid position or instance number
    // gives the reader's default.
    QString GetWindowFile(int pos) const;
    QString GetCurrentWindowFile() const;
    int FindWindowFile(const QString &name) const;
    int ReadWindowIndex(int pos) const;
    QString ReadWindowDisplay(int pos) const;
    bool ReadClearFirst(int pos) const;          // pos -1: the open window
    int ReadClearColor(int pos) const;
    void WriteClearFirst(int pos, bool value);
    void WriteClearColor(int pos, int value);
    int ReadInstanceCount(int pos) const;
    QString ReadInstanceName(int pos, int n) const;
    QString ReadInstanceFile(int pos, int n) const;
    int ReadInstanceId(int pos, int n) const;
    int ReadInstanceImageIndex(int pos, int n) const;
    static int ReadInstanceImageIndexOf(const QString &winPath, int n);
    int ReadInstanceX(int pos, int n) const;
    static int ReadInstanceXOf(const QString &winPath, int n);
    int ReadInstanceY(int pos, int n) const;
    static int ReadInstanceYOf(const QString &winPath, int n);
    int ReadCurInstanceId(int n) const;
    QString FindInstanceImage(int pos, const QString &instanceName) const;
    int ReadIncludeCount(int pos) const;
    QString ReadIncludeFile(int pos, int n) const;
    // Number of the text box named by an action section among the window's
    // text boxes (instance order, then area order); the window's total number
    // of text boxes when none matches.
    int TextAreaNumber(int pos, const QString &section) const;

    // Actions of any window.
    ActionInfo ReadAction(int pos, const QString &section) const;
    int ReadActionKind(int pos, const QString &section) const;
    QString ReadActionWindow(int pos, const QString &section) const;
    QString ReadActionImage(int pos, const QString &section) const;
    int ReadActionX(int pos, const QString &section) const;
    int ReadActionY(int pos, const QString &section) const;
    QString ReadActionArea(int pos, const QString &section) const;
    QString ReadActionChar(int pos, const QString &section) const;
    QString ReadActionUser(int pos, const QString &section) const;
    QStringList GetActionSections(int pos) const;
    QStringList GetSortedActionSections(int pos) const;
    int ReadActionImageIndex(int pos, const QString &section) const;
    int ReadActionInstanceId(int pos, const QString &section) const;

    // Actions of the open window.
    QString GetActionSection(int row) const;
    ActionInfo ReadCurAction(const QString &section) const;
    QString ReadCurActionName(const QString &section) const;
    int ReadCurActionKind(const QString &section) const;
    QString ReadCurActionWindow(const QString &section) const;
    QString ReadCurActionImage(const QString &section) const;
    int ReadCurActionX(const QString &section) const;
    int ReadCurActionY(const QString &section) const;
    QString ReadCurActionArea(const QString &section) const;
    QString ReadCurActionUser(const QString &section) const;
    int ReadCurActionCharRow(const QString &section) const;

    void SaveAction(int row, const ActionEdit &edit);
    // Default action of the new area of image title in every window showing it.
    void AddAreaActions(const QString &title, const QString &area);
    // Every action naming window oldName names newName instead.
    void RenameWindowInActions(const QString &oldName, const QString &newName);

private:
    QString fileOf(int pos) const { return pos == -1 ? GetCurrentWindowFile() : GetWindowFile(pos); }
    QString imageIniOf(const QString &title) const;
    // The picture and Actions rows of instance number n.
    PlacedInstance placeInstance(const InstanceInfo &instance, int n) const;
    void repairInstanceIds(const QString &winPath);

    QString m_folder;
};

} // namespace pw
