/*
 * Carries out the window commands on disk: creating, removing, renaming and reordering .win files
 * with their previews, and copying include files into the project folder. Each command checks
 * names and collisions first and then changes files. It changes the WindowList's files, ID sets
 * and CurrentWindow only after the disk steps succeeded. Refusals throw Error with the user's
 * message, and where a second file step fails, the first one is undone before rethrowing.
 * Questions go through dialogs(), so a No answer returns an empty result with nothing changed.
 */
#include "WindowCommands.h"

#include "Actions.h"
#include "Error.h"
#include "FileNames.h"
#include "Folders.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "UserDialogs.h"
#include "WindowFile.h"
#include "WindowList.h"
#include "WindowPreview.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pw {
namespace {

const QString IndexKey = QStringLiteral("Index");

// Shared by AddNewWindow and RenameWindow so both refuse a taken name with the same message.
QString WindowExistsText(const QString &name)
{
    return QStringLiteral("A window named ") + name + QStringLiteral(" already exists.");
}

// All the files go into the Trash folder before anything is deleted; a
// failed copy ends the removal with nothing deleted.
void RequireCopiedToTrash(const QStringList &paths)
{
    // A non-empty reason means a copy failed and failed names that file; the message can say
    // nothing was removed because callers delete only after this returns.
    QString failed;
    if (const QString reason = CopyToTrash(paths, &failed); !reason.isEmpty())
        throw Error(QStringLiteral("Unable to copy ") + FileNameOf(failed) + QStringLiteral(" to the Trash folder: ")
                    + reason + QStringLiteral("\nNothing was removed."));
}

} // namespace

bool IsValidWindowName(const QString &name)
{
    // NoTarget is compared without regard to case, so every spelling of it is refused, and the
    // trimmed test refuses names with leading or trailing blanks.
    return IsPlainFileName(name) && name.trimmed() == name && name.compare(NoTarget, Qt::CaseInsensitive) != 0;
}

void RequireValidWindowName(const QString &name)
{
    if (!IsValidWindowName(name))
        throw Error(QStringLiteral("Invalid window name: ") + name);
}

bool WindowFileExists(const QString &folder, const QString &name)
{
    // A match in any case counts, so Main.WIN is taken as the window file of Main.
    return !FindFileIgnoringCase(folder, name + QStringLiteral(".win")).isEmpty();
}

QString PreviewNameProblem(const QString &folder, const QString &name, const QString &ownPreview)
{
    const QString previewName = name + QStringLiteral("_preview.bmp");
    // Every file is walked, hidden ones included, because the name must match without regard to
    // case, which a direct existence check would not do on a case-sensitive file system.
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        // The own preview is compared by exact file name, so the window's own preview, passed as
        // ownPreview, never counts against it.
        if (it.fileName().compare(previewName, Qt::CaseInsensitive) != 0 || it.fileName() == FileNameOf(ownPreview))
            continue;
        // A file with an .img beside it is that image's picture, so the message names the image
        // title to say what would be lost.
        const QString what = QFileInfo::exists(ReplaceExt(it.filePath(), QStringLiteral("img")))
            ? it.fileName() + QStringLiteral(", the picture of image ") + TitleOf(it.filePath())
            : QStringLiteral("the file ") + it.fileName();
        return QStringLiteral("The preview of a window named ") + name + QStringLiteral(" would replace ") + what
               + QStringLiteral(".");
    }
    return {};
}

QString NewWindowNameProblem(const QString &folder, const QString &name)
{
    // Checks run in the order the dialog reports them: plain-name problems, blanks, the reserved
    // name, an existing window, and last a preview collision.
    if (const QString problem = FileNameProblem(name); !problem.isEmpty())
        return problem;
    if (name.trimmed() != name)
        return QStringLiteral("a name cannot begin or end with a blank");
    if (name.compare(NoTarget, Qt::CaseInsensitive) == 0)
        return QStringLiteral("a window cannot be named ") + name;
    if (WindowFileExists(folder, name))
        return QStringLiteral("a window named ") + name + QStringLiteral(" exists");
    return PreviewNameProblem(folder, name);
}

