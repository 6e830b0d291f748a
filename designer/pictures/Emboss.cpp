/*
 * Turns a glyph picture into 8-bit alpha masks for drawing it disabled, and paints such a mask in
 * a colour. EmbossMask marks the pixels that look dark once the glyph is laid over white.
 * EmbossRuleSuits tests on the glyph's outline whether that mask keeps the shape, and
 * DisabledGlyphMask uses the test to choose between EmbossMask and the alpha shape. PaintedMask
 * turns a chosen mask into a coloured picture whose alpha is the mask.
 */
#include "Emboss.h"

namespace pw {
namespace {

// Only the RGB bits; pixels are compared after their alpha is masked off.
constexpr QRgb White = 0xFFFFFF;

// A pixel of glyph as it shows over a white background.
QRgb overWhite(QRgb pixel)
{
    const int a = qAlpha(pixel);
    // The channel weighted by alpha plus white weighted by the rest, rounded. With a = 128 and c =
    // 0 this gives 32512 / 255 = 127; a fully transparent pixel becomes 255.
    auto blend = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

} // namespace

bool IsBrightForEmboss(QRgb rgb)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    // Pure red (255, 0, 0) has r above 127 but g and b are 0, so it isn't bright; (200, 200, 200)
    // is bright.
    return (r > 127 && (g != 0 || b != 0)) || (g > 127 && (r != 0 || b != 0)) || (b > 127 && (r != 0 || g != 0));
}

QImage EmbossMask(const QImage &glyph)
{
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_Alpha8);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb shown = overWhite(in[x]) & White;
            // A transparent pixel turns pure white over white, so it never counts as dark.
            const bool dark = shown == 0 || (shown != White && !IsBrightForEmboss(shown));
            out[x] = dark ? 255 : 0;
        }
    }
    return mask;
}

bool EmbossRuleSuits(const QImage &glyph)
{
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    const QImage rule = EmbossMask(source);
    const int w = source.width(), h = source.height();
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    // Beyond the glyph's edge counts as see-through, when it has see-through
    // parts at all.
    bool seeThrough = false;
    // Finds whether any pixel is less than half opaque, stopping at the first.
    for (int y = 0; y < h && !seeThrough; ++y)
        for (int x = 0; x < w && !seeThrough; ++x)
            seeThrough = qAlpha(source.pixel(x, y)) < 128;
    if (!seeThrough)
        return true;
    // Points outside the picture aren't solid, so solid pixels on the picture's border count as
    // outline.
    auto solid = [&](int x, int y) { return inside(x, y) && qAlpha(source.pixel(x, y)) >= 128; };
    qint64 outline = 0, kept = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Skips see-through pixels and inner ones whose four neighbours are all solid.
            if (!solid(x, y) || (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)))
                continue;
            // An anti-aliased edge fades to bright over white: a dark pixel
            // right beside it keeps the outline as well.
            ++outline;
            bool dark = false;
            // The 3x3 square includes the pixel itself.
            for (int dy = -1; dy <= 1 && !dark; ++dy)
                for (int dx = -1; dx <= 1 && !dark; ++dx)
                    dark = inside(x + dx, y + dy) && rule.constScanLine(y + dy)[x + dx] != 0;
            kept += dark;
        }
    // At least 90% of the outline must be kept: 40 outline pixels need 36. Integers avoid
    // division, and an empty outline passes.
    return kept * 10 >= outline * 9;
}

QImage AlphaShapeMask(const QImage &glyph)
{
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_Alpha8);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    return mask;
}

QImage DisabledGlyphMask(const QImage &glyph)
{
    return EmbossRuleSuits(glyph) ? EmbossMask(glyph) : AlphaShapeMask(glyph);
}

QImage PaintedMask(const QImage &mask, const QColor &color)
{
    // Filling with the colour and then taking the alpha from the mask leaves the colour only where
    // the mask is set.
    QImage painted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(color);
    painted.setAlphaChannel(mask);
    return painted;
}

} // namespace pw
