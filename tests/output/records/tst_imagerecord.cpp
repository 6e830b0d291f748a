/*
 * Checks BuildImageRecord, which appends to a byte array. It reads a 24-bit BMP and the area list
 * of its .img file. The record is a header, then 9-byte area entries, then RGB565 pixels, either
 * row by row from the top or turned column by column. Return codes report wrong formats,
 * mismatched area counts and cancellation. Damaged bitmaps, missing files and too many areas throw
 * Error. Areas outside the picture, or with an unknown type, are still written and named in a
 * warning on the progress log. PixelOrderFromSettings selects the turned order from two project
 * settings.
 */
#include "Error.h"
#include "FakeProgress.h"
#include "ImageRecord.h"
#include "IniFile.h"
#include "ProjectSettings.h"
#include "RecordFixtures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// In RGB565 these are F800, 07E0, 001F, FFFF, 0000 and 8410; grey takes 0x80 >> 3 = 16 for red and
// blue and 0x80 >> 2 = 32 for green, so 16 << 11 | 32 << 5 | 16 = 0x8410.
const QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255), Black = qRgb(0, 0, 0), Grey = qRgb(0x80, 0x80, 0x80);

// 3 x 2: rows of 9 bytes padded to 12, so padding is crossed on every row.
const PixelRows Picture = {{Red, Green, Blue}, {White, Black, Grey}};

// AreaSpec holds name, x, y, width, height and type. The entry stores x + w - 1 and y + h - 1 as
// its end, so Ok becomes 0,0 to 1,0 and Entry becomes 1,1 to 2,1.
const QList<AreaSpec> TwoAreas = {{QStringLiteral("Ok"), 0, 0, 2, 1, 0},
                                  {QStringLiteral("Entry"), 1, 1, 2, 1, 1}};

// Seven bytes: ID, width and height as words, then the area count as a byte.
QByteArray header(int id, int w, int h, int areas)
{
    return Words({id, w, h}) + QByteArray(1, char(areas));
}

// Nine bytes: four words for the corners, then the type byte.
QByteArray area(int x1, int y1, int x2, int y2, int type)
{
    return Words({x1, y1, x2, y2}) + QByteArray(1, char(type));
}

} // namespace

class TestImageRecord : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path() + u'/'; }

    // Every record built here carries ID 7.
    int build(const QString &picture, QByteArray &record, PixelOrder order = PixelOrder::Rows,
              RecordProgress *progress = nullptr)
    {
        return BuildImageRecord(7, record, picture, progress, order);
    }

