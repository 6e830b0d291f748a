/*
 * Turns a font into the kit's font record. checkFits first refuses a cell or special-character
 * count that the record's byte fields cannot hold. BuildFontRecord then writes the six-byte header
 * and, for each code from 32 up, rasterises the glyph into one reused grid and packs it with
 * AppendGlyph. Progress is reported once per glyph, and a cancel stops the loop with a partial
 * record in the stream.
 */
#include "FontRecord.h"

#include "Error.h"
#include "FontInfo.h"
#include "RecordBytes.h"
#include "RecordProgress.h"

namespace pw {
namespace {

constexpr int FirstCode = 32;
constexpr int PrintableCount = 95;   // codes 32..126
constexpr int MaxCellSide = 0xFF;    // the record's size bytes

void checkFits(const TFontInfo &font, int width, int height, int specials)
{
    if (width > MaxCellSide || height > MaxCellSide)
        throw Error(QStringLiteral("The font %1 has a %2 x %3 cell; a font record holds at most %4 x %4.")
                        .arg(font.Description()).arg(width).arg(height).arg(MaxCellSide));
    if (specials > MaxSpecialCharacters)
        throw Error(QStringLiteral("The font %1 has %2 special characters; a font record holds at most %3.")
                        .arg(font.Description()).arg(specials).arg(MaxSpecialCharacters));
}

} // namespace

void AppendGlyph(QByteArray &stream, const MultiBooleanArray &grid, int columns, int rows)
{
    int written = 0;
    for (int column = 0; column < columns; ++column) {
        for (int top = 0; top < rows; top += 8) {
            int bits = 0;
            // Bit 0 is the top row of the band; a last band shorter than 8 rows leaves its high
            // bits 0. For example, 10 rows give bands at 0 and 8, which is 2 bytes per column.
            for (int bit = 0; bit < 8 && top + bit < rows; ++bit)
                if (grid[top + bit][column])
                    bits |= 1 << bit;
            AppendByte(stream, bits);
            ++written;
        }
    }
    // For example, 7 columns of 1 byte each give 7 bytes, so one 0x00 is added to make an even
    // count.
    if (written % 2 != 0)
        AppendByte(stream, 0);
}

bool BuildFontRecord(int fontNumber, QByteArray &stream, const TFontInfo &font,
                     RecordProgress *progress)
{
    const QSize cell = CellSize(font);
    const int width = cell.width();
    const int height = cell.height();
    const int specials = font.SpecialCharacterCount();
    checkFits(font, width, height, specials);
    // The count byte covers the printable codes plus the specials, so MaxSpecialCharacters bounds
    // what the byte can take.
    const int count = PrintableCount + specials;

    AppendWord(stream, fontNumber);
    AppendByte(stream, width);
    AppendByte(stream, height);
    AppendByte(stream, count);
    AppendByte(stream, FirstCode);

    // The grid is made once at cell size and reused for every glyph.
    MultiBooleanArray grid = MakeGrid(width, height);
    for (int k = 0; k < count; ++k) {
        // Cancel is polled once per glyph: a glyph takes far less time
        // than a click needs to be noticed.
        if (progress && progress->Cancelled())
            return false;
        RasteriseChar(font, std::uint8_t(FirstCode + k), grid);
        AppendGlyph(stream, grid, width, height);
        if (progress)
            progress->SetProgress(k * 100 / (count - 1));
    }
    return true;
}

} // namespace pw
