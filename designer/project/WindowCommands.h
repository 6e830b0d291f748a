#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

class WindowList;

// The file side of the window commands: each changes the project folder and
// the window list at once and tells the editor what to show next. A refused
// command throws Error with the message for the user and changes nothing.

inline const QString AllWindowIdsInUse = QStringLiteral("All 1024 window IDs are in use; remove a window first.");

// A window name is a plain file name without surrounding blanks (action
// keys lose them) other than "None" (which actions use for no window).
bool IsValidWindowName(const QString &name);
// Throws Error("Invalid window name: <name>") for an invalid one.
void RequireValidWindowName(const QString &name);

// Whether folder holds <name>.win, compared without regard to case.
bool WindowFileExists(const QString &folder, const QString &name);

// Why a window named name cannot keep its preview "<name>_preview.bmp" in
// folder: a file of that name (without regard to case) other than
// ownPreview is there, such as the picture of an image titled
// "<name>_preview". Empty when it can.
QString PreviewNameProblem(const QString &folder, const QString &name, const QString &ownPreview = {});

// Why name cannot be a new window's in folder (an invalid name, a window of
// that name, a file its preview would replace), said as the New Window dialog
// shows it under the name ("a window named Main exists"); empty when it can.
QString NewWindowNameProblem(const QString &folder, const QString &name);

// Creates <name>.win (size, the first free window ID, no instances) with an
// all-black preview in the list's folder and lists it by its ID. Returns its
// position. Refused, with the reason, for a name NewWindowNameProblem
// refuses and when all 1024 window IDs are in use.
int AddNewWindow(WindowList &windows, const QString &name, const QSize &size);

// What the editor does after a window was removed.
struct WindowRemoval {
    bool removed = false;   // false: the user said No; nothing changed
    int position = -1;      // the thumbnail to take out of the Windows list
    bool wasOpen = false;   // the open window went: clear the editor
    bool reopen = false;    // one before the open window went: open
                            // CurrentWindow (already renumbered) again
};

// Removes window number (1-based, -1 the open window) after asking
// "Delete <name>? ": copies its file and preview into the Trash folder, then
// deletes them and drops the window with its IDs. Nothing is deleted when a
// copy fails; that is refused, as is a window file that cannot be deleted.
WindowRemoval RemoveProjectWindow(WindowList &windows, int number);

// Asks the new name of the window at pos ("Enter new name:", preset to its
// name; the answer is cut before its last "."), moves its file and preview,
// then makes every action naming it name the new one. Returns the new name;
// nullopt when nothing was to be done. Refused when the name is invalid,
// another window has it or a file of the new names exists; a failed move
// leaves everything as it was.
std::optional<QString> RenameWindow(WindowList &windows, int pos);

// Swaps the window at pos (above 0) with the one above it: their own Index
// values and their list places. False, with nothing changed, when either
// has no Index; the editor then opens window number pos (its new position
// is pos - 1).
bool MoveWindowUp(WindowList &windows, int pos);

// The include-file name for the window's list from a file the user chose:
// its name without folder, after copying it into the project folder (asking
// "File '<name>' already in project directory, replace? " when one is
// there; No keeps the project's file). nullopt when the name is listed
// already (without regard to case) or the copy failed (reported). A file of
// the project folder itself is listed without a copy. Refused for a name
// that is no plain file name.
// Asks "File '<name>' already in project directory, replace? "; true for Yes.
bool ConfirmIncludeReplace(const QString &name);

std::optional<QString> AddIncludeFile(const QString &projectFolder, const QString &chosenPath,
                                      const QStringList &listed);

} // namespace pw
