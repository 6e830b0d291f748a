#include "CodePage.h"

#include <QHash>

namespace pw {
namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 control of the same value, which keeps the mapping
// one to one.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return HighControls[byte - 0x80];
    return byte;
}

const QHash<char16_t, unsigned char> &reverseTable()
{
    static const QHash<char16_t, unsigned char> table = [] {
        QHash<char16_t, unsigned char> t;
        for (int b = 0; b < 256; ++b)
            t.insert(toUnicode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    // Windows-1252 is Latin-1 but for 0x80..0x9F: Qt's fast Latin-1
    // conversion, then those few mended.
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar(toUnicode(static_cast<unsigned char>(c.unicode())));
    return text;
}

QByteArray toCp1252(const QString &text)
{
    const auto &table = reverseTable();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        auto it = table.constFind(u);
        bytes.append(it == table.constEnd() ? '?' : static_cast<char>(*it));
    }
    return bytes;
}

bool fitsCp1252(const QString &text)
{
    const auto &table = reverseTable();
    for (QChar c : text)
        if (c.unicode() >= 0x80 && !table.contains(c.unicode()))
            return false;
    return true;
}

} // namespace pw
