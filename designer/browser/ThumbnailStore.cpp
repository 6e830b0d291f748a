/*
 * Makes thumbnails on a thread pool. request queues a row, startWaiting starts queued rows while
 * fewer are running than the pool's thread count, and each result returns to the store's thread
 * through a queued call, which stores it and starts more. makeNow makes a row on the calling
 * thread and drops its pending result. setFiles bumps a generation so that results for an older
 * file list are discarded.
 */
#include "ThumbnailStore.h"

#include "PictureFile.h"
#include "PictureSizing.h"

#include <QThread>

#include <algorithm>

namespace pw {

Thumbnail MakeThumbnail(const QString &path, const QSize &box)
{
    QSize size;
    const LoadedPicture picture = LoadPictureFitting(path, box, &size);
    // Shown as the project would get it.
    return {OverBlack(picture.image), picture.ok() ? size : QSize(0, 0)};
}

ThumbnailStore::ThumbnailStore(const QSize &box, QObject *parent) : QObject(parent), m_box(box)
{
    // A few pictures at a time: a large one takes tens of megabytes to decode.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

ThumbnailStore::~ThumbnailStore()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThumbnailStore::setFiles(const QStringList &files)
{
    ++m_generation;
    m_pool.clear();
    m_files = files;
    m_thumbnails.clear();
    m_sizes.clear();
    m_done.clear();
    m_queue.clear();
    m_running.clear();
}

void ThumbnailStore::request(int row)
{
    if (row < 0 || row >= m_files.size() || m_done.contains(row) || m_queue.contains(row) || m_running.contains(row))
        return;
    m_queue.append(row);
    startWaiting();
}

void ThumbnailStore::makeNow(int row)
{
    if (row < 0 || row >= m_files.size() || m_done.contains(row))
        return;
    m_queue.removeAll(row);
    m_running.remove(row);   // its thread's result, when it comes, is dropped
    store(row, MakeThumbnail(m_files[row], m_box));
}

void ThumbnailStore::startWaiting()
{
    while (!m_queue.isEmpty() && m_running.size() < m_pool.maxThreadCount()) {
        // takeLast starts the newest request first, so the rows just scrolled into view are made
        // before older ones.
        const int row = m_queue.takeLast();
        m_running.insert(row);
        m_pool.start([this, row, path = m_files[row], box = m_box, generation = m_generation] {
            const Thumbnail made = MakeThumbnail(path, box);
            QMetaObject::invokeMethod(
                this,
                [this, row, made, generation] {
                    // The result is dropped when setFiles has run since the task started, or when
                    // makeNow has taken the row over.
                    if (generation != m_generation || !m_running.remove(row))
                        return;
                    store(row, made);
                    startWaiting();
                },
                Qt::QueuedConnection);
        });
    }
}

void ThumbnailStore::store(int row, const Thumbnail &made)
{
    m_thumbnails.insert(row, made.image);
    m_sizes.insert(row, made.pictureSize);
    m_done.insert(row);
    emit thumbnailReady(row);
}

} // namespace pw
