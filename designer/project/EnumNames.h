#pragma once

#include <QString>

// The naming rules of the generated identifiers, shared by the generator, the
// enum listing and the editor's enum fields, so all of them show one name.
// Every name that reaches C is made of 0-9, A-Z, a-z and "_" and never starts
// with a digit.
namespace pw::cnames {

// Letters a-z upper-cased, blanks turned into "_"; nothing else changes.
QString UpperCasedForm(const QString &text);
// Keeps only 0-9, A-Z, a-z and "_", in order.
QString IdentifierCharacters(const QString &text);
// The upper-cased form reduced to identifier characters.
QString SafeForm(const QString &text);
// "_" in front of a name that would start with a digit.
QString ValidIdentifier(const QString &name);

QString WindowEnumName(const QString &windowName);          // WINDOW_MAIN_MENU
QString WindowPart(const QString &windowEnumName);          // MAIN_MENU
QString InstanceEnumName(const QString &windowPart, const QString &instanceName);
QString ImageBase(const QString &imageTitle);                // OK_BUTTON
QString ImageEnumName(const QString &imageTitle);            // IMG_OK_BUTTON
QString AreaEnumName(const QString &imageBase, const QString &areaName);
QString AreaTypeName(const QString &imageBase);              // OK_BUTTON_AREA
QString FontPart(const QString &description);               // ARIAL_BOLD_12X16
QString FontEnumName(const QString &description);           // FONT_TYPE_ARIAL_BOLD_12X16
QString DefaultFontEnumName();                               // FONT_TYPE_DEFAULT_8X8
QString SpecialCharacterTypeName(const QString &fontPart);
QString SpecialCharacterEnumName(const QString &fontPart, const QString &characterName);
QString EditStrName(const QString &windowPart);             // g_MainMenuEditStr
// MYLIB_H for the library MyLib.c.
QString HeaderGuardName(const QString &libraryFileName);

// Body of a C character constant for a stored character code 0..127:
// \xNN for controls, blank and DEL, \' and \\ escaped, others as themselves.
// Empty for any other value (no character chosen).
QString CharacterConstantBody(int code);
// A 16-bit value as four upper-case hexadecimal digits.
QString Hex4(unsigned value);
// A user-typed function name as a call statement: "()" and ";" added when
// the text lacks them.
QString CallStatement(const QString &text);

} // namespace pw::cnames
