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

QString FileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("a name cannot be empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("a name cannot be ") + name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'/' || c == u'\\')
            return QStringLiteral("a name cannot hold ") + c;
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("a name cannot hold a control character");
        // A character is one or two code units; name it whole.
        const qsizetype length = c.isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        if (const QString character = name.mid(i, length); !fitsCp1252(character))
            return QStringLiteral("a name cannot hold ") + character;
        i += length - 1;
    }
    return {};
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
