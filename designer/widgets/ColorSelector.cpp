/*
 * Wraps a ColorChoice in a combo box. Every change to the choice is followed by showChoice, which
 * rebuilds all items from it, so the item count can change as the custom entry comes and goes.
 * Only a user's activation runs choose and ends in colorSelected.
 */
#include "ColorSelector.h"

#include "DialogRunner.h"
#include "ProjectFiles.h"

#include <QColorDialog>
#include <QPixmap>
#include <QSignalBlocker>

namespace pw {
namespace {

QIcon swatch(int color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ColorFromWinValue(color));
    return QIcon(pixmap);
}

} // namespace

ColorSelector::ColorSelector(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &ColorSelector::choose);
    showChoice();
}

void ColorSelector::setAutomaticColor(int color)
{
    m_choice.setAutomaticColor(color);
    showChoice();
}

void ColorSelector::setColor(int color)
{
    m_choice.setColor(color);
    showChoice();
}

void ColorSelector::choose(int index)
{
    // pick returns false only for "More Colors..."; the dialog opens on the shown colour, and a
    // cancel leaves that colour unchanged.
    if (!m_choice.pick(index)) {
        QColorDialog dialog(ColorFromWinValue(m_choice.color()), this);
        dialog.setObjectName(QStringLiteral("ColorDialog1"));
        if (runDialog(dialog) == QDialog::Accepted)
            m_choice.dialogAnswered(WinValueOfColor(dialog.currentColor()));
        else
            m_choice.dialogAnswered(std::nullopt);
    }
    showChoice();
    // This is the index the user activated, which can differ from the one now shown, since "More
    // Colors..." ends on a palette or custom entry.
    emit colorSelected(index);
}

void ColorSelector::showChoice()
{
    // Blocking signals keeps clear and setCurrentIndex from reporting index changes while the list
    // is rebuilt.
    const QSignalBlocker quiet(this);
    clear();
    for (int entry = 0; entry < m_choice.entryCount(); ++entry) {
        const int color = m_choice.colorOfEntry(entry);
        if (entry == 0)
            addItem(swatch(color), QStringLiteral("Automatic"));
        else if (entry == m_choice.moreColorsEntry())
            addItem(QStringLiteral("More Colors..."));
        else
            addItem(swatch(color), ColorFromWinValue(color).name().toUpper());
    }
    setCurrentIndex(m_choice.shownEntry());
}

} // namespace pw
