#pragma once

#include <QKeySequence>
#include <QList>

namespace pw {

// When a command of the table is usable; SetUiState applies the rules.
enum class EnableRule {
    Elsewhere,            // enabled by its own Part, or always
    ProjectOpen,          // state != 0
    ImageOpen,            // states 2, 3
    ImageOrWindowImage,   // states 2, 3, 5
    AreaSelected,         // state 3
    WindowOpen,           // states 4, 5, 6
    WindowImageSelected,  // state 5
    ListsNotEmpty,        // project open and an image or a window listed
    ImagesListed,         // project open and an image listed
    WindowsListed,        // project open and a window listed
    FontsExist,           // project open and at least one project font
};

// One command: its classic menu item and, where it has one, its ribbon button.
struct CommandSpec {
    const char *name;        // object name of the action
    const char *caption;     // menu caption ("&&" for a literal "&")
    const char *menu;        // classic menu it sits in
    const char *page;        // ribbon page, or nullptr
    const char *toolbar;     // ribbon toolbar on that page
    const char *button;      // ribbon button caption
    EnableRule rule;
    const char *buttonName = nullptr;   // object name of the button; name + "Btn" when null
};

const QList<CommandSpec> &commandTable();

// The caption of a classic menu, with its mnemonic ("&File" for "File").
QString menuCaption(const QString &menu);

// Where a command's key works.
enum class KeyScope {
    Window,   // anywhere in the main window, also with the menu bar hidden
    Focused,  // only while the canvas or the list the command acts on has the focus
};

// The key of an everyday command. A standard key follows the desktop's
// settings; the fallback serves a desktop that binds none to it.
struct CommandKey {
    const char *command;   // object name of the action
    QKeySequence::StandardKey standard;
    const char *fallback;  // portable text of the key, or nullptr
    KeyScope scope;
};
const QList<CommandKey> &commandKeys();
// The keys of a command on this desktop; empty when it has none.
QList<QKeySequence> keysOf(const CommandKey &key);

// Help context of a ribbon page or classic menu of that name; 0 for others.
int helpContextOf(const QString &pageOrMenu);

// The hint of a ribbon button that says more than its caption.
struct ButtonHint {
    const char *button;   // object name of the button
    const char *title;
    const char *text;
};
const QList<ButtonHint> &ribbonHints();

// The standard (freedesktop) icon name of a command's menu item and ribbon
// button, by the command's object name; empty for a command without one.
QString commandIconName(const QString &command);

} // namespace pw
