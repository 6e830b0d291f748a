#pragma once

#include <QList>

#include <optional>

namespace pw {

// The 40 fixed colours of a colour selector, row by row, as Windows colour
// values (red in the low byte).
const QList<int> &PaletteColors();

// A colour selector's entries and what they report, without a widget:
// entry 0 "Automatic", entries 1 to 40 the palette, then the shown colour
// when it is none of those, and "More Colors..." last. Every choice reports
// a concrete colour: "Automatic" the selector's automatic colour, a cancelled
// "More Colors..." the colour shown before.
class ColorChoice {
public:
    explicit ColorChoice(int automaticColor = 0) : m_automatic(automaticColor), m_color(automaticColor) {}

    int automaticColor() const { return m_automatic; }
    void setAutomaticColor(int color) { m_automatic = color; }
    int color() const { return m_color; }
    // A colour the program shows: its palette entry, or the custom entry.
    void setColor(int color);

    int entryCount() const { return moreColorsEntry() + 1; }
    int customEntry() const;            // -1 when there is none
    int moreColorsEntry() const;        // the last entry
    int shownEntry() const;
    int colorOfEntry(int entry) const;  // the colour an entry stands for (-1 for "More Colors...")

    // The user picked entry. False for "More Colors...": the colour dialog
    // then answers through dialogAnswered.
    bool pick(int entry);
    void dialogAnswered(std::optional<int> color);   // nullopt: cancelled

private:
    int m_automatic;
    int m_color;
    bool m_automaticShown = false;
};

} // namespace pw
