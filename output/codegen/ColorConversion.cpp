/*
 * Packs colours into 16-bit 5-6-5 by keeping the top 5, 6 and 5 bits of each channel; e.g.
 * PixelToRGB565(0xFF, 0, 0) and ColorTo565(0x0000FF) are both 0x001F.
 */
#include "ColorConversion.h"

namespace pw {

std::uint16_t PixelToRGB565(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

std::uint16_t ColorTo565(int color)
{
    const unsigned value = static_cast<unsigned>(color);
    return static_cast<std::uint16_t>(((value & 0xF80000) >> 8) | ((value & 0xFC00) >> 5)
                                      | ((value & 0xF8) >> 3));
}

} // namespace pw
