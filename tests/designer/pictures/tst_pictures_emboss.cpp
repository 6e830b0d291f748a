/*
 * Tests the masks used to draw a disabled glyph. EmbossMask sets each dark pixel to 255 in an
 * Alpha8 image of the glyph's size, and AlphaShapeMask copies the alpha channel. DisabledGlyphMask
 * uses EmbossMask when EmbossRuleSuits accepts the glyph and AlphaShapeMask otherwise, and
 * PaintedMask colours the marked parts of a mask.
 */
#include "Emboss.h"

#include <QtTest>

using namespace pw;

class TestEmboss : public QObject {
    Q_OBJECT
private slots:
    void pixelRule_data()
    {
        QTest::addColumn<QRgb>("pixel");   // ARGB
        QTest::addColumn<bool>("dark");
        // The rows pin the darkness rule. A single saturated channel is dark, and so is mid grey;
        // light grey and yellow are not. A pixel with one channel at 128 or more plus another
        // channel above zero is not dark. Fully transparent black is not dark, while
        // half-transparent black is.
        QTest::newRow("black") << QRgb(0xFF000000) << true;
        QTest::newRow("white") << QRgb(0xFFFFFFFF) << false;
        QTest::newRow("transparent") << QRgb(0x00000000) << false;
        QTest::newRow("pure red") << QRgb(0xFFFF0000) << true;
        QTest::newRow("pure green") << QRgb(0xFF00FF00) << true;
        QTest::newRow("pure blue") << QRgb(0xFF0000FF) << true;
        QTest::newRow("light grey") << QRgb(0xFFC0C0C0) << false;
        QTest::newRow("yellow") << QRgb(0xFFFFFF00) << false;
        QTest::newRow("blue 100, red 10") << QRgb(0xFF0A0064) << true;
        QTest::newRow("blue 200, red 10") << QRgb(0xFF0A00C8) << false;
        QTest::newRow("dark grey") << QRgb(0xFF7F7F7F) << true;
        QTest::newRow("red 128, green 1") << QRgb(0xFF800100) << false;
        QTest::newRow("half transparent black") << QRgb(0x80000000) << true;
    }
    void pixelRule()
    {
        QFETCH(QRgb, pixel);
        QFETCH(bool, dark);
        QImage glyph(1, 1, QImage::Format_ARGB32);
        glyph.setPixel(0, 0, pixel);
        const QImage mask = EmbossMask(glyph);
        QCOMPARE(mask.format(), QImage::Format_Alpha8);
        QCOMPARE(mask.constScanLine(0)[0] == 255, dark);
    }

    void brightnessThreshold()
    {
        // The boundary sits at 128: a green of 127 alone is not bright, while 128 in green or blue
        // plus another channel at 1 is bright.
        QVERIFY(!IsBrightForEmboss(qRgb(255, 0, 0)));
        QVERIFY(IsBrightForEmboss(qRgb(0, 128, 1)));
        QVERIFY(!IsBrightForEmboss(qRgb(0, 127, 255 - 255)));
        QVERIFY(IsBrightForEmboss(qRgb(1, 0, 128)));
    }

    void maskKeepsTheGlyphsOwnSize()
    {
        QImage glyph(5, 3, QImage::Format_ARGB32);
        // Only the corner pixel is dark, so the mask must keep the 5x3 size and mark just that
        // spot.
        glyph.fill(Qt::transparent);
        glyph.setPixel(4, 2, qRgb(0, 0, 0));
        const QImage mask = EmbossMask(glyph);
        QCOMPARE(mask.size(), QSize(5, 3));
        QCOMPARE(mask.constScanLine(2)[4], uchar(255));
        QCOMPARE(mask.constScanLine(0)[0], uchar(0));
    }

    // The rule suits glyphs whose outline it keeps; the others are shown by
    // their shape.
    void ruleSuitsGlyphsItKeepsTheOutlineOf_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");   // invalid: none
        QTest::addColumn<bool>("transparentGround");
        QTest::addColumn<bool>("suits");
        QTest::newRow("black on transparent") << QColor(Qt::black) << QColor() << true << true;
        QTest::newRow("dark blue disc") << QColor(0x10, 0x20, 0x70) << QColor() << true << true;
        QTest::newRow("yellow on transparent") << QColor(Qt::yellow) << QColor() << true << false;
        QTest::newRow("light blue, dark border") << QColor(0x80, 0xC0, 0xFF) << QColor(Qt::black) << true << true;
        QTest::newRow("dark, light border") << QColor(Qt::black) << QColor(0xC0, 0xC0, 0xC0) << true << false;
        QTest::newRow("yellow without transparency") << QColor(Qt::yellow) << QColor() << false << true;
    }
    void ruleSuitsGlyphsItKeepsTheOutlineOf()
    {
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QFETCH(bool, transparentGround);
        QFETCH(bool, suits);
        // Draws a 10x10 square at 3 to 12 on a 16x16 image, with its outer two pixels in the
        // border colour when one is given.
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(transparentGround ? QColor(Qt::transparent) : QColor(Qt::white));
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x) {
                const bool edge = x < 5 || y < 5 || x > 10 || y > 10;
                glyph.setPixelColor(x, y, edge && border.isValid() ? border : fill);
            }
        QCOMPARE(EmbossRuleSuits(glyph), suits);
        const QImage mask = DisabledGlyphMask(glyph);
        // The chosen mask must be exactly one of the two, picked by EmbossRuleSuits.
        QCOMPARE(mask, suits ? EmbossMask(glyph) : AlphaShapeMask(glyph));
        if (transparentGround) {
            // Every disabled glyph keeps its outline.
            QCOMPARE(mask.constScanLine(3)[3], uchar(255));
            QCOMPARE(mask.constScanLine(12)[7], uchar(255));
            QCOMPARE(mask.constScanLine(1)[1], uchar(0));
        }
    }

    void shapeComesFromTheAlphaChannel()
    {
        QImage glyph(3, 1, QImage::Format_ARGB32);
        glyph.setPixel(0, 0, qRgba(255, 255, 0, 255));
        glyph.setPixel(1, 0, qRgba(0, 0, 0, 0));
        glyph.setPixel(2, 0, qRgba(200, 200, 255, 90));
        // The third pixel shows that alpha is copied as is, so 90 stays 90 and is not cut to on or
        // off.
        const QImage mask = AlphaShapeMask(glyph);
        QCOMPARE(mask.format(), QImage::Format_Alpha8);
        QCOMPARE(mask.constScanLine(0)[0], uchar(255));
        QCOMPARE(mask.constScanLine(0)[1], uchar(0));
        QCOMPARE(mask.constScanLine(0)[2], uchar(90));
    }

    void paintedMaskColoursOnlyTheDarkParts()
    {
        QImage mask(2, 1, QImage::Format_Alpha8);
        mask.scanLine(0)[0] = 255;
        mask.scanLine(0)[1] = 0;
        // Converted to ARGB32 so pixels can be read as QRgb. A mask byte of 255 takes the full
        // colour, and a byte of 0 stays fully transparent.
        const QImage painted = PaintedMask(mask, QColor(0x40, 0x80, 0xC0)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(painted.pixel(0, 0), qRgba(0x40, 0x80, 0xC0, 255));
        QCOMPARE(qAlpha(painted.pixel(1, 0)), 0);
    }
};

QTEST_GUILESS_MAIN(TestEmboss)
#include "tst_pictures_emboss.moc"
