#pragma once

#include "ColorPalette.h"

#include <QComboBox>

namespace pw {

// A drop-down colour selector: "Automatic", 40 fixed colours and, last,
// "More Colors...", which opens the colour dialog ("ColorDialog1", shown
// through runDialog). Colours are Windows colour values. Only a user's
// choice is reported, once the colour is settled.
class ColorSelector : public QComboBox {
    Q_OBJECT
public:
    explicit ColorSelector(QWidget *parent = nullptr);

    // What "Automatic" reports (black for a foreground, white for a background).
    void setAutomaticColor(int color);
    int color() const { return m_choice.color(); }
    // Shows color; reports nothing.
    void setColor(int color);
    int moreColorsIndex() const { return m_choice.moreColorsEntry(); }

signals:
    // The user chose the entry at index; color() holds the outcome.
    void colorSelected(int index);

private:
    void choose(int index);
    void showChoice();

    ColorChoice m_choice;
};

} // namespace pw
