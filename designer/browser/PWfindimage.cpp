/*
 * Implements the picture browser dialog. Choosing a place or folder rebuilds the folder list and
 * the thumbnail view, and choosing a thumbnail loads a large preview on a background thread. A
 * delegate asks the ThumbnailStore for rows as their cells are painted, so only cells that are
 * drawn get decoded, and the store's ready signal repaints that cell. An event filter on the
 * viewport handles the information spot and double-click acceptance. A generation counter drops
 * preview results that arrive after a newer choice or folder.
 */
#include "PWfindimage.h"

#include "DialogRunner.h"
#include "Folders.h"
#include "PictureFile.h"
#include "PicturePreview.h"
#include "PictureSizing.h"
#include "ThumbnailStore.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace pw {
namespace {

// Holds an item's full path in both the folder list and the thumbnail view.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int CellBorder = 4;
// The preview is decoded no larger than this, so a huge photo opens quickly.
const QSize PreviewBox(1600, 1600);

// Where a cell of the given size starts inside an item rectangle.
QPoint originIn(const QRect &rect, const QSize &cell)
{
    // Centres the cell in the rectangle: a 194 by 184 grid cell holding a 186 by 176 frame starts
    // 4 pixels in from the top and left.
    return rect.topLeft() + QPoint((rect.width() - cell.width()) / 2, (rect.height() - cell.height()) / 2);
}

// Draws a cell: the frame (tinted when selected), the thumbnail in the
// frame's picture area once it is made, and the file name below it.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    ThumbnailDelegate(const TFfindimage &browser, QObject *parent)
        : QStyledItemDelegate(parent), m_browser(browser) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Each cell is the frame's size; the grid adds CellBorder on every side.
        return m_browser.ThumbFrame.size();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPoint origin = originIn(option.rect, m_browser.ThumbFrame.size());
        const bool selected = option.state & QStyle::State_Selected;
        painter->drawImage(origin, selected ? m_browser.ThumbFrameSelected : m_browser.ThumbFrame);

        ThumbnailStore &store = m_browser.Thumbnails();
        const int row = index.row();
        // Painting drives thumbnail making: a row is queued the first time its cell is drawn, and
        // thumbnailReady repaints it once made.
        if (!store.isDone(row))
            store.request(row);
        const QImage thumbnail = store.thumbnail(row);
        if (!thumbnail.isNull()) {
            QRect target(QPoint(0, 0), thumbnail.size());
            // Centred in the frame's picture area at this cell's origin; the store fits thumbnails
            // within that area's size.
            target.moveCenter(ThumbnailPictureRect.translated(origin).center());
            painter->drawImage(target, thumbnail);
        }

        // The caption sits three pixels below the picture area, 118 pixels wide; long names are
        // elided in the middle.
        const QRect caption(origin + QPoint(16, ThumbnailPictureRect.bottom() + 3), QSize(118, 16));
        QFont font = option.font;
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(QColor(0x30, 0x30, 0x30));
        // The name comes from the tooltip, which is set to the file name when the view is filled.
        const QString name = index.data(Qt::ToolTipRole).toString();
        painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(name, Qt::ElideMiddle, caption.width()));
    }

private:
    // The dialog owns the view, which owns this delegate, so the reference outlives the delegate.
    const TFfindimage &m_browser;
};

} // namespace

