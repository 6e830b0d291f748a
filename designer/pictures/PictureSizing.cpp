/*
 * Works out and applies the sizes imported pictures take. FittedSize fits a picture into a box
 * with rounded sides, and SizedPictureSize combines a SizeRequest with the screen size to choose
 * the target. PictureAtSize and SizePicture flatten the picture over black to 24 bits and resample
 * it to that target. Bmp24Bytes and SaveBmp24 then write it as a bitmap, and SaveBmp24 throws
 * Error when the encoding gives nothing.
 */
#include "PictureSizing.h"

#include "Error.h"
#include "Folders.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace pw {
namespace {

// side * numerator / denominator rounded to the nearest whole pixel, at least 1.
int scaledSide(int side, int numerator, int denominator)
{
    // Doubling before dividing rounds halves up in integer arithmetic, and 64 bits keep the
    // product from overflowing: scaledSide(640, 272, 480) = (348160 + 480) / 960 = 363.
    const qint64 twice = 2 * qint64(side) * numerator;
    return int(std::max<qint64>(1, (twice + denominator) / (2 * qint64(denominator))));
}

// One resampling step of the rule: to width x height, fitted when keep; a
// side of -1 follows from the other side and the picture's aspect ratio.
QSize resampled(const QSize &picture, int width, int height, bool keep)
{
    // For a 640 x 480 picture and a request of -1 x 240, the width becomes (307200 + 480) / 960 =
    // 320.
    if (width == -1)
        width = scaledSide(picture.width(), height, picture.height());
    else if (height == -1)
        height = scaledSide(picture.height(), width, picture.width());
    // When keep is set, one side may come out smaller than asked so that the picture's aspect
    // ratio holds.
    return keep ? FittedSize(picture, QSize(width, height)) : QSize(width, height);
}

bool largerThan(const QSize &picture, const QSize &screen)
{
    return picture.width() > screen.width() || picture.height() > screen.height();
}

QSize withinScreen(const QSize &picture, const QSize &screen, bool keep)
{
    // Each side is capped at the screen's. With keep, the capped box is fitted again, so both
    // sides shrink together.
    return resampled(picture, std::min(picture.width(), screen.width()),
                     std::min(picture.height(), screen.height()), keep);
}

} // namespace

QSize FittedSize(const QSize &picture, const QSize &box)
{
    // Empty or negative sizes come back unchanged, which also keeps scaledSide from dividing by
    // zero.
    if (picture.width() < 1 || picture.height() < 1 || box.width() < 1 || box.height() < 1)
        return picture;
    // Compares box and picture aspect ratios by cross-multiplying. For 640 x 480 in 480 x 272,
    // 230400 > 174080, so the height limits the fit.
    const bool widthLimits = qint64(box.width()) * picture.height() <= qint64(box.height()) * picture.width();
    if (widthLimits)
        return {box.width(), scaledSide(picture.height(), box.width(), picture.width())};
    return {scaledSide(picture.width(), box.height(), picture.height()), box.height()};
}

QSize SizedPictureSize(const QSize &picture, const SizeRequest &request, const QSize &screen)
{
    const int w = request.width;
    const int h = request.height;
    if (picture.isEmpty() || picture == QSize(w, h))
        return picture;
    // A -1 request whose given side already matches the picture counts as no resize. Requests of 0
    // or other values also fall through to keeping the picture's own size.
    const bool resize = (w >= 1 && h >= 1) || (w == -1 && h >= 1 && picture.height() != h)
        || (h == -1 && w >= 1 && picture.width() != w);
    if (resize) {
        const QSize sized = resampled(picture, w, h, request.keepAspect);
        return largerThan(sized, screen) ? withinScreen(sized, screen, request.keepAspect) : sized;
    }
    // A picture that was not resized is always shrunk to the screen with its aspect ratio kept,
    // whatever keepAspect says.
    return largerThan(picture, screen) ? withinScreen(picture, screen, true) : picture;
}

QImage OverBlack(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    // The default composition draws the picture over the black fill, so partly transparent pixels
    // blend with black.
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

QImage PictureAtSize(const QImage &picture, const QSize &size)
{
    // The picture is flattened and converted before scaling, so resampling works on opaque 24-bit
    // pixels.
    QImage image = OverBlack(picture).convertToFormat(QImage::Format_RGB888);
    if (size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage SizePicture(const QImage &picture, const SizeRequest &request, const QSize &screen)
{
    return PictureAtSize(picture, SizedPictureSize(picture.size(), request, screen));
}

QByteArray Bmp24Bytes(const QImage &picture)
{
    // Qt writes 32-bit pictures as 24-bit bitmaps; every other depth as it is.
    const QImage rgb = OverBlack(picture).convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives an empty array, which SaveBmp24 treats as failure.
    if (!rgb.save(&buffer, "BMP"))
        return {};
    return bytes;
}

void SaveBmp24(const QString &path, const QImage &picture)
{
    const QByteArray bytes = Bmp24Bytes(picture);
    if (bytes.isEmpty())
        throw Error(QStringLiteral("Unable to write to ") + path);
    WriteFileReplacing(path, bytes);
}

} // namespace pw
