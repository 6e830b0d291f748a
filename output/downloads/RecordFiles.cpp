/*
 * Builds record file paths from a folder and "<id>.image" or "<number>.font", and writes a record
 * over an existing file.
 */
#include "RecordFiles.h"

#include "Folders.h"

namespace pw {

namespace {

QString InFolder(const QString &folder, const QString &name)
{
    return WithTrailingSlash(folder) + name;
}

} // namespace

QString ImageRecordFilePath(const QString &folder, int imageId)
{
    // For folder "out" and imageId 7 the path is "out/7.image".
    return InFolder(folder, QString::number(imageId) + QStringLiteral(".image"));
}

QString FontRecordFilePath(const QString &folder, int fontNumber)
{
    return InFolder(folder, QString::number(fontNumber) + QStringLiteral(".font"));
}

void SaveRecordFile(const QString &path, const QByteArray &record)
{
    WriteFileReplacing(path, record);
}

} // namespace pw