int AddNewWindow(WindowList &windows, const QString &name, const QSize &size)
{
    const QString folder = windows.Folder();
    if (folder.isEmpty())
        throw Error(QStringLiteral("No project is open."));
    // These repeat NewWindowNameProblem's checks so a caller that skipped the dialog is still
    // refused before any file is written.
    RequireValidWindowName(name);
    if (WindowFileExists(folder, name))
        throw Error(WindowExistsText(name));
    if (const QString problem = PreviewNameProblem(folder, name); !problem.isEmpty())
        throw Error(problem);
    // An answer below 0 means no window ID is left.
    const int id = windows.UsedWindowIds.firstFree();
    if (id < 0)
        throw Error(AllWindowIdsInUse);

    // Each side is clamped to 1..MaxWindowSide: a requested width of 5000 becomes 2047 and 0
    // becomes 1, so the file and the preview get the same drawable size.
    const QSize side(ClampWindowSide(size.width()), ClampWindowSide(size.height()));
    const QString path = folder + name + QStringLiteral(".win");
    // The images count of 0 gives the new window an images section with no instances.
    IniFile(path).update([&](IniDocument &doc) {
        doc.setValue(WindowSection, QStringLiteral("Width"), QString::number(side.width()));
        doc.setValue(WindowSection, QStringLiteral("Height"), QString::number(side.height()));
        doc.setValue(WindowSection, IndexKey, QString::number(id));
        doc.setValue(ImagesSection, QStringLiteral("count"), QStringLiteral("0"));
    });
    try {
        WritePreviewBitmap(WindowList::PreviewPath(path), RenderWindowPreview(side, {}));
    } catch (const Error &) {
        QFile::remove(path);   // no half-made window for the next load to find
        throw;
    }
    // The list changes only once both files exist, so a failure above leaves it untouched.
    return windows.InsertWindow(path, id);
}

WindowRemoval RemoveProjectWindow(WindowList &windows, int number)
{
    // CurrentWindow uses the same 1-based numbering, so it can stand in for number directly.
    if (number == -1)
        number = windows.CurrentWindow;
    const int pos = number - 1;
    // An out-of-range number returns the empty WindowRemoval, as if the user had said No.
    if (!windows.IsValidPosition(pos))
        return {};
    const QString path = windows.WindowFiles[pos];
    if (!dialogs().confirm(QStringLiteral("Delete ") + TitleOf(path) + QStringLiteral("? ")))
        return {};

    // The window's ID and its instances' IDs are read now, because once the file is deleted they
    // can no longer be read.
    const int id = windows.ReadWindowIndex(pos);
    QList<int> instanceIds;
    const InstanceTable table{IniFile(path)};
    for (const int n : table.numbers())
        instanceIds.append(table.integer("id", n, -1));

    const QString preview = WindowList::PreviewPath(path);
    // Both files go to the Trash before either is deleted, so a failed copy throws with the window
    // still intact.
    RequireCopiedToTrash({path, preview});
    if (!QFile::remove(path))
        throw Error(QStringLiteral("Unable to delete ") + path);
    QFile::remove(preview);   // a leftover preview is listed nowhere

    // The list changes only after the file is gone, so a thrown error leaves the list matching the
    // folder.
    windows.WindowFiles.removeAt(pos);
    windows.UsedWindowIds.remove(id);
    // The next load would free them too; freeing them now lets a window
    // imported in its place keep its instance IDs.
    for (const int instanceId : instanceIds)
        windows.UsedInstanceIds.remove(instanceId);

    WindowRemoval removal;
    removal.removed = true;
    removal.position = pos;
    // Removing the open window closes it. Removing an earlier one shifts the open number down:
    // with window 5 open, removing 2 makes it 4, and the editor reopens it. A later one needs
    // nothing.
    if (number == windows.CurrentWindow) {
        windows.CloseCurrentWindow();
        removal.wasOpen = true;
    } else if (number < windows.CurrentWindow) {
        --windows.CurrentWindow;
        removal.reopen = true;
    }
    return removal;
}

