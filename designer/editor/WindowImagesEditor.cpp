/*
 * Keeps the Window Images panel's values and moves the canvas boxes of a window's image instances.
 * showWindow lists the instances, so row k is instance k + 1. load copies the chosen instance's
 * box into X/Y and the Saved fields, and the X/Y handlers move only that box while the user edits.
 * ApplyBtn2Click and SnapSelectedInstance commit the place, move the instance's area boxes through
 * WindowList and set WindowChanged, while CancelBtn2Click puts the Saved place back. Each change
 * ends with changed(), on which the panel reads the values again.
 */
#include "WindowImagesEditor.h"

#include "BoxModel.h"
#include "EnumNames.h"
#include "ImageFile.h"
#include "WindowCommands.h"
#include "WindowInstances.h"
#include "WindowList.h"

namespace pw {
namespace {

Axis axisOf(InstanceField field)
{
    return field == InstanceField::X ? Axis::Horizontal : Axis::Vertical;
}


} // namespace

WindowImagesEditor::WindowImagesEditor(PendingEdits &edits, BoxModel &boxes, WindowList &windows, QObject *parent)
    : QObject(parent), m_edits(edits), m_boxes(boxes), m_windows(windows)
{
}

int WindowImagesEditor::value(InstanceField f) const { return m_fields.value(slot(f)); }
bool WindowImagesEditor::isMarked(InstanceField f) const { return m_fields.isMarked(slot(f)); }
void WindowImagesEditor::setValue(InstanceField f, int value) { m_fields.setValue(slot(f), value); }

QStringList WindowImagesEditor::instanceNames() const
{
    QStringList names;
    for (const InstanceRow &row : m_rows)
        names.append(row.name);
    return names;
}

QString WindowImagesEditor::GetInstanceName(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].name : QString();
}

int WindowImagesEditor::FindInstanceObject(int instance) const
{
    // Instance numbers start at 1, so a smaller one names no box.
    return instance < 1 ? -1 : m_boxes.findTag(InstanceTag(instance));
}

int WindowImagesEditor::shownBox() const
{
    // Rows count from 0 and instances from 1: row 2 is instance 3.
    return SavedInstanceRow < 0 ? -1 : FindInstanceObject(SavedInstanceRow + 1);
}

void WindowImagesEditor::roundField(InstanceField f)
{
    setValue(f, grid().position(axisOf(f), value(f)));
}

// Moving keeps the box's size.
void WindowImagesEditor::moveBoxTo(QPoint topLeft)
{
    // Example: a 40x20 box at (10,10) sent to (16,8) is translated by (6,-2) and stays 40x20.
    if (const int box = shownBox(); box >= 0)
        m_boxes.setRect(box, m_boxes.box(box).rect.translated(topLeft - m_boxes.box(box).rect.topLeft()));
}

// ---- The open window ----------------------------------------------------------------

void WindowImagesEditor::showWindow(const OpenedWindow &window)
{
    m_windowShown = true;
    m_rows.clear();
    for (const WindowInstanceView &view : window.instances)
        m_rows.append({view.instance.name, view.instance.imageTitle()});
    m_windowName = window.name;
    m_function = window.displayFunction;
    m_windowEnum = window.windowEnum;
    m_clearFirst = window.clearFirst;
    m_clearColor = window.clearColor;
    m_includes = window.includeFiles;
    // The selection of a previous window is dropped, since its row need not exist here.
    resetInstanceFields();
    emit changed();
}

void WindowImagesEditor::addInstance(const InstanceInfo &instance)
{
    m_rows.append({instance.name, instance.imageTitle()});
    emit changed();
}

void WindowImagesEditor::ClearWindowPanel()
{
    m_windowShown = false;
    m_rows.clear();
    m_function.clear();
    m_windowEnum.clear();
    resetInstanceFields();
    emit changed();
}

void WindowImagesEditor::windowRenamed(const QString &name)
{
    m_windowName = name;
    m_windowEnum = cnames::WindowEnumName(name);
    // Reloading rebuilds the instance enum from the new window name; it also takes X/Y from the
    // box and turns Apply off.
    if (instanceShown())
        load(SavedInstanceRow + 1);
    emit changed();
}

