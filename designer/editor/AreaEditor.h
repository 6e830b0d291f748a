#pragma once

#include "AreaRows.h"
#include "Grid.h"
#include "MarkedFields.h"
#include "PendingEdits.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>

namespace pw {

class BoxModel;
class ImageList;

// The controls of the Area Properties panel whose edits reach the editor.
enum class AreaControl { Name, Type, FGColor, BGColor, Font, X, Y, W, H };

// The Area Properties panel without widgets: the values its controls show for
// the selected area, which of X/Y/W/H were changed and not yet applied, the
// geometry as loaded or last applied (what Cancel puts back), the rename
// record, and the rules that carry edits onto the area's row and its canvas
// box (box r of the image's canvas is row r; the geometry lives only there).
//
// The panel copies what the user did into the values (setName, setValue,
// ...) and then runs the rule named after the handler it stands for; it
// shows the values again whenever changed() is emitted.
class AreaEditor : public QObject {
    Q_OBJECT
public:
    AreaEditor(PendingEdits &edits, AreaRows &rows, BoxModel &boxes, ImageList &images, QObject *parent = nullptr);

    // What the editor reads from outside: the snap settings, the names the
    // Font list offers ("Default (8x8)" first) and the project's window files.
    std::function<GridSnap()> grid = [] { return GridSnap(); };
    std::function<QStringList()> fontNames;
    std::function<QStringList()> windowFiles = [] { return QStringList(); };

    // The rows are the open image's areas (not a window's action rows): only
    // then are pending area edits written to its image file.
    void setImageOpen(bool open) { m_imageOpen = open; }
    bool imageOpen() const { return m_imageOpen; }

    // The row the panel shows (-1 for none) and its geometry as loaded or
    // last applied.
    int SavedAreaRow = -1;
    int SavedAreaX = 0;
    int SavedAreaY = 0;
    int SavedAreaW = 0;
    int SavedAreaH = 0;
    // The name field was changed since its row was shown; the name before
    // that and the row are ImageList's OldAreaName and RenamedArea.
    bool RenameStarted = false;

    // ---- What the controls show
    QString name() const { return m_name; }
    QString enumText() const;
    int type() const { return m_type; }
    int fgColor() const { return m_fgColor; }
    int bgColor() const { return m_bgColor; }
    const QStringList &fontItems() const { return m_fontItems; }
    int fontIndex() const { return m_fontIndex; }
    int value(AreaControl field) const;       // X, Y, W or H
    int savedValue(AreaControl field) const;
    bool isMarked(AreaControl field) const;   // shown in red
    bool applyEnabled() const { return m_fields.applyEnabled(); }   // Apply and Cancel
    bool isTextBox() const;

    // ---- What the user did to a control, before its rule runs
    void setName(const QString &name) { m_name = name; }
    void setType(int type) { m_type = type; }
    void setColor(AreaControl which, int color);   // FGColor or BGColor
    void setFontIndex(int index) { m_fontIndex = index; }
    void setValue(AreaControl field, int value);

    // ---- Rules
    // Fills the values from row and its box, unmarked, Apply and Cancel off.
    void load(int row);
    void unload();
    // Refills the Font list and shows the row's font in it.
    void ShowAreaTypeControls();
    // Carries every value onto the row and its box; only Sender's geometry
    // field is rounded to the grid; only the Font field changes the font.
    void area_change(AreaControl sender);
    void SpinEditChanged(AreaControl field);
    void ApplyBtnClick();
    void CancelBtnClick();
    void AreaUpDownClick(AreaControl field);
    void AreaSpinExit(AreaControl field);
    // After a drag: rounds the edges the drag changed and shows the box.
    void SnapSelectedArea();
    // A box drawn since the image was opened becomes a new area: rounded to
    // the grid, kept on a picture of that size, and appended as a button
    // named by NextAreaName, in black on white with the kit's font. Its row,
    // or -1 when box is the box of an area the rows already hold.
    int AddDrawnArea(int box, const QSize &picture);
    // Before another row is selected: unapplied geometry is dropped (false
    // when newRow is the shown row: then nothing else may happen).
    bool leaveRow(int newRow);
    // A pending new name that cannot name the area is refused with a message
    // and the old name put back; false when it was refused.
    bool CheckAreaName();
    // Writes the open image's areas when AreasChanged (with the pending
    // rename); AreasChanged is cleared once written.
    void SaveAreaEdits();
    void ClearRename();

signals:
    void changed();           // the values changed: show them again
    void loaded();            // a row was loaded: show all its values afresh
    void rowChanged(int row); // a row's name or type changed

private:
    static int slot(AreaControl field);
    int &saved(AreaControl field);
    QRect boxRect() const;
    void setBoxRect(const QRect &rect);
    void setBoxCoordinate(AreaControl field, int value);
    void fieldsFromBox(const QRect &rect);
    void roundField(AreaControl field);
    void selectStoredFont();

    PendingEdits &m_edits;
    AreaRows &m_rows;
    BoxModel &m_boxes;
    ImageList &m_images;
    bool m_imageOpen = false;

    QString m_name;
    int m_type = 0;
    int m_fgColor = 0;
    int m_bgColor = 0;
    QStringList m_fontItems;
    int m_fontIndex = 0;
    MarkedFields<4> m_fields;   // X, Y, W, H
};

} // namespace pw
