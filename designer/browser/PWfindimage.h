#pragma once

#include "BrowserRules.h"

#include <QDialog>
#include <QImage>
#include <QThreadPool>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace pw {

class PicturePreview;
class ThumbnailStore;

// The picture browser: places and folders on the left, framed thumbnails of
// the folder's pictures in the middle, a large preview on the right. In
// window mode it lists only the windows' preview bitmaps, each standing for an
// exported window.
class TFfindimage : public QDialog {
    Q_OBJECT
public:
    explicit TFfindimage(bool windowMode, QWidget *parent = nullptr);
    ~TFfindimage() override;

    QComboBox *DriveComboBox1;        // the places
    QListWidget *DirectoryListBox1;   // the folders
    QPushButton *BitBtn1;             // OK
    QListWidget *ImageEnMView1;       // the thumbnails
    QSplitter *Splitter1;
    PicturePreview *ImageEnView1;     // the preview
    QStatusBar *StatusBar1;
    QLabel *StatusPanel;              // its one panel

    const bool WindowMode;
    // True while the preview of the choice is being made.
    bool PreviewPending() const { return m_previewWaiting; }
    QImage ThumbFrame;
    QImage ThumbFrameSelected;
    QString SelectedFile;             // the choice; empty when there is none

    QString Folder() const { return m_folder; }
    // Shows folder (ends with "/") in the folder list and fills the view.
    void SetFolder(const QString &folder);
    ThumbnailStore &Thumbnails() const { return *m_thumbnails; }
    // Where row's cell starts in the view's viewport.
    QPoint CellOrigin(int row) const;

    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void FormActivate();
    void ImageEnMView1ImageSelect(int row);
    void ImageEnMView1MouseDown(const QPoint &position);
    void ImageEnMView1DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillFolderList();
    void showStatusOf(int row);

    ThumbnailStore *m_thumbnails;
    // The preview is decoded on a thread of its own; only the last choice's
    // picture is shown.
    QThreadPool m_previewPool;
    quint64 m_previewGeneration = 0;
    bool m_previewWaiting = false;
    QList<BrowserPlace> m_places;
    QString m_folder;
    bool m_activated = false;
};

// Shows the browser from startFolder and returns the chosen file's full path,
// or an empty text when the user cancels or there is nothing to choose.
QString BrowseForFile(const QString &startFolder, bool windowMode);
QString BrowseForImage(const QString &startFolder);

} // namespace pw
