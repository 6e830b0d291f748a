/*
 * Tests the rasteriser that turns one character of a project font into a boolean grid the size of
 * the font's cell. The helpers build a grid from CellSize, run RasteriseChar on it, and print
 * grids as rows of # and . so that whole glyphs can be compared with golden text files. The tests
 * check RasteriseChar against its parts: RenderCharacter for the bitmap, StretchBitmap when the
 * glyph is wider than the cell, and a per-pixel IsInk threshold. They also cover special
 * characters, damaged sizes and the luminance cut-off.
 */
#include "FontFixtures.h"
#include "Charsets.h"
#include "GlyphRasteriser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QtTest>

using namespace pw;
using pw::test::makeFont;

namespace {

// A blank grid with one entry per pixel of the font's cell, indexed row first as grid[y][x].
MultiBooleanArray cellGrid(const TFontInfo &font)
{
    const QSize cell = CellSize(font);
    return MakeGrid(cell.width(), cell.height());
}

MultiBooleanArray rasterise(const TFontInfo &font, int code)
{
    MultiBooleanArray grid = cellGrid(font);
    // The code is cut to one byte, so an int above 255 passes only its low eight bits.
    RasteriseChar(font, std::uint8_t(code), grid);
    return grid;
}

// The reference threshold maps one grid cell to each pixel with no scaling, so it can match
// RasteriseChar only when the bitmap already has the grid's size.
MultiBooleanArray thresholded(const QImage &image)
{
    MultiBooleanArray grid = MakeGrid(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            grid[y][x] = IsInk(image.pixel(x, y));
    return grid;
}

int inkCount(const MultiBooleanArray &grid)
{
    int count = 0;
    for (const auto &row : grid)
        count += int(std::count(row.begin(), row.end(), true));
    return count;
}

QStringList gridLines(const MultiBooleanArray &grid)
{
    QStringList lines;
    for (const auto &row : grid) {
        QString line;
        for (const bool ink : row)
            line += ink ? u'#' : u'.';
        lines.append(line);
    }
    return lines;
}

// The characters kept as golden grids, and how a glyph block is headed.
const QString GoldenCharacters = QStringLiteral("Ag@5W.");

// Heads each glyph block; for example, 'A' gives char 65 'A'. goldenGrids relies on the "char "
// prefix to find where blocks start.
QString glyphHeading(QChar c)
{
    return QStringLiteral("char %1 '%2'").arg(int(c.unicode())).arg(c);
}

// Produces one header line, the font's description, and then for each golden character its heading
// and grid rows. Everything is joined by newlines with a trailing one, which is the layout of the
// golden files.
QString goldenText(const TFontInfo &font)
{
    QStringList lines{QStringLiteral("# %1 %2 pt, grids at the cell size").arg(font.Name).arg(font.Size),
                      QStringLiteral("font ") + font.Description()};
    for (const QChar c : GoldenCharacters) {
        lines.append(glyphHeading(c));
        lines.append(gridLines(rasterise(font, c.unicode())));
    }
    return lines.join(u'\n') + u'\n';
}

// Expected and actual side by side, rows that differ marked with "<".
QString sideBySide(const QStringList &expected, const QStringList &actual)
{
    QStringList out{QStringLiteral("expected | actual")};
    // Runs to the longer list. value() yields an empty string past the end, so extra rows show
    // against a blank.
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i);
        const QString a = actual.value(i);
        out.append(e + QStringLiteral(" | ") + a + (e == a ? QString() : QStringLiteral("   <")));
    }
    return out.join(u'\n');
}

} // namespace

class RasteriserTest : public QObject {
    Q_OBJECT

private slots:
    // Fails early when a face used by the tests is missing, since grids drawn in another face
    // could not match.
    void initTestCase()
    {
        const QStringList families = QFontDatabase::families();
        for (const char *face : {"Liberation Sans", "Liberation Mono", "Liberation Serif", "DejaVu Sans"})
            QVERIFY2(families.contains(QLatin1String(face)), face);
    }

