#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTimer>

namespace pw {

// The thumbnails of a folder's pictures, made only for the rows asked for
// (those that come into view) and in small batches between events, so a big
// folder never holds the browser up. The last rows asked for come first.
class ThumbnailStore : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailStore(const QSize &box, QObject *parent = nullptr);

    // Forgets every thumbnail and starts over with files (full paths).
    void setFiles(const QStringList &files);
    const QStringList &files() const { return m_files; }

    // The thumbnail of row, fitted within the box; null until it is made
    // (or when the picture cannot be read).
    QImage thumbnail(int row) const { return m_thumbnails.value(row); }
    bool isDone(int row) const { return m_done.contains(row); }
    // The picture's own size (0 x 0 when unreadable); invalid until its
    // thumbnail is made.
    QSize pictureSize(int row) const { return m_sizes.value(row); }

    // Puts row in the queue; nothing when it is done or waiting already.
    void request(int row);
    // Makes row's thumbnail at once.
    void makeNow(int row);
    int pendingCount() const { return static_cast<int>(m_queue.size()); }

signals:
    void thumbnailReady(int row);

private:
    void makeBatch();

    QSize m_box;
    QStringList m_files;
    QHash<int, QImage> m_thumbnails;
    QHash<int, QSize> m_sizes;
    QSet<int> m_done;
    QList<int> m_queue;
    QTimer m_timer;
};

} // namespace pw
