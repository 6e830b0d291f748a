#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QSaveFile;

namespace pw {

// The designer's own folders and its settings file. Every folder value ends
// with "/".

// Folder with a trailing "/" added when it has none.
QString WithTrailingSlash(const QString &folder);

// FileName with its extension replaced by Ext (a leading "." of Ext is
// dropped); an empty Ext strips the extension. Only the file-name part is
// searched for the "." so a dotted folder name is never cut.
QString ReplaceExt(const QString &fileName, const QString &ext);

QString GetExeFolder();
// The executable folder when it has a "dll" subfolder, otherwise its parent.
QString GetProgramFolder();
// The program folder's place below PROGRAMFILES, moved below APPDATA.
QString GetUserDataFolder();
// The user data folder, created on first use; the program folder when that
// fails. Fixed for the rest of the run after the first call.
QString GetDataFolder();
QString GetProjectsFolder();
QString GetLibraryFolder();  // created when missing
QString GetTrashFolder();    // created when missing

// The file-name part of a path (after its last "/") and its folder part (up
// to and including that "/").
QString FileNameOf(const QString &path);
QString FolderOf(const QString &path);

// Copies each of the files that exist into the Trash folder under its own
// name, replacing what is there, and stops at the first failure. Empty when
// all were copied whole (same size as the original); else the reason, with
// the file in failedFile.
QString CopyToTrash(const QStringList &paths, QString *failedFile = nullptr);

// Path of the program settings file (executable name + ".ini" in the data folder).
QString GetSettingsIniPath();
QString ReadSettingsString(const QString &section, const QString &key);
void WriteSettingsString(const QString &section, const QString &key, const QString &value);

// The bytes of the file at path; nullopt when it cannot be read.
std::optional<QByteArray> ReadFileBytes(const QString &path);

// Finishes an open QSaveFile: the file replaces the old one only when every
// byte written reached the disk. Empty on success, else the reason; on
// failure the old file is as it was.
QString CommitWhole(QSaveFile &file);

// Writes Bytes to Path whole or not at all. Empty on success, else the reason.
// With directWriteFallback a file in a folder where no file can be made
// beside it is written in place.
QString WriteWhole(const QString &path, const QByteArray &bytes, bool directWriteFallback = false);

// Writes Bytes to Path, replacing any file there only once all of it is
// written; throws pw::Error("Unable to write to " + Path) when it cannot.
void WriteFileReplacing(const QString &path, const QByteArray &bytes);

// Copies Source onto Dest, replacing it only once the copy is complete.
// Empty on success, else the reason.
QString CopyFileReplacing(const QString &dest, const QString &source);

// The message of a failed copy: "Error: File write, <file>: \"<reason>"
// (the reason cut at 100 characters; no file where none is named).
QString CopyFailureMessage(const QString &reason, const QString &file = {});

// Copies Source onto Dest (replacing it). On failure shows
// CopyFailureMessage, naming Source when it cannot be read and Dest
// otherwise, and returns false, with Dest as it was.
// Copying a file onto itself does nothing and counts as done.
bool CopyFileWithMessage(const QString &dest, const QString &source);

// True for an existing file whose mode gives no one write access: the user
// marked it read-only, and the program leaves it alone even when run as root.
bool IsWriteProtected(const QString &path);

// Tests point the program at a folder of their own and forget cached folders.
void SetExeFolderForTesting(const QString &folder);
void ResetFolderCaches();

// The value of an environment folder variable, or an empty string.
// APPDATA falls back to $XDG_DATA_HOME, then ~/.local/share; PROGRAMFILES to /opt.
QString EnvironmentFolder(const char *name);

} // namespace pw
