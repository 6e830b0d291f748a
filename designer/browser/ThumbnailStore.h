#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

namespace pw {

// A thumbnail as made from its picture file: fitted within the box and shown
// over black, with the picture's own size (0 x 0 when unreadable).
struct Thumbnail {
    QImage image;
    QSize pictureSize;
};
Thumbnail MakeThumbnail(const QString &path, const QSize &box);

// The thumbnails of a folder's pictures, made only for the rows asked for
// (those that come into view) and on threads of their own, so that no
// picture, however large, holds the browser up. The last rows asked for are
// started first.
class ThumbnailStore : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailStore(const QSize &box, QObject *parent = nullptr);
    // Waits for the thumbnails being made; those not yet started are dropped.
    ~ThumbnailStore() override;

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

    // Puts row in the queue; nothing when it is done or on its way already.
    void request(int row);
    // Makes row's thumbnail at once, on the calling thread.
    void makeNow(int row);
    // Rows asked for and not made yet, waiting or being made.
    int pendingCount() const { return static_cast<int>(m_queue.size() + m_running.size()); }

    // Waits until no thumbnail is being made on another thread; what they
    // made still comes in between events.
    void waitForThreads() { m_pool.waitForDone(); }

signals:
    void thumbnailReady(int row);

private:
    void startWaiting();
    void store(int row, const Thumbnail &made);

    QSize m_box;
    QStringList m_files;
    QHash<int, QImage> m_thumbnails;
    QHash<int, QSize> m_sizes;
    QSet<int> m_done;
    QList<int> m_queue;
    QSet<int> m_running;
    quint64 m_generation = 0;   // counts setFiles, so late results of old files are dropped
    QThreadPool m_pool;
};

} // namespace pw
