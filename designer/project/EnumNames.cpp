/*
 * Builds the C identifiers of the generated code from names users type, so every caller derives
 * one name for a given window, image, area, font or character. SafeForm upper-cases ASCII letters,
 * turns blanks into "_" and passes the result through IdentifierCharacters. The *EnumName and
 * *TypeName functions add fixed prefixes to that form, and WindowPart strips the window prefix
 * again. The last few helpers format C character constants, hexadecimal digits and call
 * statements.
 */
#include "EnumNames.h"

#include "Folders.h"
#include "ImageFile.h"

namespace pw::cnames {

QString UpperCasedForm(const QString &text)
{
    QString result = text;
    // Only ASCII a-z are shifted, by the code distance from 'a' to 'A': "Main menu" becomes
    // "MAIN_MENU", and accented letters stay as they are.
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        else if (c == u' ')
            c = u'_';
    }
    return result;
}

QString IdentifierCharacters(const QString &text)
{
    // Takes the result of EnumSafeName unchanged.
    return EnumSafeName(text);
}

QString SafeForm(const QString &text)
{
    // Blanks are already "_" when the characters are filtered, so "ok button" keeps its separator
    // and becomes "OK_BUTTON".
    return IdentifierCharacters(UpperCasedForm(text));
}

QString ValidIdentifier(const QString &name)
{
    // QChar::isDigit tests the first character: "3D_AREA" becomes "_3D_AREA", and an empty name is
    // returned empty.
    return !name.isEmpty() && name.front().isDigit() ? u'_' + name : name;
}

QString WindowEnumName(const QString &windowName)
{
    return QStringLiteral("WINDOW_") + SafeForm(windowName);
}

QString WindowPart(const QString &windowEnumName)
{
    // Skips the 7 characters of "WINDOW_": "WINDOW_MAIN_MENU" gives "MAIN_MENU".
    return windowEnumName.mid(7);
}

QString InstanceEnumName(const QString &windowPart, const QString &instanceName)
{
    return QStringLiteral("IMG_ID_") + windowPart + u'_' + SafeForm(instanceName);
}

QString ImageBase(const QString &imageTitle)
{
    return SafeForm(imageTitle);
}

QString ImageEnumName(const QString &imageTitle)
{
    // The "IMG_" prefix means this name can never start with a digit, so it needs no
    // ValidIdentifier.
    return QStringLiteral("IMG_") + ImageBase(imageTitle);
}

QString AreaEnumName(const QString &imageBase, const QString &areaName)
{
    // The image base has no prefix and may start with a digit, so the whole name is checked.
    return ValidIdentifier(imageBase + QStringLiteral("_AREA_") + SafeForm(areaName));
}

QString AreaTypeName(const QString &imageBase)
{
    return ValidIdentifier(imageBase + QStringLiteral("_AREA"));
}

QString FontPart(const QString &description)
{
    return SafeForm(description);
}

QString FontEnumName(const QString &description)
{
    return QStringLiteral("FONT_TYPE_") + FontPart(description);
}

QString DefaultFontEnumName()
{
    return QStringLiteral("FONT_TYPE_DEFAULT_8X8");
}

QString SpecialCharacterTypeName(const QString &fontPart)
{
    return QStringLiteral("FONT_CHARACTER_") + fontPart;
}

QString SpecialCharacterEnumName(const QString &fontPart, const QString &characterName)
{
    return SpecialCharacterTypeName(fontPart) + u'_' + SafeForm(characterName);
}

QString EditStrName(const QString &windowPart)
{
    const auto upper = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; };
    const auto lower = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
    QString camel;
    // Lower-cases everything first, so only the first letter and letters after "_" end up
    // upper-case.
    for (const QChar c : windowPart)
        camel.append(lower(c));
    if (!camel.isEmpty())
        camel[0] = upper(camel[0]);
    // After a removal the next search starts at the same index, because the following characters
    // have moved left. "MAIN_MENU" becomes "main_menu", then "Main_menu", then "MainMenu". For
    // "A__B", each "_" is removed in turn and the "b" is upper-cased.
    for (qsizetype at = camel.indexOf(u'_'); at >= 0; at = camel.indexOf(u'_', at)) {
        if (at + 1 < camel.size())
            camel[at + 1] = upper(camel[at + 1]);
        camel.remove(at, 1);
    }
    return QStringLiteral("g_") + camel + QStringLiteral("EditStr");
}

QString HeaderGuardName(const QString &libraryFileName)
{
    // With the header name upper-cased, only its dots still need replacing: "MYLIB.H" becomes
    // "MYLIB_H".
    QString guard = UpperCasedForm(ReplaceExt(libraryFileName, QStringLiteral("h")));
    guard.replace(u'.', u'_');
    return IdentifierCharacters(guard);
}

QString CharacterConstantBody(int code)
{
    if (code < 0 || code > 127)
        return {};
    if (code <= 32 || code == 127)
        return QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, u'0');
    // A quote and a backslash would end or escape the constant, so each gets a leading backslash.
    if (code == '\'' || code == '\\')
        return u'\\' + QChar(code);
    return QChar(code);
}

QString Hex4(unsigned value)
{
    // Pads to four digits: 26 gives "001A".
    return QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

QString CallStatement(const QString &text)
{
    QString call = text;
    // Each test looks for the character anywhere in the text: "Init" becomes "Init();" and
    // "Init(1)" becomes "Init(1);".
    if (!call.contains(u'('))
        call += QStringLiteral("()");
    if (!call.contains(u';'))
        call += u';';
    return call;
}

} // namespace pw::cnames
