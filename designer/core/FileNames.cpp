#include "FileNames.h"

#include "CodePage.h"

#include <QDirIterator>
#include <QFileInfo>

namespace pw {

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Control characters (line breaks, tabs, C1 codes...) have no place in
    // a file name and break the INI lines the name is written into.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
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
    // Unsorted: a large project folder is searched often (every typed name).
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return it.filePath();
    }
    return {};
}

} // namespace pw
