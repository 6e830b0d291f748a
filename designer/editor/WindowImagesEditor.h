#pragma once

#include "Grid.h"
#include "MarkedFields.h"
#include "PendingEdits.h"
#include "WindowPreview.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace pw {

class BoxModel;
class WindowList;
struct InstanceInfo;
struct OpenedWindow;

// The position fields of the Image Properties box.
enum class InstanceField { X, Y };

// A row of the Window Images list: instance n is row n - 1.
struct InstanceRow {
    QString name;
    QString image;   // the image it shows
};

// The Window Images panel without widgets: the open window's instances as
// listed, its own properties (function name, include files, clear setting),
// the selected instance's properties with X/Y as loaded or last applied
// (what Cancel puts back), and the rules that move the instance boxes on the
// canvas (instance n is the box tagged n x 65536, its areas the boxes after
// it whose tag's high word is n) and write the window back.
//
// The panel copies what the user did into the values and runs the rule named
// after the handler it stands for; it shows the values again whenever
// changed() is emitted.
class WindowImagesEditor : public QObject {
    Q_OBJECT
public:
    WindowImagesEditor(PendingEdits &edits, BoxModel &boxes, WindowList &windows, QObject *parent = nullptr);

    std::function<GridSnap()> grid = [] { return GridSnap(); };

    // The row the Image Properties show (-1 for none) and its position as
    // loaded or last applied.
    int SavedInstanceRow = -1;
    int SavedInstanceX = 0;
    int SavedInstanceY = 0;

    // ---- The open window
    // A window is shown in the panel: only then is it written back.
    bool windowShown() const { return m_windowShown; }
    const QList<InstanceRow> &rows() const { return m_rows; }
    QStringList instanceNames() const;
    QString GetInstanceName(int row) const;
    // Index of the canvas box of instance (1-based); -1 when there is none.
    int FindInstanceObject(int instance) const;

    // ---- Window Properties as shown
    QString functionName() const { return m_function; }
    QString windowEnum() const { return m_windowEnum; }
    bool clearFirst() const { return m_clearFirst; }
    int clearColor() const { return m_clearColor; }
    // What the window is shown over, as its clear setting stands.
    QColor canvasColor() const { return WindowBackground(m_clearFirst, m_clearColor); }
    const QStringList &includeFiles() const { return m_includes; }
    bool deleteIncludeEnabled() const { return !m_includes.isEmpty(); }

    // ---- Image Properties as shown
    bool instanceShown() const { return SavedInstanceRow >= 0; }   // the fields are enabled
    QString instanceName() const { return m_name; }
    QString instanceId() const { return m_id; }
    QString instanceEnum() const { return m_enum; }
    int value(InstanceField field) const;
    bool isMarked(InstanceField field) const;   // shown in red
    bool applyEnabled() const { return m_fields.applyEnabled(); }   // Apply and Cancel

    // ---- What the user did to a field, before its rule runs
    void setValue(InstanceField field, int value);

    // ---- Rules
    // The opened window's rows and properties; no instance selected.
    void showWindow(const OpenedWindow &window);
    // A placed instance joins the list as the last row.
    void addInstance(const InstanceInfo &instance);
    // The window was closed: no rows, no instance.
    void closeWindow();
    // An image took the editor: no rows, the window's own and the instance's
    // fields emptied; the include list and clear setting stay as they were.
    void ClearWindowPanel();
    void windowRenamed(const QString &name);
    // Fills the Image Properties from instance (1-based) and its box; black
    // fields, Apply and Cancel off. The status text is "Edit Image: " + name.
    void load(int instance);
    void unload();

    // The area boxes of instance follow its box, as the image file places them.
    void MoveInstanceAreas(int instance);

    void SpinEditChanged(InstanceField field);
    // Leaving X or Y: a changed value is rounded and marked; the box follows,
    // its areas stay; nothing is marked changed.
    void ImageSpinExit(InstanceField field);
    // After an arrow's step: rounded, the box follows, its areas stay.
    void ImageUpDownClick(InstanceField field);
    // Carries changed X/Y onto the box and its areas and marks the window
    // changed; true when something moved (its preview is then saved).
    bool ApplyBtn2Click();
    void CancelBtn2Click();
    // Before another row is selected: unapplied X/Y are dropped (false when
    // newRow is the shown row: then nothing else may happen).
    bool leaveRow(int newRow);
    // After a drag: rounds what the drag changed, shows the box and moves
    // its areas along; the window is marked changed.
    void SnapSelectedInstance();

    // The function name typed (not a program value).
    void ipChange(const QString &text);
    // Writes Clear First of the open window at once.
    void WindowClearCheckBoxClick(bool checked);
    void clearColorSelected(int color) { m_clearColor = color; }
    // Lists the include file chosenPath after copying it into the project
    // folder (see AddIncludeFile); throws Error when it is refused.
    void AddIncludeFile(const QString &chosenPath);
    void DeleteIncludeFile(int row);

    // Writes the instance places, function name and include list into the
    // open window's file; nothing while no window is shown.
    void SaveWindow();
    // The instance pictures as the canvas shows them, for the preview.
    QList<PreviewPicture> previewPictures() const;

signals:
    void changed();

private:
    static int slot(InstanceField f) { return f == InstanceField::X ? 0 : 1; }
    int &saved(InstanceField f) { return f == InstanceField::X ? SavedInstanceX : SavedInstanceY; }
    int shownBox() const;   // the box of SavedInstanceRow, -1 for none
    void roundField(InstanceField f);
    void moveBoxTo(QPoint topLeft);
    void resetInstanceFields();

    PendingEdits &m_edits;
    BoxModel &m_boxes;
    WindowList &m_windows;

    bool m_windowShown = false;
    QList<InstanceRow> m_rows;
    QString m_windowName;
    QString m_function;
    QString m_windowEnum;
    bool m_clearFirst = false;
    int m_clearColor = 0;
    QStringList m_includes;

    QString m_name;
    QString m_id;
    QString m_enum;
    MarkedFields<2> m_fields;   // X, Y
};

} // namespace pw
