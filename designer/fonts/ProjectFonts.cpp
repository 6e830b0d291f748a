/*
 * Keeps the project's font list and moves it to and from the Font section of project.ini. There
 * fonts are numbered from 1, and 0 is the built-in default. Loading is bounded by the keys
 * actually present; saving rewrites the whole section. Changes go through FontListChanged and
 * DeleteFont, which signal listeners and save to ProjectFolder. Fonts rebuilt from description
 * text match only when the face measures the same on this machine.
 */
#include "ProjectFonts.h"

#include "IniFile.h"
#include "Project.h"

#include <QRegularExpression>

#include <algorithm>

namespace pw {
namespace {

const QString FontSection = QStringLiteral("Font");
const QString UnnamedFont = QStringLiteral("???");

QString projectIniOf(const QString &folder)
{
    return folder + QStringLiteral("project.ini");
}

QString key(const char *name, int n)
{
    return QLatin1String(name) + QString::number(n);
}

QString key(const char *name, int n, int m)
{
    // Example: key("SCName", 2, 0) gives SCName2_0, the name of the first special character of
    // font 2.
    return QLatin1String(name) + QString::number(n) + u'_' + QString::number(m);
}

// Highest number N among keys "<Prefix>N" (or "<Prefix>N_M" for the
// special characters of font N) present in the section, so that a damaged
// Count or SCCount never makes us read millions of absent entries.
class SectionBounds {
public:
    explicit SectionBounds(const QStringList &keys) : m_keys(keys) {}