    void spaceIsBlank_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("sans 8") << "Liberation Sans" << 8 << false << false;
        QTest::newRow("serif 24 bold italic") << "Liberation Serif" << 24 << true << true;
        QTest::newRow("mono 72") << "Liberation Mono" << 72 << false << false;
        QTest::newRow("dejavu 11 italic") << "DejaVu Sans" << 11 << false << true;
    }
    void spaceIsBlank()
    {
        QFETCH(QString, face);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const TFontInfo font = makeFont(face, size, bold, italic);
        const QSize cell = CellSize(font);
        // The space's own extent is the cell, so it is never stretched.
        QCOMPARE(RenderCharacter(GlyphFont(font), u' ').size(), cell);
        MultiBooleanArray grid = MakeGrid(cell.width(), cell.height());
        // A stray ink cell shows that RasteriseChar clears the grid and does not only add ink.
        grid[0][0] = true;   // must be overwritten
        RasteriseChar(font, 32, grid);
        QCOMPARE(inkCount(grid), 0);
    }

    void glyphOfCellSizeIsCopiedPixelForPixel()
    {
        // Every glyph of a monospaced face has the cell as its extent.
        const TFontInfo font = makeFont(QStringLiteral("Liberation Mono"), 16);
        for (const char c : {'W', 'g', '#'}) {
            const QImage bitmap = RenderCharacter(GlyphFont(font), QLatin1Char(c));
            QCOMPARE(bitmap.size(), CellSize(font));
            // With no stretch needed, the grid must equal a straight per-pixel threshold of the
            // bitmap.
            const MultiBooleanArray grid = rasterise(font, c);
            QCOMPARE(grid, thresholded(bitmap));
            QVERIFY(inkCount(grid) > 10);
        }
    }

    void widerGlyphIsStretchedIntoTheCell()
    {
        const TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), 16);
        const QSize cell = CellSize(font);
        const QImage bitmap = RenderCharacter(GlyphFont(font), u'W');
        QVERIFY(bitmap.width() > cell.width());
        // The wide glyph must come out as if stretched to the cell and then thresholded pixel by
        // pixel.
        QCOMPARE(rasterise(font, 'W'), thresholded(StretchBitmap(bitmap, cell.width(), cell.height())));
    }

    void threshold_data()
    {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<int>("luminance");
        QTest::addColumn<bool>("ink");
        // Ink is any luminance below 127, so 126 is ink and 127 is not. Pure red and pure green
        // show how differently the channels weigh: 54 against 182.
        QTest::newRow("grey 126") << qRgb(126, 126, 126) << 126 << true;
        QTest::newRow("grey 127") << qRgb(127, 127, 127) << 127 << false;
        QTest::newRow("black") << qRgb(0, 0, 0) << 0 << true;
        QTest::newRow("white") << qRgb(255, 255, 255) << 255 << false;
        QTest::newRow("pure green is bright") << qRgb(0, 255, 0) << 182 << false;
        QTest::newRow("pure red is dark") << qRgb(255, 0, 0) << 54 << true;
        // Exact halves round to the even neighbour.
        QTest::newRow("126.5 rounds down") << qRgb(29, 152, 161) << 126 << true;
        QTest::newRow("127.5 rounds up") << qRgb(13, 163, 113) << 128 << false;
        // 125.5 rounds to 126, which is still ink; with 126.5 going to 126 and 127.5 going to 128,
        // each half lands on the even neighbour.
        QTest::newRow("125.5 rounds up") << qRgb(11, 161, 111) << 126 << true;
    }
    void threshold()
    {
        QFETCH(QRgb, pixel);
        QFETCH(int, luminance);
        QFETCH(bool, ink);
        QCOMPARE(Luminance(pixel), luminance);
        QImage image(1, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, pixel);
        MultiBooleanArray grid = MakeGrid(1, 1);
        // The grid starts with the opposite value, so the check proves that GridFromBitmap wrote
        // the cell.
        grid[0][0] = !ink;
        GridFromBitmap(image, grid);
        QCOMPARE(bool(grid[0][0]), ink);
    }

    void shrinkingKeepsThinStrokes()
    {
        // A 4x4 white image with a black column at x=1 and a grey pixel of 120 at (3,3).
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < 4; ++y)
            image.setPixel(1, y, qRgb(0, 0, 0));
        image.setPixel(3, 3, qRgb(120, 120, 120));
        // Halving gives each cell 2x2 pixels. The expected rows #. and ## show that a single dark
        // pixel among the four inks a cell, so both the one-pixel column and the lone grey pixel
        // survive.
        MultiBooleanArray grid = MakeGrid(2, 2);
        GridFromBitmap(image, grid);
        QCOMPARE(gridLines(grid), QStringList({"#.", "##"}));

        // Doubling the width and halving the height: source column 1 fills columns 2 and 3, and
        // the grey pixel in rows 2 and 3 marks columns 6 and 7 of the second row.
        MultiBooleanArray wide = MakeGrid(8, 2);
        GridFromBitmap(image, wide);
        QCOMPARE(gridLines(wide), QStringList({"..##....", "..##..##"}));
    }

    void specialCharactersUseTheirOwnSet()
    {
        TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), 16);
        font.HasSpecialCharacters = true;
        font.AddSpecialCharacter({0xE1, CharsetGreek, {}});    // 127: alpha
        font.AddSpecialCharacter({0x61, CharsetSymbol, {}});   // 128: alpha too
        font.AddSpecialCharacter({0x61, CharsetLatin, {}});    // 129: plain a
        font.AddSpecialCharacter({0xC1, CharsetGreek, {}});    // 130: capital alpha
        font.AddSpecialCharacter({0x57, CharsetSymbol, {}});   // 131: capital omega
        // Code 128 is the second list entry, and CharacterOfCode maps it through its set to the
        // Unicode alpha, which is why it must draw like the Greek entry at 127.
        QCOMPARE(CharacterOfCode(font, 128), QChar(0x03B1));

        const MultiBooleanArray alpha = rasterise(font, 127);
        QVERIFY(inkCount(alpha) > 0);
        QCOMPARE(rasterise(font, 128), alpha);
        QCOMPARE(rasterise(font, 129), rasterise(font, 'a'));
        // Under the Symbol set, 0x61 is not drawn as a Latin a.
        QVERIFY(rasterise(font, 128) != rasterise(font, 'a'));
        // Capital alpha draws like the Latin A in this face; omega does not.
        QCOMPARE(rasterise(font, 130), rasterise(font, 'A'));
        QVERIFY(rasterise(font, 131) != rasterise(font, 'W'));
        QVERIFY(inkCount(rasterise(font, 131)) > 0);
    }

    void codeWithoutSpecialCharacterIsBlank()
    {
        TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), 12);
        font.AddSpecialCharacter({0xB0, CharsetLatin, {}});
        // The flag is off: the list does not count.
        QCOMPARE(inkCount(rasterise(font, 127)), 0);
        font.HasSpecialCharacters = true;
        QVERIFY(inkCount(rasterise(font, 127)) > 0);
        // With one entry, only code 127 is drawn; codes 128 and 255 lie past the list and stay
        // blank.
        QCOMPARE(inkCount(rasterise(font, 128)), 0);
        QCOMPARE(inkCount(rasterise(font, 255)), 0);
    }

    // Sizes a damaged project.ini may hold: measured and drawn without
    // crashing or stalling.
    void damagedSizesStillRender_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("negative") << -5;
        QTest::newRow("huge") << 100000;
        QTest::newRow("largest") << INT_MAX;
    }
    void damagedSizesStillRender()
    {
        QFETCH(int, size);
        QElapsedTimer timer;
        timer.start();
        const TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), size);
        const QSize cell = CellSize(font);
        // Even for a damaged size, the cell must have a width of at least 0 and a height of at
        // least 1. The grid is a fixed 3x3, so the cell's own size plays no part in drawing.
        QVERIFY(cell.width() >= 0 && cell.height() >= 1);
        QVERIFY(!font.Description().isEmpty());
        MultiBooleanArray grid = MakeGrid(3, 3);
        RasteriseChar(font, 'A', grid);
        QVERIFY(timer.elapsed() < 5000);
    }

    void tinySizesStillRender()
    {
        const TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), 0);
        const QSize cell = CellSize(font);
        QVERIFY(cell.width() >= 0 && cell.height() >= 1);
        MultiBooleanArray grid = MakeGrid(3, 3);
        RasteriseChar(font, 'A', grid);   // must not crash
        // An empty grid must stay empty rather than be resized.
        MultiBooleanArray empty;
        RasteriseChar(font, 'A', empty);
        QVERIFY(empty.empty());
    }

    void goldenGrids_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10 pt") << 10;
        QTest::newRow("16 pt") << 16;
    }
    void goldenGrids()
    {
        QFETCH(int, size);
        const TFontInfo font = makeFont(QStringLiteral("Liberation Sans"), size);
        // Golden files are named by size; for example, 16 pt reads liberation-sans-16.txt.
        const QString path = QStringLiteral(PW_FONTS_GOLDEN_DIR "/liberation-sans-%1.txt").arg(size);
        const QString actual = goldenText(font);
        // Setting PW_WRITE_GOLDEN rewrites the golden file from the current output and skips the
        // comparison, so a run with it set always passes.
        if (qEnvironmentVariableIsSet("PW_WRITE_GOLDEN")) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            QSKIP("golden grid written");
        }
        QFile in(path);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
        const QString expected = QString::fromUtf8(in.readAll());
        if (expected == actual)
            return;
        // Report the first glyph that differs.
        const QStringList e = expected.split(u'\n');
        const QStringList a = actual.split(u'\n');
        int block = 0;
        while (block < std::min(e.size(), a.size()) && e.at(block) == a.at(block))
            ++block;
        while (block > 0 && !e.at(block).startsWith(QLatin1String("char ")))
            --block;
        const auto glyph = [block](const QStringList &lines) {
            QStringList out;
            // Collects lines from the heading up to, but not including, the next heading.
            for (int i = block; i < lines.size() && (i == block || !lines.at(i).startsWith(QLatin1String("char "))); ++i)
                out.append(lines.at(i));
            return out;
        };
        QFAIL(qPrintable(QStringLiteral("%1 differs from the rasteriser:\n").arg(path)
                         + sideBySide(glyph(e), glyph(a))));
    }
};

QTEST_MAIN(RasteriserTest)
#include "tst_fonts_rasteriser.moc"
