#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace pw {

class IniFile;

// An image file (<title>.img) is an INI file beside its picture: [Image] with
// Width, Height, Index and Ext, [areas] with count, and one section per touch
// area, named by the area, in area order. The readers here take a picture
// path or an image-file path (the extension is replaced by "img") and open the
// file on every call, so they always see what the last writer wrote.

inline const QString DefaultFontName = QStringLiteral("Default (8x8)");
inline constexpr int WhiteColor = 0xFFFFFF;

enum AreaKind { AreaButton = 0, AreaTextBox = 1, AreaOther = 2 };

// One touch area as the editor holds it.
struct AreaInfo {
    QString name;
    int type = AreaButton;
    int fgColor = 0;
    int bgColor = WhiteColor;
    QString font = DefaultFontName;
    QRect rect{1, 1, 1, 1};
    // Position of the area's section among all sections of the file; window
    // canvases tag an area box with it.
    int sectionPosition = 0;

    bool operator==(const AreaInfo &o) const
    {
        return name == o.name && type == o.type && fgColor == o.fgColor && bgColor == o.bgColor
            && font == o.font && rect == o.rect;
    }
};

QString ImageIniPath(const QString &fileName);

// [Image] and [areas] hold the picture's data; every other section is an area.
bool IsAreaSection(const QString &section);
// Area section names in file order, whatever [areas] count says.
QStringList AreaSections(const IniFile &ini);

// The areas the editor shows: none unless [areas] count is above 0, then every
// area section in file order. Missing keys give type 0, black on white, the
// kit's font and x, y, w, h of 1.
QList<AreaInfo> ReadImageAreas(const QString &fileName);

// [Image] Index when it is an ID 0..1023; -1 for an empty name, a missing key
// or any other value.
int ReadImageIndex(const QString &fileName);
int ReadAreaCount(const QString &fileName);
// type of area number areaNo (1-based); -1 when count is below 1 or there is
// no such area.
int ReadAreaType(const QString &fileName, int areaNo);
// Name of the area at areaPos (0-based); empty when count is not positive or
// areaPos is out of range.
QString GetAreaName(const QString &fileName, int areaPos);
QStringList GetAreaNames(const QString &fileName);
// 0-based position of area among the areas; -1 when count is not positive or
// there is no such area.
int AreaPosition(const QString &fileName, const QString &area);
// FGcolor (default 0) when foreground is 1, else BGcolor (default white).
int ReadAreaColor(const QString &fileName, const QString &area, int foreground);
// 0 for the kit's own font, a font no longer in the project, or no font list;
// else the 1-based number of the first project font with that description.
int ReadAreaFontNumber(const QString &fileName, const QString &area,
                       const QStringList *fontDescriptions);
int ReadAreaX(const QString &fileName, const QString &area);
int ReadAreaY(const QString &fileName, const QString &area);
int ReadAreaW(const QString &fileName, const QString &area);
int ReadAreaH(const QString &fileName, const QString &area);

// Text with everything but 0-9, A-Z, a-z and "_" removed; the base of the
// generated identifiers.
QString EnumSafeName(const QString &text);

} // namespace pw
