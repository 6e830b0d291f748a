#pragma once

#include <QColor>
#include <QImage>

namespace pw {

// The embossed look of a disabled glyph: the glyph's dark parts, painted in
// the highlight colour one pixel right and down, then in the shadow colour
// over them.

// A pixel is bright when one channel is above 127 while another is not 0, so
// a pure primary colour, however bright, counts as dark.
bool IsBrightForEmboss(QRgb rgb);

// The glyph's dark parts (255) and the rest (0), as an 8-bit alpha map of the
// glyph's own size: the glyph is laid over white, then a pixel is dark when
// it is pure black, or neither pure white nor bright.
QImage EmbossMask(const QImage &glyph);

// The glyph's outline: its solid pixels (alpha at least half) next to a
// see-through one. True when the embossing rule keeps nearly all of it (a
// dark pixel at or beside each), as for glyphs drawn dark on a transparent
// ground; also for a glyph without see-through parts, which has no outline
// to lose.
bool EmbossRuleSuits(const QImage &glyph);

// The glyph's shape, from its alpha channel, as an 8-bit alpha map.
QImage AlphaShapeMask(const QImage &glyph);

// What a disabled glyph shows: EmbossMask where the rule suits the glyph,
// else its shape, so that colourful glyphs keep their outline.
QImage DisabledGlyphMask(const QImage &glyph);

// mask painted in color on a transparent picture of the mask's size.
QImage PaintedMask(const QImage &mask, const QColor &color);

} // namespace pw
