/*
 * Prepares Qt's icon lookup and hands out icons by standard name: UseDesktopIconTheme must run
 * first, adding the system icon folders and the fallback theme that ThemeIcon then searches.
 */
#include "ThemeIcons.h"

#include <QStandardPaths>
#include <QStringList>

namespace pw {

void UseDesktopIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList systemFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString &folder : systemFolders)
        if (!paths.contains(folder))
            paths.append(folder);
    // The paths are set only when a folder was added, so calling again leaves them as they are.
    if (paths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(FallbackIconTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(FallbackIconTheme);
}

QIcon ThemeIcon(const QString &name)
{
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

} // namespace pw
