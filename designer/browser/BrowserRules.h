#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pw {

// What the picture browser shows, without widgets: which files a folder
// offers, the status texts, the places to start from, the folder rows and
// the thumbnail cell with its frame.

// Full paths of the pictures of folder (ends with "/"), sorted by name
// without regard to case. In window mode only the windows' previews: files
// whose name ends with "_preview.bmp" in exactly that letter case.
QStringList BrowserEntries(const QString &folder, bool windowMode);

// "File: <name>", or in window mode "Window: <name without _preview.bmp>".
QString BrowserStatusText(const QString &path, bool windowMode);

// Inside a cell: where the picture is drawn, and the frame's information
// spot (138..152 right, 146..163 down, both inclusive).
inline const QRect ThumbnailPictureRect(QPoint(32, 49), QPoint(153, 139));
bool InInformationSpot(const QPoint &inCell);
// The information spot's message: the path, a carriage return, then the
// picture's width "x" height.
QString InformationText(const QString &path, const QSize &pictureSize);

// The cell frame: "thumb.dat" (a PNG with alpha) when present and large
// enough for the picture and the spot, else a plain frame of DefaultCellSize.
inline constexpr QSize DefaultCellSize(186, 176);
QImage LoadThumbFrame();
QImage PlainThumbFrame();
// A selected cell's frame: red and blue lowered by 50, green raised by 20.
QImage TintedFrame(const QImage &frame);
// The view's background, "wallpaper.bmp"; null when missing.
QImage LoadWallpaper();
// Where the browser's own pictures are looked for: the executable's folder,
// then the data folder. Empty when neither has name.
QString BrowserArtPath(const QString &name);

// The places the browser starts from: home, the root and the mounted volumes.
struct BrowserPlace {
    QString caption;
    QString path;   // ends with "/"
};
QList<BrowserPlace> BrowserPlaces();
// Index of the place that holds folder (the longest path that begins it).
int PlaceOf(const QList<BrowserPlace> &places, const QString &folder);

// The folder a browse starts in: start when it is a folder (a relative one
// below home), else the home folder. Ends with "/".
QString BrowserStartFolder(const QString &start);

// The rows of the folder list: folder's ancestors from the root, folder
// itself, then its subfolders (hidden ones left out), each indented by depth.
struct FolderRow {
    QString caption;
    QString path;   // ends with "/"
    int depth = 0;
    bool current = false;
};
QList<FolderRow> FolderRows(const QString &folder);

} // namespace pw
