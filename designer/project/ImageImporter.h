#pragma once

#include <QString>

namespace pw {

// What importing a window needs from the image side of the project: bringing
// in a picture from another folder, and dropping a project image by its
// picture path while leaving the windows alone.
struct ImportedImage {
    QString title;   // the title the image got in the project
    int id = -1;     // its image ID
};

class ImageImporter {
public:
    virtual ~ImageImporter() = default;
    // Adds the picture file source, with the image file beside it when there
    // is one, to the project without asking; throws Error when it cannot.
    virtual ImportedImage AddImage(const QString &source) = 0;
    // Removes the project image whose picture is path, after copying it to
    // the Trash folder; throws Error (and removes nothing) when the copy fails.
    virtual void RemoveImageFile(const QString &path) = 0;
};

} // namespace pw
