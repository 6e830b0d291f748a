#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

namespace pw {

// JPEG 2000 pictures, which Qt has no reader for, decoded with OpenJPEG.

// True when head (the first bytes of a file) begins a JP2 file or a raw
// JPEG 2000 codestream (.j2k).
bool IsJpeg2000(const QByteArray &head);

// What the image and tile size marker of a codestream says, read without the
// decoder: a few hundred bytes can promise a picture whose mere header costs
// the decoder gigabytes.
struct Jpeg2000Header {
    QSize size;               // the picture's own size
    int components = 0;
    qint64 tiles = 0;
    int precision = 0;        // bits of the deepest component
    // From the coding style markers of the main and the tile-part headers:
    int levels = 0;           // the fewest wavelet levels of any component
    QSize codeBlock;          // the smallest code-block
    // Code-blocks of the full resolution over all components.
    qint64 codeBlocks() const;
};
// Reads the header of the JP2 file or codestream that device holds, from its
// start; false when it has none.
bool ReadJpeg2000Header(QIODevice &device, Jpeg2000Header *header);
// Why the limits refuse a picture with this header; empty when they do not.
QString Jpeg2000LimitProblem(const Jpeg2000Header &header);

// Decodes the JPEG 2000 file at path into a 32-bit picture; a null image,
// with the reason in *error, when it cannot. A picture the limits refuse is
// refused before the decoder sees it. With a valid atLeast the picture is
// decoded at the lowest resolution the file offers that is still at least
// that large (it may come out larger), or smaller when that would be more
// than the decoder may make at once; without, whole or not at all. *fullSize
// gets the picture's own size.
QImage ReadJpeg2000(const QString &path, QString *error, const QSize &atLeast = QSize(), QSize *fullSize = nullptr);

} // namespace pw
