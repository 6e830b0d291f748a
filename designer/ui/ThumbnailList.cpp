#include "ThumbnailList.h"

#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>

namespace pw {
namespace {

QIcon thumbnailOf(const QString &picturePath, const QSize &size)
{
    QImageReader reader(picturePath);
    const QImage picture = reader.read();
    if (picture.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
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
    for (const ListEntry &entry : entries)
        list.addItem(new QListWidgetItem(thumbnailOf(entry.picturePath, list.iconSize()), entry.caption));
}

void InsertThumbnail(QListWidget &list, int row, const ListEntry &entry)
{
    list.insertItem(row, new QListWidgetItem(thumbnailOf(entry.picturePath, list.iconSize()), entry.caption));
}

void ReloadThumbnail(QListWidget &list, int row, const QString &picturePath)
{
    if (QListWidgetItem *item = list.item(row))
        item->setIcon(thumbnailOf(picturePath, list.iconSize()));
}

} // namespace pw
