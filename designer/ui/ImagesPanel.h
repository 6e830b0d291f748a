#pragma once

#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

namespace pw {

// The Images panel: a tool bar over the image commands, the project's images
// as captioned thumbnails (IList) and the list's pop-up menu. The buttons and
// pop-up items act on the image selected in the list; the main window binds
// them to its commands.
class ImagesPanel : public QWidget {
    Q_OBJECT
public:
    explicit ImagesPanel(QWidget *parent = nullptr);

    QToolButton *EditBtn;      // "Open Image"
    QToolButton *AddBtn;       // import a picture
    QToolButton *ImportBtn;    // import from the library
    QToolButton *DeleteBtn;
    QToolButton *ReplaceBtn;
    QToolButton *CreateBtn;
    QListWidget *IList;
    QMenu *ImagesPopupMenu;
    QAction *Edit1;
    QAction *Delete1;
    QAction *Replace1;
    QAction *Rename1;

    // The row selected in IList; -1 when none is.
    int SelectedImage() const;

signals:
    void mouseLeftList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pw
