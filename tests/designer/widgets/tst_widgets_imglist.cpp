/*
 * These tests cover how TvelkImgList draws its images when enabled and when disabled. Enabled, an
 * image is drawn as it is. Disabled, its dark pixels are drawn in the palette's Dark colour and
 * copied in Light one pixel right and down, while bright pixels are dropped. An attached
 * DisableImgList is drawn instead when one is set, and an index outside the list draws nothing.
 * The helpers build a glyph and paint it at (1, 1) on a grey canvas whose pixels are then checked,
 * and SetButtonGlyph is checked to give a button a disabled icon equal to DisabledImage.
 */
#include "VelkImgList.h"

#include <QPainter>
#include <QToolButton>
#include <QtTest>

using namespace pw;

namespace {

// The grey differs from both Highlight and Shadow, so an untouched pixel can be told apart from a
// drawn one.
const QRgb Background = qRgb(0x80, 0x80, 0x80);
const QColor Highlight(0xFF, 0xFF, 0xFF);
const QColor Shadow(0x40, 0x40, 0x40);

// Only Light and Dark are set, and the disabled drawing takes its two colours from these.
QPalette buttonColours()
{
    QPalette palette;
    palette.setColor(QPalette::Light, Highlight);
    palette.setColor(QPalette::Dark, Shadow);
    return palette;
}

// An 8 x 8 glyph: a black 3 x 3 square at (2, 2) on a transparent ground.
QImage blackSquareGlyph()
{
    QImage glyph(8, 8, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int y = 2; y < 5; ++y)
        for (int x = 2; x < 5; ++x)
            glyph.setPixel(x, y, qRgb(0, 0, 0));
    return glyph;
}

// Drawing at (1, 1) shifts each glyph pixel by one on the canvas, so the square's 2..4 range lands
// on 3..5.
QImage drawn(const TvelkImgList &list, int index, bool enabled)
{
    QImage canvas(12, 12, QImage::Format_RGB32);
    canvas.fill(Background);
    QPainter painter(&canvas);
    list.Draw(painter, 1, 1, index, enabled, buttonColours());
    return canvas;
}

} // namespace

class TestImgList : public QObject {
    Q_OBJECT
private slots:
    void enabledDrawsTheImage()
    {
        TvelkImgList list({8, 8});
        list.Add(blackSquareGlyph());
        const QImage canvas = drawn(list, 0, true);
        QCOMPARE(canvas.pixel(3, 3), qRgb(0, 0, 0));
        // (1, 1) is a transparent glyph pixel, so the background shows through.
        QCOMPARE(canvas.pixel(1, 1), Background);
    }

    void disabledIsEmbossed()
    {
        TvelkImgList list({8, 8});
        list.Add(blackSquareGlyph());
        const QImage canvas = drawn(list, 0, false);
        // The square sits at (3..5, 3..5) on the canvas: shadow there, the
        // highlight edge one pixel right and below, the rest untouched.
        QCOMPARE(canvas.pixel(3, 3), Shadow.rgb());
        QCOMPARE(canvas.pixel(5, 5), Shadow.rgb());
        // The shadow's last pixel (5, 5), shifted by one right and down, gives the highlight at
        // (6, 6).
        QCOMPARE(canvas.pixel(6, 6), Highlight.rgb());
        QCOMPARE(canvas.pixel(6, 4), Highlight.rgb());
        QCOMPARE(canvas.pixel(4, 6), Highlight.rgb());
        // (2, 2) lies outside the square and (7, 7) lies beyond the highlight edge; both keep the
        // background.
        QCOMPARE(canvas.pixel(2, 2), Background);
        QCOMPARE(canvas.pixel(7, 7), Background);
        QCOMPARE(canvas.pixel(10, 10), Background);
    }

    void brightPartsVanishWhenDisabled()
    {
        QImage glyph(2, 1, QImage::Format_RGB32);
        // Light grey counts as bright and disappears, while pure red is drawn in the shadow
        // colour.
        glyph.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
        glyph.setPixel(1, 0, qRgb(0xFF, 0, 0));
        TvelkImgList list({2, 1});
        list.Add(glyph);
        const QImage disabled = list.DisabledImage(0, buttonColours());
        // The disabled image is one pixel wider and taller than the glyph to hold the highlight
        // edge: 2 x 1 becomes 3 x 2.
        QCOMPARE(disabled.size(), QSize(3, 2));
        QCOMPARE(qAlpha(disabled.pixel(0, 0)), 0);
        QCOMPARE(disabled.pixel(1, 0), Shadow.rgba());
    }

