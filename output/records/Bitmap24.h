#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace pw {

// A 24-bit Windows bitmap held in memory, read straight from its bytes so
// that the record sees exactly the pixels the file stores.
class Bitmap24 {
public:
    enum class Check { Ok, NotBmp, Not24Bit };

    // Reads the header of Bytes. NotBmp and Not24Bit are the two refusals a
    // caller reports as results; a header that cannot describe the file it
    // sits in (cut short, a size of 0 or above 65535, pixel rows past the
    // end) throws pw::Error naming FileName.
    Check Parse(const QByteArray &bytes, const QString &fileName);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // 5-6-5 value of the pixel at Column, Row counted from the top.
    std::uint16_t Pixel565(int column, int row) const;

private:
    QByteArray m_bytes;
    int m_width = 0;
    int m_height = 0;
    bool m_bottomUp = true;
    qint64 m_dataOffset = 0;
    qint64 m_stride = 0;
};

} // namespace pw
