/*
 * Builds font menu entries, turns a chosen entry's caption into what to delete and the question to
 * ask, checks a font before import and names special characters. DeleteFontBtnClick and
 * DeleteFontClick both read the caption through DeletionForMenuItem, so the button acts like
 * choosing the all-fonts entry.
 */
#include "FontCommands.h"

#include "Charsets.h"
#include "CodePage.h"
#include "GlyphRasteriser.h"
#include "ProjectFonts.h"
#include "UserDialogs.h"

namespace pw {

QList<FontMenuItem> FontMenuItems(const ProjectFonts &fonts)
{
    QList<FontMenuItem> items;
    for (int k = 0; k < fonts.count(); ++k) {
        const TFontInfo &font = fonts.at(k);
        QString name = AlphaNumOnly(font.Name) + u'_' + QString::number(k);
        // An entry name beginning with a digit gets a leading underscore: "3D_2" becomes "_3D_2".
        if (name.at(0).isDigit())
            name.prepend(u'_');
        // Captions count from 1; DeletionForMenuItem turns the position back into index position -
        // 1.
        items.append({QString::number(k + 1) + QStringLiteral(" - ") + font.Description(), name});
    }
    return items;
}

QString PlainCaption(const QString &caption)
{
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        // A lone "&" is dropped and "&&" keeps one "&": "&Fonts && Sizes" reads "Fonts & Sizes".
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                plain += caption.at(++i);
            continue;
        }
        plain += caption.at(i);
    }
    return plain;
}

FontDeletion DeletionForMenuItem(const QString &caption, int position)
{
    FontDeletion deletion;
    QString text = PlainCaption(caption);
    deletion.allFonts = text == AllFontsCaption;
    if (!deletion.allFonts) {
        deletion.index = position - 1;
        // "2 - Arial Bold (12x16)": cut through the first "-" and the blank
        // after it; a "-" inside the face name stays.
        const int dash = text.indexOf(u'-');
        text = text.mid(dash + 2) + QStringLiteral(" Font");
    }
    deletion.question = QStringLiteral("Delete ") + text + QStringLiteral("? ");
    return deletion;
}

bool DeleteFontClick(ProjectFonts &fonts, const QString &caption, int position)
{
    const FontDeletion deletion = DeletionForMenuItem(caption, position);
    // A stale or misplaced item names no font: nothing to ask.
    if (!deletion.allFonts && (deletion.index < 0 || deletion.index >= fonts.count()))
        return false;
    if (!dialogs().confirm(deletion.question))
        return false;
    fonts.DeleteFont(deletion.index);
    return true;
}

bool DeleteFontBtnClick(ProjectFonts &fonts)
{
    if (fonts.isEmpty())
        return false;
    // Position is not used for the all-fonts caption, so 0 here is never read.
    return DeleteFontClick(fonts, AllFontsCaption, 0);
}

QString ImportRefusal(const ProjectFonts &fonts, const TFontInfo &font)
{
    if (font.Size < 1)
        return QStringLiteral("The font size must be at least 1.");
    if (!fitsCp1252(font.Name))
        return QStringLiteral("The name \"%1\" cannot be stored in the project files.").arg(font.Name);
    const QSize cell = CellSize(font);
    // Each side is limited to 255 pixels; a size exceeding that is refused before a size below 1
    // is checked.
    if (cell.width() > 255 || cell.height() > 255)
        return QStringLiteral("A character of %1 would be %2 x %3 pixels; the kit allows at most 255 x 255.")
            .arg(font.Name)
            .arg(cell.width())
            .arg(cell.height());
    if (cell.width() < 1 || cell.height() < 1)
        return QStringLiteral("%1 has no usable character size.").arg(font.Name);
    if (font.SpecialCharacterCount() > MaxSpecialCharacters)
        return QStringLiteral("A font can hold at most %1 special characters.").arg(MaxSpecialCharacters);
    for (int k = 0; k < font.SpecialCharacterCount(); ++k) {
        if (!fitsCp1252(font.SpecialCharacterName(k)))
            return QStringLiteral("The name \"%1\" cannot be stored in the project files.")
                .arg(font.SpecialCharacterName(k));
    }
    const QString description = font.Description();
    // A nonzero font number means a font with the same description is already in the project.
    if (fonts.FontNumberOf(description) != 0)
        return QStringLiteral("The project already holds the font %1.").arg(description);
    return {};
}

QString DefaultSpecialCharacterName(std::uint8_t code, std::uint8_t charset)
{
    const QString number = QString::number(code);
    switch (charset) {
    case CharsetGreek:
        return QStringLiteral("GREEK_") + number;
    case CharsetSymbol:
        return QStringLiteral("SYMBOL_") + number;
    default:
        return number;
    }
}

} // namespace pw
