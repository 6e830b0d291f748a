#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace pw {

// A thumbnail of a side panel: the picture to show and its caption.
struct ListEntry {
    QString picturePath;
    QString caption;
    bool operator==(const ListEntry &o) const { return picturePath == o.picturePath && caption == o.caption; }
};

// Small rules shared by the image and window files: how titles, extensions
// and section names read from a file may be used.

// Extension of a picture as read from an image file's Ext key ("bmp" or
// ".bmp"). Anything but letters and digits gives "bmp", so a hand-edited value
// can never steer a path out of the project folder.
QString PictureExtension(const QString &ext);

// A file title (no folder, no extension) that may be joined to the project
// folder: not empty, no "/" or "\", not "." or "..".
bool IsSafeTitle(const QString &title);

// Folder + title + "." + ext, or an empty string when title is not safe.
QString ProjectFilePath(const QString &folder, const QString &title, const QString &ext);

// A path's file name without the text from its last "." (the whole file name
// when it has none).
QString TitleOf(const QString &path);

// True when path is a symbolic link that leads out of folder, or nowhere. The
// project's files are rewritten in place, and through such a link that would
// change a file that is not the project's.
bool LinksOutOf(const QString &folder, const QString &path);

// Full paths of the files in folder whose names end with suffix (".img"),
// sorted without regard to case so every machine loads in one order. Files
// that link out of the folder are not listed; they go to leftOut. Files an
// INI read refuses (IniFile::refuses) are not listed either.
QStringList ListProjectFiles(const QString &folder, const QString &suffix, QStringList *leftOut = nullptr);

// INI section names match without regard to case.
bool SameSectionName(const QString &a, const QString &b);

// 24-bit Windows colour value (0x00BBGGRR) as a QColor, and back.
QColor ColorFromWinValue(int value);
int WinValueOfColor(const QColor &color);

// Positions and sizes read from image and window files are held to
// -CoordinateLimit..CoordinateLimit. The kit's coordinates are 16-bit anyway,
// and sums, differences and zoomed values of such numbers stay far from
// overflowing an int, whatever a hand-edited file holds.
inline constexpr int CoordinateLimit = 32767;
int ClampCoordinate(int value);

// IDs of images, windows and instances run 0..1023; anything else read from a
// file is no ID (-1).
int ValidIdOrNone(int id);

class TIdSet;

// Where an entry with ID id goes in a list ordered by ID: when used (not yet
// holding id) has an ID greater than id, the number of its IDs not greater
// than id; otherwise listSize (append). An entry without ID therefore goes to
// the front as soon as any ID is in use.
int InsertPositionById(const TIdSet &used, int id, int listSize);

} // namespace pw
