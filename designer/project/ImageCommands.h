#pragma once

#include "ImageImporter.h"
#include "PictureFile.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pw {

class ImageList;

// What Image Properties asks about a picture.
struct ImageProperties {
    QString title;
    int width = 0;
    int height = 0;
    bool keepAspect = true;
};

// Shows Image Properties for properties, the title editable or not, and
// takes the answers back; false when the user closed it (properties are then
// unchanged).
using ImagePropertiesAsker = std::function<bool(ImageProperties &properties, bool titleEditable)>;

// An image that has just joined the project.
struct AddedImage {
    QString title;
    int id = -1;
    int position = -1;      // in ImageFiles, also its row in the Images panel
    QString picturePath;    // its ImageFiles entry
    QString imageFile;      // its .img
};

// The instances of one window that show an image.
struct WindowImageUse {
    int windowPosition = -1;
    QString windowFile;
    // Instance numbers, highest first: deleting them in this order keeps the
    // numbers of those still to delete.
    QList<int> instances;
};

// The image commands on the project's files: adding, replacing, removing,
// renaming and copying images, keeping the image list, the image files and
// the window files consistent. Nothing here touches a widget; questions go
// through the asker given or dialogs().
//
// The main window's handlers make one for the open project (ForOpenProject),
// call one operation and show its result: the Images panel's rows follow
// ImageFiles (an added image at its position, a removed one taken out), and
// the image to open next is theirs to choose.
class ImageCommands : public ImageImporter {
public:
    ImageCommands(ImageList &images, QStringList windowFiles, QString folder, QSize screen);
    // The open project: ProjectImages, ProjectWindows, ProjectFolder and the screen.
    static ImageCommands ForOpenProject();

    // Adds the picture file source with Image Properties; nullopt when the
    // user closed the dialog. A title that is not a plain file name, or that
    // another image or a file of the folder has, is refused with a message and
    // the dialog shown again. Throws Error, with nothing changed, when no
    // image ID is left, the picture cannot be read or its bitmap not written.
    std::optional<AddedImage> ImportImage(const QString &source, const ImagePropertiesAsker &ask);
    // The same without asking (window import): the file name's title, or,
    // when that is taken, "<title> <ID>" or else the first free "<title> k";
    // the picture keeps its own size.
    ImportedImage AddImage(const QString &source) override;

    // Gives the image whose picture is picturePath the picture of source,
    // sized in Image Properties (title shown, not editable); false when the
    // user closed the dialog. The new bitmap replaces the old one only once
    // written whole: on any error the old picture stays.
    bool ReplaceImage(const QString &picturePath, const QString &source, const ImagePropertiesAsker &ask);

    // Per window, the instances showing the image titled title (file<n>, or
    // name<n> when that is empty).
    QList<WindowImageUse> ImageUses(const QString &title) const;

    // The Add Image and Remove Image actions that name the image titled
    // title and outlive its deletion (those of other images' instances), as
    // "<window>: <section>", in window order.
    QStringList ActionsNamingImage(const QString &title) const;
    // The question before deleting the image at pos (-1: the open image):
    // "Delete <title>? ", followed by the actions that name it.
    QString DeleteQuestion(int pos) const;

    // Deletes the image at pos (-1: the open image). Its picture and image
    // file are first copied to the Trash folder; when a copy fails its message
    // is shown and nothing else happens (-1 is returned). Then both files are
    // deleted, the ID freed and the entry dropped from the list, and
    // removeFromWindow is called for every window that showed the image.
    // Returns the position the image had.
    int RemoveProjectImage(int pos, const std::function<void(const WindowImageUse &)> &removeFromWindow);
    // Deletes the image whose picture is path (compared without regard to
    // case) the same way, leaving the windows alone; nothing when no image
    // has that picture. Throws Error, with nothing deleted, when the copy to
    // the Trash folder fails. CurrentImage is -1 afterwards when it was the
    // open image.
    void RemoveImageFile(const QString &path) override;

    // Asks for a new title of the image at pos (-1: the open image) and
    // renames it: its files first (never over an existing file; a failed move
    // leaves everything as it was and says so), then the list entry, then
    // every reference in the windows (RenameImageInWindows); when a window
    // cannot be written, the files and entry are put back and the error goes
    // on. Returns the new title; nullopt when nothing was renamed.
    std::optional<QString> RenameImage(int pos);
    // In every window: instances named oldTitle get newTitle, with their
    // action sections (which keep their place in the file); file<n> and
    // action image keys naming oldTitle name newTitle. A window that already
    // has an instance named newTitle keeps the instance names.
    // When a window cannot be written, those written before it get their old
    // bytes back and the error goes on to the caller.
    void RenameImageInWindows(const QString &oldTitle, const QString &newTitle);

    // Copies a picture and its image file into folder, replacing files there;
    // a failed copy shows its message. True when both were copied.
    static bool CopyImageToFolder(const QString &folder, const QString &bitmapPath);

    // Why no image can be added (all image IDs are in use); empty when one can.
    QString AddProblem() const;

    // Why title cannot name a new image (or the image at exceptPosition
    // after a rename); empty when it can. "<window>_preview" is the name of
    // that window's preview.
    QString TitleProblem(const QString &title, int exceptPosition = -1) const;

private:
    enum class TitleState { Free, Invalid, Taken, WindowPreview };
    TitleState titleState(const QString &title, int exceptPosition = -1) const;
    // The window whose preview title names ("<window>_preview"); empty for none.
    QString previewWindow(const QString &title) const;
    int takeFreeId() const;
    QString freeTitle(const QString &title, int id) const;
    AddedImage addPicture(const QString &source, const LoadedPicture &picture, const ImageProperties &properties,
                          int id);
    int positionOf(int pos) const;
    void deleteImageAt(int position);
    // RenameImageInWindows, noting each window file written with its old bytes.
    void renameInWindows(const QString &oldTitle, const QString &newTitle,
                         QList<QPair<QString, QByteArray>> &written);

    ImageList &m_images;
    QStringList m_windowFiles;
    QString m_folder;
    QSize m_screen;
};

} // namespace pw
