#pragma once

#include "IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRgb>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace pw::test {

using PixelRows = QList<QList<QRgb>>;   // rows from the top, pixels from the left

inline void putLe32(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

// A bitmap file written byte by byte, so a test controls every header field
// and the row order.
inline QByteArray Bmp24(const PixelRows &rows, bool topDown = false, int bitsPerPixel = 24)
{
    const int height = int(rows.size());
    const int width = height ? int(rows[0].size()) : 0;
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe32(bytes, 2, 54 + stride * height);
    putLe32(bytes, 10, 54);
    putLe32(bytes, 14, 40);
    putLe32(bytes, 18, width);
    putLe32(bytes, 22, topDown ? -height : height);
    bytes[26] = 1;
    bytes[28] = char(bitsPerPixel);
    for (int stored = 0; stored < height; ++stored) {
        const QList<QRgb> &row = rows[topDown ? stored : height - 1 - stored];
        QByteArray line(stride, char(0x5A));   // padding that must never be read
        for (int x = 0; x < width; ++x) {
            line[x * 3] = char(qBlue(row[x]));
            line[x * 3 + 1] = char(qGreen(row[x]));
            line[x * 3 + 2] = char(qRed(row[x]));
        }
        bytes += line;
    }
    return bytes;
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

struct AreaSpec {
    QString name;
    int x, y, w, h, type;
};

// <folder><title>.img with [Image] and [areas] first, then the areas; the
// picture path (<title>.bmp) is returned and written when bitmap is given.
// count defaults to the number of areas.
inline QString WriteImage(const QString &folder, const QString &title, int id,
                          const QList<AreaSpec> &areas, const QByteArray &bitmap,
                          std::optional<int> count = std::nullopt)
{
    const QString picture = folder + title + QStringLiteral(".bmp");
    const QString imageFile = folder + title + QStringLiteral(".img");
    QFile::remove(imageFile);
    QFile::remove(picture);
    IniFile ini(imageFile);
    ini.update([&](IniDocument &doc) {
        doc.setValue(QStringLiteral("Image"), QStringLiteral("Index"), QString::number(id));
        doc.setValue(QStringLiteral("Image"), QStringLiteral("Ext"), QStringLiteral(".bmp"));
        doc.setValue(QStringLiteral("areas"), QStringLiteral("count"),
                     QString::number(count.value_or(int(areas.size()))));
        for (const AreaSpec &a : areas) {
            doc.setValue(a.name, QStringLiteral("type"), QString::number(a.type));
            doc.setValue(a.name, QStringLiteral("x"), QString::number(a.x));
            doc.setValue(a.name, QStringLiteral("y"), QString::number(a.y));
            doc.setValue(a.name, QStringLiteral("w"), QString::number(a.w));
            doc.setValue(a.name, QStringLiteral("h"), QString::number(a.h));
        }
    });
    if (!bitmap.isNull())
        WriteBytes(picture, bitmap);
    return picture;
}

inline int Word(const QByteArray &bytes, int offset)
{
    return quint8(bytes[offset]) | quint8(bytes[offset + 1]) << 8;
}

// Little-endian bytes of 16-bit values, for spelling out expected records.
inline QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values) {
        bytes.append(char(v & 0xFF));
        bytes.append(char((v >> 8) & 0xFF));
    }
    return bytes;
}

} // namespace pw::test
