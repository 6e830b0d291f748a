/*
 * Checks font records against the glyph rasteriser and the packing rules they rely on. Glyphs are
 * packed column by column, with the top row in bit 0 and each column rounded up to whole bytes.
 * Each glyph is padded to an even length. A record starts with a 6-byte header followed by one
 * glyph per code from 32. The tests also cover size limits that throw before anything is appended,
 * cancellation between glyphs, and progress running from 0 to 100.
 */
#include "Error.h"
#include "FakeProgress.h"
#include "FontInfo.h"
#include "FontRecord.h"
#include "GlyphRasteriser.h"

#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

using Ink = QList<QPoint>;   // (column, row) pixels set in a glyph grid

// Builds a font with `specials` special characters coded from 0xB0 upward and named Sym0, Sym1 and
// so on; for example, 3 gives codes 0xB0 to 0xB2. HasSpecialCharacters is set only when at least
// one is added.
TFontInfo sans(int specials = 0, int size = 8)
{
    TFontInfo font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = size;
    font.HasSpecialCharacters = specials > 0;
    for (int k = 0; k < specials; ++k)
        font.SpecialCharacterList.append({std::uint8_t(0xB0 + k), 0, QStringLiteral("Sym%1").arg(k)});
    return font;
}

// Reads bit (column, row) of a glyph the way the kit does.
bool inkAt(const QByteArray &glyph, int column, int row, int height)
{
    // Rounds the height up to whole bytes, so a height of 12 gives 2 bytes a column and a height
    // of 8 gives 1.
    const int bytesPerColumn = (height + 7) / 8;
    // Column 1, row 11 at height 12 reads byte 1*2 + 1 = 3, bit 3, which is the 0x08 in the 2x12
    // row below.
    return quint8(glyph[column * bytesPerColumn + row / 8]) >> (row % 8) & 1;
}

} // namespace

