#pragma once

#include "ImageRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace pw {

class TIdSet;
class ImageList;
class TFontInfo;

// The image-font file (*.if): a 16-byte MD5 digest of everything after it,
// then the image records in ascending ID order, then, when the project has
// fonts, the bytes FF FF and the font records numbered 1, 2, ... An image
// ID never exceeds 1023, so FF FF cannot begin an image record.

// The file's bytes for the images of Ids (found through Images) and Fonts.
// An image whose record fails to build is left out without a word; one
// that throws (missing or damaged bitmap) ends the build. Nothing when the
// project has neither an image ID nor a font.
std::optional<QByteArray> BuildImageFontFile(const TIdSet &ids, const ImageList &images,
                                             const QList<TFontInfo> &fonts, PixelOrder order);

// Writes Contents to Path, replacing any file there only once all of it is
// written; throws pw::Error("Unable to write to " + Path) when it cannot.
void WriteImageFontFile(const QString &path, const QByteArray &contents);

} // namespace pw
