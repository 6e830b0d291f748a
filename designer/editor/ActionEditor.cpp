/*
 * Turns what the Action Properties panel's controls do into edits of one action row. load reads
 * the row's section through WindowList into plain values. The rules named after handlers round X
 * and Y to the grid and set PendingEdits::ActionChanged, and CommitAction hands edit() to
 * WindowList::SaveAction. X and Y sit in a two-slot MarkedFields, with SavedActionX and
 * SavedActionY as the applied copy that Cancel restores.
 */
#include "ActionEditor.h"

#include "WindowList.h"

#include <algorithm>

namespace pw {
namespace {

Axis axisOf(ActionControl field)
{
    return field == ActionControl::X ? Axis::Horizontal : Axis::Vertical;
}

bool isPosition(ActionControl field)
{
    return field == ActionControl::X || field == ActionControl::Y;
}

// The row of the first item equal to value without regard to case; "None"
// (row 0) when none is.
int rowOf(const QStringList &items, const QString &value)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const QString &item) { return item.compare(value, Qt::CaseInsensitive) == 0; });
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

} // namespace

ActionLayout ActionLayoutOf(int kind)
{
    ActionLayout layout;
    switch (kind) {
    case ActionNewWindow:
    case ActionAddWindow:
        layout.target = ActionTarget::Window;
        break;
    case ActionAddImage:
    case ActionRemoveImage:
        layout.target = ActionTarget::Image;
        break;
    case ActionAppendCharacter:
    case ActionDeleteLastCharacter:
    case ActionClearArea:
        layout.target = ActionTarget::Area;
        break;
    default:
        break;
    }
    // Indexed by the enum's value, so the order None, Window, Image, Area must match; None gives
    // an empty label.
    static const QString labels[] = {QString(), QStringLiteral("Window:"), QStringLiteral("Image:"),
                                     QStringLiteral("Area:")};
    layout.targetLabel = labels[static_cast<int>(layout.target)];
    layout.positionShown = kind == ActionAddImage;
    layout.charShown = kind == ActionAppendCharacter;
    // None and kinds the list does not offer keep 76 and 128. Otherwise the character row gives
    // 129 and 181, the X/Y box 101 and 211, and any other kind 101 and 153.
    if (IsKnownActionKind(kind) && kind != ActionNone) {
        layout.upperHeight = layout.charShown ? 129 : 101;
        layout.panelHeight = layout.charShown ? 181 : layout.positionShown ? 211 : 153;
    }
    return layout;
}

ActionEditor::ActionEditor(PendingEdits &edits, WindowList &windows, QObject *parent)
    : QObject(parent), m_edits(edits), m_windows(windows)
{
    // Each list holds "None" at index 0 even before any load.
    for (QStringList &items : m_items)
        items = QStringList{NoTarget};
}

int ActionEditor::slot(ActionControl field)
{
    Q_ASSERT_X(isPosition(field), "ActionEditor", "not X or Y");
    return field == ActionControl::X ? 0 : 1;
}

int ActionEditor::listOf(ActionTarget target)
{
    Q_ASSERT_X(target != ActionTarget::None, "ActionEditor", "no target list");
    // Window, Image and Area map to m_items 0, 1 and 2 by their enum values.
    return static_cast<int>(target) - 1;
}

const QStringList &ActionEditor::targetItems(ActionTarget target) const { return m_items[listOf(target)]; }
int ActionEditor::targetIndex(ActionTarget target) const { return m_index[listOf(target)]; }
void ActionEditor::setTargetIndex(ActionTarget target, int index) { m_index[listOf(target)] = index; }
int ActionEditor::value(ActionControl f) const { return m_fields.value(slot(f)); }
bool ActionEditor::isMarked(ActionControl f) const { return m_fields.isMarked(slot(f)); }
void ActionEditor::setValue(ActionControl f, int value) { m_fields.setValue(slot(f), value); }

QString ActionEditor::chosen(ActionTarget target) const
{
    const QStringList &items = targetItems(target);
    const int index = targetIndex(target);
    // An index outside the list, such as -1, reads as "None".
    return index >= 0 && index < items.size() ? items[index] : NoTarget;
}

