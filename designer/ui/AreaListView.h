#pragma once

#include <QTreeWidget>

namespace pw {

// The Areas list (area names, or a window's action rows). A row the user
// picks with the mouse or the arrow keys is reported; a row the program
// selects is not.
class AreaListView : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

    int currentRow() const;

signals:
    void rowPicked(int row);
    void mouseLeft();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

} // namespace pw
