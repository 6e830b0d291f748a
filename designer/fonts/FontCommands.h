#pragma once

#include "FontInfo.h"

#include <QList>
#include <QString>

namespace pw {

class ProjectFonts;

// The logic behind the Font menu and the Import Font dialog, free of widgets
// so the window stays thin and tests need no menus.

// One font item of a font menu: caption "n - description" and the
// component name AlphaNumOnly(face) + "_" + k ("_" first when that would
// begin with a digit).
struct FontMenuItem {
    QString caption;
    QString objectName;
};
QList<FontMenuItem> FontMenuItems(const ProjectFonts &fonts);

inline const QString AllFontsCaption = QStringLiteral("All Fonts");

// A menu caption as the user reads it: accelerator marks removed ("&&"
// stands for "&").
QString PlainCaption(const QString &caption);

// What deleting through a font menu item means: all fonts (index -1), or
// the font at Position - 1; Question is what the user is asked.
struct FontDeletion {
    bool allFonts = false;
    int index = -1;
    QString question;
};
// Caption of the item and its position in its menu (0 is "All Fonts").
FontDeletion DeletionForMenuItem(const QString &caption, int position);

// Asks the question through pw::dialogs() and deletes on Yes. True when
// something was deleted.
bool DeleteFontClick(ProjectFonts &fonts, const QString &caption, int position);

// The Delete button itself: all fonts after confirmation; nothing without fonts.
bool DeleteFontBtnClick(ProjectFonts &fonts);

// Why a font cannot join the project, or an empty text when it can. A size
// below 1, a cell over 255 pixels, more special characters than glyph codes
// remain, or a second font with the same description would each break the
// kit record or the generated names.
QString ImportRefusal(const ProjectFonts &fonts, const TFontInfo &font);

// Name given to a special character left unnamed: GREEK_<code>,
// SYMBOL_<code>, or the code alone.
QString DefaultSpecialCharacterName(std::uint8_t code, std::uint8_t charset);

} // namespace pw
