#pragma once

#include "IdSet.h"
#include "ImageFile.h"
#include "ProjectFiles.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// What the editor shows for an opened image.
struct OpenedImage {
    QString picturePath;
    QImage picture;           // null when the picture could not be loaded
    QString problem;          // message for the user when it could not
    QList<AreaInfo> areas;    // rows of the Areas list, box r = area r (tag 0)
    QString enumText;         // status bar text, "enum: IMG_..."
};

// A per-image menu item ("3 - Button") of the download and record-file menus.
struct ImageMenuItem {
    int id = -1;
    QString caption;
    QString identifier;
};

// The open project's images: the picture paths in ID order, the IDs in use,
// the open image and the area editor's pending rename.
//
// The main window:
// - on project load calls LoadImages, fills the Images panel from Thumbnails(),
//   sets UI state 1 and, when Count() > 0, opens image 0 (edit mode Image);
//   otherwise hides the Images and Areas panels;
// - on opening an image calls OpenImage and shows the result: the picture and
//   one box per area on the canvas, the area names in the Areas list (its
//   type, colour and font lists from the same rows), enumText in status
//   panel 3, problem (when set) in a message box; then UI state 2;
// - on committing area edits hands its rows to SaveAreas and takes the row
//   names back (a refused rename restores the old name);
// - after removing an area row calls DeleteArea, then OpenImage(-1);
// - before using the per-image menus rebuilds them from BuildImageMenus().
class ImageList {
public:
    QStringList ImageFiles;     // picture paths, ascending image ID
    TIdSet UsedImageIds;
    int CurrentImage = -1;      // position of the open image
    QString OldAreaName;        // name before the pending rename
    int RenamedArea = -1;       // row being renamed, -1 for none
    // Files the last load found but left out: they link out of the folder.
    QStringList LeftOut;

    int Count() const { return static_cast<int>(ImageFiles.size()); }
    bool IsValidPosition(int pos) const { return pos >= 0 && pos < Count(); }

    // Reads every *.img file of folder (ends with "/") into the list. An
    // image whose file or picture links out of the folder is left out.
    void LoadImages(const QString &folder);
    // No project: nothing listed, nothing open.
    void Clear() { *this = ImageList(); }
    QList<ListEntry> Thumbnails() const;

    // Puts entry into ImageFiles by the ID insertion rule and marks id;
    // returns the position it went to.
    int InsertImage(const QString &entry, int id);

    // pos -1 reopens CurrentImage; an invalid position opens nothing.
    std::optional<OpenedImage> OpenImage(int pos);

    // Writes the open image's areas (rows in list order, boxes in rows[r].rect)
    // and carries out a pending rename, also in the action sections of every
    // window in windowFiles. A rename to an empty name, or to the name of
    // another area, keeps the old name: rows then holds it again.
    void SaveAreas(QList<AreaInfo> &rows, const QStringList &windowFiles);

    // Erases area's section of the open image and its action sections in
    // every window; rowCount is the number of rows left.
    void DeleteArea(const QString &area, int rowCount, const QStringList &windowFiles);

    QList<ImageMenuItem> BuildImageMenus() const;

    // The ImageFiles entry (withPath) or the title; pos -1 for CurrentImage,
    // empty for an invalid position.
    QString GetImageName(int pos, bool withPath) const;
    int ReadImageWidth(int pos) const;    // default 1
    int ReadImageHeight(int pos) const;   // default 1
    int FindImage(const QString &title) const;          // exact title, -1 none
    QString FindImageById(int id) const;                // entry or empty
    QString FindImageFile(const QString &title) const;  // entry or empty

    // The image file of the open image; empty when none is open.
    QString CurrentImageFile() const;

private:
    int resolve(int pos) const { return pos == -1 ? CurrentImage : pos; }
    int readImageSize(int pos, const QString &key) const;
};

} // namespace pw
