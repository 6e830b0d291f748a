#pragma once

#include "Actions.h"
#include "Grid.h"
#include "MarkedFields.h"
#include "PendingEdits.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace pw {

class WindowList;

// The controls of the Action Properties panel whose edits reach the editor.
enum class ActionControl { Name, Kind, Window, Image, Area, Char, X, Y, User };

// The target list a kind shows: at most one of the three, in one place.
enum class ActionTarget { None, Window, Image, Area };

// What the panel shows for an action kind.
struct ActionLayout {
    ActionTarget target = ActionTarget::None;
    QString targetLabel;          // "Window:", "Image:" or "Area:"; empty when hidden
    bool positionShown = false;   // the X/Y box with Apply and Cancel
    bool charShown = false;
    int upperHeight = 76;         // the box with name, kind, target and character
    int panelHeight = 128;
};

// The layout of a kind; a kind the list does not offer shows like "None".
ActionLayout ActionLayoutOf(int kind);

// The Action Properties panel without widgets: the action of one row of the
// open window's Actions list as the controls show it, which of X/Y were
// changed and not yet applied, X/Y as loaded or last applied (what Cancel
// puts back), and the rules that mark the action changed and write it.
//
// The panel copies what the user did into the values (setName, setValue,
// ...) and then runs the rule named after the handler it stands for; it
// shows the values again whenever changed() is emitted.
class ActionEditor : public QObject {
    Q_OBJECT
public:
    ActionEditor(PendingEdits &edits, WindowList &windows, QObject *parent = nullptr);

    std::function<GridSnap()> grid = [] { return GridSnap(); };

    // The Actions row the panel shows, -1 for none; X and Y as loaded or
    // last applied.
    int ActionRow = -1;
    int SavedActionX = 0;
    int SavedActionY = 0;

    // ---- What the controls show
    QString section() const { return m_section; }
    QString name() const { return m_name; }
    int kindRow() const { return m_kind; }   // -1: the stored kind is not offered
    // "None" first, then the windows, the images or the Actions rows.
    const QStringList &targetItems(ActionTarget target) const;
    int targetIndex(ActionTarget target) const;
    int charRow() const { return m_charRow; }   // -1: none selected
    int value(ActionControl field) const;       // X or Y
    bool isMarked(ActionControl field) const;   // shown in red
    bool applyEnabled() const { return m_fields.applyEnabled(); }   // Apply and Cancel
    QString user() const { return m_user; }
    ActionLayout layout() const { return ActionLayoutOf(m_kind); }

    // ---- What the user did to a control, before its rule runs
    void setName(const QString &name) { m_name = name; }
    void setKindRow(int row) { m_kind = row; }
    void setTargetIndex(ActionTarget target, int index);
    void setCharRow(int row) { m_charRow = row; }
    void setValue(ActionControl field, int value);
    void setUser(const QString &user) { m_user = user; }

    // ---- Rules
    // Fills the values from the action of row, unmarked, Apply and Cancel
    // off; the target lists are "None" and the names given. The action is
    // not changed afterwards.
    void load(int row, const QStringList &windowNames, const QStringList &imageTitles, const QStringList &actionRows);
    // No row shown (the panel is hidden); nothing pending is written.
    void unload();
    // Any control changed: the layout follows the kind; X or Y as sender is
    // rounded to the grid; the action is marked changed.
    void Action_change(ActionControl sender);
    void SpinEditChanged(ActionControl field);
    void ActionSpinExit(ActionControl field);
    void ActionUpDownClick(ActionControl field);
    void ApplyBtn3Click();
    void CancelBtn3Click();
    // What SaveAction writes: the keys of the chosen kind. A kind the list
    // does not offer is handed on as -1, which leaves the stored one.
    ActionEdit edit() const;
    // Writes the shown action into the open window's file.
    void CommitAction();

signals:
    void changed();

private:
    static int slot(ActionControl field);
    static int listOf(ActionTarget target);
    int &saved(ActionControl f) { return f == ActionControl::X ? SavedActionX : SavedActionY; }
    void roundField(ActionControl field);
    QString chosen(ActionTarget target) const;

    PendingEdits &m_edits;
    WindowList &m_windows;

    QString m_section;
    QString m_name;
    int m_kind = ActionNone;
    std::array<QStringList, 3> m_items;   // windows, images, Actions rows
    std::array<int, 3> m_index = {0, 0, 0};
    int m_charRow = -1;
    MarkedFields<2> m_fields;   // X, Y
    QString m_user;
};

} // namespace pw
