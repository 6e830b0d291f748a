#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

// folder + "<id>.image" / "<number>.font"; folder may or may not end in "/".
QString ImageRecordFilePath(const QString &folder, int imageId);
QString FontRecordFilePath(const QString &folder, int fontNumber);

// Replaces the file's whole content with record. The old file stays as it
// was until the new content is complete; a failure throws pw::Error.
void SaveRecordFile(const QString &path, const QByteArray &record);

} // namespace pw
