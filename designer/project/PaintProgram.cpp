/*
 * Looks for a paint program and starts it detached, either with no arguments or with one picture
 * path, and reports failure through a dialog message. The search order is VelkPaint beside the
 * executable, then the [Tools] PaintProgram setting, then pinta, kolourpaint and gimp on the PATH.
 * The actual start goes through a replaceable file-level ProgramStarter, which setProgramStarter
 * swaps in and out.
 */
#include "PaintProgram.h"

#include "Folders.h"
#include "UserDialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pw {
namespace {

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

// The shared starter used by both start paths, set back to startDetached when an empty one is
// given.
ProgramStarter starter = startDetached;

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString configuredProgram()
{
    const QString named = ReadSettingsString(QStringLiteral("Tools"), QStringLiteral("PaintProgram")).trimmed();
    if (named.isEmpty())
        return {};
    // A name containing "/" is taken as a path and must be an executable file. Anything else is
    // looked up on the PATH. A bad path gives empty, and the search moves on to the fallback list.
    if (named.contains(u'/'))
        return isProgramFile(named) ? named : QString();
    return QStandardPaths::findExecutable(named);
}

void startPaintProgram(const QStringList &arguments)
{
    const QString program = FindPaintProgram();
    if (program.isEmpty()) {
        dialogs().message(QStringLiteral("No paint program found. Put VelkPaint beside the designer, name one as "
                                         "PaintProgram in section [Tools] of ")
                          + GetSettingsIniPath() + QStringLiteral(", or install pinta, kolourpaint or gimp."));
        return;
    }
    if (!starter(program, arguments))
        dialogs().message(QStringLiteral("Unable to start ") + program);
}

} // namespace

QString FindPaintProgram()
{
#ifdef Q_OS_WIN
    const QString own = GetExeFolder() + QStringLiteral("VelkPaint.exe");
#else
    const QString own = GetExeFolder() + QStringLiteral("VelkPaint");
#endif
    if (isProgramFile(own))
        return own;
    if (const QString configured = configuredProgram(); !configured.isEmpty())
        return configured;
    // The first name found on the PATH wins, in this order.
    for (const char *name : {"pinta", "kolourpaint", "gimp"})
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name)); !found.isEmpty())
            return found;
    return {};
}

void CreateImageInPaintProgram()
{
    startPaintProgram({});
}

void ModifyImageInPaintProgram(const QString &picturePath)
{
    startPaintProgram({picturePath});
}

ProgramStarter setProgramStarter(ProgramStarter newStarter)
{
    ProgramStarter previous = std::move(starter);
    // The previous starter is returned so that a test can put it back afterwards.
    starter = newStarter ? std::move(newStarter) : ProgramStarter(startDetached);
    return previous;
}

} // namespace pw
