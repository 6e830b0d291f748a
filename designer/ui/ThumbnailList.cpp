#include "ThumbnailList.h"

#include "ParallelFor.h"

#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include <optional>

namespace pw {
namespace {

QIcon thumbnailOf(const QString &picturePath, const QSize &box)
{
    QImageReader reader(picturePath);
    const QImage picture = reader.read();
    if (picture.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

quint32 littleEndian(const uchar *bytes, int count)
{
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// The picture's size from its header. Project pictures are bitmaps, whose
// size is read straight from the file: asking the image readers costs more
// than reading the bytes, and a list lays out every row.
QSize pictureSizeOf(const QString &path)
{
    QFile file(path);
    uchar header[26];
    if (file.open(QIODevice::ReadOnly) && file.read(reinterpret_cast<char *>(header), sizeof header) == sizeof header
        && header[0] == 'B' && header[1] == 'M' && littleEndian(header + 14, 4) >= 40) {
        const qint32 width = qint32(littleEndian(header + 18, 4));
        const qint32 height = qint32(littleEndian(header + 22, 4));
        if (width > 0 && height != 0 && height != INT32_MIN)
            return QSize(width, height < 0 ? -height : height);
    }
    return QImageReader(path).size();
}

// A thumbnail read from its picture only when it is first drawn, so a list
// of a thousand pictures opens without reading them. The list lays its rows
// out by the thumbnail's size, which the picture's header gives.
class LazyThumbnailEngine : public QIconEngine {
public:
    LazyThumbnailEngine(QString picturePath, const QSize &box) : m_path(std::move(picturePath)), m_box(box) {}
    // With the picture's size already read from its header.
    LazyThumbnailEngine(QString picturePath, const QSize &box, const QSize &picture)
        : LazyThumbnailEngine(std::move(picturePath), box)
    {
        m_size = fitted(picture, box);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        thumbnail().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return thumbnail().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return thumbnail().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_thumbnail)
            return m_thumbnail->actualSize(size, mode, state);
        QSize fitted = thumbnailSize();
        if (fitted.width() > size.width() || fitted.height() > size.height())
            fitted.scale(size, Qt::KeepAspectRatio);
        return fitted;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return thumbnail().availableSizes(mode, state);
    }
    bool isNull() override { return m_thumbnail ? m_thumbnail->isNull() : thumbnailSize().isEmpty(); }
    QString key() const override { return QStringLiteral("pw.thumbnail"); }
    QIconEngine *clone() const override { return new LazyThumbnailEngine(*this); }

private:
    LazyThumbnailEngine(const LazyThumbnailEngine &) = default;

    const QIcon &thumbnail()
    {
        if (!m_thumbnail)
            m_thumbnail = thumbnailOf(m_path, m_box);
        return *m_thumbnail;
    }
    // The size the picture will have once fitted in the box, from its header.
    QSize thumbnailSize()
    {
        if (!m_size)
            m_size = fitted(pictureSizeOf(m_path), m_box);
        return *m_size;
    }
    static QSize fitted(const QSize &picture, const QSize &box)
    {
        return picture.isEmpty() ? QSize() : picture.scaled(box, Qt::KeepAspectRatio);
    }

    QString m_path;
    QSize m_box;
    std::optional<QSize> m_size;
    std::optional<QIcon> m_thumbnail;
};

// A row for entry; with the picture's size known, its header is not read again.
QListWidgetItem *newThumbnailItem(const QListWidget &list, const ListEntry &entry,
                                  const std::optional<QSize> &picture = std::nullopt)
{
    auto *engine = picture ? new LazyThumbnailEngine(entry.picturePath, list.iconSize(), *picture)
                           : new LazyThumbnailEngine(entry.picturePath, list.iconSize());
    return new QListWidgetItem(QIcon(engine), entry.caption);
}

} // namespace

QListWidget *NewThumbnailList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(96, 72));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    return list;
}

void FillThumbnails(QListWidget &list, const QList<ListEntry> &entries)
{
    list.clear();
    // The list lays out every row by its picture's size as soon as it is
    // shown: the headers are read here on several threads, as one at a time
    // each waits for a cold disk.
    QList<QSize> sizes(entries.size());
    ParallelFor(entries.size(), [&](qsizetype i) { sizes[i] = pictureSizeOf(entries[i].picturePath); });
    for (qsizetype i = 0; i < entries.size(); ++i)
        list.addItem(newThumbnailItem(list, entries[i], sizes[i]));
}

void InsertThumbnail(QListWidget &list, int row, const ListEntry &entry)
{
    list.insertItem(row, newThumbnailItem(list, entry));
}

void ReloadThumbnail(QListWidget &list, int row, const QString &picturePath)
{
    if (QListWidgetItem *item = list.item(row))
        item->setIcon(QIcon(new LazyThumbnailEngine(picturePath, list.iconSize())));
}

} // namespace pw
