#include "RecordFiles.h"

#include "Error.h"

#include <QSaveFile>

namespace pw {

namespace {

QString InFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString ImageRecordFilePath(const QString &folder, int imageId)
{
    return InFolder(folder, QString::number(imageId) + QStringLiteral(".image"));
}

QString FontRecordFilePath(const QString &folder, int fontNumber)
{
    return InFolder(folder, QString::number(fontNumber) + QStringLiteral(".font"));
}

void SaveRecordFile(const QString &path, const QByteArray &record)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() || !file.commit())
        throw Error(QStringLiteral("Unable to write to ") + path);
}

} // namespace pw