private slots:
    void recordIsByteExact_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("pixels");
        // Top row left to right (red, green, blue), then the bottom row (white, black, grey).
        QTest::newRow("rows from the top")
            << int(PixelOrder::Rows) << Words({0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410});
        // The rightmost column first (blue, grey), then green, black, then red, white, each column
        // read top down.
        QTest::newRow("turned: columns right to left, top down")
            << int(PixelOrder::TurnedForVerticalDraw)
            << Words({0x001F, 0x8410, 0x07E0, 0x0000, 0xF800, 0xFFFF});
    }
    void recordIsByteExact()
    {
        QFETCH(int, order);
        QFETCH(QByteArray, pixels);
        const QString picture = WriteImage(folder(), QStringLiteral("pic"), 3, TwoAreas, Bmp24(Picture));
        // The prefix must survive, since the builder appends rather than replaces.
        QByteArray record("prefix");   // builders append
        QCOMPARE(build(picture, record, PixelOrder(order)), int(ImageRecordComplete));
        const QByteArray expected = QByteArray("prefix") + header(7, 3, 2, 2) + area(0, 0, 1, 0, 0)
            + area(1, 1, 2, 1, 1) + pixels;
        QCOMPARE(record.toHex(' '), expected.toHex(' '));
    }

    void topDownAndBottomUpAgree()
    {
        const QString bottomUp = WriteImage(folder(), QStringLiteral("up"), 1, TwoAreas, Bmp24(Picture));
        // The same picture is stored the second way Bmp24 offers; both files must yield identical
        // records in either pixel order.
        const QString topDown = WriteImage(folder(), QStringLiteral("down"), 1, TwoAreas, Bmp24(Picture, true));
        for (PixelOrder order : {PixelOrder::Rows, PixelOrder::TurnedForVerticalDraw}) {
            QByteArray a, b;
            QCOMPARE(build(bottomUp, a, order), 0);
            QCOMPARE(build(topDown, b, order), 0);
            QCOMPARE(a, b);
        }
    }

    void readsBitmapsQtWrites()
    {
        // A bitmap saved by Qt's own BMP writer must convert too, replacing the empty file
        // WriteImage leaves.
        QImage image(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, Picture[y][x]);
        const QString picture = WriteImage(folder(), QStringLiteral("qt"), 1, {}, {});
        QVERIFY(image.save(picture, "BMP"));
        QByteArray record;
        QCOMPARE(build(picture, record), 0);
        // With no areas, pixels follow the 7-byte header directly.
        QCOMPARE(record.mid(7), Words({0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410}));
    }

    void turnedTwoByOneSwapsPixels()
    {
        // Two pixels in one row: the turned order reads the right column first, which swaps them.
        const QString picture = WriteImage(folder(), QStringLiteral("wide"), 0, {}, Bmp24({{Red, Blue}}));
        QByteArray rows, turned;
        QCOMPARE(build(picture, rows, PixelOrder::Rows), 0);
        QCOMPARE(build(picture, turned, PixelOrder::TurnedForVerticalDraw), 0);
        QCOMPARE(rows, header(7, 2, 1, 0) + Words({0xF800, 0x001F}));
        QCOMPARE(turned, header(7, 2, 1, 0) + Words({0x001F, 0xF800}));
    }

    void orderFollowsBothOrientationSettings_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("fastDraw");
        QTest::addColumn<bool>("turned");
        QTest::newRow("horizontal") << false << false << false;
        QTest::newRow("vertical only") << true << false << false;
        QTest::newRow("fast draw only") << false << true << false;
        // Only when both vertical orientation and fast draw are set is the turned order chosen.
        QTest::newRow("vertical fast draw") << true << true << true;
    }
    void orderFollowsBothOrientationSettings()
    {
        QFETCH(bool, vertical);
        QFETCH(bool, fastDraw);
        QFETCH(bool, turned);
        // Points the settings writers and PixelOrderFromSettings at this test's folder.
        ProjectIniFolder = folder();
        WriteOrientationVertical(vertical);
        WriteFastDraw(fastDraw);
        QCOMPARE(PixelOrderFromSettings() == PixelOrder::TurnedForVerticalDraw, turned);
    }

    void smallestRecords()
    {
        // One white pixel, whose 3-byte BMP row is padded to 4, gives the header and a single
        // FFFF.
        const QString picture = WriteImage(folder(), QStringLiteral("dot"), 0, {}, Bmp24({{White}}));
        QByteArray record;
        QCOMPARE(build(picture, record), 0);
        QCOMPARE(record, header(7, 1, 1, 0) + Words({0xFFFF}));
    }

    void emptyAreaEndsBeforeItStarts()
    {
        const QString picture = WriteImage(folder(), QStringLiteral("empty"), 0,
                                           {{QStringLiteral("Nothing"), 0, 1, 0, 0, 2}}, Bmp24(Picture));
        QByteArray record;
        QCOMPARE(build(picture, record), 0);
        // A width and height of 0 at y 1 give an end x of 0 + 0 - 1, stored as 0xFFFF, and an end
        // y of 1 + 0 - 1 = 0.
        QCOMPARE(record.mid(7, 9), area(0, 1, 0xFFFF, 0, 2));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bitmap");
        QTest::addColumn<int>("extraAreaSections");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("result");
        const QByteArray good = Bmp24(Picture);
        QByteArray png = good;
        // Overwrites the "BM" signature.
        png.replace(0, 2, "\x89P");
        QTest::newRow("not BM") << png << 0 << 2 << int(ImageRecordNotBmp);
        QTest::newRow("empty file") << QByteArray("") << 0 << 2 << int(ImageRecordNotBmp);
        QTest::newRow("32 bits") << Bmp24(Picture, false, 32) << 0 << 2 << int(ImageRecordNot24Bit);
        // The declared count is 2 while three area sections are present.
        QTest::newRow("one section too many") << good << 1 << 2 << int(ImageRecordAreaCountMismatch);
        QTest::newRow("count above sections") << good << 0 << 3 << int(ImageRecordAreaCountMismatch);
        // A negative declared count never matches the sections.
        QTest::newRow("negative count") << good << 0 << -1 << int(ImageRecordAreaCountMismatch);
        // A count of 0 succeeds and writes no areas, although two sections exist.
        QTest::newRow("count 0 ignores sections") << good << 0 << 0 << int(ImageRecordComplete);
    }
    void refusals()
    {
        QFETCH(QByteArray, bitmap);
        QFETCH(int, extraAreaSections);
        QFETCH(int, count);
        QFETCH(int, result);
        QList<AreaSpec> areas = TwoAreas;
        for (int i = 0; i < extraAreaSections; ++i)
            areas.append({QStringLiteral("Extra%1").arg(i), 5, 5, 9, 9, 0});   // unchecked when counts differ
        const QString picture = WriteImage(folder(), QStringLiteral("bad"), 0, areas, bitmap, count);
        QByteArray record;
        QCOMPARE(build(picture, record), result);
    }

    void damagedInputThrows_data()
    {
        QTest::addColumn<QByteArray>("bitmap");
        QTest::addColumn<QList<AreaSpec>>("areas");
        QTest::addColumn<QString>("message");
        const QByteArray good = Bmp24(Picture);
        // Overwrites one little-endian 32-bit header field; offsets 10, 18 and 22 are the BMP
        // pixel-data offset, width and height.
        auto patched = [&](int offset, qint32 value) {
            QByteArray b = good;
            putLe32(b, offset, value);
            return b;
        };
        QTest::newRow("header cut short") << good.left(20) << TwoAreas << "header is cut short";
        QTest::newRow("negative width") << patched(18, -3) << TwoAreas << "size -3 x 2 is out of range";
        QTest::newRow("zero height") << patched(22, 0) << TwoAreas << "size 3 x 0 is out of range";
        QTest::newRow("width beyond 16 bits") << patched(18, 70000) << TwoAreas << "out of range";
        // INT_MIN has no positive int counterpart, yet must still be reported as out of range.
        QTest::newRow("lowest height") << patched(22, INT_MIN) << TwoAreas << "out of range";
        QTest::newRow("pixels cut short") << good.left(good.size() - 4) << TwoAreas << "past the end";
        // With two 12-byte rows, 0x7FFFFFF0 + 24 = 0x80000008 exceeds the signed 32-bit range,
        // which must still read as past the end.
        QTest::newRow("offset far out") << patched(10, 0x7FFFFFF0) << TwoAreas << "past the end";
        // 60000 fits in 16 bits, but 60000 rows of 12 bytes reach far past the file.
        QTest::newRow("huge height") << patched(22, 60000) << TwoAreas << "past the end";
    }
    void damagedInputThrows()
    {
        QFETCH(QByteArray, bitmap);
        QFETCH(QList<AreaSpec>, areas);
        QFETCH(QString, message);
        const QString picture = WriteImage(folder(), QStringLiteral("bad"), 0, areas, bitmap);
        QByteArray record;
        try {
            build(picture, record);
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    // Areas the picture does not hold go out as their low 16 bits (the type
    // as its low 8), as the record's fields keep them; the log says so.
    void areasOutsideThePictureAreKeptWithAWarning_data()
    {
        QTest::addColumn<AreaSpec>("oddArea");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("warning");
        // A width of 3 from x 1 gives an end x of 3, one past the last column (2).
        QTest::newRow("too wide") << AreaSpec{"Wide", 1, 0, 3, 1, 0} << area(1, 0, 3, 0, 0)
                                  << "Area \"Wide\" (x 1, y 0, w 3, h 1) lies outside the 3 x 2 picture";
        // y 2 is the picture's height; w 0 gives an end x of -1 (0xFFFF) and h 0 gives an end y of
        // 2 + 0 - 1 = 1.
        QTest::newRow("below") << AreaSpec{"Low", 0, 2, 0, 0, 0} << area(0, 2, 0xFFFF, 1, 0)
                               << "Area \"Low\" (x 0, y 2, w 0, h 0) lies outside the 3 x 2 picture";
        // x -1 is stored as 0xFFFF, and its end x, -1 + 1 - 1, is stored as 0xFFFF too.
        QTest::newRow("negative x") << AreaSpec{"Left", -1, 0, 1, 1, 0} << area(0xFFFF, 0, 0xFFFF, 0, 0)
                                    << "Area \"Left\" (x -1, y 0, w 1, h 1) lies outside the 3 x 2 picture";
        // h -1 gives an end y of 1 - 1 - 1 = -1, stored as 0xFFFF.
        QTest::newRow("negative h") << AreaSpec{"Up", 0, 1, 1, -1, 1} << area(0, 1, 0, 0xFFFF, 1)
                                    << "Area \"Up\" (x 0, y 1, w 1, h -1) lies outside the 3 x 2 picture";
        // The image file's reader holds positions to the 16-bit range first.
        QTest::newRow("beyond 16 bits") << AreaSpec{"Far", 70000, 0, 1, 1, 2} << area(32767, 0, 32767, 0, 2)
                                        << "Area \"Far\" (x 32767, y 0, w 1, h 1) lies outside the 3 x 2 picture";
        QTest::newRow("unknown type") << AreaSpec{"Odd", 0, 0, 1, 1, 3} << area(0, 0, 0, 0, 3)
                                      << "Area \"Odd\" has the unknown type 3";
        // 300 keeps its low byte, 300 & 0xFF = 44, while the warning names the full 300.
        QTest::newRow("type beyond a byte") << AreaSpec{"Big", 0, 0, 1, 1, 300} << area(0, 0, 0, 0, 44)
                                            << "Area \"Big\" has the unknown type 300";
    }
    void areasOutsideThePictureAreKeptWithAWarning()
    {
        QFETCH(AreaSpec, oddArea);
        QFETCH(QByteArray, entry);
        QFETCH(QString, warning);
        const QString picture = WriteImage(folder(), QStringLiteral("odd"), 0,
                                           {TwoAreas[0], oddArea}, Bmp24(Picture));
        FakeProgress progress;
        QByteArray record;
        QCOMPARE(build(picture, record, PixelOrder::Rows, &progress), int(ImageRecordComplete));
        // 7 header bytes, two 9-byte areas and six 2-byte pixels make 37.
        QCOMPARE(record.size(), 7 + 2 * 9 + 3 * 2 * 2);
        QCOMPARE(record.mid(7, 9), area(0, 0, 1, 0, 0));
        QCOMPARE(record.mid(16, 9), entry);
        // The warning is added to the second log line, the one for the areas.
        QCOMPARE(progress.lines.at(1), "  Adding Areas  - Complete - Warning: " + warning);

        // Without a log the record is the same.
        QByteArray quiet;
        QCOMPARE(build(picture, quiet), int(ImageRecordComplete));
        QCOMPARE(quiet, record);
    }

    void everyOddAreaIsNamed()
    {
        // B is inside the picture with type 0, so only A and C are named, in area order and joined
        // by "; ".
        const QString picture = WriteImage(folder(), QStringLiteral("two"), 0,
                                           {{"A", 5, 0, 1, 1, 0}, {"B", 0, 0, 1, 1, 0}, {"C", 0, 0, 1, 1, 7}},
                                           Bmp24(Picture));
        FakeProgress progress;
        QByteArray record;
        QCOMPARE(build(picture, record, PixelOrder::Rows, &progress), int(ImageRecordComplete));
        QCOMPARE(progress.lines.at(1),
                 QStringLiteral("  Adding Areas  - Complete - Warning: Area \"A\" (x 5, y 0, w 1, h 1) lies outside "
                                "the 3 x 2 picture; Area \"C\" has the unknown type 7"));
    }

    void missingBitmapThrows()
    {
        const QString picture = WriteImage(folder(), QStringLiteral("gone"), 0, {}, {});
        // The .img file stays while its bitmap is gone.
        QFile::remove(picture);
        QByteArray record;
        QVERIFY_THROWS_EXCEPTION(Error, build(picture, record));
    }

    void moreAreasThanTheCountByteHolds()
    {
        QList<AreaSpec> areas;
        // 256 areas do not fit the one-byte count in the header.
        for (int i = 0; i < 256; ++i)
            areas.append({QStringLiteral("A%1").arg(i), 0, 0, 1, 1, 0});
        const QString picture = WriteImage(folder(), QStringLiteral("many"), 0, areas, Bmp24(Picture));
        QByteArray record;
        try {
            build(picture, record);
            QFAIL("no error");
        } catch (const Error &e) {
            // The message names the .img file, not the bitmap.
            QCOMPARE(e.message(), QStringLiteral("many.img has 256 areas; an image record holds at most 255."));
        }
    }

    void reportsProgress()
    {
        const QString picture = WriteImage(folder(), QStringLiteral("log"), 0, TwoAreas, Bmp24(Picture));
        FakeProgress progress;
        QByteArray record;
        QCOMPARE(build(picture, record, PixelOrder::Rows, &progress), 0);
        QCOMPARE(progress.lines, (QStringList{"  Converting BMP for Download", "  Adding Areas  - Complete",
                                              "  Adding Image"}));
        // four sections ([Image], [areas], two areas), then 0, then two rows
        QCOMPARE(progress.progress, (QList<int>{25, 50, 75, 100, 0, 50, 100}));
    }

    void cancelStops_data()
    {
        QTest::addColumn<int>("cancelAfter");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("among the areas") << 1 << "  Adding Areas";
        QTest::newRow("among the rows") << 4 << "  Adding Image";
    }
    void cancelStops()
    {
        QFETCH(int, cancelAfter);
        QFETCH(QString, lastLine);
        const QString picture = WriteImage(folder(), QStringLiteral("cancel"), 0, TwoAreas, Bmp24(Picture));
        // Cancelling after the first report stops among the area sections; cancelling after the
        // fourth stops once "Adding Image" has been logged.
        FakeProgress progress(cancelAfter);
        QByteArray record;
        QCOMPARE(build(picture, record, PixelOrder::Rows, &progress), int(ImageRecordCancelled));
        QCOMPARE(progress.lines.last(), lastLine);
    }
};

QTEST_GUILESS_MAIN(TestImageRecord)
#include "tst_imagerecord.moc"
