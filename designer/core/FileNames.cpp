#include "FileNames.h"

#include "CodePage.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'\0' || c == u'\r' || c == u'\n')
            return false;
    }
    return fitsCp1252(name);
}

QString FindFileIgnoringCase(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    if (QFileInfo(folder + fileName).isFile())
        return folder + fileName;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + name;
    return {};
}

} // namespace pw