// ---- The selected instance ----------------------------------------------------------

void WindowImagesEditor::load(int instance)
{
    const int row = instance - 1;
    const int box = FindInstanceObject(instance);
    // A row out of range or an instance with no box empties the fields rather than showing stale
    // values.
    if (row < 0 || row >= m_rows.size() || box < 0) {
        unload();
        return;
    }
    const QRect rect = m_boxes.box(box).rect;
    m_fields.load({rect.left(), rect.top()});
    m_name = m_rows[row].name;
    m_id = QString::number(m_windows.ReadCurInstanceId(instance));
    m_enum = cnames::InstanceEnumName(cnames::WindowPart(cnames::WindowEnumName(m_windowName)), m_name);
    SavedInstanceRow = row;
    SavedInstanceX = rect.left();
    SavedInstanceY = rect.top();
    emit changed();
}

void WindowImagesEditor::unload()
{
    resetInstanceFields();
    emit changed();
}

void WindowImagesEditor::resetInstanceFields()
{
    SavedInstanceRow = -1;
    SavedInstanceX = 0;
    SavedInstanceY = 0;
    m_fields.load({0, 0});
    m_name.clear();
    m_id.clear();
    m_enum.clear();
}

void WindowImagesEditor::MoveInstanceAreas(int instance)
{
    const int box = FindInstanceObject(instance);
    if (box < 0)
        return;
    const QList<QPoint> places = m_windows.MoveInstanceAreas(instance, m_boxes.box(box).rect.topLeft());
    int j = 0;
    // The j-th place goes to the j-th later box tagged with this instance, skipping instance boxes
    // and other instances' areas, so the places must come in the order of the boxes; the loop
    // stops when places run out.
    for (int b = box + 1; b < m_boxes.count() && j < places.size(); ++b) {
        const quint32 tag = m_boxes.box(b).tag;
        if (IsInstanceTag(tag) || InstanceOfTag(tag) != instance)
            continue;
        const QRect rect = m_boxes.box(b).rect;
        m_boxes.setRect(b, rect.translated(places[j++] - rect.topLeft()));
    }
}

// ---- X and Y ------------------------------------------------------------------------

void WindowImagesEditor::SpinEditChanged(InstanceField f)
{
    // Only marks the field and enables Apply; the box moves when the field is left.
    m_fields.userChanged(slot(f));
    emit changed();
}

void WindowImagesEditor::ImageSpinExit(InstanceField f)
{
    // The focus also leaves when the program hides the panel: no user edit.
    if (m_edits.Updating || !instanceShown())
        return;
    // An untouched value is neither rounded nor marked, but the box is still set to both fields.
    if (value(f) != saved(f)) {
        roundField(f);
        m_fields.mark(slot(f));
    }
    moveBoxTo({value(InstanceField::X), value(InstanceField::Y)});
    emit changed();
}

void WindowImagesEditor::ImageUpDownClick(InstanceField f)
{
    if (!instanceShown())
        return;
    roundField(f);
    moveBoxTo({value(InstanceField::X), value(InstanceField::Y)});
    emit changed();
}

bool WindowImagesEditor::ApplyBtn2Click()
{
    bool moved = false;
    for (InstanceField f : {InstanceField::X, InstanceField::Y})
        if (instanceShown() && value(f) != saved(f)) {
            roundField(f);
            moved = true;
        }
    // Apply and Cancel turn off whether or not a field differed from its saved value.
    m_fields.disableApply();
    if (moved) {
        // Updating stays set while boxes move, so handlers that check it, such as
        // SnapSelectedInstance, ignore these program moves; the scope restores it even if a call
        // throws.
        const UpdatingScope updating(m_edits);
        moveBoxTo({value(InstanceField::X), value(InstanceField::Y)});
        MoveInstanceAreas(SavedInstanceRow + 1);
        // The applied place becomes what Cancel returns to.
        SavedInstanceX = value(InstanceField::X);
        SavedInstanceY = value(InstanceField::Y);
        m_fields.unmarkAll();
        m_edits.WindowChanged = true;
    }
    emit changed();
    return moved;
}

