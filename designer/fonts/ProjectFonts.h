#pragma once

#include "FontInfo.h"

#include <QObject>

namespace pw {

// The project's fonts in order; font number n (1-based, as in [Font], the
// font menus, the kit and the generated code) is position n - 1, and font
// number 0 is the kit's built-in font. Kept as section [Font] of
// project.ini, rewritten whole on every change.
class ProjectFonts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QList<TFontInfo> &fonts() const { return m_fonts; }
    int count() const { return static_cast<int>(m_fonts.size()); }
    bool isEmpty() const { return m_fonts.isEmpty(); }
    const TFontInfo &at(int index) const { return m_fonts.at(index); }

    void append(const TFontInfo &font) { m_fonts.append(font); }
    void clear() { m_fonts.clear(); }

    // Replaces the list with [Font] of Folder + "project.ini". Entries
    // without a name are dropped, so later fonts move up one number.
    void LoadProjectFonts(const QString &folder);
    // Rewrites [Font] of Folder + "project.ini" from the list.
    void SaveFonts(const QString &folder) const;
    // SaveFonts for the open project; nothing while no project is open.
    void SaveFonts() const;

    // After fonts were added: tells the window to enable the font commands,
    // then saves.
    void FontListChanged();

    // Removes font Index (0-based), or all fonts for -1, and saves. When no
    // font is left the window is told to disable the font commands.
    void DeleteFont(int index);

    // Takes over the fonts named by the Text Box areas of an image file
    // (a .img path) that this machine can reproduce and the list lacks.
    void AddImageFonts(const QString &imageFile);

    // 1-based number of the font with this exact description; 0 (the
    // built-in font) when none has it.
    int FontNumberOf(const QString &description) const;
    // Menu and area-panel names: "Default (8x8)" then every description.
    QStringList Descriptions() const;

signals:
    // Enable "Delete Font" and the font download commands.
    void fontsAdded();
    // Disable the six font controls: no font is left.
    void noFontsLeft();

private:
    QList<TFontInfo> m_fonts;
};

// The program's one font list, shared by the Import Font dialog, the main
// window and the code generator.
ProjectFonts &FontList();

// A font named by a description text, with the first size of FontSizeTable
// that reproduces the text exactly on this machine; false when none does.
bool FontFromDescription(const QString &description, TFontInfo &font);

} // namespace pw
