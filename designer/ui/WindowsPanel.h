#pragma once

#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

namespace pw {

// The hint of a window command's ribbon or panel button: its title, then
// what it does.
QString WindowCommandHint(const QString &title);

// The Windows panel: the thumbnails of the project's windows with their
// pop-up menu, and the buttons New, Edit, Delete and Import below them. The
// main window binds the buttons and menu items to its window commands.
class WindowsPanel : public QWidget {
    Q_OBJECT
public:
    explicit WindowsPanel(QWidget *parent = nullptr);

    QListWidget *WList = nullptr;
    QMenu *WindowsPopupMenu = nullptr;
    QAction *Edit2 = nullptr;
    QAction *Delete2 = nullptr;
    QAction *Rename2 = nullptr;
    QAction *MoveUp1 = nullptr;
    QToolButton *WindowAddBtn = nullptr;
    QToolButton *WindowsEditBtn = nullptr;
    QToolButton *WindowDeleteBtn = nullptr;
    QToolButton *WindowImportBtn = nullptr;

signals:
    void mouseLeft();   // the pointer left WList

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pw
