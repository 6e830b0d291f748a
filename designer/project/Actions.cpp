#include "Actions.h"

#include "IniFile.h"
#include "ProjectFiles.h"

namespace pw {

QStringList ActionKindNames()
{
    return {QStringLiteral("None"),           QStringLiteral("New Window"),
            QStringLiteral("Add Window"),     QStringLiteral("Remove Window"),
            QStringLiteral("Add Image"),      QStringLiteral("Remove Image"),
            QStringLiteral("Append Character"), QStringLiteral("Delete Last Character"),
            QStringLiteral("Clear Area")};
}

bool IsKnownActionKind(int kind)
{
    return kind >= 0 && kind < ActionKindCount;
}

QString ActionCharText(int code)
{
    if (code >= 1 && code <= 26)
        return QStringLiteral("Ctrl-") + QChar(code + 64);
    if (code == 0 || (code >= 27 && code <= 32))
        return QStringLiteral("\\x") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    if (code >= 33 && code <= 127)
        return QString(QChar(code));
    return {};
}

QStringList ActionCharList()
{
    QStringList rows;
    for (int code = 0; code < 128; ++code)
        rows.append(ActionCharText(code));
    return rows;
}

ActionInfo ReadActionOf(const QString &winPath, const QString &section)
{
    const IniFile ini(winPath);
    ActionInfo a;
    a.name = ini.readString(section, QStringLiteral("name"), section);
    a.kind = ini.readInteger(section, QStringLiteral("kind"), ActionNone);
    a.window = ini.readString(section, QStringLiteral("window"), NoTarget);
    a.image = ini.readString(section, QStringLiteral("image"), NoTarget);
    a.x = ClampCoordinate(ini.readInteger(section, QStringLiteral("x"), 0));
    a.y = ClampCoordinate(ini.readInteger(section, QStringLiteral("y"), 0));
    a.area = ini.readString(section, QStringLiteral("area"), NoTarget);
    const int code = ini.readInteger(section, QStringLiteral("char"), -1);
    a.charCode = code >= 0 && code <= 127 ? code : -1;
    a.user = ini.readString(section, QStringLiteral("user"));
    return a;
}

void WriteAction(const QString &winPath, const QString &section, const ActionEdit &edit)
{
    IniFile(winPath).update([&](IniDocument &doc) {
        doc.setValue(section, QStringLiteral("name"), edit.name);
        if (IsKnownActionKind(edit.kind)) {
            doc.setValue(section, QStringLiteral("kind"), QString::number(edit.kind));
            if (edit.kind >= ActionNewWindow && edit.kind <= ActionRemoveWindow)
                doc.setValue(section, QStringLiteral("window"), edit.window);
            if (edit.kind == ActionAddImage || edit.kind == ActionRemoveImage)
                doc.setValue(section, QStringLiteral("image"), edit.image);
            if (edit.kind == ActionAddImage) {
                doc.setValue(section, QStringLiteral("x"), QString::number(edit.x));
                doc.setValue(section, QStringLiteral("y"), QString::number(edit.y));
            }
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
    if (!areaNames.isEmpty())
        IniFile(winPath).update([&](IniDocument &doc) { WriteDefaultActions(doc, instanceName, areaNames); });
}

void WriteDefaultActions(IniDocument &doc, const QString &instanceName, const QStringList &areaNames)
{
    for (const QString &area : areaNames) {
        const QString section = instanceName + u'/' + area;
        doc.setValue(section, QStringLiteral("name"), area);
        doc.setValue(section, QStringLiteral("kind"), QStringLiteral("0"));
        doc.setValue(section, QStringLiteral("area"), NoTarget);
        doc.setValue(section, QStringLiteral("char"), QStringLiteral("-1"));
        doc.setValue(section, QStringLiteral("user"), QString());
        doc.setValue(section, QStringLiteral("window"), NoTarget);
    }
}

} // namespace pw