TFfindimage::TFfindimage(bool windowMode, QWidget *parent) : QDialog(parent), WindowMode(windowMode)
{
    setObjectName(QStringLiteral("Ffindimage"));
    setWindowTitle(windowMode ? QStringLiteral("Select a Window") : QStringLiteral("Select an Image"));
    resize(851, 509);

    // The frames must be loaded before the grid size is set below, because the grid is derived
    // from ThumbFrame's size.
    ThumbFrame = LoadThumbFrame();
    ThumbFrameSelected = TintedFrame(ThumbFrame);
    // Thumbnails are fitted to the frame's picture area, 122 by 91 pixels.
    m_thumbnails = new ThumbnailStore(ThumbnailPictureRect.size(), this);
    // One preview thread: clearing the pool on each choice drops any earlier load that has not
    // started.
    m_previewPool.setMaxThreadCount(1);
    m_places = BrowserPlaces();

    auto *left = new QWidget(this);
    left->setFixedWidth(164);
    DriveComboBox1 = new QComboBox(left);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const BrowserPlace &place : m_places)
        DriveComboBox1->addItem(place.caption, place.path);
    DirectoryListBox1 = new QListWidget(left);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Folders"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), left);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(DriveComboBox1);
    leftColumn->addWidget(DirectoryListBox1, 1);
    leftColumn->addWidget(BitBtn1);

    ImageEnMView1 = new QListWidget(this);
    ImageEnMView1->setObjectName(QStringLiteral("ImageEnMView1"));
    ImageEnMView1->setAccessibleName(QStringLiteral("Pictures"));
    ImageEnMView1->setViewMode(QListView::IconMode);
    ImageEnMView1->setMovement(QListView::Static);
    ImageEnMView1->setResizeMode(QListView::Adjust);
    ImageEnMView1->setUniformItemSizes(true);
    ImageEnMView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ImageEnMView1->setGridSize(ThumbFrame.size() + QSize(2 * CellBorder, 2 * CellBorder));
    ImageEnMView1->setItemDelegate(new ThumbnailDelegate(*this, ImageEnMView1));
    // eventFilter gets presses with their viewport positions, which ImageEnMView1MouseDown needs
    // for the information-spot test.
    ImageEnMView1->viewport()->installEventFilter(this);

    ImageEnView1 = new PicturePreview(this);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    ImageEnView1->hide();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ImageEnMView1);
    Splitter1->addWidget(ImageEnView1);
    // The preview gets what is left of the 851-pixel width after the 164-pixel left column and the
    // thumbnails' 419, which is 268.
    Splitter1->setSizes({419, 851 - 164 - 419});

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar1);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar1->addWidget(StatusPanel, 1);

    auto *columns = new QHBoxLayout;
    columns->addWidget(left);
    columns->addWidget(Splitter1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(columns, 1);
    layout->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires only on the user's choice, so fillFolderList's own index change does not
    // loop back here.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { SetFolder(item->data(PathRole).toString()); });
    connect(ImageEnMView1, &QListWidget::currentRowChanged, this, [this](int row) { ImageEnMView1ImageSelect(row); });
    // Only the finished row's cell is repainted.
    connect(m_thumbnails, &ThumbnailStore::thumbnailReady, this,
            [this](int row) { ImageEnMView1->update(ImageEnMView1->model()->index(row, 0)); });
}

TFfindimage::~TFfindimage()
{
    // Loads not yet started are dropped, and a running one is awaited, since its task captures
    // this.
    m_previewPool.clear();
    m_previewPool.waitForDone();
}

QPoint TFfindimage::CellOrigin(int row) const
{
    // The visual rectangle is in viewport coordinates and follows scrolling, matching the
    // positions eventFilter receives.
    return originIn(ImageEnMView1->visualItemRect(ImageEnMView1->item(row)), ThumbFrame.size());
}

void TFfindimage::SetFolder(const QString &folder)
{
    // Normalised to one trailing slash, so PlaceOf and FolderRows compare paths of the same form.
    m_folder = WithTrailingSlash(QDir::cleanPath(folder));
    fillFolderList();
    DirectoryListBox1Change();
}

void TFfindimage::fillFolderList()
{
    {
        // Signals are blocked while the combo follows the folder, so none of its handlers run.
        const QSignalBlocker blocker(DriveComboBox1);
        DriveComboBox1->setCurrentIndex(PlaceOf(m_places, m_folder));
    }
    DirectoryListBox1->clear();
    for (const FolderRow &row : FolderRows(m_folder)) {
        // Two spaces per depth level; the full path rides in PathRole for itemActivated.
        auto *item = new QListWidgetItem(QString(2 * row.depth, u' ') + row.caption, DirectoryListBox1);
        item->setData(PathRole, row.path);
        if (row.current) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            DirectoryListBox1->setCurrentItem(item);
        }
    }
}

void TFfindimage::DriveComboBox1Change()
{
    const int index = DriveComboBox1->currentIndex();
    // Guards an empty combo or an unselected one, whose index is -1.
    if (index >= 0 && index < m_places.size())
        SetFolder(m_places[index].path);
}

