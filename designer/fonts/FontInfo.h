#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// One extra glyph of a project font: a character code within a Windows
// character set (0 Latin, 161 Greek, 2 Symbol) and the name the generated
// code gives it.
struct TSpecialCharacter {
    std::uint8_t Code = 0;
    std::uint8_t Charset = 0;
    QString Name;

    bool operator==(const TSpecialCharacter &other) const
    {
        return Code == other.Code && Charset == other.Charset && Name == other.Name;
    }
};

// The point sizes offered for import and tried when a font is recognised
// from its description text.
inline constexpr std::array<int, 16> FontSizeTable = {8, 9, 10, 11, 12, 14, 16, 18,
                                                      20, 22, 24, 26, 28, 36, 48, 72};

// The kit's built-in font, font number 0.
inline const QString DefaultFontDescription = QStringLiteral("Default (8x8)");

// On the kit special character k is glyph 127 + k, so a byte code reaches
// at most 129 of them.
inline constexpr int MaxSpecialCharacters = 129;

// One project font: an installed face with size and style, plus special
// characters. Named everywhere by Description(), which depends on how the
// face renders on this machine.
class TFontInfo {
public:
    QString Name;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool HasSpecialCharacters = false;
    QList<TSpecialCharacter> SpecialCharacterList;

    // "Name[ Bold][ Italic] (WxH)" with the character cell in pixels.
    QString Description() const;
    // Size from FontSizeTable; any index outside 0..14 gives 72.
    void SetSizeIndex(int index);
    void AddSpecialCharacter(const TSpecialCharacter &character);

    // The characters count only while the flag is set, whatever the list
    // holds; every user of special characters goes through these.
    int SpecialCharacterCount() const;
    std::uint8_t SpecialCharacterCode(int k) const;
    std::uint8_t SpecialCharacterCharset(int k) const;
    QString SpecialCharacterName(int k) const;

    bool operator==(const TFontInfo &other) const;
};

// Text with everything but 0-9, A-Z and a-z removed.
QString AlphaNumOnly(const QString &text);

} // namespace pw
