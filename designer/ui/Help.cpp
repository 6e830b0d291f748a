#include "Help.h"

#include "UserDialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pw {
namespace {

void startViewer(const QString &file, HelpCommand command, int)
{
    // A CHM viewer opens on its own table of contents; the separate
    // contents call has nothing more to do.
    if (command == HelpCommand::DisplayToc)
        return;
    QString viewer;
    for (const char *name : {"xchm", "kchmviewer"}) {
        viewer = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!viewer.isEmpty())
            break;
    }
    if (!QFileInfo::exists(file) || viewer.isEmpty() || !QProcess::startDetached(viewer, {file}))
        dialogs().message(QStringLiteral("Unable to show the help file ") + file);
}

HelpLauncher current = startViewer;

} // namespace

void HtmlHelp(const QString &file, HelpCommand command, int context)
{
    current(file, command, context);
}

HelpLauncher setHelpLauncher(HelpLauncher launcher)
{
    HelpLauncher previous = std::move(current);
    current = launcher ? std::move(launcher) : HelpLauncher(startViewer);
    return previous;
}

} // namespace pw