void WindowImagesEditor::CancelBtn2Click()
{
    if (!instanceShown())
        return;
    // Loading restores the saved values, clears the red marks and turns Apply off; the areas never
    // moved, as only Apply and a drag move them.
    m_fields.load({SavedInstanceX, SavedInstanceY});
    moveBoxTo({SavedInstanceX, SavedInstanceY});
    emit changed();
}

bool WindowImagesEditor::leaveRow(int newRow)
{
    if (!m_fields.applyEnabled())
        return true;
    // Pending edits and the same row again: false, so the caller keeps the edits as they are.
    if (newRow == SavedInstanceRow)
        return false;
    CancelBtn2Click();
    return true;
}

void WindowImagesEditor::SnapSelectedInstance()
{
    const int box = shownBox();
    if (m_edits.Updating || box < 0)
        return;
    const UpdatingScope updating(m_edits);
    const GridSnap g = grid();
    QRect rect = m_boxes.box(box).rect;
    // The fields still hold the place from before the drag: only an axis
    // the drag changed is rounded.
    if (rect.top() != value(InstanceField::Y) && g.offGrid(Axis::Vertical, rect.top()))
        rect.moveTop(RoundToGrid(rect.top(), g.step));
    if (rect.left() != value(InstanceField::X) && g.offGrid(Axis::Horizontal, rect.left()))
        rect.moveLeft(RoundToGrid(rect.left(), g.step));
    m_boxes.setRect(box, rect);
    // A drag counts as applied: fields and Saved take the new place, so Cancel cannot bring back
    // the old one.
    m_fields.load({rect.left(), rect.top()});
    SavedInstanceX = rect.left();
    SavedInstanceY = rect.top();
    MoveInstanceAreas(SavedInstanceRow + 1);
    m_edits.WindowChanged = true;
    m_edits.InstanceMoved = true;
    emit changed();
}

// ---- Window Properties --------------------------------------------------------------

void WindowImagesEditor::ipChange(const QString &text)
{
    m_function = text;
    // Text the program puts in while Updating is set does not mark the window changed.
    if (!m_edits.Updating)
        m_edits.WindowChanged = true;
}

void WindowImagesEditor::WindowClearCheckBoxClick(bool checked)
{
    m_clearFirst = checked;
    // Written to the window at once rather than by SaveWindow, and WindowChanged is left alone.
    m_windows.WriteClearFirst(-1, checked);
    emit changed();
}

void WindowImagesEditor::AddIncludeFile(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    // Qualified so the free function is called, not this member of the same name; an empty result
    // lists nothing.
    const std::optional<QString> name = pw::AddIncludeFile(m_windows.Folder(), chosenPath, m_includes);
    if (!name)
        return;
    m_includes.append(*name);
    m_edits.WindowChanged = true;
    emit changed();
}

void WindowImagesEditor::DeleteIncludeFile(int row)
{
    if (row < 0 || row >= m_includes.size())
        return;
    m_includes.removeAt(row);
    m_edits.WindowChanged = true;
    emit changed();
}

// ---- Writing ------------------------------------------------------------------------

void WindowImagesEditor::SaveWindow()
{
    if (!m_windowShown)
        return;
    WindowEdits edits;
    for (int n = 1; n <= m_rows.size(); ++n)
        if (const int box = FindInstanceObject(n); box >= 0)
            edits.instances.append({m_rows[n - 1].name, m_boxes.box(box).rect.topLeft()});
    edits.displayFunction = m_function;
    edits.includeFiles = m_includes;
    m_windows.SaveWindow(edits);
}

QList<PreviewPicture> WindowImagesEditor::previewPictures() const
{
    QList<PreviewPicture> pictures;
    for (int b = 0; b < m_boxes.count(); ++b)
        if (const CanvasBox &box = m_boxes.box(b); box.isPicture && IsInstanceTag(box.tag))
            pictures.append({box.picture, box.rect});
    return pictures;
}

} // namespace pw
