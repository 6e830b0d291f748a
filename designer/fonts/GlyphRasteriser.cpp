/*
 * Turns project fonts into pixel data: it builds the QFont for a font, measures its cell, draws
 * single characters and reduces each drawing to a boolean grid. RasteriseChar maps a byte code to
 * a character through CharacterOfCode and draws it with RenderCharacter at its own extent.
 * GridFromBitmap then fits that bitmap to the caller's grid, stretching it with StretchBitmap when
 * the sizes differ. Ink is decided per pixel by Luminance.
 */
#include "GlyphRasteriser.h"

#include "Charsets.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pw {

MultiBooleanArray MakeGrid(int columns, int rows)
{
    // Negative sizes are clamped to 0, giving an empty grid.
    return MultiBooleanArray(std::max(rows, 0), std::vector<bool>(std::max(columns, 0), false));
}

int PointSizeToPixels(int pointSize)
{
    // Rounded to nearest like the PC's font mapping; never below one pixel,
    // which a damaged size in project.ini could otherwise ask for.
    const int pixels = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
    return std::max(pixels, 1);
}

QFont GlyphFont(const QString &face, int pointSize, bool bold, bool italic)
{
    QFont font(face);
    font.setPixelSize(PointSizeToPixels(pointSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

QFont GlyphFont(const TFontInfo &font)
{
    return GlyphFont(font.Name, font.Size, font.Bold, font.Italic);
}

namespace {

// Measures against an image so the screen's resolution never enters.
QFontMetrics metricsOnImage(const QFont &font)
{
    // One static probe image serves every call, and the metrics follow its resolution.
    static const QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &probe);
}

int lineHeight(const QFontMetrics &metrics)
{
    return metrics.ascent() + metrics.descent();
}

} // namespace

void SpaceExtent(const QFont &font, int &width, int &height)
{
    const QFontMetrics metrics = metricsOnImage(font);
    width = metrics.horizontalAdvance(QLatin1Char(' '));
    height = lineHeight(metrics);
}

QSize CellSize(const TFontInfo &font)
{
    int width = 0;
    int height = 0;
    SpaceExtent(GlyphFont(font), width, height);
    return {width, height};
}

int CellWidth(const TFontInfo &font)
{
    return CellSize(font).width();
}

int CellHeight(const TFontInfo &font)
{
    return CellSize(font).height();
}

QImage StretchBitmap(const QImage &bitmap, int width, int height)
{
    QImage result(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    result.fill(Qt::white);
    // An empty source leaves the target all white, and a zero target size returns the empty image.
    if (bitmap.isNull() || result.isNull())
        return result;
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const int sw = source.width();
    const int sh = source.height();
    for (int y = 0; y < height; ++y) {
        // Source rows [y0, y1) cover target row y; at least one when enlarging.
        const int y0 = y * sh / height;
        const int y1 = std::max(y0 + 1, (y + 1) * sh / height);
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Example: a 10-pixel row shrunk to 4 maps target columns to source ranges [0,2),
            // [2,5), [5,7) and [7,10). A 2-pixel row enlarged to 5 gives [0,1) three times, then
            // [1,2) twice.
            const int x0 = x * sw / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sw / width);
            QRgb darkest = qRgb(255, 255, 255);
            // 256 lies above any luminance, so the first source pixel always replaces the white
            // start value.
            int darkestLuminance = 256;
            for (int sy = y0; sy < y1; ++sy) {
                const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
                for (int sx = x0; sx < x1; ++sx) {
                    const int l = Luminance(in[sx]);
                    if (l < darkestLuminance) {
                        darkestLuminance = l;
                        darkest = in[sx];
                    }
                }
            }
            out[x] = darkest;
        }
    }
    return result;
}

int Luminance(QRgb pixel)
{
    // White gives 255 and black gives 0, so under the IsInk threshold a grey of 127 or lighter
    // counts as paper.
    const double l = 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(l));
}

QImage RenderCharacter(const QFont &font, QChar character)
{
    const QFontMetrics metrics = metricsOnImage(font);
    const QString text(character);
    // A zero-width character still gets a one-pixel bitmap to stretch from.
    const int width = std::max(metrics.horizontalAdvance(text), 1);
    const int height = std::max(lineHeight(metrics), 1);
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Drawn at the ascent, so the baseline sits where ascent plus descent fills the bitmap height
    // exactly.
    painter.drawText(0, metrics.ascent(), text);
    return bitmap;
}

void GridFromBitmap(const QImage &bitmap, MultiBooleanArray &grid)
{
    const int rows = static_cast<int>(grid.size());
    const int columns = rows > 0 ? static_cast<int>(grid.front().size()) : 0;
    if (rows == 0 || columns == 0)
        return;
    // A bitmap already at the grid size is only converted; any other size is stretched to columns
    // by rows.
    const QImage pixels = (bitmap.width() == columns && bitmap.height() == rows)
        ? bitmap.convertToFormat(QImage::Format_RGB32)
        : StretchBitmap(bitmap, columns, rows);
    for (int y = 0; y < rows; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        auto &row = grid[y];
        // Rows shorter than the first row are filled only as far as they reach.
        const int count = std::min(columns, static_cast<int>(row.size()));
        for (int x = 0; x < count; ++x)
            row[x] = IsInk(line[x]);
    }
}

QChar CharacterOfCode(const TFontInfo &font, std::uint8_t code)
{
    // Codes up to 126 are read in the Latin set. Code 127 is special character 0 and code 128 is
    // special character 1.
    if (code <= 126)
        return CharacterForCode(CharsetLatin, code);
    const int k = code - 127;
    // With the flag cleared SpecialCharacterCount is 0, so every code from 127 up gives null.
    if (k >= font.SpecialCharacterCount())
        return {};
    return CharacterForCode(font.SpecialCharacterCharset(k), font.SpecialCharacterCode(k));
}

void RasteriseChar(const TFontInfo &font, std::uint8_t code, MultiBooleanArray &grid)
{
    const QChar character = CharacterOfCode(font, code);
    // A null character clears the grid instead of leaving the previous glyph in it.
    if (character.isNull()) {
        for (auto &row : grid)
            std::fill(row.begin(), row.end(), false);
        return;
    }
    GridFromBitmap(RenderCharacter(GlyphFont(font), character), grid);
}

} // namespace pw