class TestFontRecord : public QObject {
    Q_OBJECT

private slots:
    void glyphPacking_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<Ink>("ink");
        QTest::addColumn<QByteArray>("bytes");
        // Column 0 has all seven rows set, giving 0x7f; column 1 row 0 gives 0x01; column 4 row 6
        // gives 0x40. The five bytes are odd in number, so one zero byte pads the glyph to six.
        QTest::newRow("5x7: one byte a column, padded")
            << 5 << 7 << Ink{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 0}, {4, 6}}
            << QByteArray::fromHex("7f01000040" "00");
        // Rows 0 and 8 of column 0 land in bit 0 of its two bytes, and row 11 of column 1 lands in
        // bit 3 of its second byte; four bytes need no padding.
        QTest::newRow("2x12: two bytes a column, top first")
            << 2 << 12 << Ink{{0, 0}, {0, 8}, {1, 11}} << QByteArray::fromHex("0101" "0008");
        QTest::newRow("1x9: ninth row starts a byte") << 1 << 9 << Ink{{0, 8}} << QByteArray::fromHex("0001");
        // Three one-byte columns make an odd count, so a zero pad byte follows.
        QTest::newRow("3x8: bottom row is bit 7") << 3 << 8 << Ink{{2, 7}} << QByteArray::fromHex("000080" "00");
        // A zero-sized grid appends nothing, not even a pad byte.
        QTest::newRow("empty cell") << 0 << 0 << Ink{} << QByteArray();
    }
    void glyphPacking()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(Ink, ink);
        QFETCH(QByteArray, bytes);
        // The grid is indexed [row][column], hence y before x.
        MultiBooleanArray grid = MakeGrid(columns, rows);
        for (const QPoint &p : ink)
            grid[p.y()][p.x()] = true;
        QByteArray stream;
        AppendGlyph(stream, grid, columns, rows);
        QCOMPARE(stream.toHex(), bytes.toHex());
    }

    void recordMatchesTheRasteriser_data()
    {
        QTest::addColumn<int>("specials");
        QTest::newRow("printable only") << 0;
        QTest::newRow("three special characters") << 3;
    }
    void recordMatchesTheRasteriser()
    {
        QFETCH(int, specials);
        const TFontInfo font = sans(specials);
        const int width = CellWidth(font);
        const int height = CellHeight(font);
        // A height above 8 makes every column span at least two bytes, so the multi-byte path is
        // exercised.
        QVERIFY(width > 0 && height > 8);   // several bytes a column

        QByteArray record;
        QVERIFY(BuildFontRecord(2, record, font, nullptr));

        // 95 printable codes (32 to 126) are followed by the specials; the loop below compares
        // glyph k with RasteriseChar at code 32 + k, so the specials are checked at codes 127
        // onward.
        const int count = 95 + specials;
        // The header is the ID as two bytes with the low byte first, then width, height, glyph
        // count and first code, one byte each, which is why each limit is 255.
        QCOMPARE(record.left(6), QByteArray::fromHex("0200") + char(width) + char(height) + char(count) + char(32));
        const int glyphBytes = width * ((height + 7) / 8);
        // Odd glyph lengths gain one byte: width 5 at height 7 gives 5 bytes, stored as 6.
        const int glyphSize = glyphBytes + glyphBytes % 2;
        QCOMPARE(record.size(), 6 + count * glyphSize);

        int inkSeen = 0;
        MultiBooleanArray grid = MakeGrid(width, height);
        for (int k = 0; k < count; ++k) {
            RasteriseChar(font, std::uint8_t(32 + k), grid);
            const QByteArray glyph = record.mid(6 + k * glyphSize, glyphSize);
            for (int column = 0; column < width; ++column) {
                for (int row = 0; row < height; ++row) {
                    QVERIFY2(inkAt(glyph, column, row, height) == grid[row][column],
                             qPrintable(QStringLiteral("code %1 at %2,%3").arg(32 + k).arg(column).arg(row)));
                    inkSeen += grid[row][column];
                }
                // Bits past the last row in a column's final byte must stay clear.
                for (int unused = height; unused < (height + 7) / 8 * 8; ++unused)
                    QVERIFY(!inkAt(glyph, column, unused, height));
            }
            if (glyphSize > glyphBytes)
                QCOMPARE(glyph.back(), '\0');
        }
        // Guards against every glyph being blank, which would pass the comparison trivially.
        QVERIFY(inkSeen > 0);
    }

    void oversizedFontsThrow_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("specials");
        QTest::addColumn<QString>("message");
        QTest::newRow("cell above 255 pixels") << 300 << 0 << "a font record holds at most 255 x 255.";
        // 95 + 129 = 224 glyphs starting at code 32 end at code 255, so one more special no longer
        // fits.
        QTest::newRow("130 special characters") << 8 << 130
                                                << "has 130 special characters; a font record holds at most 129.";
    }
    void oversizedFontsThrow()
    {
        QFETCH(int, size);
        QFETCH(int, specials);
        QFETCH(QString, message);
        QByteArray record;
        try {
            BuildFontRecord(1, record, sans(specials, size), nullptr);
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // Limits are checked before the header is appended.
        QVERIFY(record.isEmpty());   // refused before anything is written
    }

    void mostSpecialCharactersFit()
    {
        QByteArray record;
        QVERIFY(BuildFontRecord(1, record, sans(MaxSpecialCharacters), nullptr));
        // Byte 4 is the glyph count.
        QCOMPARE(quint8(record[4]), 95 + MaxSpecialCharacters);
    }

    void cancelStopsBetweenGlyphs()
    {
        const TFontInfo font = sans();
        const int glyphBytes = CellWidth(font) * ((CellHeight(font) + 7) / 8);
        // Cancellation after two reports leaves the header and exactly two glyphs in the record,
        // and the build returns false.
        FakeProgress progress(2);
        QByteArray record;
        QVERIFY(!BuildFontRecord(1, record, font, &progress));
        QCOMPARE(record.size(), 6 + 2 * (glyphBytes + glyphBytes % 2));
    }

    void progressReachesHundred()
    {
        FakeProgress progress;
        QByteArray record;
        QVERIFY(BuildFontRecord(1, record, sans(), &progress));
        // A printable-only font reports as many values as it has glyphs.
        QCOMPARE(progress.progress.size(), 95);
        QCOMPARE(progress.progress.first(), 0);
        QCOMPARE(progress.progress.last(), 100);
    }
};

QTEST_MAIN(TestFontRecord)
#include "tst_fontrecord.moc"
