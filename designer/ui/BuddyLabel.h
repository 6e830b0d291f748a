#pragma once

#include <QLabel>

namespace pw {

// A label that names field, for screen readers as well as on screen.
inline QLabel *BuddyLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

} // namespace pw
