#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace pw {

// Blocks the signals of a panel's controls while the program fills them:
// values it puts into a field are never the user's edits.
class QuietControls {
public:
    QuietControls(std::initializer_list<QObject *> controls)
    {
        m_blockers.reserve(controls.size());
        for (QObject *control : controls)
            m_blockers.emplace_back(control);
    }

private:
    std::vector<QSignalBlocker> m_blockers;
};

// Gives a drop-down list these items, refilling it only when they differ,
// and selects index (-1 for none).
inline void ShowComboItems(QComboBox *list, const QStringList &items, int index)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    if (shown != items) {
        list->clear();
        list->addItems(items);
    }
    list->setCurrentIndex(index);
}

} // namespace pw
