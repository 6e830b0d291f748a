/*
 * Assembles the image-font file in memory. Image records come first, for each ID in the set that
 * has an image, in ascending order. The FF FF marker and the font records follow when there are
 * fonts. The MD5 digest of that body goes in front, and WriteImageFontFile stores the result.
 */
#include "ImageFontFile.h"

#include "Folders.h"

#include "FontInfo.h"
#include "FontRecord.h"
#include "IdSet.h"
#include "ImageList.h"
#include "RecordBytes.h"

#include <QCryptographicHash>

namespace pw {
namespace {

constexpr int FontsMarker = 0xFFFF;

void appendImageRecords(QByteArray &body, const TIdSet &ids, const ImageList &images, PixelOrder order)
{
    // Scanning every possible ID in order is what gives the ascending record order.
    for (int id = 0; id < TIdSet::Capacity; ++id) {
        if (!ids.contains(id))
            continue;
        const QString path = images.FindImageById(id);
        // An ID with no image file behind it is skipped.
        if (path.isEmpty())
            continue;
        // Each record is built in its own buffer, so a record that stops part way leaves no bytes
        // in body.
        QByteArray record;
        if (BuildImageRecord(id, record, path, nullptr, order) == ImageRecordComplete)
            body.append(record);
    }
}

void appendFontRecords(QByteArray &body, const QList<TFontInfo> &fonts)
{
    AppendWord(body, FontsMarker);
    // Fonts are numbered from 1. With no progress object nothing can cancel, so the result is not
    // checked.
    for (int k = 0; k < fonts.size(); ++k)
        BuildFontRecord(k + 1, body, fonts[k], nullptr);
}

} // namespace

std::optional<QByteArray> BuildImageFontFile(const TIdSet &ids, const ImageList &images,
                                             const QList<TFontInfo> &fonts, PixelOrder order)
{
    if (ids.isEmpty() && fonts.isEmpty())
        return std::nullopt;
    QByteArray body;
    appendImageRecords(body, ids, images, order);
    if (!fonts.isEmpty())
        appendFontRecords(body, fonts);
    // The 16-byte digest covers the body only and precedes it.
    return QCryptographicHash::hash(body, QCryptographicHash::Md5) + body;
}

void WriteImageFontFile(const QString &path, const QByteArray &contents)
{
    WriteFileReplacing(path, contents);
}

} // namespace pw
