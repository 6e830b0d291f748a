#pragma once

// An image importer over a test's own image list: enough of the image side
// for window imports.

#include "Error.h"
#include "Folders.h"
#include "ImageImporter.h"
#include "ImageList.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace pw::test {

class FakeImageImporter : public ImageImporter {
public:
    FakeImageImporter(ImageList &images, QString folder) : m_images(images), m_folder(std::move(folder)) {}

    QStringList added;     // source pictures, in order
    QStringList removed;   // project pictures, in order

    // Copies the picture and its image file (when there is one) in and
    // gives the image the first free ID.
    ImportedImage AddImage(const QString &source) override
    {
        const QString title = TitleOf(source);
        const QString picture = m_folder + title + QStringLiteral(".bmp");
        const QString ini = m_folder + title + QStringLiteral(".img");
        if (!CopyFileReplacing(picture, source).isEmpty())
            throw Error(QStringLiteral("Unable to add ") + source);
        if (const QString sourceIni = ReplaceExt(source, QStringLiteral("img")); QFileInfo::exists(sourceIni))
            CopyFileReplacing(ini, sourceIni);
        const int id = m_images.UsedImageIds.firstFree();
        IniFile(ini).writeInteger(QStringLiteral("Image"), QStringLiteral("Index"), id);
        m_images.InsertImage(picture, id);
        added.append(source);
        return {title, id};
    }

    void RemoveImageFile(const QString &path) override
    {
        const int pos = static_cast<int>(m_images.ImageFiles.indexOf(path));
        if (pos < 0)
            return;
        const QString ini = ReplaceExt(path, QStringLiteral("img"));
        for (const QString &file : {path, ini})
            if (!CopyFileReplacing(GetTrashFolder() + QFileInfo(file).fileName(), file).isEmpty())
                throw Error(QStringLiteral("Unable to copy ") + file);
        m_images.UsedImageIds.remove(ReadImageIndex(ini));
        QFile::remove(path);
        QFile::remove(ini);
        m_images.ImageFiles.removeAt(pos);
        removed.append(path);
    }

private:
    ImageList &m_images;
    QString m_folder;
};

} // namespace pw::test