    // The highlight edge of the last column and row is part of the picture.
    void disabledImageHoldsTheHighlightEdge()
    {
        QImage glyph(4, 4, QImage::Format_ARGB32);
        glyph.fill(Qt::transparent);
        glyph.setPixel(3, 3, qRgb(0, 0, 0));
        TvelkImgList list({4, 4});
        list.Add(glyph);
        // Converting to ARGB32 lets pixel() be compared against rgba values whatever format
        // DisabledImage returns.
        const QImage disabled = list.DisabledImage(0, buttonColours()).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(disabled.size(), QSize(5, 5));
        QCOMPARE(disabled.pixel(3, 3), Shadow.rgba());
        QCOMPARE(disabled.pixel(4, 4), Highlight.rgba());
        // Only a dark pixel at (3, 2) could light (4, 3), and there is none, so that pixel stays
        // transparent.
        QCOMPARE(qAlpha(disabled.pixel(4, 3)), 0);
    }

    // A colourful glyph, which the embossing rule would wipe out, keeps its
    // shape.
    void colourfulGlyphKeepsItsShape()
    {
        QImage glyph(8, 8, QImage::Format_ARGB32);
        glyph.fill(Qt::transparent);
        for (int y = 2; y < 5; ++y)
            for (int x = 2; x < 5; ++x)
                glyph.setPixel(x, y, qRgb(0xFF, 0xD0, 0x20));
        TvelkImgList list({8, 8});
        list.Add(glyph);
        const QImage canvas = drawn(list, 0, false);
        QCOMPARE(canvas.pixel(3, 3), Shadow.rgb());
        QCOMPARE(canvas.pixel(5, 5), Shadow.rgb());
        QCOMPARE(canvas.pixel(6, 6), Highlight.rgb());
        QCOMPARE(canvas.pixel(2, 2), Background);
    }

    void attachedListIsShownUnchanged()
    {
        TvelkImgList list({8, 8});
        list.Add(blackSquareGlyph());
        TvelkImgList grey({8, 8});
        QImage replacement(8, 8, QImage::Format_RGB32);
        replacement.fill(qRgb(0x11, 0x22, 0x33));
        grey.Add(replacement);
        // The list holds only a pointer to grey, so grey must outlive every draw of list.
        list.DisableImgList = &grey;

        const QImage canvas = drawn(list, 0, false);
        QCOMPARE(canvas.pixel(1, 1), qRgb(0x11, 0x22, 0x33));
        // The replacement fills (1, 1) to (8, 8) and (9, 9) stays untouched, so no highlight edge
        // is added to it.
        QCOMPARE(canvas.pixel(8, 8), qRgb(0x11, 0x22, 0x33));
        QCOMPARE(canvas.pixel(9, 9), Background);
    }

    void indexOutsideTheListDrawsNothing()
    {
        TvelkImgList list({8, 8});
        list.Add(blackSquareGlyph());
        // With one image in the list, index 3 draws nothing, and Icon returns a null icon for it.
        const QImage canvas = drawn(list, 3, false);
        QCOMPARE(canvas.pixel(3, 3), Background);
        QVERIFY(list.Icon(3, buttonColours()).isNull());
    }

    void buttonShowsTheEmbossedGlyphWhileDisabled()
    {
        TvelkImgList list({8, 8});
        list.Add(blackSquareGlyph());
        QToolButton button;
        button.setPalette(buttonColours());
        SetButtonGlyph(&button, list, 0);
        button.setEnabled(false);
        // The icon size is the glyph's 8 x 8 plus the one-pixel highlight edge.
        QCOMPARE(button.iconSize(), QSize(9, 9));
        // The pixmap is taken at scale 1.0 in Disabled mode, so the comparison shows that the
        // icon's disabled pixels are exactly those of DisabledImage.
        const QImage shown = button.icon().pixmap(QSize(9, 9), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 list.DisabledImage(0, buttonColours()).convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestImgList)
#include "tst_widgets_imglist.moc"
