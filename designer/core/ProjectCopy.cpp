/*
 * Lists the files that make up a project folder and copies them to another. Names come from
 * case-insensitively sorted listings of .img and .win files, each followed by its derived bitmap
 * names and, for windows, the include files named in its [Include Files] section. One shared set
 * drops repeats, and names with no file behind them are left out.
 */
#include "ProjectCopy.h"

#include "FileNames.h"
#include "Folders.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace pw {
namespace {

QStringList sortedNames(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    return dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList includeFilesOf(const QString &windowFile)
{
    const IniFile ini(windowFile);
    const QString section = QStringLiteral("Include Files");
    const int count = ini.readInteger(section, QStringLiteral("count"), 0);
    QStringList names;
    // A hand-edited count is capped, so a count of 5000 reads only file1 through file1024.
    for (int i = 1; i <= count && i <= 1024; ++i) {
        const QString name = ini.readString(section, QStringLiteral("file") + QString::number(i));
        if (IsPlainFileName(name))
            names.append(name);
    }
    return names;
}

} // namespace

QStringList ProjectFileNames(const QString &folder)
{
    QStringList names;
    QSet<QString> seen;
    // The first occurrence fixes a name's place in the list, so project.ini always leads when it
    // exists.
    auto add = [&](const QString &name) {
        if (!seen.contains(name) && QFileInfo(folder + name).isFile()) {
            seen.insert(name);
            names.append(name);
        }
    };
    add(QStringLiteral("project.ini"));
    for (const QString &image : sortedNames(folder, QStringLiteral("*.img"))) {
        add(image);
        add(ReplaceExt(image, QStringLiteral("bmp")));
    }
    for (const QString &window : sortedNames(folder, QStringLiteral("*.win"))) {
        add(window);
        add(ReplaceExt(window, QString()) + QStringLiteral("_preview.bmp"));
        for (const QString &include : includeFilesOf(folder + window))
            add(include);
    }
    return names;
}

QStringList CopyProjectFiles(const QString &from, const QString &to)
{
    QStringList failed;
    for (const QString &name : ProjectFileNames(from)) {
        // A non-empty result counts as a failure; the remaining files are still copied.
        if (!CopyFileReplacing(to + name, from + name).isEmpty())
            failed.append(name);
    }
    return failed;
}

} // namespace pw
