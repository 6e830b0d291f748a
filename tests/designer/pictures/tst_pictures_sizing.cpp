/*
 * Tests the rules that turn a picture's size and a requested width, height and keep-aspect flag
 * into a final size. It also tests the resampling that produces that size and the 24-bit BMP
 * writer. FittedSize and SizedPictureSize are checked against tables of sizes, with a 480 x 272
 * screen throughout. SizePicture and SaveBmp24 are checked on real images, and SaveBmp24 also for
 * the Error it throws when the target cannot be written.
 */
#include "Error.h"
#include "PictureFixtures.h"
#include "PictureSizing.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

class TestPictureSizing : public QObject {
    Q_OBJECT
private slots:
    void fitted_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("expected");
        // Worked: 640 x 480 into 480 x 272 is limited by height, giving 640 × 272 / 480 = 362.67,
        // which rounds up to 363; into 320 x 272 the width limits, and 480 × 320 / 640 = 240.
        QTest::newRow("height limits, rounded up") << QSize(640, 480) << QSize(480, 272) << QSize(363, 272);
        QTest::newRow("width limits") << QSize(640, 480) << QSize(320, 272) << QSize(320, 240);
        QTest::newRow("enlarges") << QSize(10, 5) << QSize(100, 100) << QSize(100, 50);
        // 1000 x 1 in a 10 x 10 box would scale the height to 0.01, yet the result keeps at least
        // one pixel.
        QTest::newRow("at least one pixel") << QSize(1000, 1) << QSize(10, 10) << QSize(10, 1);
        QTest::newRow("exact") << QSize(100, 50) << QSize(100, 50) << QSize(100, 50);
    }
    void fitted()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        QCOMPARE(FittedSize(picture, box), expected);
    }

    void sizingRule_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QSize>("expected");
        // Screen 480 x 272 in every row.
        QTest::newRow("proposed size of a big picture, kept aspect") << QSize(640, 480) << 480 << 272 << true << QSize(363, 272);
        // With keep false the request is used as given, 480 x 272 here, while keep true fits the
        // picture into it, giving 363 x 272.
        QTest::newRow("proposed size, aspect not kept") << QSize(640, 480) << 480 << 272 << false << QSize(480, 272);
        QTest::newRow("same size") << QSize(100, 50) << 100 << 50 << true << QSize(100, 50);
        QTest::newRow("width 0 keeps a fitting picture") << QSize(100, 50) << 0 << 30 << true << QSize(100, 50);
        QTest::newRow("height 0 keeps a fitting picture") << QSize(100, 50) << 30 << 0 << false << QSize(100, 50);
        // A side of 0 keeps the original size when the picture fits the screen, but 800 x 600 does
        // not, so it is fitted: 800 × 272 / 600 = 362.67, rounded up to 363.
        QTest::newRow("0 still fits a big picture to the screen") << QSize(800, 600) << 0 << 0 << false << QSize(363, 272);
        QTest::newRow("stretched") << QSize(100, 50) << 30 << 40 << false << QSize(30, 40);
        QTest::newRow("fitted, enlarged") << QSize(100, 50) << 300 << 300 << true << QSize(300, 150);
        // A side of -1 is derived from the other through the picture's aspect: height 100 on 100 x
        // 50 gives width 200, width 50 gives height 25; any other negative side keeps the
        // picture's own size.
        QTest::newRow("width from height") << QSize(100, 50) << -1 << 100 << false << QSize(200, 100);
        QTest::newRow("width from height, same height") << QSize(100, 50) << -1 << 50 << true << QSize(100, 50);
        QTest::newRow("height from width") << QSize(100, 50) << 50 << -1 << false << QSize(50, 25);
        QTest::newRow("other negative sides keep") << QSize(100, 50) << -5 << 20 << true << QSize(100, 50);
        // A stretched request is clamped per side to the screen, 600 to 480; a kept one is fitted
        // into the screen, so 1000 x 1000 becomes 480 x 240 for a 2 : 1 picture.
        QTest::newRow("request beyond the screen, stretched") << QSize(100, 50) << 600 << 100 << false << QSize(480, 100);
        QTest::newRow("request beyond the screen, kept") << QSize(100, 50) << 1000 << 1000 << true << QSize(480, 240);
    }
    void sizingRule()
    {
        QFETCH(QSize, picture);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, keep);
        QFETCH(QSize, expected);
        QCOMPARE(SizedPictureSize(picture, {width, height, keep}, {480, 272}), expected);
    }

    void sizedPictureIsResampledAt24Bits()
    {
        // The box and the screen are both 480 x 272 with the aspect kept, so 640 x 480 becomes 363
        // x 272, as in the sizing table.
        const QImage sized = SizePicture(TwoColourPicture({640, 480}), {480, 272, true}, {480, 272});
        QCOMPARE(sized.size(), QSize(363, 272));
        // The result is 24 bits deep, and the sample colours at both ends must come through
        // exactly.
        QCOMPARE(sized.depth(), 24);
        QCOMPARE(sized.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(sized.pixel(350, 260), qRgb(0, 0, 255));
    }

    void savedBitmapsAre24BitWithoutAlpha_data()
    {
        QTest::addColumn<int>("format");
        // Sources with alpha, a palette, grey levels and plain 24-bit colour must all be saved as
        // the same 24-bit BMP without alpha.
        QTest::newRow("argb") << int(QImage::Format_ARGB32);
        QTest::newRow("indexed") << int(QImage::Format_Indexed8);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
        QTest::newRow("rgb888") << int(QImage::Format_RGB888);
    }
    void savedBitmapsAre24BitWithoutAlpha()
    {
        QFETCH(int, format);
        QTemporaryDir dir;
        // A width of 7 at 3 bytes a pixel makes 21-byte rows, not a multiple of four, so the
        // written rows need BMP padding.
        const QImage picture = TwoColourPicture({7, 3}).convertToFormat(QImage::Format(format));
        const QString path = dir.filePath("x.bmp");
        SaveBmp24(path, picture);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // IsBmp24 judges the raw bytes; reading the file back with QImage then checks that the
        // size survived.
        QVERIFY(IsBmp24(file.readAll()));
        QCOMPARE(QImage(path).size(), QSize(7, 3));
    }

    void unwritableBitmapThrows()
    {
        QTemporaryDir dir;
        // The subfolder does not exist, so the file cannot be opened for writing.
        const QString path = dir.filePath("missing/x.bmp");
        try {
            SaveBmp24(path, TwoColourPicture({4, 4}));
            QFAIL("no error");
        } catch (const Error &e) {
            // SaveBmp24 reports the failure by throwing Error with this message instead of
            // returning a status; if no exception is thrown, QFAIL ends the test.
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
        // The failed save leaves no file at the path.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestPictureSizing)
#include "tst_pictures_sizing.moc"
