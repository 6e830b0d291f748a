#include "ThumbnailStore.h"

#include "PictureFile.h"
#include "PictureSizing.h"

#include <QElapsedTimer>

namespace pw {
namespace {

// A batch stops after this long, so events are handled in between.
constexpr qint64 BatchMilliseconds = 15;

} // namespace

ThumbnailStore::ThumbnailStore(const QSize &box, QObject *parent) : QObject(parent), m_box(box)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ThumbnailStore::makeBatch);
}

void ThumbnailStore::setFiles(const QStringList &files)
{
    m_timer.stop();
    m_files = files;
    m_thumbnails.clear();
    m_sizes.clear();
    m_done.clear();
    m_queue.clear();
}

void ThumbnailStore::request(int row)
{
    if (row < 0 || row >= m_files.size() || m_done.contains(row) || m_queue.contains(row))
        return;
    m_queue.append(row);
    if (!m_timer.isActive())
        m_timer.start();
}

void ThumbnailStore::makeNow(int row)
{
    if (row < 0 || row >= m_files.size() || m_done.contains(row))
        return;
    m_queue.removeAll(row);
    QSize size;
    const LoadedPicture picture = LoadPictureFitting(m_files[row], m_box, &size);
    // Shown as the project would get it.
    m_thumbnails.insert(row, OverBlack(picture.image));
    m_sizes.insert(row, picture.ok() ? size : QSize(0, 0));
    m_done.insert(row);
    emit thumbnailReady(row);
}

void ThumbnailStore::makeBatch()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_queue.isEmpty() && clock.elapsed() < BatchMilliseconds)
        makeNow(m_queue.takeLast());
    if (!m_queue.isEmpty())
        m_timer.start();
}

} // namespace pw
