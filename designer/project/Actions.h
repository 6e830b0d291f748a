#pragma once

#include <QString>
#include <QStringList>

namespace pw {

class IniDocument;
class IniFile;

// What a touch on an area of an image instance does. Each action lives in the
// window file in a section "<instance>/<area>"; a missing section or key reads
// as the defaults of ActionInfo.

enum ActionKind {
    ActionNone = 0,
    ActionNewWindow,
    ActionAddWindow,
    ActionRemoveWindow,
    ActionAddImage,
    ActionRemoveImage,
    ActionAppendCharacter,
    ActionDeleteLastCharacter,
    ActionClearArea,
};
inline constexpr int ActionKindCount = 9;
inline const QString NoTarget = QStringLiteral("None");

// "None", "New Window", ... in kind order: the items of the kind list.
QStringList ActionKindNames();
bool IsKnownActionKind(int kind);

// Row texts of the action character list: row c stands for character code c
// ("\x00", "Ctrl-A".."Ctrl-Z", "\x1B".."\x20", then the characters 33..127).
QString ActionCharText(int code);   // empty outside 0..127
QStringList ActionCharList();       // the 128 rows

// An action as stored, with the readers' defaults.
struct ActionInfo {
    QString name;                // default: the section name
    int kind = ActionNone;       // as stored, also an unknown kind
    QString window = NoTarget;
    QString image = NoTarget;
    int x = 0;
    int y = 0;
    QString area = NoTarget;
    int charCode = -1;           // -1: no character (also for values outside 0..127)
    QString user;
};
ActionInfo ReadActionOf(const QString &winPath, const QString &section);
ActionInfo ReadActionOf(const IniFile &ini, const QString &section);

// The action panel's fields. Only the keys of the chosen kind are written; a
// kind outside 0..8 (the panel could not show the stored one) leaves kind and
// its keys as stored.
struct ActionEdit {
    QString name;
    int kind = ActionNone;
    QString window = NoTarget;
    QString image = NoTarget;
    int x = 0;
    int y = 0;
    QString area = NoTarget;
    int charRow = -1;
    QString user;
};
void WriteAction(const QString &winPath, const QString &section, const ActionEdit &edit);

// The default action of a freshly placed instance, one section per area name
// (for placing an instance in a window); the second form writes into a
// window file's document that is being changed anyway.
void WriteDefaultInstanceActions(const QString &winPath, const QString &instanceName,
                                 const QStringList &areaNames);
void WriteDefaultActions(IniDocument &doc, const QString &instanceName, const QStringList &areaNames);

} // namespace pw
