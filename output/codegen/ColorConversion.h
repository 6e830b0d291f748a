#pragma once

#include <cstdint>

namespace pw {

// The kit's 16-bit 5-6-5 colours. The two conversions place red and blue
// oppositely; both are fixed by what the kit and older generated code expect.

// A 24-bit bitmap pixel: red in bits 11-15, green 5-10, blue 0-4.
std::uint16_t PixelToRGB565(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// A stored colour value (0x00BBGGRR): blue in bits 11-15, green 5-10, red 0-4.
std::uint16_t ColorTo565(int color);

} // namespace pw
