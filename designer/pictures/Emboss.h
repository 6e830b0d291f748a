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

// mask painted in color on a transparent picture of the mask's size.
QImage PaintedMask(const QImage &mask, const QColor &color);

} // namespace pw
