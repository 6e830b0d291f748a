#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace pw::test {

// What a user does to the side panels' controls, through Qt Test.

// Replaces a field's text by typing, as after selecting it all.
inline void TypeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else
        static_cast<QLineEdit *>(field)->selectAll();
    QTest::keyClicks(field, text);
}

inline void ClickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Steps a drop-down list to index with the arrow keys.
inline void ChooseIndex(QComboBox *list, int index)
{
    list->setFocus();
    while (list->currentIndex() != index)
        QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace pw::test
