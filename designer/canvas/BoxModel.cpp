/*
 * Keeps the canvas boxes and their selection, with no widget, and maps the editor's UI states to
 * canvas modes and a mode plus tag to box styles. Boxes live in a list indexed from 0, and the
 * selection is a list of those indices. Changes emit changed, and selection changes also emit
 * selectionChanged. Changes to styles and to drawing run dropUnselectable, so afterwards the
 * selection holds only boxes that are shown and selectable.
 */
#include "BoxModel.h"

namespace pw {

bool CanvasModeOfUiState(int state, CanvasMode *mode)
{
    static const CanvasMode modes[] = {CanvasMode::ImageNoSelect, CanvasMode::ImageSelectAreas,
                                       CanvasMode::WindowNoSelect, CanvasMode::WindowSelectImages,
                                       CanvasMode::WindowSelectAreas};
    // States 2 to 6 index the modes in order; for example, state 4 gives WindowNoSelect. On false,
    // *mode is left as it was.
    if (state < 2 || state > 6)
        return false;
    *mode = modes[state - 2];
    return true;
}

BoxStyles StylesForTag(quint32 tag, CanvasMode mode)
{
    // Example: tag 0x00030000 counts as an instance and 0x00030002 as an area box; tag 0 also
    // counts as an instance.
    const bool instance = (tag & 0xFFFFu) == 0;
    switch (mode) {
    case CanvasMode::ImageNoSelect:
    case CanvasMode::ImageSelectAreas:
        return AllBoxStyles;
    case CanvasMode::WindowNoSelect:
        return instance ? BoxStyles(BoxStyle::Visible) : BoxStyles();
    case CanvasMode::WindowSelectImages:
        return instance ? BoxStyle::Visible | BoxStyle::Selectable | BoxStyle::Movable : BoxStyles();
    case CanvasMode::WindowSelectAreas:
        return instance ? BoxStyles(BoxStyle::Visible) : BoxStyle::Visible | BoxStyle::Selectable;
    }
    return {};
}

int BoxModel::addBox(const QRect &rect, quint32 tag, BoxStyles styles)
{
    m_boxes.append({tag, rect, styles, {}, false});
    emit changed();
    return count() - 1;
}

int BoxModel::addPicture(const QRect &rect, quint32 tag, const QImage &picture, BoxStyles styles)
{
    m_boxes.append({tag, rect, styles, picture, true});
    emit changed();
    return count() - 1;
}

void BoxModel::clear()
{
    const bool hadSelection = !m_selection.isEmpty();
    m_boxes.clear();
    m_selection.clear();
    emit changed();
    if (hadSelection)
        emit selectionChanged();
}

void BoxModel::setRect(int index, const QRect &rect)
{
    // An unchanged rect returns before changed, so nothing repaints for no reason.
    if (index < 0 || index >= count() || m_boxes[index].rect == rect)
        return;
    m_boxes[index].rect = rect;
    emit changed();
}

void BoxModel::setStyles(int index, BoxStyles styles)
{
    if (index < 0 || index >= count())
        return;
    m_boxes[index].styles = styles;
    // The new styles may take away Visible or Selectable, which removes the box from the
    // selection.
    dropUnselectable();
    emit changed();
}

int BoxModel::findTag(quint32 tag) const
{
    for (int i = 0; i < count(); ++i)
        if (m_boxes[i].tag == tag)
            return i;
    return -1;
}

void BoxModel::applyMode(CanvasMode mode)
{
    for (CanvasBox &b : m_boxes)
        b.styles = StylesForTag(b.tag, mode);
    m_boxesDrawn = mode != CanvasMode::ImageNoSelect;
    const bool selecting = mode == CanvasMode::ImageSelectAreas || mode == CanvasMode::WindowSelectImages
        || mode == CanvasMode::WindowSelectAreas;
    if (!selecting)
        deselectAll();
    // This runs after the new styles and m_boxesDrawn are in place, so the selection keeps only
    // what the new mode allows. In ImageNoSelect, drawing is off and nothing stays selected.
    dropUnselectable();
    emit changed();
}

void BoxModel::setBoxesDrawn(bool drawn)
{
    if (m_boxesDrawn == drawn)
        return;
    m_boxesDrawn = drawn;
    dropUnselectable();
    emit changed();
}

bool BoxModel::isShown(int index) const
{
    return m_boxesDrawn && index >= 0 && index < count() && m_boxes[index].styles.testFlag(BoxStyle::Visible);
}

bool BoxModel::canSelect(int index) const
{
    return isShown(index) && m_boxes[index].styles.testFlag(BoxStyle::Selectable);
}

bool BoxModel::select(int index)
{
    if (!canSelect(index))
        return false;
    if (m_selection == QList<int>{index})
        return true;
    m_selection = {index};
    emit selectionChanged();
    emit changed();
    return true;
}

bool BoxModel::addToSelection(int index)
{
    if (!canSelect(index))
        return false;
    // A box already selected keeps its place and nothing is emitted, yet the call still returns
    // true.
    if (!m_selection.contains(index)) {
        m_selection.append(index);
        emit selectionChanged();
        emit changed();
    }
    return true;
}

void BoxModel::deselectAll()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    emit selectionChanged();
    emit changed();
}

void BoxModel::dropUnselectable()
{
    const auto before = m_selection.size();
    // Only selectionChanged is emitted here; each caller emits changed itself afterwards.
    m_selection.removeIf([this](int i) { return !canSelect(i); });
    if (m_selection.size() != before)
        emit selectionChanged();
}

int BoxModel::boxAt(const QPoint &point, bool selectableOnly) const
{
    // Walking down from the last box finds the topmost one, since later boxes are painted over
    // earlier ones.
    for (int i = count() - 1; i >= 0; --i) {
        if (!(selectableOnly ? canSelect(i) : isShown(i)))
            continue;
        if (m_boxes[i].rect.contains(point))
            return i;
    }
    return -1;
}

} // namespace pw
