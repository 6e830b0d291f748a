// Times a full font: the 95 printable characters and 129 special characters
// of a 24-pixel face, as the font record builder asks for them.
#include "Charsets.h"
#include "FontInfo.h"
#include "GlyphRasteriser.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An 18-point Liberation Sans face carrying as many special characters as a font may.
pw::TFontInfo benchmarkFont()
{
    pw::TFontInfo font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = 18;   // 24 pixels at 96 dpi
    font.HasSpecialCharacters = true;
    // 80 Latin, 49 Greek: the most a font can carry.
    for (int code = 176; code <= 255; ++code)
        font.AddSpecialCharacter({static_cast<std::uint8_t>(code), pw::CharsetLatin, {}});
    // Greek codes from 193 fill the remaining slots up to MaxSpecialCharacters.
    for (int code = 193; font.SpecialCharacterCount() < pw::MaxSpecialCharacters; ++code)
        font.AddSpecialCharacter({static_cast<std::uint8_t>(code), pw::CharsetGreek, {}});
    return font;
}

double rasteriseAll(const pw::TFontInfo &font)
{
    QElapsedTimer timer;
    timer.start();
    // Each glyph is drawn into a fresh grid of one character cell.
    const int columns = pw::CellWidth(font);
    const int rows = pw::CellHeight(font);
    // Codes 32 to 126 are the 95 printable characters, and the special characters follow from 127,
    // so 129 of them end at code 255.
    const int last = 126 + font.SpecialCharacterCount();
    for (int code = 32; code <= last; ++code) {
        pw::MultiBooleanArray grid = pw::MakeGrid(columns, rows);
        pw::RasteriseChar(font, static_cast<std::uint8_t>(code), grid);
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const pw::TFontInfo font = benchmarkFont();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    // The warming run is not counted.
    rasteriseAll(font);   // warm the font caches once
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(rasteriseAll(font));
    std::sort(times.begin(), times.end());
    std::printf("font %s, cell %dx%d, %d glyphs, %d runs\n",
                qPrintable(font.Description()), pw::CellWidth(font), pw::CellHeight(font),
                95 + font.SpecialCharacterCount(), runs);
    // With an even number of runs, this takes the upper of the two middle values instead of
    // averaging them.
    std::printf("median %.2f ms, min %.2f ms, max %.2f ms\n", times[times.size() / 2],
                times.front(), times.back());
    return 0;
}
