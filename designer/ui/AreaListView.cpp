/*
 * Reports rows the user picks in a tree widget used as a flat list. A mouse press on a row, or a
 * key that moves the current row, emits rowPicked with the row's top-level index. Leaving the
 * widget emits mouseLeft.
 */
#include "AreaListView.h"

#include <QMouseEvent>

namespace pw {

int AreaListView::currentRow() const
{
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

void AreaListView::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (QTreeWidgetItem *item = itemAt(event->position().toPoint()))
        emit rowPicked(indexOfTopLevelItem(item));
}

void AreaListView::keyPressEvent(QKeyEvent *event)
{
    // Read before the base handler runs, so only a key that really moves the current row reports;
    // a key that leaves it in place emits nothing.
    const int before = currentRow();
    QTreeWidget::keyPressEvent(event);
    if (const int after = currentRow(); after >= 0 && after != before)
        emit rowPicked(after);
}

void AreaListView::leaveEvent(QEvent *event)
{
    QTreeWidget::leaveEvent(event);
    emit mouseLeft();
}

} // namespace pw
