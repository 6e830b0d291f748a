#include "Emboss.h"

namespace pw {
namespace {

constexpr QRgb White = 0xFFFFFF;

// A pixel of glyph as it shows over a white background.
QRgb overWhite(QRgb pixel)
{
    const int a = qAlpha(pixel);
    auto blend = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

} // namespace

bool IsBrightForEmboss(QRgb rgb)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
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
            const bool dark = shown == 0 || (shown != White && !IsBrightForEmboss(shown));
            out[x] = dark ? 255 : 0;
        }
    }
    return mask;
}

QImage PaintedMask(const QImage &mask, const QColor &color)
{
    QImage painted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(color);
    painted.setAlphaChannel(mask);
    return painted;
}

} // namespace pw
