/*
 * Turns what the Area Properties panel's controls do into edits of the open image's areas. Name,
 * type, colours and font live in AreaRows' indexed lists, while the geometry lives only in the
 * BoxModel box of the same index, so geometry edits go through setBoxRect. X, Y, W and H sit in a
 * four-slot MarkedFields, with SavedAreaX, Y, W and H as the applied copy that Cancel restores. A
 * rename is tracked through ImageList's OldAreaName and RenamedArea until CheckAreaName or
 * ClearRename ends it, and SaveAreaEdits writes every row through ImageList::SaveAreas.
 */
#include "AreaEditor.h"

#include "AreaNames.h"
#include "BoxModel.h"
#include "EnumNames.h"
#include "ImageFile.h"
#include "ImageList.h"
#include "UserDialogs.h"

#include <algorithm>

namespace pw {
namespace {

// X and W lie on the horizontal axis; Y, H and any other control lie on the vertical one.
Axis axisOf(AreaControl field)
{
    return field == AreaControl::X || field == AreaControl::W ? Axis::Horizontal : Axis::Vertical;
}

bool isSize(AreaControl field)
{
    return field == AreaControl::W || field == AreaControl::H;
}

// The order the fields are carried onto the box, and the order Apply and
// Cancel take them in.
constexpr AreaControl CarryOrder[] = {AreaControl::Y, AreaControl::X, AreaControl::H, AreaControl::W};
constexpr AreaControl ApplyOrder[] = {AreaControl::X, AreaControl::W, AreaControl::Y, AreaControl::H};

} // namespace

AreaEditor::AreaEditor(PendingEdits &edits, AreaRows &rows, BoxModel &boxes, ImageList &images, QObject *parent)
    : QObject(parent), m_edits(edits), m_rows(rows), m_boxes(boxes), m_images(images)
{
    m_fontItems = {DefaultFontName};
}

int AreaEditor::slot(AreaControl field)
{
    switch (field) {
    case AreaControl::X: return 0;
    case AreaControl::Y: return 1;
    case AreaControl::W: return 2;
    case AreaControl::H: return 3;
    default: break;
    }
    Q_ASSERT_X(false, "AreaEditor", "not a geometry field");
    return 0;
}

int &AreaEditor::saved(AreaControl field)
{
    int *const saved[] = {&SavedAreaX, &SavedAreaY, &SavedAreaW, &SavedAreaH};
    return *saved[slot(field)];
}

int AreaEditor::value(AreaControl f) const { return m_fields.value(slot(f)); }
bool AreaEditor::isMarked(AreaControl f) const { return m_fields.isMarked(slot(f)); }
int AreaEditor::savedValue(AreaControl f) const { return const_cast<AreaEditor *>(this)->saved(f); }
void AreaEditor::setValue(AreaControl f, int value) { m_fields.setValue(slot(f), value); }
bool AreaEditor::isTextBox() const { return m_type == AreaTextBox; }

void AreaEditor::setColor(AreaControl which, int color)
{
    (which == AreaControl::FGColor ? m_fgColor : m_bgColor) = color;
}

QString AreaEditor::enumText() const
{
    // Built from the name held in the editor, not the stored one, so it follows what is typed.
    return cnames::AreaEnumName(cnames::ImageBase(m_images.GetImageName(-1, false)), m_name);
}

// ---- The box of the shown row ----------------------------------------------------

QRect AreaEditor::boxRect() const
{
    return SavedAreaRow >= 0 && SavedAreaRow < m_boxes.count() ? m_boxes.box(SavedAreaRow).rect : QRect();
}

void AreaEditor::setBoxRect(const QRect &rect)
{
    // Widths and heights below 1 become 1; e.g. a W of 0 stores 1.
    if (SavedAreaRow >= 0 && SavedAreaRow < m_boxes.count())
        m_boxes.setRect(SavedAreaRow, QRect(rect.topLeft(), QSize(std::max(1, rect.width()), std::max(1, rect.height()))));
}

// Moving keeps the size; a new width or height keeps the left and top.
void AreaEditor::setBoxCoordinate(AreaControl f, int v)
{
    QRect r = boxRect();
    switch (f) {
    case AreaControl::X: r.moveLeft(v); break;
    case AreaControl::Y: r.moveTop(v); break;
    case AreaControl::W: r.setWidth(v); break;
    case AreaControl::H: r.setHeight(v); break;
    default: return;
    }
    setBoxRect(r);
}

void AreaEditor::fieldsFromBox(const QRect &rect)
{
    // The applied copy takes the same values, so Cancel returns to this box.
    m_fields.load({rect.left(), rect.top(), rect.width(), rect.height()});
    for (AreaControl f : ApplyOrder)
        saved(f) = value(f);
}

void AreaEditor::roundField(AreaControl f)
{
    const GridSnap g = grid();
    setValue(f, isSize(f) ? g.size(axisOf(f), value(f)) : g.position(axisOf(f), value(f)));
}

// ---- Loading -----------------------------------------------------------------------

void AreaEditor::load(int row)
{
    if (!m_rows.isRow(row)) {
        unload();
        return;
    }
    // Set first, because boxRect and the font selection both read SavedAreaRow.
    SavedAreaRow = row;
    fieldsFromBox(boxRect());
    m_type = m_rows.AreaTypes[row];
    m_fgColor = m_rows.AreaFGColors[row];
    m_bgColor = m_rows.AreaBGColors[row];
    m_name = m_rows.Names[row];
    ShowAreaTypeControls();
    emit loaded();
    emit changed();
}

void AreaEditor::unload()
{
    SavedAreaRow = -1;
    m_fields.unmarkAll();
    m_fields.disableApply();
    emit changed();
}

void AreaEditor::ShowAreaTypeControls()
{
    // Without a fontNames source the list is just the default; {"A","B"} becomes
    // {default,"A","B"}, and a list already headed by the default stays as it is.
    m_fontItems = fontNames ? fontNames() : QStringList();
    if (m_fontItems.isEmpty() || m_fontItems.first() != DefaultFontName)
        m_fontItems.prepend(DefaultFontName);
    selectStoredFont();
}

// A font the project no longer lists shows as the kit's own, but stays stored.
void AreaEditor::selectStoredFont()
{
    // indexOf gives -1 for an unlisted font, which max turns into 0, the default.
    const int index = m_rows.isRow(SavedAreaRow) ? int(m_fontItems.indexOf(m_rows.AreaFonts[SavedAreaRow])) : 0;
    m_fontIndex = std::max(0, index);
}

// ---- Edits -------------------------------------------------------------------------

void AreaEditor::area_change(AreaControl sender)
{
    const int r = SavedAreaRow;
    // Values the program sets while refreshing the panel are not user edits.
    if (m_edits.Updating || !m_rows.isRow(r))
        return;
    // Only the sender is rounded, but the box takes all four fields, so values typed and not yet
    // applied move it too.
    for (AreaControl f : CarryOrder)
        if (f == sender)
            roundField(f);
    setBoxRect(QRect(value(AreaControl::X), value(AreaControl::Y), value(AreaControl::W), value(AreaControl::H)));

    // Type and colours are written on every call and the font only from the Font control, so a
    // stored font the list no longer offers survives other edits.
    m_rows.AreaTypes[r] = m_type;
    m_rows.AreaFGColors[r] = m_fgColor;
    m_rows.AreaBGColors[r] = m_bgColor;
    if (sender == AreaControl::Font && m_fontIndex >= 0 && m_fontIndex < m_fontItems.size())
        m_rows.AreaFonts[r] = m_fontItems[m_fontIndex];
    if (sender == AreaControl::Name) {
        // Only the first change of a rename records the name before it, so CheckAreaName can
        // restore the original after several changes.
        if (!RenameStarted) {
            m_images.OldAreaName = m_rows.Names[r];
            m_images.RenamedArea = r;
            RenameStarted = true;
        }
        m_rows.Names[r] = m_name;
    }
    if (sender == AreaControl::Type)
        ShowAreaTypeControls();
    if (sender == AreaControl::Name || sender == AreaControl::Type)
        emit rowChanged(r);
    m_edits.AreasChanged = true;
    emit changed();
}

void AreaEditor::SpinEditChanged(AreaControl f)
{
    m_fields.userChanged(slot(f));
    emit changed();
}

void AreaEditor::ApplyBtnClick()
{
    // Differing fields go through area_change, which rounds the field and writes the box; the
    // applied copy then takes the rounded value.
    for (AreaControl f : ApplyOrder) {
        if (value(f) == saved(f))
            continue;
        area_change(f);
        saved(f) = value(f);
    }
    m_fields.unmarkAll();
    m_fields.disableApply();
    emit changed();
}

void AreaEditor::CancelBtnClick()
{
    if (SavedAreaRow < 0)
        return;
    // Fields and box go back together, as the box holds the only copy of the geometry.
    m_fields.load({SavedAreaX, SavedAreaY, SavedAreaW, SavedAreaH});
    setBoxRect(QRect(SavedAreaX, SavedAreaY, SavedAreaW, SavedAreaH));
    emit changed();
}

void AreaEditor::AreaUpDownClick(AreaControl f)
{
    if (SavedAreaRow < 0)
        return;
    // Rounds the field and moves the box at once, but neither marks the field nor sets
    // AreasChanged.
    roundField(f);
    setBoxRect(QRect(value(AreaControl::X), value(AreaControl::Y), value(AreaControl::W), value(AreaControl::H)));
    emit changed();
}

void AreaEditor::AreaSpinExit(AreaControl f)
{
    // The focus also leaves when the program hides the panel: no user edit.
    if (m_edits.Updating || SavedAreaRow < 0)
        return;
    if (value(f) != saved(f)) {
        roundField(f);
        m_fields.mark(slot(f));
    }
    const QRect box = boxRect();
    // Only a box coordinate that differs is set; e.g. box (10,20,30,40) with a W field of 48
    // widens to 48 and keeps X at 10.
    const int now = f == AreaControl::X ? box.left()
        : f == AreaControl::Y           ? box.top()
        : f == AreaControl::W           ? box.width()
                                        : box.height();
    if (now != value(f))
        setBoxCoordinate(f, value(f));
    emit changed();
}

int AreaEditor::AddDrawnArea(int box, const QSize &picture)
{
    if (box < m_rows.count())
        return -1;
    const GridSnap g = grid();
    QRect rect = m_boxes.box(box).rect;
    // Each start rounds as a position and each extent as a size, the vertical axis first.
    rect.moveTop(g.position(Axis::Vertical, rect.top()));
    rect.setHeight(g.size(Axis::Vertical, rect.height()));
    rect.moveLeft(g.position(Axis::Horizontal, rect.left()));
    rect.setWidth(g.size(Axis::Horizontal, rect.width()));
    // Rounding up near the far edges can push the box off the picture, where
    // nobody would see or reach it again: one step back brings it on.
    if (g.step > 1 && g.snaps(Axis::Vertical) && rect.bottom() >= picture.height() && rect.top() - g.step >= 0)
        rect.moveTop(rect.top() - g.step);
    // E.g. with horizontal snapping, a picture 200 wide, step 8, left 192 and width 16 give right
    // 207, so the box moves to left 184, right 199.
    if (g.step > 1 && g.snaps(Axis::Horizontal) && rect.right() >= picture.width() && rect.left() - g.step >= 0)
        rect.moveLeft(rect.left() - g.step);
    m_boxes.setRect(box, rect);
    // White as the image file reads a missing background: a new text box
    // shows black text on white.
    m_rows.append(NextAreaName(m_rows.Names), AreaButton, 0, 0xFFFFFF, DefaultFontName);
    return m_rows.count() - 1;
}

void AreaEditor::SnapSelectedArea()
{
    if (m_edits.Updating || SavedAreaRow < 0 || SavedAreaRow >= m_boxes.count())
        return;
    const UpdatingScope updating(m_edits);
    const GridSnap g = grid();
    const QRect b = boxRect();
    // Only what the drag changed differs from the fields, which still hold
    // the values from before the drag. A move rounds the start, a drag of
    // the far edge the size; a drag of the near edge rounds that edge and
    // keeps the far one where it was.
    const auto snap = [&g](Axis axis, int &start, int &size, int oldStart, int oldSize) {
        const int end = start + size;
        // Near-edge drag: start and size changed, the end did not. With step 8 and end 48, a start
        // rounded onto 48 steps back to 40, leaving size 8.
        if (start != oldStart && size != oldSize && end == oldStart + oldSize) {
            if (g.offGrid(axis, start)) {
                start = RoundToGrid(start, g.step);
                if (start >= end)
                    start -= g.step;
                size = end - start;
            }
            return;
        }
        // Otherwise a moved start rounds as a position and a changed size as a size, so a pure
        // move keeps its size.
        if (start != oldStart && g.offGrid(axis, start))
            start = RoundToGrid(start, g.step);
        if (size != oldSize && g.offGrid(axis, size))
            size = g.size(axis, size);
    };
    int top = b.top(), height = b.height(), left = b.left(), width = b.width();
    snap(Axis::Vertical, top, height, value(AreaControl::Y), value(AreaControl::H));
    snap(Axis::Horizontal, left, width, value(AreaControl::X), value(AreaControl::W));
    setBoxRect(QRect(left, top, width, height));
    // Reads back the box as stored, with its minimum size, into the fields and the applied copy,
    // so the drag counts as applied.
    fieldsFromBox(boxRect());
    m_edits.AreasChanged = true;
    m_edits.AreaMoved = true;
    emit changed();
}

bool AreaEditor::leaveRow(int newRow)
{
    if (!m_fields.applyEnabled())
        return true;
    if (newRow == SavedAreaRow)
        return false;
    CancelBtnClick();
    return true;
}

// ---- Writing -----------------------------------------------------------------------

bool AreaEditor::CheckAreaName()
{
    const int r = m_images.RenamedArea;
    if (!m_rows.isRow(r))
        return true;
    const QString problem = AreaNameProblem(m_rows.Names[r], r, m_rows.Names);
    if (problem.isEmpty())
        return true;
    dialogs().message(problem);
    // The name recorded at the rename's first change goes back into the row, and into the panel
    // when it shows that row.
    m_rows.Names[r] = m_images.OldAreaName;
    if (r == SavedAreaRow)
        m_name = m_images.OldAreaName;
    ClearRename();
    emit rowChanged(r);
    emit changed();
    return false;
}

void AreaEditor::SaveAreaEdits()
{
    if (m_edits.AreasChanged && m_imageOpen) {
        // Run first so a refused name is already back in the rows written below; its result is not
        // used.
        CheckAreaName();
        QList<AreaInfo> areas;
        for (int r = 0; r < m_rows.count(); ++r) {
            AreaInfo area;
            area.name = m_rows.Names[r];
            area.type = m_rows.AreaTypes[r];
            area.fgColor = m_rows.AreaFGColors[r];
            area.bgColor = m_rows.AreaBGColors[r];
            area.font = m_rows.AreaFonts[r];
            if (r < m_boxes.count())
                area.rect = m_boxes.box(r).rect;
            areas.append(area);
        }
        m_images.SaveAreas(areas, windowFiles());
        // The file's rules may still have kept an old name.
        for (int r = 0; r < areas.size(); ++r)
            if (m_rows.Names[r] != areas[r].name) {
                // A name the save left different in areas is copied back into the row and, for the
                // shown row, into the panel.
                m_rows.Names[r] = areas[r].name;
                if (r == SavedAreaRow)
                    m_name = areas[r].name;
                emit rowChanged(r);
            }
        ClearRename();
    }
    // Cleared on every call, also when no image is open and nothing was written.
    m_edits.AreasChanged = false;
    emit changed();
}

void AreaEditor::ClearRename()
{
    // Both sides of the rename record are reset, so the next name change records its old name
    // afresh.
    m_images.OldAreaName.clear();
    m_images.RenamedArea = -1;
    RenameStarted = false;
}

} // namespace pw
