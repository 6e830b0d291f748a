/*
 * Reads the image file that sits beside each picture: the picture path is turned into its ".img"
 * path, the [Image] and [areas] sections are kept apart from the per-area sections, and area
 * queries are answered by opening the file anew on each call. An area's order is the order of its
 * section in the file. The [areas] count only decides whether ReadImageAreas, ReadAreaType,
 * GetAreaName and AreaPosition see any areas at all. GetAreaNames and the single-key readers
 * ignore it. Coordinates always pass through ClampCoordinate.
 */
#include "ImageFile.h"

#include "Folders.h"
#include "IniFile.h"
#include "ProjectFiles.h"

namespace pw {
namespace {

const QString ImageSection = QStringLiteral("Image");
const QString AreasSection = QStringLiteral("areas");

// The fallback is 0, so a file without [areas] count is treated as having no areas.
int areaCount(const IniFile &ini)
{
    return ini.readInteger(AreasSection, QStringLiteral("count"), 0);
}

// Names that are not area sections give def, so a key such as "x" is never read out of [Image] or
// [areas].
int readAreaKey(const QString &fileName, const QString &area, const QString &key, int def)
{
    if (!IsAreaSection(area))
        return def;
    return IniFile(ImageIniPath(fileName)).readInteger(area, key, def);
}

// Works on a file that is already open, with the caller's default. ReadImageAreas passes 1, so a
// missing "w" becomes 1.
int readAreaCoordinate(const IniFile &ini, const QString &area, const QString &key, int def)
{
    return ClampCoordinate(ini.readInteger(area, key, def));
}

// Opens the file itself and defaults to 0, so ReadAreaW on a missing key gives 0, while
// ReadImageAreas gives 1 for the same area.
int readAreaCoordinate(const QString &fileName, const QString &area, const QString &key)
{
    return ClampCoordinate(readAreaKey(fileName, area, key, 0));
}

} // namespace

QString ImageIniPath(const QString &fileName)
{
    return ReplaceExt(fileName, QStringLiteral("img"));
}

bool IsAreaSection(const QString &section)
{
    // The comparison ignores case, so a section written as [IMAGE] is not an area either.
    return !SameSectionName(section, ImageSection) && !SameSectionName(section, AreasSection);
}

QStringList AreaSections(const IniFile &ini)
{
    QStringList areas;
    for (const QString &section : ini.readSections())
        if (IsAreaSection(section))
            areas.append(section);
    return areas;
}

QList<AreaInfo> ReadImageAreas(const QString &fileName)
{
    const IniFile ini(ImageIniPath(fileName));
    QList<AreaInfo> areas;
    // A count of 0 or below hides every area section, even when such sections exist.
    if (areaCount(ini) <= 0)
        return areas;
    const QStringList sections = ini.readSections();
    // position counts every section, [Image] and [areas] included. In a file ordered [Image],
    // [areas], [Ok], the area Ok gets sectionPosition 2.
    for (int position = 0; position < sections.size(); ++position) {
        const QString &name = sections[position];
        if (!IsAreaSection(name))
            continue;
        AreaInfo area;
        area.name = name;
        area.type = ini.readInteger(name, QStringLiteral("type"), AreaButton);
        area.fgColor = ini.readInteger(name, QStringLiteral("FGcolor"), 0);
        area.bgColor = ini.readInteger(name, QStringLiteral("BGcolor"), WhiteColor);
        area.font = ini.readString(name, QStringLiteral("Font"), DefaultFontName);
        area.rect = QRect(readAreaCoordinate(ini, name, QStringLiteral("x"), 1),
                          readAreaCoordinate(ini, name, QStringLiteral("y"), 1),
                          readAreaCoordinate(ini, name, QStringLiteral("w"), 1),
                          readAreaCoordinate(ini, name, QStringLiteral("h"), 1));
        area.sectionPosition = position;
        areas.append(area);
    }
    return areas;
}

int ReadImageIndex(const QString &fileName)
{
    if (fileName.isEmpty())
        return -1;
    // An Index outside the ID range goes through ValidIdOrNone and also yields -1.
    return ValidIdOrNone(IniFile(ImageIniPath(fileName)).readInteger(ImageSection, QStringLiteral("Index"), -1));
}

int ReadAreaCount(const QString &fileName)
{
    return areaCount(IniFile(ImageIniPath(fileName)));
}

int ReadAreaType(const QString &fileName, int areaNo)
{
    const IniFile ini(ImageIniPath(fileName));
    if (areaCount(ini) < 1)
        return -1;
    // Areas are numbered by section order and not by the count. With count=1 and three area
    // sections, areaNo 3 still finds the third.
    const QStringList areas = AreaSections(ini);
    if (areaNo < 1 || areaNo > areas.size())
        return -1;
    // A missing type gives -1 here, whereas ReadImageAreas falls back to AreaButton.
    return ini.readInteger(areas[areaNo - 1], QStringLiteral("type"), -1);
}

QString GetAreaName(const QString &fileName, int areaPos)
{
    const IniFile ini(ImageIniPath(fileName));
    if (areaCount(ini) <= 0)
        return {};
    const QStringList areas = AreaSections(ini);
    return areaPos >= 0 && areaPos < areas.size() ? areas[areaPos] : QString();
}

QStringList GetAreaNames(const QString &fileName)
{
    // Unlike GetAreaName, this lists area sections even when the count is 0.
    return AreaSections(IniFile(ImageIniPath(fileName)));
}

int AreaPosition(const QString &fileName, const QString &area)
{
    const IniFile ini(ImageIniPath(fileName));
    if (areaCount(ini) <= 0)
        return -1;
    const QStringList areas = AreaSections(ini);
    for (int i = 0; i < areas.size(); ++i)
        if (SameSectionName(areas[i], area))
            return i;
    return -1;
}

int ReadAreaColor(const QString &fileName, const QString &area, int foreground)
{
    // Any value other than 1, for example 0 or 2, selects the background colour.
    return foreground == 1 ? readAreaKey(fileName, area, QStringLiteral("FGcolor"), 0)
                           : readAreaKey(fileName, area, QStringLiteral("BGcolor"), WhiteColor);
}

int ReadAreaFontNumber(const QString &fileName, const QString &area,
                       const QStringList *fontDescriptions)
{
    if (!fontDescriptions || !IsAreaSection(area))
        return 0;
    const QString font = IniFile(ImageIniPath(fileName)).readString(area, QStringLiteral("Font"), DefaultFontName);
    if (font == DefaultFontName)
        return 0;
    const qsizetype index = fontDescriptions->indexOf(font);
    // indexOf compares case-sensitively. The list position is shifted by one so that 0 stays free
    // for the default font: with the list {"A","B"} and Font=B, index 1 gives 2.
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

// These readers use the fileName overload, so a missing key gives 0, and reserved section names
// also give 0.
int ReadAreaX(const QString &fileName, const QString &area) { return readAreaCoordinate(fileName, area, QStringLiteral("x")); }
int ReadAreaY(const QString &fileName, const QString &area) { return readAreaCoordinate(fileName, area, QStringLiteral("y")); }
int ReadAreaW(const QString &fileName, const QString &area) { return readAreaCoordinate(fileName, area, QStringLiteral("w")); }
int ReadAreaH(const QString &fileName, const QString &area) { return readAreaCoordinate(fileName, area, QStringLiteral("h")); }

QString EnumSafeName(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    // Each UTF-16 unit is tested against ASCII ranges, so accented letters are dropped as well. "3
    // - Button" becomes "3Button", and text made only of symbols gives an empty string.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_')
            safe.append(c);
    }
    return safe;
}

} // namespace pw
