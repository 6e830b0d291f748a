#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pw {

// A picture read from a file, or why it could not be.
struct LoadedPicture {
    QImage image;     // null when the file could not be read
    QString error;    // "Unable to load picture <path>: <reason>"
    QSize size;       // the picture's own size, which image may be smaller than
    bool ok() const { return !image.isNull(); }
};

// Reads PNG, JPEG, BMP, GIF, TIFF, WebP and the other formats of Qt's
// readers, and JPEG 2000 (.jp2, .j2k).
LoadedPicture LoadPicture(const QString &path);

// The same, reduced to fit within box (never enlarged), for thumbnails: a
// JPEG is decoded at the reduced size. *originalSize gets the picture's own
// size when known.
LoadedPicture LoadPictureFitting(const QString &path, const QSize &box, QSize *originalSize = nullptr);

// The same, but a JPEG 2000 picture is decoded at the lowest resolution the
// file offers that is still at least atLeast; other pictures come whole.
LoadedPicture LoadPictureAtLeast(const QString &path, const QSize &atLeast);

// Name filters ("*.png", ...) of every picture format LoadPicture reads.
const QStringList &PictureNameFilters();

} // namespace pw
