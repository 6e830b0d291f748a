#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pw {

// JPEG 2000 pictures, which Qt has no reader for, decoded with OpenJPEG.

// True when head (the first bytes of a file) begins a JP2 file or a raw
// JPEG 2000 codestream (.j2k).
bool IsJpeg2000(const QByteArray &head);

// Decodes the JPEG 2000 file at path into a 32-bit picture; a null image,
// with the reason in *error, when it cannot.
QImage ReadJpeg2000(const QString &path, QString *error);

} // namespace pw
