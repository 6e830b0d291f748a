/*
 * Implements the project font record: its description text, size selection from FontSizeTable, the
 * special character accessors and equality, plus the AlphaNumOnly helper.
 */
#include "FontInfo.h"

#include "GlyphRasteriser.h"

namespace pw {

QString TFontInfo::Description() const
{
    QString text = Name;
    if (Bold)
        text += QStringLiteral(" Bold");
    if (Italic)
        text += QStringLiteral(" Italic");
    // The cell is measured on every call, so the same font can describe itself differently where
    // the face renders differently.
    const QSize cell = CellSize(*this);
    return text + QStringLiteral(" (%1x%2)").arg(cell.width()).arg(cell.height());
}

void TFontInfo::SetSizeIndex(int index)
{
    // Taken as unsigned, so negative indexes fall to the last entry too.
    const unsigned i = static_cast<unsigned>(index);
    // Example: index 3 gives 11, while index -1 becomes a huge unsigned value and gives 72.
    Size = i < FontSizeTable.size() ? FontSizeTable[i] : FontSizeTable.back();
}

void TFontInfo::AddSpecialCharacter(const TSpecialCharacter &character)
{
    SpecialCharacterList.append(character);
}

int TFontInfo::SpecialCharacterCount() const
{
    // Clearing the flag keeps the list; only the count then reports 0.
    return HasSpecialCharacters ? static_cast<int>(SpecialCharacterList.size()) : 0;
}

std::uint8_t TFontInfo::SpecialCharacterCode(int k) const
{
    return SpecialCharacterList.at(k).Code;
}

std::uint8_t TFontInfo::SpecialCharacterCharset(int k) const
{
    return SpecialCharacterList.at(k).Charset;
}

QString TFontInfo::SpecialCharacterName(int k) const
{
    return SpecialCharacterList.at(k).Name;
}

bool TFontInfo::operator==(const TFontInfo &other) const
{
    return Name == other.Name && Size == other.Size && Bold == other.Bold
        && Italic == other.Italic && HasSpecialCharacters == other.HasSpecialCharacters
        && SpecialCharacterList == other.SpecialCharacterList;
}

QString AlphaNumOnly(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass, so "Face-2 é" gives "Face2".
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            result += c;
    }
    return result;
}

} // namespace pw
