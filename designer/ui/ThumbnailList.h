#pragma once

#include "ProjectFiles.h"

#include <QList>
#include <QString>

class QListWidget;
class QWidget;

namespace pw {

// Captioned thumbnails of the Images and Windows panels. A thumbnail is read
// from its picture file when its row first comes into view; filling reads
// only the pictures' headers, inserting or reloading a row reads none.
QListWidget *NewThumbnailList(const QString &name, QWidget *parent = nullptr);
void FillThumbnails(QListWidget &list, const QList<ListEntry> &entries);
void InsertThumbnail(QListWidget &list, int row, const ListEntry &entry);
void ReloadThumbnail(QListWidget &list, int row, const QString &picturePath);

} // namespace pw