    int highestFont() const
    {
        static const QRegularExpression name(QStringLiteral("^Name(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        int highest = 0;
        for (const QString &k : m_keys) {
            const auto match = name.match(k.trimmed());
            if (match.hasMatch())
                highest = std::max(highest, match.captured(1).toInt());
        }
        return highest;
    }

    // One past the highest special-character index of font n.
    int specialCharacterEnd(int n) const
    {
        const QRegularExpression special(
            QStringLiteral("^SC(Character|CharSet|Name)%1_(\\d+)$").arg(n),
            QRegularExpression::CaseInsensitiveOption);
        int end = 0;
        for (const QString &k : m_keys) {
            const auto match = special.match(k.trimmed());
            if (match.hasMatch())
                end = std::max(end, match.captured(2).toInt() + 1);
        }
        return end;
    }

private:
    QStringList m_keys;
};

} // namespace

void ProjectFonts::LoadProjectFonts(const QString &folder)
{
    // Cleared first, so a missing file or a Count of 0 leaves an empty list.
    m_fonts.clear();
    const IniFile ini(projectIniOf(folder));
    const int count = ini.readInteger(FontSection, QStringLiteral("Count"), 0);
    if (count <= 0)
        return;
    const SectionBounds bounds(ini.readSection(FontSection));
    const int last = std::min(count, bounds.highestFont());
    for (int n = 1; n <= last; ++n) {
        TFontInfo font;
        font.Name = ini.readString(FontSection, key("Name", n), UnnamedFont);
        // A font without a Name key is skipped; the fonts after it still load, each one place
        // lower than its ini number.
        if (font.Name == UnnamedFont)
            continue;
        font.Size = ini.readInteger(FontSection, key("Size", n), 0);
        font.Bold = ini.readBool(FontSection, key("Bold", n), false);
        font.Italic = ini.readBool(FontSection, key("Italic", n), false);
        font.HasSpecialCharacters = ini.readBool(FontSection, key("SpecialCharacters", n), false);
        if (font.HasSpecialCharacters) {
            const int stored = ini.readInteger(FontSection, key("SCCount", n), 0);
            // Characters are read only while the flag is set, and never more than the keys
            // present: SCCount 50 with keys up to index 2 reads 3.
            const int characters = std::min(stored, bounds.specialCharacterEnd(n));
            for (int m = 0; m < characters; ++m) {
                TSpecialCharacter c;
                c.Code = static_cast<std::uint8_t>(ini.readInteger(FontSection, key("SCCharacter", n, m), 0));
                c.Charset = static_cast<std::uint8_t>(ini.readInteger(FontSection, key("SCCharSet", n, m), 0));
                c.Name = ini.readString(FontSection, key("SCName", n, m));
                font.AddSpecialCharacter(c);
            }
        }
        m_fonts.append(font);
    }
}

void ProjectFonts::SaveFonts(const QString &folder) const
{
    IniFile(projectIniOf(folder)).update([this](IniDocument &doc) {
        // Erasing the section first drops the keys of fonts and characters that no longer exist,
        // which a later load would otherwise still find.
        doc.eraseSection(FontSection);
        doc.setValue(FontSection, QStringLiteral("Count"), QString::number(m_fonts.size()));
        const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
        for (int i = 0; i < m_fonts.size(); ++i) {
            const TFontInfo &font = m_fonts.at(i);
            const int n = i + 1;
            doc.setValue(FontSection, key("Name", n), font.Name);
            doc.setValue(FontSection, key("Size", n), QString::number(font.Size));
            doc.setValue(FontSection, key("Bold", n), flag(font.Bold));
            doc.setValue(FontSection, key("Italic", n), flag(font.Italic));
            doc.setValue(FontSection, key("SpecialCharacters", n), flag(font.HasSpecialCharacters));
            if (!font.HasSpecialCharacters)
                continue;
            const int characters = font.SpecialCharacterCount();
            // SCCount and the rows are written only for fonts with the flag set, matching what
            // LoadProjectFonts reads.
            doc.setValue(FontSection, key("SCCount", n), QString::number(characters));
            for (int m = 0; m < characters; ++m) {
                doc.setValue(FontSection, key("SCCharacter", n, m), QString::number(font.SpecialCharacterCode(m)));
                doc.setValue(FontSection, key("SCCharSet", n, m), QString::number(font.SpecialCharacterCharset(m)));
                doc.setValue(FontSection, key("SCName", n, m), font.SpecialCharacterName(m));
            }
        }
    });
}

void ProjectFonts::SaveFonts() const
{
    // Without a project there is no project.ini to write; a relative
    // "project.ini" would land in whatever the current folder is.
    if (ProjectFolder.isEmpty())
        return;
    SaveFonts(ProjectFolder);
}

void ProjectFonts::FontListChanged()
{
    // Listeners hear of the change before the file is written.
    emit fontsAdded();
    SaveFonts();
}

void ProjectFonts::DeleteFont(int index)
{
    // -1 means all fonts. Any other out-of-range index removes nothing, but the list is still
    // saved and may still signal.
    if (index == -1)
        m_fonts.clear();
    else if (index >= 0 && index < m_fonts.size())
        m_fonts.removeAt(index);
    SaveFonts();
    if (m_fonts.isEmpty())
        emit noFontsLeft();
}

bool FontFromDescription(const QString &description, TFontInfo &font)
{
    QString name = description;
    font = TFontInfo();
    // Bold and Italic are detected anywhere in the text, but only the first " Bold" or " Italic"
    // with its leading blank is cut from the name.
    font.Bold = name.contains(QLatin1String("Bold"));
    if (font.Bold) {
        const int at = name.indexOf(QLatin1String(" Bold"));
        if (at >= 0)
            name.remove(at, 5);
    }
    font.Italic = name.contains(QLatin1String("Italic"));
    if (font.Italic) {
        const int at = name.indexOf(QLatin1String(" Italic"));
        if (at >= 0)
            name.remove(at, 7);
    }
    const int cell = name.indexOf(QLatin1String(" ("));
    if (cell >= 0)
        name.truncate(cell);
    font.Name = name;
    // The size is not in the text, so each table size is tried in turn. "Sans Bold (11x15)" names
    // face Sans, bold, and matches the first size whose measured cell is 11 by 15.
    for (int index = 0; index < static_cast<int>(FontSizeTable.size()); ++index) {
        font.SetSizeIndex(index);
        if (font.Description() == description)
            return true;
    }
    // No matching size, for example where the face renders with another cell on this machine,
    // gives false.
    return false;
}

void ProjectFonts::AddImageFonts(const QString &imageFile)
{
    const IniFile ini(imageFile);
    if (ini.readInteger(QStringLiteral("areas"), QStringLiteral("count"), 0) <= 0)
        return;
    for (const QString &area : ini.readSections()) {
        if (area.compare(QLatin1String("Image"), Qt::CaseInsensitive) == 0
            || area.compare(QLatin1String("areas"), Qt::CaseInsensitive) == 0)
            continue;
        const QString text = ini.readString(area, QStringLiteral("Font"), DefaultFontDescription);
        if (text == DefaultFontDescription)
            continue;
        if (ini.readInteger(area, QStringLiteral("type"), 0) != 1)   // Text Box
            continue;
        // Fonts already in the list are skipped. Each find is appended before the next area is
        // checked, so a description repeated across areas is added once.
        if (FontNumberOf(text) != 0)
            continue;
        TFontInfo font;
        if (!FontFromDescription(text, font))
            continue;
        m_fonts.append(font);
        FontListChanged();
    }
}

int ProjectFonts::FontNumberOf(const QString &description) const
{
    for (int i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts.at(i).Description() == description)
            return i + 1;
    }
    return 0;
}

QStringList ProjectFonts::Descriptions() const
{
    QStringList names{DefaultFontDescription};
    for (const TFontInfo &font : m_fonts)
        names.append(font.Description());
    return names;
}

ProjectFonts &FontList()
{
    // One list per process, created on the first call and shared by every caller, including the
    // dialog's default constructor.
    static ProjectFonts list;
    return list;
}

} // namespace pw
