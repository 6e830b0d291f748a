/*
 * Parse checks a 24-bit BMP header read from raw bytes. On success it keeps the bytes with the
 * width, height, row direction, pixel offset and padded row length; any refusal or throw leaves
 * the object as it was. Pixel565 then reads each pixel straight from the kept bytes and converts
 * it with PixelToRGB565, so Parse must have returned Ok first.
 */
#include "Bitmap24.h"

#include "ColorConversion.h"
#include "Error.h"

#include <QFileInfo>

#include <cstdlib>

namespace pw {
namespace {

// Bits per pixel is the 16-bit field at offset 28, so 30 bytes must be present before it is read.
constexpr int HeaderBytes = 30;      // up to and including bits per pixel
constexpr qint64 MaxSide = 0xFFFF;   // the record's 16-bit size fields

quint32 readU32(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
    // BMP fields are little-endian: for example, bytes 36 00 00 00 read as 54.
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

int readU16(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
    return p[0] | p[1] << 8;
}

QString damaged(const QString &fileName, const QString &why)
{
    return QStringLiteral("The bitmap %1 is damaged: %2.").arg(QFileInfo(fileName).fileName(), why);
}

} // namespace

Bitmap24::Check Bitmap24::Parse(const QByteArray &bytes, const QString &fileName)
{
    if (!bytes.startsWith("BM"))
        return Check::NotBmp;
    if (bytes.size() < HeaderBytes)
        throw Error(damaged(fileName, QStringLiteral("its header is cut short")));
    if (readU16(bytes, 28) != 24)
        return Check::Not24Bit;

    // The fields are signed, and a negative height marks rows stored top down.
    const qint64 width = qint32(readU32(bytes, 18));
    const qint64 storedHeight = qint32(readU32(bytes, 22));
    const qint64 height = std::llabs(storedHeight);
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide)
        throw Error(damaged(fileName, QStringLiteral("its size %1 x %2 is out of range").arg(width).arg(storedHeight)));

    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, so the stride is 16.
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    const qint64 dataOffset = readU32(bytes, 10);
    // The last row needs only its pixels, not its padding.
    const qint64 dataEnd = dataOffset + stride * (height - 1) + width * 3;
    if (dataOffset < HeaderBytes || dataEnd > bytes.size())
        throw Error(damaged(fileName, QStringLiteral("its pixel data lies past the end of the file")));

    m_bytes = bytes;
    m_width = int(width);
    m_height = int(height);
    m_bottomUp = storedHeight > 0;
    m_dataOffset = dataOffset;
    m_stride = stride;
    return Check::Ok;
}

std::uint16_t Bitmap24::Pixel565(int column, int row) const
{
    // A bottom-up file stores its lowest row first, so row 0 maps to stored row height - 1.
    const qint64 storedRow = m_bottomUp ? m_height - 1 - row : row;
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + m_dataOffset
        + m_stride * storedRow + qint64(column) * 3;
    // The three bytes are passed in file order, which BMP defines as blue, green, red.
    return PixelToRGB565(p[0], p[1], p[2]);
}

} // namespace pw
