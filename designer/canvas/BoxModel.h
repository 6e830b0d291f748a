#pragma once

#include <QFlags>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

namespace pw {

// The boxes over the canvas bitmap, without any widget: areas of the open
// image, or instances and their areas in the open window. A box covers the
// bitmap pixels left..left+width-1 and top..top+height-1; boxes are numbered
// from 0 in creation order and later boxes lie on top.

enum class BoxStyle {
    Visible = 0x1,
    Selectable = 0x2,
    Movable = 0x4,
    Resizable = 0x8,
};
Q_DECLARE_FLAGS(BoxStyles, BoxStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(BoxStyles)

inline constexpr BoxStyles AllBoxStyles =
    BoxStyles(BoxStyle::Visible) | BoxStyle::Selectable | BoxStyle::Movable | BoxStyle::Resizable;

struct CanvasBox {
    quint32 tag = 0;
    QRect rect;
    BoxStyles styles = AllBoxStyles;
    QImage picture;     // instance boxes show their image; null for area boxes
    bool isPicture = false;
};

// What the canvas is for: the editor's UI states 2 to 6.
enum class CanvasMode {
    ImageNoSelect,       // area boxes exist but are not drawn
    ImageSelectAreas,    // area boxes drawn and fully editable
    WindowNoSelect,      // instances shown, areas hidden
    WindowSelectImages,  // instances selectable and movable
    WindowSelectAreas,   // area boxes selectable, instances shown only
};

// The mode of a UI state (2..6); false for states without a canvas mode.
bool CanvasModeOfUiState(int state, CanvasMode *mode);

// Styles of a box in a mode. In the window modes the tag tells an instance
// (low 16 bits 0) from an area box.
BoxStyles StylesForTag(quint32 tag, CanvasMode mode);

class BoxModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int addBox(const QRect &rect, quint32 tag, BoxStyles styles = AllBoxStyles);
    int addPicture(const QRect &rect, quint32 tag, const QImage &picture, BoxStyles styles = AllBoxStyles);
    void clear();

    int count() const { return static_cast<int>(m_boxes.size()); }
    const CanvasBox &box(int index) const { return m_boxes.at(index); }
    void setRect(int index, const QRect &rect);
    void setStyles(int index, BoxStyles styles);
    // Index of the first box with this tag, -1 when none.
    int findTag(quint32 tag) const;

    // Applies a mode's styles to every box, switches box drawing off for the
    // image without selection, and drops selections the mode does not allow.
    void applyMode(CanvasMode mode);
    bool boxesDrawn() const { return m_boxesDrawn; }
    void setBoxesDrawn(bool drawn);

    // Selection, in the order boxes were selected. Only a shown, selectable
    // box can be selected.
    bool select(int index);               // the box alone
    bool addToSelection(int index);
    void deselectAll();
    QList<int> selection() const { return m_selection; }
    bool isSelected(int index) const { return m_selection.contains(index); }

    // The topmost box under a bitmap point that is shown (and selectable when
    // asked); -1 when none. Nothing is hit while boxes are not drawn.
    int boxAt(const QPoint &point, bool selectableOnly = false) const;
    bool isShown(int index) const;

signals:
    void changed();
    void selectionChanged();

private:
    bool canSelect(int index) const;
    void dropUnselectable();

    QList<CanvasBox> m_boxes;
    QList<int> m_selection;
    bool m_boxesDrawn = true;
};

} // namespace pw
