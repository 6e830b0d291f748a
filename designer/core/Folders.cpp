/*
 * Works out the designer's folders and writes files so that a failed write keeps the old file. The
 * exe folder, which a test override can replace, leads to the program folder, then to the user
 * data folder and the data folder, and Projects, Library, Trash and the settings file sit inside
 * the data folder. Each of the first three lookups is cached until ResetFolderCaches. WriteWhole
 * and CopyFileReplacing go through QSaveFile and end in CommitWhole, and abandon discards a new
 * file that failed, leaving the old one in place.
 */
#include "Folders.h"

#include "Error.h"

#include "IniFile.h"
#include "UserDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace pw {
namespace {

// Once set, this wins over the application's own folder, and ResetFolderCaches keeps it.
std::optional<QString> exeFolderOverride;
// Each is filled by the first call of its getter and emptied by ResetFolderCaches.
std::optional<QString> cachedExeFolder;
std::optional<QString> cachedProgramFolder;
std::optional<QString> cachedDataFolder;

// The result of mkpath is ignored, so the folder is returned even when it could not be made.
QString ensuredFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ReplaceExt(const QString &fileName, const QString &ext)
{
    const QString suffix = ext.startsWith(u'.') ? ext.mid(1) : ext;
    // With no "/", lastIndexOf gives -1 and nameStart 0. For "a.b/c" nameStart is 4 and the dot at
    // 1 lies before it, so the whole name is the stem.
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? fileName.left(dot) : fileName;
    return suffix.isEmpty() ? stem : stem + u'.' + suffix;
}

QString EnvironmentFolder(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty())
        return QDir::cleanPath(value);
    // With neither APPDATA nor XDG_DATA_HOME set, this gives the home folder plus "/.local/share".
    if (qstrcmp(name, "APPDATA") == 0) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : QDir::cleanPath(xdg);
    }
    if (qstrcmp(name, "PROGRAMFILES") == 0)
        return QStringLiteral("/opt");
    return {};
}

QString GetExeFolder()
{
    if (exeFolderOverride)
        return WithTrailingSlash(*exeFolderOverride);
    if (!cachedExeFolder)
        cachedExeFolder = WithTrailingSlash(QCoreApplication::applicationDirPath());
    return *cachedExeFolder;
}

QString GetProgramFolder()
{
    if (!cachedProgramFolder) {
        QString folder = GetExeFolder();
        // For "/opt/pw/bin/" with no "dll" folder, the trimmed "/opt/pw/bin" has its last "/" at
        // 7, which gives "/opt/pw/".
        if (!QFileInfo(folder + QStringLiteral("dll")).isDir()) {
            const QString trimmed = folder.left(folder.size() - 1);
            folder = trimmed.left(trimmed.lastIndexOf(u'/') + 1);
        }
        cachedProgramFolder = WithTrailingSlash(folder);
    }
    return *cachedProgramFolder;
}

QString GetUserDataFolder()
{
    const QString programFiles = EnvironmentFolder("PROGRAMFILES");
    const QString prefix = programFiles.isEmpty() ? QString() : WithTrailingSlash(programFiles);
    QString rest = GetProgramFolder();
    // With PROGRAMFILES "/opt" and program folder "/opt/pw/", rest becomes "pw/"; under APPDATA
    // "/home/u/.local/share" the result is "/home/u/.local/share/pw/". The match ignores case, and
    // rest is cut to 999 characters.
    if (!prefix.isEmpty() && rest.startsWith(prefix, Qt::CaseInsensitive))
        rest = rest.mid(prefix.size(), 999);
    else if (rest.startsWith(u'/'))
        rest = rest.mid(1);

    const QString appData = EnvironmentFolder("APPDATA");
    QString result = appData.isEmpty() ? GetProgramFolder() : appData + u'/' + rest;
    result = WithTrailingSlash(result);
    // Only the first "//" is removed, and only one found at index 2 or later; one at index 0 or 1
    // stays.
    const qsizetype doubled = result.indexOf(QStringLiteral("//"));
    if (doubled > 1)
        result.remove(doubled, 1);
    return result;
}

QString GetDataFolder()
{
    if (!cachedDataFolder) {
        const QString folder = GetUserDataFolder();
        QDir().mkpath(folder);
        // When mkpath fails, the program folder is used instead, and it stays for the rest of the
        // run.
        cachedDataFolder = QFileInfo(folder).isDir() ? folder : GetProgramFolder();
    }
    return WithTrailingSlash(*cachedDataFolder);
}

QString GetProjectsFolder()
{
    // Unlike Library and Trash, this folder is not created here.
    return GetDataFolder() + QStringLiteral("Projects/");
}

QString GetLibraryFolder()
{
    return ensuredFolder(GetDataFolder() + QStringLiteral("Library/"));
}

QString GetTrashFolder()
{
    return ensuredFolder(GetDataFolder() + QStringLiteral("Trash/"));
}