std::optional<QString> RenameWindow(WindowList &windows, int pos)
{
    if (!windows.IsValidPosition(pos))
        return std::nullopt;
    const QString path = windows.WindowFiles[pos];
    const QString oldName = TitleOf(path);
    QString answer = oldName;
    // The dialog edits answer in place, starting from the old name; Cancel gives nullopt.
    if (!dialogs().input(QStringLiteral("Window"), QStringLiteral("Enter new name:"), answer))
        return std::nullopt;
    if (answer.isEmpty() || answer == oldName)
        return std::nullopt;
    // Only the text before the last dot is kept: Main.win gives Main, and Main.v2.win gives
    // Main.v2.
    const qsizetype dot = answer.lastIndexOf(u'.');
    const QString newName = dot < 0 ? answer : answer.left(dot);
    // Checked again after the cut, since Main.win typed for the window Main means no change.
    if (newName == oldName)
        return std::nullopt;
    if (!IsValidWindowName(newName))
        throw Error(QStringLiteral("Invalid window name: ") + answer);   // as typed, before the cut

    const QString folder = FolderOf(path);
    const QString newPath = folder + newName + QStringLiteral(".win");
    const QString oldPreview = WindowList::PreviewPath(path);
    const QString newPreview = WindowList::PreviewPath(newPath);
    // Only the window's own files may answer to the new names (a change of
    // case), so a move can never replace another file.
    const QString takenWin = FindFileIgnoringCase(folder, FileNameOf(newPath));
    // A match equal to path itself is the window's own file answering to a change of case only,
    // such as main to Main, and is allowed.
    if (!takenWin.isEmpty() && takenWin != path)
        throw Error(WindowExistsText(newName));
    const QString takenPreview = FindFileIgnoringCase(folder, FileNameOf(newPreview));
    if (!takenPreview.isEmpty() && takenPreview != oldPreview)
        throw Error(QStringLiteral("A file named ") + FileNameOf(newPreview) + QStringLiteral(" already exists."));

    const QString refused = QStringLiteral("Unable to rename window ") + oldName + QStringLiteral(" to ") + newName;
    // The .win moves first; if the preview then fails to move, the .win is moved back so both
    // files keep matching names. A window without a preview is renamed all the same.
    if (!QFile::rename(path, newPath))
        throw Error(refused);
    if (QFileInfo::exists(oldPreview) && !QFile::rename(oldPreview, newPreview)) {
        QFile::rename(newPath, path);
        throw Error(refused);
    }
    // The list and the actions change only after both moves succeeded.
    windows.WindowFiles[pos] = newPath;
    windows.RenameWindowInActions(oldName, newName);
    return newName;
}

bool MoveWindowUp(WindowList &windows, int pos)
{
    // Position 0 has no window above it, so it is refused along with positions outside the list.
    if (pos < 1 || !windows.IsValidPosition(pos))
        return false;
    const int id = windows.ReadWindowIndex(pos);
    const int aboveId = windows.ReadWindowIndex(pos - 1);
    if (id < 0 || aboveId < 0)
        return false;

    IniFile moved(windows.WindowFiles[pos]);
    IniFile above(windows.WindowFiles[pos - 1]);
    // The two Index values are exchanged, since the list is ordered by ID. If the second write
    // throws, the first is written back so the two files never share an ID.
    moved.writeInteger(WindowSection, IndexKey, aboveId);
    try {
        above.writeInteger(WindowSection, IndexKey, id);
    } catch (const Error &) {
        moved.writeInteger(WindowSection, IndexKey, id);
        throw;
    }
    windows.WindowFiles.swapItemsAt(pos, pos - 1);
    // The window at pos is number pos + 1, and the open window follows its file: with pos 3, open
    // window 4 becomes 3 and open window 3 becomes 4.
    if (windows.CurrentWindow == pos + 1)
        windows.CurrentWindow = pos;
    else if (windows.CurrentWindow == pos)
        windows.CurrentWindow = pos + 1;
    return true;
}

bool ConfirmIncludeReplace(const QString &name)
{
    return dialogs().confirm(QStringLiteral("File '") + name + QStringLiteral("' already in project directory, replace? "));
}

std::optional<QString> AddIncludeFile(const QString &projectFolder, const QString &chosenPath,
                                      const QStringList &listed)
{
    if (projectFolder.isEmpty())
        throw Error(QStringLiteral("No project is open."));
    const QFileInfo chosen(chosenPath);
    const QString name = chosen.fileName();
    // The name is joined to the project folder below, so only a plain file name is taken.
    if (!IsPlainFileName(name))
        throw Error(QStringLiteral("Invalid include file name: ") + name);
    // Names are compared without regard to case, so Foo.h gives nullopt when foo.h is listed.
    if (listed.contains(name, Qt::CaseInsensitive))
        return std::nullopt;
    // One of the project folder's own files is only listed: it is there.
    const QString projectCanonical = QFileInfo(projectFolder).canonicalFilePath();
    // canonicalFilePath resolves links and relative parts and is empty for a missing path; the
    // empty check keeps a missing project folder from matching a missing source folder.
    if (!projectCanonical.isEmpty() && QFileInfo(chosen.absolutePath()).canonicalFilePath() == projectCanonical)
        return name;

    const QString target = projectFolder + name;
    // No to the replace question still returns the name, so the file already in the project gets
    // listed.
    if (QFileInfo::exists(target) && !ConfirmIncludeReplace(name))
        return name;
    // CopyFileWithMessage reports its own failure, so nullopt needs no further message here.
    if (!CopyFileWithMessage(target, chosenPath))
        return std::nullopt;
    return name;
}

} // namespace pw
