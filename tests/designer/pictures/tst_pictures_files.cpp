/*
 * Tests the picture loaders on files written on the spot in a temporary folder or taken from a
 * folder of prepared JPEG 2000 files. Each test writes or picks a file and loads it with
 * LoadPicture, LoadPictureFitting or LoadPictureAtLeast. It then checks the returned
 * LoadedPicture: its image size, a few sample colours, the reported full size or the exact error
 * text. Each error text checked here has the form "Unable to load picture <path>: <reason>". JPEG
 * 2000 headers are also read directly with ReadJpeg2000Header and judged with
 * Jpeg2000LimitProblem, whose empty result means the header is within limits.
 */
#include "Jpeg2000.h"
#include "PictureFile.h"
#include "PictureFixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Compares red, green and blue separately, each within tolerance, and ignores alpha; with
// tolerance 0 all three channels must match exactly.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void addFormatRows()
{
    // Shared by loadsEachFormat and brokenFileOfEachKind, so each suffix listed here is both
    // written and loaded, and also faked as a broken file; the suffix picks both the file name and
    // the written format.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("tolerance");   // lossy formats may shift a colour a little
    QTest::newRow("png") << "png" << 0;
    // JPEG and WebP are lossy and get a 40-step allowance per channel, while both JPEG 2000 rows
    // must come back exactly, like the lossless formats.
    QTest::newRow("jpeg") << "jpg" << 40;
    QTest::newRow("bmp") << "bmp" << 0;
    QTest::newRow("gif") << "gif" << 0;
    QTest::newRow("tiff") << "tif" << 0;
    QTest::newRow("webp") << "webp" << 40;
    QTest::newRow("jpeg 2000 file") << "jp2" << 0;
    QTest::newRow("jpeg 2000 codestream") << "j2k" << 0;
}

} // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT
private slots:
    // m_dir is created once for the whole test object, so this check runs before every test
    // function and fails each one if the temporary folder could not be made.
    void init() { QVERIFY(m_dir.isValid()); }

    void loadsEachFormat_data() { addFormatRows(); }
    void loadsEachFormat()
    {
        QFETCH(QString, suffix);
        QFETCH(int, tolerance);
        const QString path = m_dir.filePath("picture." + suffix);
        QVERIFY(WritePicture(path, TwoColourPicture({16, 12}), suffix));

        const LoadedPicture picture = LoadPicture(path);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        // A successful load must also leave error empty, not just report ok().
        QVERIFY(picture.error.isEmpty());
        QCOMPARE(picture.image.size(), QSize(16, 12));
        QVERIFY(near(picture.image.pixel(2, 2), qRgb(255, 0, 0), tolerance));
        QVERIFY(near(picture.image.pixel(13, 9), qRgb(0, 0, 255), tolerance));
    }

    void brokenFileOfEachKind_data() { addFormatRows(); }
    void brokenFileOfEachKind()
    {
        QFETCH(QString, suffix);
        const QString path = m_dir.filePath("broken." + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // BrokenPictureBytes supplies contents for each suffix that the loader must reject.
        file.write(BrokenPictureBytes(suffix));
        file.close();

        const LoadedPicture picture = LoadPicture(path);
        QVERIFY(!picture.ok());
        // The reason after the prefix comes from whichever reader failed and is not fixed here;
        // the next check only demands that some reason follows the prefix.
        QVERIFY2(picture.error.startsWith("Unable to load picture " + path + ": "), qPrintable(picture.error));
        QVERIFY(picture.error.size() > QString("Unable to load picture " + path + ": ").size());
    }

    void missingFileSaysSo()
    {
        const QString path = m_dir.filePath("nothing.png");
        const LoadedPicture picture = LoadPicture(path);
        QVERIFY(!picture.ok());
        // A missing file gets its own fixed reason instead of a reader's message.
        QCOMPARE(picture.error, "Unable to load picture " + path + ": the file does not exist");
    }

    void jpeg2000IsKnownByItsContent()
    {
        const QString path = m_dir.filePath("scan.dat");
        // The true argument writes a bare codestream, and the .dat suffix gives no hint of the
        // format, so the loader has to recognise JPEG 2000 from the file's bytes to return 8 x 8.
        QVERIFY(WriteJpeg2000(path, TwoColourPicture({8, 8}), true));
        QCOMPARE(LoadPicture(path).image.size(), QSize(8, 8));
    }

    void thumbnailsShrinkButNeverGrow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("png shrinks") << "png" << QSize(200, 100) << QSize(50, 25);
        QTest::newRow("jpeg shrinks") << "jpg" << QSize(100, 200) << QSize(25, 50);
        QTest::newRow("jpeg 2000 shrinks") << "jp2" << QSize(120, 60) << QSize(50, 25);
        // Worked: 200 x 100 in a 50 x 50 box scales by a quarter to 50 x 25, 100 x 200 gives 25 x
        // 50, 120 x 60 gives 50 x 25; a 20 x 10 picture already fits and keeps its size instead of
        // being enlarged.
        QTest::newRow("small stays") << "png" << QSize(20, 10) << QSize(20, 10);
    }
    void thumbnailsShrinkButNeverGrow()
    {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        QFETCH(QSize, expected);
        const QString path = m_dir.filePath("thumb." + suffix);
        QVERIFY(WritePicture(path, TwoColourPicture(size), suffix));
        QSize original;
        // The third argument receives the file's full size, which must equal the written size even
        // when the image is shrunk.
        const LoadedPicture picture = LoadPictureFitting(path, {50, 50}, &original);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), expected);
        QCOMPARE(original, size);
    }

    // Files whose headers promise pictures that would cost the decoder
    // seconds and gigabytes are refused from the header.
    void hostileJpeg2000IsRefusedFromItsHeader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("over the pixel limit") << "over_limit_9000x9000.j2k" << "the picture is too large";
        QTest::newRow("a thousand components") << "components_1024.jp2" << "the picture has too many components";
        QTest::newRow("components times tiles") << "components_tiles.j2k" << "the picture has too many components";
        QTest::newRow("one-pixel tiles") << "tiles_1x1.j2k" << "the picture has too many tiles";
        QTest::newRow("four-pixel tiles") << "tiles_4x4_rgba.j2k" << "the picture has too many tiles";
        QTest::newRow("38-bit samples") << "precision_38.j2k" << "the picture's samples are too deep";
        QTest::newRow("4 x 4 code-blocks") << "codeblocks_4x4.j2k" << "the picture has too many code-blocks";
    }
    void hostileJpeg2000IsRefusedFromItsHeader()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // PW_HOSTILE_DIR is a preprocessor string joined to "/" by literal concatenation, naming
        // the folder of prepared hostile files.
        const QString path = QStringLiteral(PW_HOSTILE_DIR "/") + file;
        QFile device(path);
        QVERIFY(device.open(QIODevice::ReadOnly));
        Jpeg2000Header header;
        // The header itself must parse, so the refusal comes from judging its values and not from
        // a read failure.
        QVERIFY(ReadJpeg2000Header(device, &header));
        QCOMPARE(Jpeg2000LimitProblem(header), reason);
        // Both the plain loader and the thumbnail loader must refuse with exactly the reason
        // Jpeg2000LimitProblem gives for the header.
        for (const LoadedPicture &picture : {LoadPicture(path), LoadPictureFitting(path, {50, 50})})
            QCOMPARE(picture.error, "Unable to load picture " + path + ": " + reason);
    }

    // Within the header's limits, but without a lower resolution to decode:
    // as many pixels would have to be decoded as the picture has.
    void pictureWithoutLowerResolutionIsTooLarge()
    {
        const QString path = QStringLiteral(PW_HOSTILE_DIR "/flat_8000x8000.j2k");
        // All three loaders, including LoadPictureAtLeast, which otherwise decodes large files at
        // a lower resolution, must refuse this file with the too-large reason.
        for (const LoadedPicture &picture : {LoadPicture(path), LoadPictureFitting(path, {50, 50}),
                                             LoadPictureAtLeast(path, {480, 272})})
            QCOMPARE(picture.error, "Unable to load picture " + path + ": the picture is too large");
    }

    void headerOfAJpeg2000File_data()
    {
        QTest::addColumn<bool>("codestream");
        QTest::newRow("jp2") << false;
        QTest::newRow("j2k") << true;
    }
    void headerOfAJpeg2000File()
    {
        QFETCH(bool, codestream);
        const QString path = m_dir.filePath("header");
        // The odd 37 x 21 size shows whether width and height are swapped or rounded; the wrapped
        // jp2 form and the bare codestream must give the same header.
        QVERIFY(WriteJpeg2000(path, TwoColourPicture({37, 21}), codestream));
        QFile device(path);
        QVERIFY(device.open(QIODevice::ReadOnly));
        Jpeg2000Header header;
        QVERIFY(ReadJpeg2000Header(device, &header));
        QCOMPARE(header.size, QSize(37, 21));
        QCOMPARE(header.components, 3);
        QCOMPARE(header.tiles, 1);
        QCOMPARE(header.precision, 8);
        // These are the values this writer puts in its header: three components, one tile, 8-bit
        // samples, four levels and 64 x 64 code-blocks.
        QCOMPARE(header.levels, 4);
        QCOMPARE(header.codeBlock, QSize(64, 64));
        // An empty problem string means the header passes every limit.
        QVERIFY(Jpeg2000LimitProblem(header).isEmpty());
    }

    // A large picture within the limits is decoded at a reduced resolution
    // for a thumbnail or a picture the project keeps small, whole otherwise.
    void largeJpeg2000IsDecodedAtReducedResolution_data()
    {
        QTest::addColumn<QSize>("atLeast");
        QTest::addColumn<QSize>("decoded");
        // Worked: each level halves the 8000 side; 8000 / 16 = 500 is the smallest that still
        // covers 480 x 272, since 250 would not. For 122 x 91, 8000 / 64 = 125 would still cover
        // it, but the file has only five levels, so decoding stops at 8000 / 32 = 250.
        QTest::newRow("screen") << QSize(480, 272) << QSize(500, 500);
        QTest::newRow("thumbnail, as far as the file's five levels go") << QSize(122, 91) << QSize(250, 250);
    }
    void largeJpeg2000IsDecodedAtReducedResolution()
    {
        QFETCH(QSize, atLeast);
        QFETCH(QSize, decoded);
        const QString path = QStringLiteral(PW_HOSTILE_DIR "/empty_8000x8000.jp2");
        const LoadedPicture picture = LoadPictureAtLeast(path, atLeast);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        // picture.size keeps the full size from the file, while image holds the reduced decode.
        QCOMPARE(picture.size, QSize(8000, 8000));
        QCOMPARE(picture.image.size(), decoded);
    }

    void reducedJpeg2000KeepsItsColours()
    {
        const QString path = m_dir.filePath("big.jp2");
        QVERIFY(WriteJpeg2000(path, TwoColourPicture({256, 128}), false));
        const LoadedPicture picture = LoadPictureAtLeast(path, {60, 30});
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.size, QSize(256, 128));
        // Worked: 256 x 128 halved twice gives 64 x 32, which still covers 60 x 30; one more
        // halving, 32 x 16, would not.
        QCOMPARE(picture.image.size(), QSize(64, 32));
        // A tolerance of 8 allows a small colour shift from the reduced decode while still telling
        // red from blue.
        QVERIFY(near(picture.image.pixel(8, 16), qRgb(255, 0, 0), 8));
        QVERIFY(near(picture.image.pixel(56, 16), qRgb(0, 0, 255), 8));
        // Fitting then scales the reduced result down to 50 x 25, keeping the 2 : 1 aspect.
        QCOMPARE(LoadPictureFitting(path, {50, 50}).image.size(), QSize(50, 25));
    }

    // Qt's readers refuse such a picture with "Unable to read image data".
    void pictureOverThePixelLimitIsTooLarge()
    {
        // A PNG header of 9000 x 9000 pixels and an empty data chunk.
        auto chunk = [](const QByteArray &typeAndData) {
            // The chunk checksum is the CRC-32 that PNG uses: the reflected polynomial, starting
            // from all ones and inverted at the end, taken over the type and data bytes.
            quint32 crc = 0xFFFFFFFF;
            for (const char byte : typeAndData) {
                crc ^= uchar(byte);
                for (int bit = 0; bit < 8; ++bit)
                    crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
            }
            crc ^= 0xFFFFFFFF;
            QByteArray bytes;
            // The length field counts only the data, so the four type bytes are subtracted; length
            // and CRC are then written big-endian, most significant byte first.
            for (quint32 value : {quint32(typeAndData.size() - 4), crc})
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.append(char(value >> shift & 0xFF));
            // Length goes before and CRC after the type and data, which is the chunk layout a PNG
            // reader expects.
            return bytes.left(4) + typeAndData + bytes.mid(4);
        };
        QByteArray ihdr("IHDR");
        // Width and height of 9000 each go into IHDR as big-endian 32-bit values.
        for (quint32 side : {9000u, 9000u})
            for (int shift = 24; shift >= 0; shift -= 8)
                ihdr.append(char(side >> shift & 0xFF));
        ihdr.append("\x08\x02\x00\x00\x00", 5);
        // The IDAT chunk carries no data, so the file stays tiny and the too-large refusal has to
        // come from the header's 9000 x 9000.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk(ihdr) + chunk("IDAT") + chunk("IEND");
        const QString path = m_dir.filePath("huge.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();
        // The loader must give its own too-large reason here instead of the reader's generic
        // message.
        QCOMPARE(LoadPicture(path).error, "Unable to load picture " + path + ": the picture is too large");
    }

    void nameFiltersCoverEveryImportedFormat()
    {
        const QStringList &filters = PictureNameFilters();
        // Every suffix the loader tests use, plus the long forms *.jpeg and *.tiff, must appear
        // among the name filters.
        for (const char *f : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.tif", "*.tiff", "*.webp", "*.jp2", "*.j2k"})
            QVERIFY2(filters.contains(QLatin1String(f)), f);
    }

private:
    // Created once per test object; tests reuse fixed file names in it and overwrite them.
    QTemporaryDir m_dir;
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_pictures_files.moc"