QString FileNameOf(const QString &path)
{
    // A path without "/" is all file name, and FolderOf then returns an empty string.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FolderOf(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString CopyToTrash(const QStringList &paths, QString *failedFile)
{
    const QString trash = GetTrashFolder();
    for (const QString &path : paths) {
        // Paths that are missing or are no regular file are skipped and do not count as failures.
        if (!QFileInfo(path).isFile())
            continue;
        const QString copy = trash + FileNameOf(path);
        QString reason = CopyFileReplacing(copy, path);
        // The original goes only after this: its copy must be whole.
        if (reason.isEmpty() && QFileInfo(copy).size() != QFileInfo(path).size())
            reason = QStringLiteral("The copy is not complete.");
        if (!reason.isEmpty()) {
            if (failedFile)
                *failedFile = path;
            return reason;
        }
    }
    return {};
}

QString GetSettingsIniPath()
{
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString path = GetDataFolder() + ReplaceExt(exeName, QStringLiteral("ini"));
    // The parent folder is made so that the first write of settings can succeed.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString ReadSettingsString(const QString &section, const QString &key)
{
    // Each call builds a fresh IniFile, which reads through the shared parse cache.
    return IniFile(GetSettingsIniPath()).readString(section, key);
}

void WriteSettingsString(const QString &section, const QString &key, const QString &value)
{
    IniFile(GetSettingsIniPath()).writeString(section, key, value);
}

std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

namespace {

// Drops what was written to file, leaving the old file as it was; the reason
// the write failed.
QString abandon(QSaveFile &file)
{
    // The reason is read before cancelWriting and commit run.
    const QString reason = file.errorString();
    file.cancelWriting();
    file.commit();   // drops the new file, leaves the old one
    return reason;
}

} // namespace

QString CommitWhole(QSaveFile &file)
{
    // commit() flushes what is buffered itself, but in Qt 6.4 it goes on to
    // rename the short file over the old one when that flush fails (a full
    // disk): so the flush is ours, and checked.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return abandon(file);
    // A failed commit leaves the old file in place, and its reason is returned.
    return file.commit() ? QString() : file.errorString();
}

QString WriteWhole(const QString &path, const QByteArray &bytes, bool directWriteFallback)
{
    QSaveFile file(path);
    // Without the fallback, a folder where no temporary file can be made fails the open.
    file.setDirectWriteFallback(directWriteFallback);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write is discarded instead of committed.
    if (file.write(bytes) != bytes.size())
        return abandon(file);
    return CommitWhole(file);
}

void WriteFileReplacing(const QString &path, const QByteArray &bytes)
{
    if (!WriteWhole(path, bytes).isEmpty())
        throw Error(QStringLiteral("Unable to write to ") + path);
}

QString CopyFileReplacing(const QString &dest, const QString &source)
{
    // Only an existing regular file counts as protected, so a new Dest passes this check.
    if (IsWriteProtected(dest))
        return QStringLiteral("Access is denied.");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // Written beside Dest and renamed over it once complete, so a failed copy
    // never costs the file that was there.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QByteArray chunk;
    // The copy goes in 64 KiB chunks. An empty read ends the loop both at end of file and on an
    // error, and the check after the loop tells the two apart.
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        // Returning here destroys out uncommitted, and QSaveFile then discards the partial file.
        if (out.write(chunk) != chunk.size())
            return out.errorString();
    }
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    return CommitWhole(out);
}

QString CopyFailureMessage(const QString &reason, const QString &file)
{
    return QStringLiteral("Error: File write, ") + file + QStringLiteral(": \"") + reason.left(100);
}

bool CopyFileWithMessage(const QString &dest, const QString &source)
{
    const QFileInfo from(source), to(dest);
    // canonicalFilePath is empty for a missing file, so both files must exist before the paths are
    // compared.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    // The message names the file that failed: the source when it cannot be
    // read (a folder or a missing file fails to open at once), else the copy.
    QString failed = source;
    QString reason;
    if (QFile in(source); !from.isFile()) {
        // The open is only there to get the system's error text; other non-regular files are not
        // opened and give "Not a regular file".
        if (from.isDir() || !from.exists())
            in.open(QIODevice::ReadOnly);
        reason = in.error() != QFileDevice::NoError ? in.errorString() : QStringLiteral("Not a regular file");
    } else if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
    } else {
        // The file is closed again, because CopyFileReplacing opens Source itself.
        in.close();
        failed = dest;
        reason = CopyFileReplacing(dest, source);
    }
    if (reason.isEmpty())
        return true;
    dialogs().message(CopyFailureMessage(reason, failed));
    return false;
}

bool IsWriteProtected(const QString &path)
{
    const QFileInfo info(path);
    // The mode bits only: WriteUser asks the system, which lets root write.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing path or a folder is never write-protected.
    return info.isFile() && !(info.permissions() & anyWrite);
}

void SetExeFolderForTesting(const QString &folder)
{
    // The override is kept through this and later resets, so every lookup starts from the test
    // folder.
    exeFolderOverride = folder;
    ResetFolderCaches();
}

void ResetFolderCaches()
{
    cachedExeFolder.reset();
    cachedProgramFolder.reset();
    cachedDataFolder.reset();
}

} // namespace pw