void TFfindimage::DirectoryListBox1Change()
{
    ImageEnMView1->clear();
    ImageEnView1->clear();
    // A preview still loading for the old folder is discarded when it arrives.
    ++m_previewGeneration;
    m_previewWaiting = false;
    SelectedFile.clear();
    StatusPanel->clear();
    const QStringList entries = BrowserEntries(m_folder, WindowMode);
    // The store is reset before the items are added, so the new rows' first paints request the new
    // files.
    m_thumbnails->setFiles(entries);
    // Updates are off while the items are added, so the view is not repainted for each item.
    ImageEnMView1->setUpdatesEnabled(false);
    for (const QString &path : entries) {
        auto *item = new QListWidgetItem(ImageEnMView1);
        item->setData(PathRole, path);
        item->setToolTip(path.mid(path.lastIndexOf(u'/') + 1));
        // The caption is drawn, not held: screen readers get the name here.
        item->setData(Qt::AccessibleTextRole, item->toolTip());
    }
    ImageEnMView1->setUpdatesEnabled(true);
    if (!entries.isEmpty()) {
        // Selecting the first picture sets SelectedFile and starts its preview through
        // currentRowChanged; the status is set here.
        ImageEnMView1->setCurrentRow(0);
        showStatusOf(0);
    }
}

void TFfindimage::FormActivate()
{
    const QImage wallpaper = LoadWallpaper();
    if (!wallpaper.isNull()) {
        QPalette palette = ImageEnMView1->viewport()->palette();
        // The wallpaper becomes the viewport's Base brush and is tiled behind the cells.
        palette.setBrush(QPalette::Base, QBrush(QPixmap::fromImage(wallpaper)));
        ImageEnMView1->viewport()->setPalette(palette);
    }
    // The preview stays hidden until the dialog is first shown.
    ImageEnView1->show();
}

void TFfindimage::ImageEnMView1ImageSelect(int row)
{
    // currentRowChanged reports -1 when the view is cleared; that row is ignored, as is any row
    // outside the view's range.
    if (row < 0 || row >= ImageEnMView1->count())
        return;
    SelectedFile = ImageEnMView1->item(row)->data(PathRole).toString();
    ImageEnView1->clear();
    // The new generation invalidates any preview still on its way.
    const quint64 generation = ++m_previewGeneration;
    m_previewPool.clear();
    m_previewWaiting = true;
    // The path is captured by value, so the task does not read SelectedFile from its thread; the
    // result comes back to the dialog's thread through a queued call.
    m_previewPool.start([this, path = SelectedFile, generation] {
        // Transparent parts show as the project would get them: over black.
        const QImage picture = OverBlack(LoadPictureFitting(path, PreviewBox).image);
        QMetaObject::invokeMethod(
            this,
            [this, picture, generation] {
                // A newer choice or folder has bumped the generation: the picture is dropped, and
                // the wait flag is left as that newer step set it.
                if (generation != m_previewGeneration)
                    return;
                m_previewWaiting = false;
                ImageEnView1->setPicture(picture);
            },
            Qt::QueuedConnection);
    });
}

void TFfindimage::ImageEnMView1MouseDown(const QPoint &position)
{
    const QModelIndex index = ImageEnMView1->indexAt(position);
    if (!index.isValid())
        return;
    const int row = index.row();
    // The press is made relative to the cell's origin, so the spot's fixed cell coordinates apply
    // in every cell.
    if (InInformationSpot(position - CellOrigin(row))) {
        // Made at once on this thread, so the picture's size is known for the message.
        m_thumbnails->makeNow(row);
        dialogs().message(InformationText(index.data(PathRole).toString(), m_thumbnails->pictureSize(row)));
    }
    // Any press on a cell updates the status, whether or not it hits the spot.
    showStatusOf(row);
}

void TFfindimage::ImageEnMView1DblClick()
{
    accept();
}

void TFfindimage::showStatusOf(int row)
{
    StatusPanel->setText(BrowserStatusText(ImageEnMView1->item(row)->data(PathRole).toString(), WindowMode));
}

void TFfindimage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormActivate runs only on the first show.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

bool TFfindimage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageEnMView1->viewport()) {
        // Events are only observed; the base result lets the view handle them too, so the
        // selection still changes.
        if (event->type() == QEvent::MouseButtonPress)
            ImageEnMView1MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonDblClick)
            ImageEnMView1DblClick();
    }
    return QDialog::eventFilter(watched, event);
}

QString BrowseForFile(const QString &startFolder, bool windowMode)
{
    TFfindimage dialog(windowMode, QApplication::activeWindow());
    // The folder is set before the dialog runs, so the view is already filled when it first shows.
    dialog.SetFolder(BrowserStartFolder(startFolder));
    // SelectedFile is empty when the folder has no pictures, so accepting then also gives an empty
    // text.
    return runDialog(dialog) == QDialog::Accepted ? dialog.SelectedFile : QString();
}

QString BrowseForImage(const QString &startFolder)
{
    return BrowseForFile(startFolder, false);
}

} // namespace pw
