/*
 * Reads and writes the actions of image-instance areas kept in a window's INI file, one section
 * per "<instance>/<area>". It also builds the display texts of action kinds and characters.
 * Reading fetches a section's values once and applies the ActionInfo defaults to each missing or
 * unparsable key. Writing goes through IniFile::update and sets only the keys that the chosen kind
 * uses.
 */
#include "Actions.h"

#include "IniFile.h"
#include "ProjectFiles.h"

namespace pw {

QStringList ActionKindNames()
{
    // The order must match the ActionKind values, because a name's index is its kind.
    return {QStringLiteral("None"),           QStringLiteral("New Window"),
            QStringLiteral("Add Window"),     QStringLiteral("Remove Window"),
            QStringLiteral("Add Image"),      QStringLiteral("Remove Image"),
            QStringLiteral("Append Character"), QStringLiteral("Delete Last Character"),
            QStringLiteral("Clear Area")};
}

bool IsKnownActionKind(int kind)
{
    // ActionKindCount must equal the number of ActionKind values for this check to hold.
    return kind >= 0 && kind < ActionKindCount;
}

QString ActionCharText(int code)
{
    // Adding 64 maps 1 to 'A' and 26 to 'Z', so 3 gives "Ctrl-C".
    if (code >= 1 && code <= 26)
        return QStringLiteral("Ctrl-") + QChar(code + 64);
    // Shown as two uppercase hex digits, so 27 gives "\x1B", and 32 (space) is shown as "\x20"
    // rather than as a blank.
    if (code == 0 || (code >= 27 && code <= 32))
        return QStringLiteral("\\x") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    if (code >= 33 && code <= 127)
        return QString(QChar(code));
    return {};
}

QStringList ActionCharList()
{
    QStringList rows;
    // The row index equals the character code, so a list row and a stored char value are
    // interchangeable.
    for (int code = 0; code < 128; ++code)
        rows.append(ActionCharText(code));
    return rows;
}

ActionInfo ReadActionOf(const QString &winPath, const QString &section)
{
    return ReadActionOf(IniFile(winPath), section);
}

// The section is read in one go: a generator run reads every action of a
// project. Its values follow the key readers' rules (the first line of a
// name decides, a line without "=" gives the default).
ActionInfo ReadActionOf(const IniFile &ini, const QString &section)
{
    const QList<QPair<QString, QString>> values = ini.readSectionValues(section);
    // Returns a pointer into values, which lives as long as the reading does. Names compare
    // without case.
    const auto find = [&values](QLatin1String key) -> const QString * {
        for (const auto &[name, value] : values)
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                return &value;
        return nullptr;
    };
    const auto text = [&find](QLatin1String key, const QString &def) {
        const QString *value = find(key);
        return value ? *value : def;
    };
    const auto integer = [&find](QLatin1String key, int def) {
        const QString *value = find(key);
        bool ok = false;
        // A missing key leaves ok false and a present but unparsable one sets it false, so both
        // give def.
        const int number = value ? IniFile::parseInteger(*value, &ok) : def;
        return ok ? number : def;
    };
    ActionInfo a;
    a.name = text(QLatin1String("name"), section);
    // An unknown kind is kept as stored, not clamped to ActionNone.
    a.kind = integer(QLatin1String("kind"), ActionNone);
    a.window = text(QLatin1String("window"), NoTarget);
    a.image = text(QLatin1String("image"), NoTarget);
    a.x = ClampCoordinate(integer(QLatin1String("x"), 0));
    a.y = ClampCoordinate(integer(QLatin1String("y"), 0));
    a.area = text(QLatin1String("area"), NoTarget);
    const int code = integer(QLatin1String("char"), -1);
    // Codes outside 0..127 collapse to -1 (no character).
    a.charCode = code >= 0 && code <= 127 ? code : -1;
    a.user = text(QLatin1String("user"), QString());
    return a;
}

void WriteAction(const QString &winPath, const QString &section, const ActionEdit &edit)
{
    IniFile(winPath).update([&](IniDocument &doc) {
        // Name and user are written for every kind, including an unknown one.
        doc.setValue(section, QStringLiteral("name"), edit.name);
        // Keys of another kind already in the section are left as they are, not removed.
        if (IsKnownActionKind(edit.kind)) {
            doc.setValue(section, QStringLiteral("kind"), QString::number(edit.kind));
            // Kinds 1 to 3 (new, add and remove window) name a window.
            if (edit.kind >= ActionNewWindow && edit.kind <= ActionRemoveWindow)
                doc.setValue(section, QStringLiteral("window"), edit.window);
            if (edit.kind == ActionAddImage || edit.kind == ActionRemoveImage)
                doc.setValue(section, QStringLiteral("image"), edit.image);
            if (edit.kind == ActionAddImage) {
                doc.setValue(section, QStringLiteral("x"), QString::number(edit.x));
                doc.setValue(section, QStringLiteral("y"), QString::number(edit.y));
            }
            // This relies on the enum order: kinds 6 to 8 are the ones that act on an area.
            if (edit.kind >= ActionAppendCharacter)
                doc.setValue(section, QStringLiteral("area"), edit.area);
            if (edit.kind == ActionAppendCharacter)
                doc.setValue(section, QStringLiteral("char"), QString::number(edit.charRow));
        }
        doc.setValue(section, QStringLiteral("user"), edit.user);
    });
}

void WriteDefaultInstanceActions(const QString &winPath, const QString &instanceName,
                                 const QStringList &areaNames)
{
    // With no area names, the window file is not updated at all.
    if (!areaNames.isEmpty())
        IniFile(winPath).update([&](IniDocument &doc) { WriteDefaultActions(doc, instanceName, areaNames); });
}

void WriteDefaultActions(IniDocument &doc, const QString &instanceName, const QStringList &areaNames)
{
    for (const QString &area : areaNames) {
        const QString section = instanceName + u'/' + area;
        doc.setValue(section, QStringLiteral("name"), area);
        // Kind 0 is ActionNone and char -1 means no character. The image, x and y keys are not
        // written, so they read as their defaults.
        doc.setValue(section, QStringLiteral("kind"), QStringLiteral("0"));
        doc.setValue(section, QStringLiteral("area"), NoTarget);
        doc.setValue(section, QStringLiteral("char"), QStringLiteral("-1"));
        doc.setValue(section, QStringLiteral("user"), QString());
        doc.setValue(section, QStringLiteral("window"), NoTarget);
    }
}

} // namespace pw
