#include "WindowTransfer.h"

#include "Error.h"
#include "FileNames.h"
#include "Folders.h"
#include "ImageFile.h"
#include "ImageImporter.h"
#include "IniFile.h"
#include "PictureFile.h"
#include "ProjectFiles.h"
#include "WindowCommands.h"
#include "WindowFile.h"
#include "WindowList.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace pw {
namespace {

const QString PreviewSuffix = QStringLiteral("_preview.bmp");

// The files a window file names, each checked to be a plain file name.
struct WindowContents {
    QList<InstanceInfo> instances;   // those with an image title, in number order
    QStringList imageTitles;         // each title once (without regard to case), in order of first use
    QStringList includeFiles;
};

// Include files are copied into the project folder without asking, so a
// library window must not name one of the project's own files as one.
bool IsProjectFileName(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("project.ini") || lower.endsWith(QLatin1String(".win"))
           || lower.endsWith(QLatin1String(".img")) || lower.endsWith(QLatin1String(".bmp"));
}

WindowContents ReadWindowContents(const QString &winPath)
{
    const IniFile ini(winPath);
    const QString window = QFileInfo(winPath).completeBaseName();
    auto require = [&](const QString &name) {
        if (!IsPlainFileName(name))
            throw Error(QStringLiteral("Invalid file name in window ") + window + QStringLiteral(": ") + name);
    };
    WindowContents contents;
    const InstanceTable table(ini);
    for (const int n : table.numbers()) {
        const InstanceInfo instance = table.instance(n);
        if (instance.imageTitle().isEmpty())
            continue;
        require(instance.imageTitle());
        if (!instance.name.isEmpty())
            require(instance.name);
        contents.instances.append(instance);
        if (!contents.imageTitles.contains(instance.imageTitle(), Qt::CaseInsensitive))
            contents.imageTitles.append(instance.imageTitle());
    }
    contents.includeFiles = ReadIncludeFiles(ini);
    for (const QString &file : contents.includeFiles) {
        require(file);
        if (IsProjectFileName(file))
            throw Error(QStringLiteral("Invalid include file in window ") + window + QStringLiteral(": ") + file);
    }
    return contents;
}

bool SameFolder(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Position of the listed window whose file is <name>.win, without regard to
// case; -1 when none.
int ListedWindow(const WindowList &windows, const QString &name)
{
    const QString fileName = name + QStringLiteral(".win");
    for (int pos = 0; pos < windows.Count(); ++pos)
        if (QFileInfo(windows.WindowFiles[pos]).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return pos;
    return -1;
}

// An instance of the imported window as it will be written.
struct ImportedInstance {
    int number = 0;
    QString title;
    int imageId = -1;
    int id = -1;
};

// The stored instance ID while no other instance has it, else the first free.
int TakeInstanceId(TIdSet &used, int stored)
{
    const int id = ValidIdOrNone(stored) >= 0 && !used.contains(stored) ? stored : used.firstFree();
    used.add(id);
    return id;
}

// Whether any [images] value of the window is one of the titles (folded):
// a quick look that spares most windows the full instance table.
bool MentionsTitle(const IniFile &ini, const QHash<QString, ImportedImage> &byTitle)
{
    const auto values = ini.readSectionValues(ImagesSection);
    return std::any_of(values.begin(), values.end(),
                       [&](const auto &kv) { return byTitle.contains(kv.second.toCaseFolded()); });
}

// Instances of other windows that show a brought-in image, or the project
// image it replaced, by its title in any letter case, name it as the project
// now has it, with its new ID.
void PointInstancesAt(const QStringList &windowFiles, const QHash<QString, ImportedImage> &byTitle)
{
    for (const QString &path : windowFiles) {
        const IniFile ini(path);
        if (!MentionsTitle(ini, byTitle))
            continue;
        const InstanceTable table(ini);
        QList<QPair<int, ImportedImage>> ids, titles;   // instance number, image
        for (const int n : table.numbers()) {
            const InstanceInfo instance = table.instance(n);
            const auto it = byTitle.constFind(instance.imageTitle().toCaseFolded());
            if (it == byTitle.constEnd())
                continue;
            if (table.integer("index", n, -1) != it->id)
                ids.append({n, *it});
            if (instance.imageTitle() != it->title)
                titles.append({n, *it});
        }
        if (ids.isEmpty() && titles.isEmpty())
            continue;
        IniFile(path).update([&](IniDocument &doc) {
            for (const auto &[n, image] : titles)
                doc.setValue(ImagesSection, InstanceKey("file", n), image.title);
            for (const auto &[n, image] : ids)
                doc.setValue(ImagesSection, InstanceKey("index", n), QString::number(image.id));
        });
    }
}

// The project's own file of that name stays unless the user says to replace
// it; an identical one is left alone without asking.
void CopyIncludeFile(const QString &project, const QString &source, const QString &file)
{
    const QString target = project + file;
    if (QFileInfo::exists(target)) {
        if (QFileInfo(target).size() == QFileInfo(source + file).size() && ReadFileBytes(target) == ReadFileBytes(source + file))
            return;
        if (!ConfirmIncludeReplace(file))
            return;
    }
    CopyFileWithMessage(target, source + file);
}

} // namespace

bool ExportWindow(const WindowList &windows, int pos, const QString &folder)
{
    const QString winPath = windows.GetWindowFile(pos);
    if (winPath.isEmpty())
        return false;
    if (folder.isEmpty())
        return false;
    const WindowContents contents = ReadWindowContents(winPath);
    const QString from = windows.Folder();
    const QString to = WithTrailingSlash(folder);
    bool allCopied = true;
    auto copy = [&](const QString &name) { allCopied = CopyFileWithMessage(to + name, from + name) && allCopied; };
    for (const QString &title : contents.imageTitles) {
        copy(title + QStringLiteral(".bmp"));
        copy(title + QStringLiteral(".img"));
    }
    for (const QString &file : contents.includeFiles)
        copy(file);
    copy(QFileInfo(winPath).fileName());
    copy(QFileInfo(WindowList::PreviewPath(winPath)).fileName());
    return allCopied;
}

std::optional<int> ImportWindow(WindowList &windows, const QString &previewPath, ImageImporter &images)
{
    const QString project = windows.Folder();
    if (project.isEmpty())
        throw Error(QStringLiteral("No project is open."));
    const QFileInfo preview(previewPath);
    if (!preview.fileName().endsWith(PreviewSuffix))
        throw Error(QStringLiteral("Not a window preview: ") + previewPath);
    const QString name = preview.fileName().chopped(PreviewSuffix.size());
    RequireValidWindowName(name);
    const QString source = WithTrailingSlash(preview.absolutePath());
    if (SameFolder(source, project))
        throw Error(QStringLiteral("The window ") + name + QStringLiteral(" is in this project's folder already."));

    // Everything the import reads must be there and readable before anything
    // is removed: a refused import changes nothing.
    const QString sourceWin = source + name + QStringLiteral(".win");
    const QString refused = QStringLiteral("Unable to import window ") + name;
    auto requireFile = [&](const QString &path) {
        if (!QFileInfo(path).isFile())
            throw Error(refused + QStringLiteral(", file not found: ") + path);
        // Only the folder's own files come in, as a project reads only its own.
        if (LinksOutOf(source, path))
            throw Error(refused + QStringLiteral(", the file links out of its folder: ") + path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(refused + QStringLiteral(", unable to read ") + path + QStringLiteral(": ") + file.errorString());
    };
    requireFile(sourceWin);
    requireFile(preview.absoluteFilePath());
    const WindowContents contents = ReadWindowContents(sourceWin);
    for (const QString &title : contents.imageTitles) {
        const QString picture = source + title + QStringLiteral(".bmp");
        requireFile(picture);
        if (const LoadedPicture loaded = LoadPicture(picture); !loaded.ok())
            throw Error(refused + QStringLiteral(". ") + loaded.error);
        if (const QString imageFile = ImageIniPath(picture); QFileInfo::exists(imageFile))
            requireFile(imageFile);
    }
    for (const QString &file : contents.includeFiles)
        requireFile(source + file);

    const int listed = ListedWindow(windows, name);
    if (listed < 0 && WindowFileExists(project, name))
        throw Error(QStringLiteral("The project folder holds a window file ") + name
                    + QStringLiteral(".win that is not listed; it is left as it is."));
    // The window's preview must not take the file of anything else.
    const QString ownPreview = listed >= 0 ? WindowList::PreviewPath(windows.WindowFiles[listed]) : QString();
    if (const QString problem = PreviewNameProblem(project, name, ownPreview); !problem.isEmpty())
        throw Error(problem);
    const QString previewTitle = name + QStringLiteral("_preview");
    if (contents.imageTitles.contains(previewTitle, Qt::CaseInsensitive))
        throw Error(QStringLiteral("The preview of a window named ") + name
                    + QStringLiteral(" would replace the picture of its image ") + previewTitle + QStringLiteral("."));
    const bool freesId = listed >= 0 && windows.ReadWindowIndex(listed) >= 0;
    if (windows.UsedWindowIds.firstFree() < 0 && !freesId)
        throw Error(AllWindowIdsInUse);
    if (listed >= 0 && !RemoveProjectWindow(windows, listed + 1).removed)
        return std::nullopt;

    QHash<QString, ImportedImage> brought;   // by the folded title in the source
    QHash<QString, ImportedImage> byTitle;   // by the folded titles the project's windows may use
    for (const QString &title : contents.imageTitles) {
        const QString existing = FindFileIgnoringCase(project, title + QStringLiteral(".bmp"));
        if (!existing.isEmpty())
            images.RemoveImageFile(existing);
        const ImportedImage image = images.AddImage(source + title + QStringLiteral(".bmp"));
        brought.insert(title.toCaseFolded(), image);
        byTitle.insert(image.title.toCaseFolded(), image);
        if (!existing.isEmpty())
            byTitle.insert(TitleOf(existing).toCaseFolded(), image);
    }
    QList<ImportedInstance> imported;
    for (const InstanceInfo &instance : contents.instances) {
        const ImportedImage image = brought.value(instance.imageTitle().toCaseFolded());
        imported.append({instance.number, image.title, image.id, TakeInstanceId(windows.UsedInstanceIds, instance.id)});
    }
    for (const QString &file : contents.includeFiles)
        CopyIncludeFile(project, source, file);

    const int id = windows.UsedWindowIds.firstFree();
    const QString winPath = project + name + QStringLiteral(".win");
    if (const QString reason = CopyFileReplacing(winPath, sourceWin); !reason.isEmpty())
        throw Error(QStringLiteral("Unable to copy ") + name + QStringLiteral(".win into the project folder: ") + reason);
    CopyFileWithMessage(WindowList::PreviewPath(winPath), preview.absoluteFilePath());
    try {
        IniFile(winPath).update([&](IniDocument &doc) {
            doc.setValue(WindowSection, QStringLiteral("Index"), QString::number(id));
            for (const ImportedInstance &instance : imported) {
                doc.setValue(ImagesSection, InstanceKey("index", instance.number), QString::number(instance.imageId));
                doc.setValue(ImagesSection, InstanceKey("id", instance.number), QString::number(instance.id));
                doc.setValue(ImagesSection, InstanceKey("file", instance.number), instance.title);
            }
        });
    } catch (const Error &) {
        QFile::remove(winPath);   // never list, nor leave for the next load, a window with the source's IDs
        throw;
    }
    PointInstancesAt(windows.WindowFiles, byTitle);
    return windows.InsertWindow(winPath, id);
}

} // namespace pw
