/*
 * Loads picture files, sending JPEG 2000 files (known by extension or by their first bytes) to
 * ReadJpeg2000 and every other file to Qt's QImageReader. Both paths return a LoadedPicture
 * holding the image or a prefixed error, plus the picture's own size. With a box, the result is
 * reduced to FittedSize of that box. Where the size can be read from the header, the pixel limit
 * is checked before decoding.
 */
#include "PictureFile.h"

#include "Jpeg2000.h"
#include "PictureLimits.h"
#include "PictureSizing.h"

#include <QFile>
#include <QImageReader>

namespace pw {
namespace {

bool isJpeg2000File(const QString &path)
{
    // The extension test comes first and opens nothing; other names are still recognised by
    // content.
    if (path.endsWith(QLatin1String(".jp2"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".j2k"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    // A file that cannot be opened counts as not JPEG 2000 and falls to Qt's reader, which reports
    // its own error.
    return file.open(QIODevice::ReadOnly) && IsJpeg2000(file.read(12));
}

LoadedPicture failed(const QString &path, const QString &reason)
{
    return {QImage(), QStringLiteral("Unable to load picture ") + path + QStringLiteral(": ") + reason, QSize()};
}

bool tooLarge(const QSize &size)
{
    return size.isValid() && ExceedsPixelLimit(size.width(), size.height());
}

LoadedPicture readWithQt(const QString &path, const QSize &box, QSize *originalSize)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Read from the header only; invalid when the format does not tell, and then the limit cannot
    // be checked before decoding.
    const QSize size = reader.size();
    if (originalSize)
        *originalSize = size;
    // A scaled read skips the limit check because only the fitted size is decoded: 4000 x 3000 in
    // a 480 x 272 box reads as 363 x 272.
    const bool scaled = box.isValid() && size.isValid() && (size.width() > box.width() || size.height() > box.height());
    if (scaled)
        reader.setScaledSize(FittedSize(size, box));
    else if (tooLarge(size))
        return failed(path, TooLargeReason());
    const QImage image = reader.read();
    if (image.isNull())
        return failed(path, tooLarge(size) ? TooLargeReason() : reader.errorString());
    if (originalSize && !originalSize->isValid())
        *originalSize = image.size();
    // When scaled, the image is smaller than the picture, so the header's size is returned.
    return {image, QString(), scaled ? size : image.size()};
}

LoadedPicture readJpeg2000(const QString &path, const QSize &box, const QSize &atLeast, QSize *originalSize)
{
    QString reason;
    QSize size;
    QImage image = ReadJpeg2000(path, &reason, box.isValid() ? box : atLeast, &size);
    if (image.isNull())
        return failed(path, reason);
    if (originalSize)
        *originalSize = size;
    if (box.isValid() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(FittedSize(size, box), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {image, QString(), size};
}

} // namespace

LoadedPicture LoadPicture(const QString &path)
{
    return LoadPictureFitting(path, QSize(), nullptr);
}

LoadedPicture LoadPictureFitting(const QString &path, const QSize &box, QSize *originalSize)
{
    if (!QFile::exists(path))
        return failed(path, QStringLiteral("the file does not exist"));
    return isJpeg2000File(path) ? readJpeg2000(path, box, QSize(), originalSize) : readWithQt(path, box, originalSize);
}

LoadedPicture LoadPictureAtLeast(const QString &path, const QSize &atLeast)
{
    if (!QFile::exists(path))
        return failed(path, QStringLiteral("the file does not exist"));
    // Qt's path gets no box here, so pictures other than JPEG 2000 come whole.
    return isJpeg2000File(path) ? readJpeg2000(path, QSize(), atLeast, nullptr) : readWithQt(path, QSize(), nullptr);
}

const QStringList &PictureNameFilters()
{
    static const QStringList filters = [] {
        QStringList list;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            list.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
        list << QStringLiteral("*.jp2") << QStringLiteral("*.j2k");
        // Drops a *.jp2 or *.j2k that Qt's own list already holds.
        list.removeDuplicates();
        return list;
    }();
    return filters;
}

} // namespace pw
