#pragma once

#include "FontInfo.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace pw {

// A glyph grid: Grid[row][column], row 0 at the top; true is an ink pixel.
// The caller sizes it; every glyph of a font normally gets the font's cell.
using MultiBooleanArray = std::vector<std::vector<bool>>;

MultiBooleanArray MakeGrid(int columns, int rows);

// Point sizes are mapped to pixels at 96 dpi, as on the PC the fonts were
// designed on. Hinting and antialiasing are fixed here so the glyphs do not
// depend on desktop settings.
int PointSizeToPixels(int pointSize);
QFont GlyphFont(const QString &face, int pointSize, bool bold, bool italic);
QFont GlyphFont(const TFontInfo &font);

// The advance width of " " and the line height (ascent + descent) in Font.
void SpaceExtent(const QFont &font, int &width, int &height);

// The character cell of a project font, measured anew on every call.
QSize CellSize(const TFontInfo &font);
int CellWidth(const TFontInfo &font);
int CellHeight(const TFontInfo &font);

// The bitmap scaled to exactly Width x Height. Each target pixel takes the
// darkest source pixel it covers, so thin strokes survive shrinking.
QImage StretchBitmap(const QImage &bitmap, int width, int height);

// Rounded (half to even) 0.2126 R + 0.7152 G + 0.0722 B.
int Luminance(QRgb pixel);
// Ink is luminance below 127.
inline bool IsInk(QRgb pixel) { return Luminance(pixel) < 127; }

// One character drawn black on white at its own extent (advance x line height).
QImage RenderCharacter(const QFont &font, QChar character);

// Reads Bitmap into Grid, stretching it first when the sizes differ.
void GridFromBitmap(const QImage &bitmap, MultiBooleanArray &grid);

// Fills Grid with character Code of Font: 32..126 are the face's printable
// characters, 127 + k is special character k. A code naming no special
// character gives an empty grid.
void RasteriseChar(const TFontInfo &font, std::uint8_t code, MultiBooleanArray &grid);

// The character Code stands for in Font (special characters in their own set).
// Null for a code naming no special character.
QChar CharacterOfCode(const TFontInfo &font, std::uint8_t code);

} // namespace pw
