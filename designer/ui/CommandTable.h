#pragma once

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
