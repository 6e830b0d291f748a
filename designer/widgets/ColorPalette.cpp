/*
 * Keeps a colour selector's state, the shown colour and whether "Automatic" is shown, and derives
 * the whole entry list from it without a widget. pick and dialogAnswered change that state, and
 * callers then reread shownEntry and colorOfEntry to rebuild the list.
 */
#include "ColorPalette.h"

namespace pw {

const QList<int> &PaletteColors()
{
    static const QList<int> colors = {
        0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x353333, 0x333333,
        0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
        0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,
        0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
        0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
    };
    return colors;
}

void ColorChoice::setColor(int color)
{
    m_color = color;
    m_automaticShown = false;
}

int ColorChoice::customEntry() const
{
    // With 40 palette colours and a shown colour outside them, the custom entry is 41 and "More
    // Colors..." 42; otherwise "More Colors..." is 41.
    if (m_automaticShown || PaletteColors().contains(m_color))
        return -1;
    return 1 + int(PaletteColors().size());
}

int ColorChoice::moreColorsEntry() const
{
    return 1 + int(PaletteColors().size()) + (customEntry() < 0 ? 0 : 1);
}

int ColorChoice::shownEntry() const
{
    if (m_automaticShown)
        return 0;
    const int palette = int(PaletteColors().indexOf(m_color));
    return palette >= 0 ? 1 + palette : customEntry();
}

int ColorChoice::colorOfEntry(int entry) const
{
    if (entry == 0)
        return m_automatic;
    if (entry >= 1 && entry <= PaletteColors().size())
        return PaletteColors()[entry - 1];
    if (entry == customEntry())
        return m_color;
    return -1;
}

bool ColorChoice::pick(int entry)
{
    if (entry == moreColorsEntry())
        return false;
    if (entry < 0 || entry > moreColorsEntry())
        return true;   // nothing there: the colour stays
    m_color = colorOfEntry(entry);
    // Picking entry 0 shows "Automatic" and hides any custom entry, even when the automatic colour
    // is not in the palette.
    m_automaticShown = entry == 0;
    return true;
}

void ColorChoice::dialogAnswered(std::optional<int> color)
{
    if (color)
        setColor(*color & 0xFFFFFF);
}

} // namespace pw