void ActionEditor::roundField(ActionControl f)
{
    setValue(f, grid().position(axisOf(f), value(f)));
}

// ---- Loading -----------------------------------------------------------------------

void ActionEditor::load(int row, const QStringList &windowNames, const QStringList &imageTitles,
                        const QStringList &actionRows)
{
    // With "None" in front, a name's row is its index in the given list plus one, and rowOf's 0
    // falls on "None".
    m_items = {QStringList{NoTarget} + windowNames, QStringList{NoTarget} + imageTitles,
               QStringList{NoTarget} + actionRows};
    m_section = m_windows.GetActionSection(row);
    const ActionInfo action = m_windows.ReadCurAction(m_section);
    // No stored name: the area part of the section names the action.
    m_name = action.name == m_section ? m_section.section(u'/', 1) : action.name;
    m_kind = IsKnownActionKind(action.kind) ? action.kind : -1;
    m_index = {rowOf(m_items[0], action.window), rowOf(m_items[1], action.image), rowOf(m_items[2], action.area)};
    m_fields.load({action.x, action.y});
    // The loaded X and Y are the applied copy, so Cancel right after a load puts them back.
    SavedActionX = action.x;
    SavedActionY = action.y;
    m_charRow = m_windows.ReadCurActionCharRow(m_section);
    m_user = action.user;
    ActionRow = row;
    m_edits.ActionChanged = false;
    emit changed();
}

void ActionEditor::unload()
{
    // The values stay; with ActionRow at -1 a later CommitAction writes nothing.
    ActionRow = -1;
    m_fields.unmarkAll();
    m_fields.disableApply();
    emit changed();
}

// ---- Edits -------------------------------------------------------------------------

void ActionEditor::Action_change(ActionControl sender)
{
    if (ActionRow < 0)
        return;
    if (isPosition(sender))
        roundField(sender);
    m_edits.ActionChanged = true;
    emit changed();
}

void ActionEditor::SpinEditChanged(ActionControl f)
{
    m_fields.userChanged(slot(f));
    emit changed();
}

void ActionEditor::ActionSpinExit(ActionControl f)
{
    // The focus also leaves when the program hides the panel: no user edit.
    if (m_edits.Updating || ActionRow < 0)
        return;
    // Leaving a changed field rounds and marks it; ActionChanged waits for Apply.
    if (value(f) != saved(f)) {
        roundField(f);
        m_fields.mark(slot(f));
    }
    emit changed();
}

void ActionEditor::ActionUpDownClick(ActionControl f)
{
    if (ActionRow < 0)
        return;
    // The arrows only round the value; they neither mark the field nor flag the action.
    roundField(f);
    emit changed();
}

void ActionEditor::ApplyBtn3Click()
{
    // Only fields that differ from the applied copy go through Action_change, which rounds them
    // and flags the action; the copy then takes the rounded value.
    for (ActionControl f : {ActionControl::X, ActionControl::Y}) {
        if (value(f) == saved(f))
            continue;
        Action_change(f);
        saved(f) = value(f);
    }
    m_fields.unmarkAll();
    m_fields.disableApply();
    emit changed();
}

void ActionEditor::CancelBtn3Click()
{
    m_fields.load({SavedActionX, SavedActionY});
    emit changed();
}

// ---- Writing -----------------------------------------------------------------------

ActionEdit ActionEditor::edit() const
{
    ActionEdit e;
    e.name = m_name;
    e.kind = m_kind;
    // All three targets are filled whatever the kind; an unset list gives "None".
    e.window = chosen(ActionTarget::Window);
    e.image = chosen(ActionTarget::Image);
    e.x = value(ActionControl::X);
    e.y = value(ActionControl::Y);
    e.area = chosen(ActionTarget::Area);
    e.charRow = m_charRow;
    e.user = m_user;
    return e;
}

void ActionEditor::CommitAction()
{
    // The flag is cleared even with no row shown, when nothing is written.
    if (ActionRow >= 0)
        m_windows.SaveAction(ActionRow, edit());
    m_edits.ActionChanged = false;
}

} // namespace pw
