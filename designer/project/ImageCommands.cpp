/*
 * Carries out the image commands on the project's files: importing with or without a properties
 * dialog, replacing a picture, deleting, renaming and copying images. The referenced ImageList
 * (its ImageFiles entries, UsedImageIds and CurrentImage), the .bmp and .img files in m_folder,
 * and the window files in m_windowFiles are kept in step. Every new or renamed title first passes
 * titleState. Multi-file changes record the prior state and restore it when a later step throws:
 * the two new files on a failed add, the old bitmap on a failed replace, and the moved files and
 * written windows on a failed rename.
 */
#include "ImageCommands.h"

#include "Actions.h"
#include "Error.h"
#include "FileNames.h"
#include "Folders.h"
#include "ImageFile.h"
#include "ImageList.h"
#include "IniFile.h"
#include "PictureFile.h"
#include "PictureSizing.h"
#include "Project.h"
#include "ProjectFiles.h"
#include "ProjectLists.h"
#include "SectionRewrite.h"
#include "UserDialogs.h"
#include "WindowFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pw {
namespace {

// The section of an image file that holds its index, extension and size keys.
const QString ImageKeySection = QStringLiteral("Image");

// The picture of source; with a valid atLeast possibly decoded at a reduced
// resolution no smaller than that (see sizedPicture).
LoadedPicture loadPicture(const QString &source, const QSize &atLeast = QSize())
{
    LoadedPicture loaded = atLeast.isValid() ? LoadPictureAtLeast(source, atLeast) : LoadPicture(source);
    if (!loaded.ok())
        throw Error(loaded.error);
    return loaded;
}

// The picture at its size in the project, worked out from its own size. A
// picture decoded at a reduced resolution is read again whole when the
// project keeps it larger than that.
QImage sizedPicture(const QString &source, const LoadedPicture &picture, const SizeRequest &request,
                    const QSize &screen)
{
    const QSize target = SizedPictureSize(picture.size, request, screen);
    // A reload is needed only when the target exceeds the decoded pixels and the picture was
    // decoded reduced. Example: a 4000x3000 source loaded at least 800x600 may decode smaller than
    // its own size; a 2000x1500 target then reads the source again whole.
    if (target.width() > picture.image.width() || target.height() > picture.image.height())
        if (picture.image.size() != picture.size)
            return PictureAtSize(loadPicture(source).image, target);
    return PictureAtSize(picture.image, target);
}

// The picture and image file of an image entry that exist on disk.
QStringList existingFilesOf(const QString &picturePath)
{
    QStringList files;
    for (const QString &file : {picturePath, ImageIniPath(picturePath)})
        if (QFileInfo(file).isFile())
            files.append(file);
    return files;
}

// Deletes an image's files, its image file first: once that is gone the
// image is no longer part of the project.
void deleteImageFiles(const QString &picturePath)
{
    const QString imageFile = ImageIniPath(picturePath);
    // A missing image file is no error. Failing to delete an existing one stops before the picture
    // is touched.
    if (QFileInfo::exists(imageFile) && !QFile::remove(imageFile))
        throw Error(QStringLiteral("Unable to delete ") + imageFile);
    QFile::remove(picturePath);
}

QString InvalidTitleText(const QString &title)
{
    return QStringLiteral("Invalid image title: ") + title;
}

// Moves a file, never over an existing one.
bool moveFile(const QString &from, const QString &to)
{
    // The existence check makes a move refuse any existing target, so a rename never overwrites
    // another file.
    return !QFileInfo::exists(to) && QFile::rename(from, to);
}

} // namespace

// Holds images by reference, so the ImageList must outlive this object.
ImageCommands::ImageCommands(ImageList &images, QStringList windowFiles, QString folder, QSize screen)
    : m_images(images), m_windowFiles(std::move(windowFiles)), m_folder(std::move(folder)), m_screen(screen)
{
}

ImageCommands ImageCommands::ForOpenProject()
{
    return ImageCommands(ProjectImages, ProjectWindows.WindowFiles, ProjectFolder, QSize(ScreenWidth, ScreenHeight));
}

// The checks run in this order: name form, window preview, titles in the list, then files in the
// folder. The first one that fails decides the state.
ImageCommands::TitleState ImageCommands::titleState(const QString &title, int exceptPosition) const
{
    // INI values lose surrounding blanks, so such a title could not be found
    // again through the windows' file<n> keys.
    if (!IsPlainFileName(title) || title.trimmed() != title)
        return TitleState::Invalid;
    if (!previewWindow(title).isEmpty())
        return TitleState::WindowPreview;
    for (int p = 0; p < m_images.Count(); ++p)
        if (p != exceptPosition && TitleOf(m_images.ImageFiles[p]).compare(title, Qt::CaseInsensitive) == 0)
            return TitleState::Taken;
    // The image's own existing files, so its own .bmp and .img do not count as clashes.
    const QStringList own = exceptPosition >= 0 ? existingFilesOf(m_images.ImageFiles[exceptPosition]) : QStringList();
    // Names that differ only in case would clash once the project is
    // copied to a platform that ignores case, as window names do.
    QStringList wanted;
    for (const char *ext : {"bmp", "img"})
        wanted.append(title + u'.' + QLatin1String(ext));
    // Hidden and system entries are included, so any folder entry with a wanted name is a clash.
    QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        if (!wanted.contains(file.fileName(), Qt::CaseInsensitive))
            continue;
        const bool isOwn = std::any_of(own.begin(), own.end(), [&](const QString &f) {
            // Files are compared by canonical path, so a differently cased name that resolves to
            // the image's own file counts as its own.
            return QFileInfo(f).canonicalFilePath() == file.canonicalFilePath();
        });
        if (!isOwn)
            return TitleState::Taken;
    }
    return TitleState::Free;
}

QString ImageCommands::TitleProblem(const QString &title, int exceptPosition) const
{
    switch (titleState(title, exceptPosition)) {
    case TitleState::Invalid: return InvalidTitleText(title);
    case TitleState::Taken: return QStringLiteral("An image titled ") + title + QStringLiteral(" is already in the project.");
    case TitleState::WindowPreview:
        return QStringLiteral("An image titled ") + title + QStringLiteral(" collides with the preview of window ")
               + previewWindow(title) + QStringLiteral(".");
    case TitleState::Free: break;
    }
    return {};
}

QString ImageCommands::previewWindow(const QString &title) const
{
    static const QString suffix = QStringLiteral("_preview");
    if (!title.endsWith(suffix, Qt::CaseInsensitive))
        return {};
    // Cuts "_preview" off: "Main_preview" looks for "Main.win" in the folder, ignoring case.
    const QString window = FindFileIgnoringCase(m_folder, title.chopped(suffix.size()) + QStringLiteral(".win"));
    return window.isEmpty() ? QString() : TitleOf(window);
}

QString ImageCommands::AddProblem() const
{
    // firstFree is negative only when no image ID is left.
    if (m_images.UsedImageIds.firstFree() < 0)
        return QStringLiteral("The project holds 1024 images, the most it can: no image can be added.");
    return {};
}

int ImageCommands::takeFreeId() const
{
    if (const QString problem = AddProblem(); !problem.isEmpty())
        throw Error(problem);
    // Only reads the first free ID; nothing here marks it as used.
    return m_images.UsedImageIds.firstFree();
}

QString ImageCommands::freeTitle(const QString &title, int id) const
{
    const TitleState state = titleState(title);
    if (state == TitleState::Invalid)
        throw Error(TitleProblem(title));
    if (state == TitleState::Free)
        return title;
    // Example: with "Logo" taken and id 5, "Logo 5" is tried, then "Logo 1", "Logo 2" and so on
    // until titleState reports Free.
    if (const QString withId = title + u' ' + QString::number(id); titleState(withId) == TitleState::Free)
        return withId;
    for (int k = 1;; ++k)
        if (const QString numbered = title + u' ' + QString::number(k); titleState(numbered) == TitleState::Free)
            return numbered;
}

std::optional<AddedImage> ImageCommands::ImportImage(const QString &source, const ImagePropertiesAsker &ask)
{
    // The ID is checked before any decoding, so a full project fails at once.
    const int id = takeFreeId();
    // The project keeps a picture no larger than its screen (unless asked to
    // keep it at its own size), so a large one need not be decoded whole.
    const LoadedPicture picture = loadPicture(source, m_screen);
    ImageProperties properties;
    properties.title = TitleOf(source);
    // Only a taken title gets the ID suffix; an invalid or preview title is left for the dialog
    // loop to refuse.
    if (titleState(properties.title) == TitleState::Taken)
        properties.title += u' ' + QString::number(id);
    properties.width = picture.size.width();
    properties.height = picture.size.height();
    // The dialog is shown again after each refused title, until the title passes or the user
    // closes it.
    for (;;) {
        if (!ask(properties, true))
            return std::nullopt;
        const QString problem = TitleProblem(properties.title);
        if (problem.isEmpty())
            break;
        dialogs().message(problem);
    }
    return addPicture(source, picture, properties, id);
}

ImportedImage ImageCommands::AddImage(const QString &source)
{
    const int id = takeFreeId();
    const LoadedPicture picture = loadPicture(source);
    ImageProperties properties;
    // freeTitle throws when the file name's title is not valid.
    properties.title = freeTitle(TitleOf(source), id);
    properties.width = picture.size.width();
    properties.height = picture.size.height();
    const AddedImage added = addPicture(source, picture, properties, id);
    return {added.title, added.id};
}

AddedImage ImageCommands::addPicture(const QString &source, const LoadedPicture &picture,
                                     const ImageProperties &properties, int id)
{
    // The picture is sized by the answered width, height and keepAspect before it is written.
    const QImage sized = sizedPicture(source, picture, {properties.width, properties.height, properties.keepAspect},
                                      m_screen);
    AddedImage added;
    added.title = properties.title;
    added.id = id;
    // The bitmap is always named after the title with the ".bmp" extension, whatever the source's
    // format.
    added.picturePath = m_folder + properties.title + QStringLiteral(".bmp");
    added.imageFile = ImageIniPath(added.picturePath);

    SaveBmp24(added.picturePath, sized);
    // A library image brings its areas along.
    if (const QString sourceImageFile = ImageIniPath(source); QFileInfo(sourceImageFile).isFile())
        CopyFileWithMessage(added.imageFile, sourceImageFile);
    try {
        IniFile(added.imageFile).update([&](IniDocument &doc) {
            doc.setValue(ImageKeySection, QStringLiteral("Index"), QString::number(id));
            doc.setValue(ImageKeySection, QStringLiteral("Ext"), QStringLiteral("bmp"));
            doc.setValue(ImageKeySection, QStringLiteral("Width"), QString::number(sized.width()));
            doc.setValue(ImageKeySection, QStringLiteral("Height"), QString::number(sized.height()));
        });
    } catch (...) {
        // Half an image would be listed at the next load; leave none.
        QFile::remove(added.imageFile);
        QFile::remove(added.picturePath);
        throw;
    }

    added.position = m_images.InsertImage(added.picturePath, id);
    // Keeps CurrentImage on the same image: with CurrentImage 3 and an insert at position 2, it
    // becomes 4.
    if (m_images.CurrentImage >= added.position)
        ++m_images.CurrentImage;
    return added;
}

bool ImageCommands::ReplaceImage(const QString &picturePath, const QString &source, const ImagePropertiesAsker &ask)
{
    const LoadedPicture picture = loadPicture(source, m_screen);
    ImageProperties properties;
    properties.title = TitleOf(picturePath);
    properties.width = picture.size.width();
    properties.height = picture.size.height();
    if (!ask(properties, false))
        return false;
    const QImage sized = sizedPicture(source, picture, {properties.width, properties.height, properties.keepAspect},
                                      m_screen);

    // The old bitmap's bytes are kept so they can be put back. An unreadable old file gives empty
    // bytes, and nothing is restored then.
    const QByteArray previous = ReadFileBytes(picturePath).value_or(QByteArray());
    SaveBmp24(picturePath, sized);
    try {
        IniFile(ImageIniPath(picturePath)).update([&](IniDocument &doc) {
            doc.setValue(ImageKeySection, QStringLiteral("Width"), QString::number(sized.width()));
            doc.setValue(ImageKeySection, QStringLiteral("Height"), QString::number(sized.height()));
        });
    } catch (...) {
        // The sizes in the image file must go with the picture beside it.
        if (!previous.isEmpty())
            WriteFileReplacing(picturePath, previous);
        throw;
    }
    return true;
}

QList<WindowImageUse> ImageCommands::ImageUses(const QString &title) const
{
    QList<WindowImageUse> uses;
    for (int pos = 0; pos < m_windowFiles.size(); ++pos) {
        // Each window file is read afresh.
        const InstanceTable table{IniFile(m_windowFiles[pos])};
        WindowImageUse use{pos, m_windowFiles[pos], {}};
        const QList<int> &numbers = table.numbers();
        // The instance numbers are walked from the back, so each use lists them in reverse order
        // of numbers().
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
            if (table.instance(*n).imageTitle() == title)
                use.instances.append(*n);
        if (!use.instances.isEmpty())
            uses.append(use);
    }
    return uses;
}

QStringList ImageCommands::ActionsNamingImage(const QString &title) const
{
    QStringList actions;
    for (const QString &winPath : m_windowFiles) {
        const IniFile win(winPath);
        const InstanceTable table(win);
        // The image's own instances go with it, and their actions too.
        QStringList going;
        // Names of the instances showing this image; actions in their own sections are deleted
        // along with them.
        for (const int n : table.numbers()) {
            const InstanceInfo instance = table.instance(n);
            if (instance.imageTitle() == title)
                going.append(instance.name);
        }
        for (const QString &section : ActionSectionNames(win)) {
            // The instance part of the action's section name is compared with the names of the
            // instances being deleted.
            if (going.contains(InstancePart(section)))
                continue;
            const ActionInfo action = ReadActionOf(win, section);
            if ((action.kind == ActionAddImage || action.kind == ActionRemoveImage) && action.image == title)
                actions.append(TitleOf(winPath) + QStringLiteral(": ") + section);
        }
    }
    return actions;
}

QString ImageCommands::DeleteQuestion(int pos) const
{
    const int position = positionOf(pos);
    if (position < 0)
        return {};
    const QString title = TitleOf(m_images.ImageFiles[position]);
    QString question = QStringLiteral("Delete ") + title + QStringLiteral("? ");
    QStringList actions = ActionsNamingImage(title);
    if (actions.isEmpty())
        return question;
    // A message box holds a few lines; the rest are counted.
    constexpr int Listed = 20;
    // Example: 25 actions list the first 20, followed by "and 5 more".
    const qsizetype more = actions.size() - Listed;
    if (more > 0) {
        actions = actions.mid(0, Listed);
        actions.append(QStringLiteral("and %1 more").arg(more));
    }
    return question + QStringLiteral("These actions name it and will have no image to add or remove: ")
           + actions.join(QStringLiteral(", ")) + u'.';
}

int ImageCommands::positionOf(int pos) const
{
    // -1 stands for the open image; any invalid position becomes -1.
    const int p = pos == -1 ? m_images.CurrentImage : pos;
    return m_images.IsValidPosition(p) ? p : -1;
}

void ImageCommands::deleteImageAt(int position)
{
    const QString picturePath = m_images.ImageFiles[position];
    // The index is read before the files are deleted, so the ID can be freed afterwards.
    const int id = ReadImageIndex(picturePath);
    deleteImageFiles(picturePath);
    m_images.UsedImageIds.remove(id);
    m_images.ImageFiles.removeAt(position);
    // The open image becomes -1 when it is deleted, and moves down one when it was after the
    // removed entry.
    if (m_images.CurrentImage == position)
        m_images.CurrentImage = -1;
    else if (m_images.CurrentImage > position)
        --m_images.CurrentImage;
}

int ImageCommands::RemoveProjectImage(int pos, const std::function<void(const WindowImageUse &)> &removeFromWindow)
{
    const int position = positionOf(pos);
    if (position < 0)
        return -1;
    const QString picturePath = m_images.ImageFiles[position];
    // The Trash copy comes first; when it fails, nothing has been deleted or changed.
    if (const QString reason = CopyToTrash(existingFilesOf(picturePath)); !reason.isEmpty()) {
        dialogs().message(CopyFailureMessage(reason));
        return -1;
    }
    // The uses are collected while the image is still listed; the callbacks run only after it is
    // gone.
    const QList<WindowImageUse> uses = ImageUses(TitleOf(picturePath));
    deleteImageAt(position);
    if (removeFromWindow)
        for (const WindowImageUse &use : uses)
            removeFromWindow(use);
    return position;
}

void ImageCommands::RemoveImageFile(const QString &path)
{
    int position = -1;
    for (int p = 0; p < m_images.Count() && position < 0; ++p)
        if (m_images.ImageFiles[p].compare(path, Qt::CaseInsensitive) == 0)
            position = p;
    if (position < 0)
        return;
    if (const QString reason = CopyToTrash(existingFilesOf(m_images.ImageFiles[position])); !reason.isEmpty())
        throw Error(CopyFailureMessage(reason));
    deleteImageAt(position);
}

std::optional<QString> ImageCommands::RenameImage(int pos)
{
    const int position = positionOf(pos);
    if (position < 0)
        return std::nullopt;
    const QString entry = m_images.ImageFiles[position];
    const QString oldTitle = TitleOf(entry);
    QString answer = oldTitle;
    // Nothing happens when the dialog is cancelled or the answer is empty or unchanged.
    if (!dialogs().input(QStringLiteral("Image"), QStringLiteral("Enter new name:"), answer) || answer.isEmpty()
        || answer == oldTitle)
        return std::nullopt;
    const qsizetype dot = answer.lastIndexOf(u'.');
    // A typed extension is cut at the last dot: "Logo2.bmp" becomes "Logo2", and "my.logo" becomes
    // "my".
    const QString newTitle = dot < 0 ? answer : answer.left(dot);
    if (newTitle == oldTitle)
        return std::nullopt;
    if (const QString problem = TitleProblem(newTitle, position); !problem.isEmpty()) {
        // A title that is no file name is reported as typed, before the cut.
        dialogs().message(titleState(newTitle, position) == TitleState::Invalid ? InvalidTitleText(answer) : problem);
        return std::nullopt;
    }

    // The new entry keeps the old entry's folder and extension.
    const QString newEntry = FolderOf(entry) + newTitle + entry.mid(entry.lastIndexOf(u'.'));
    const bool hasPicture = QFileInfo::exists(entry);
    const bool moved = (!hasPicture || moveFile(entry, newEntry));
    // The picture moves first, then the image file. If the second move fails, a moved picture is
    // moved back.
    if (!moved || !moveFile(ImageIniPath(entry), ImageIniPath(newEntry))) {
        if (moved && hasPicture)
            QFile::rename(newEntry, entry);
        dialogs().message(QStringLiteral("Unable to rename ") + oldTitle + QStringLiteral(" to ") + newTitle
                          + QStringLiteral("."));
        return std::nullopt;
    }
    // The entry is updated before the windows. The catch below puts the entry and both files back
    // when a window write throws.
    m_images.ImageFiles[position] = newEntry;
    try {
        RenameImageInWindows(oldTitle, newTitle);
    } catch (...) {
        // The windows still name the old title (or were put back): so does the image.
        m_images.ImageFiles[position] = entry;
        moveFile(ImageIniPath(newEntry), ImageIniPath(entry));
        if (hasPicture)
            moveFile(newEntry, entry);
        throw;
    }
    return newTitle;
}

void ImageCommands::RenameImageInWindows(const QString &oldTitle, const QString &newTitle)
{
    // Nothing is done when there is no old title or the titles are equal.
    if (oldTitle.isEmpty() || oldTitle == newTitle)
        return;
    // A window that cannot be written ends the rename: those written before
    // it get their old bytes back, so no window names a title the image lost.
    QList<QPair<QString, QByteArray>> written;
    try {
        renameInWindows(oldTitle, newTitle, written);
    } catch (...) {
        // Every window already written gets its saved bytes back before the error goes on.
        for (const auto &[path, bytes] : written)
            WriteWhole(path, bytes);
        throw;
    }
}

void ImageCommands::renameInWindows(const QString &oldTitle, const QString &newTitle,
                                    QList<QPair<QString, QByteArray>> &written)
{
    for (const QString &winPath : m_windowFiles) {
        IniFile win(winPath);
        const InstanceTable table(win);
        // named holds instances called oldTitle, and showing holds instances whose image title is
        // oldTitle; one instance can be in both.
        QList<int> named, showing;
        bool nameTaken = false;
        for (const int n : table.numbers()) {
            const InstanceInfo instance = table.instance(n);
            if (instance.name == oldTitle)
                named.append(n);
            else if (instance.name.compare(newTitle, Qt::CaseInsensitive) == 0)
                nameTaken = true;
            if (instance.imageTitle() == oldTitle)
                showing.append(n);
        }
        if (nameTaken)
            named.clear();
        const QStringList sections = ActionSectionNames(win);
        QStringList targeting;
        // Action sections whose image key names oldTitle.
        for (const QString &section : sections)
            if (win.readString(section, QStringLiteral("image")) == oldTitle)
                targeting.append(section);
        QStringList newNames = sections;
        int firstRenamed = -1;
        if (!named.isEmpty())
            for (int i = 0; i < sections.size(); ++i)
                if (InstancePart(sections[i]) == oldTitle) {
                    // Example: section "Logo/Click" becomes "NewLogo/Click". firstRenamed marks
                    // where the rewrite of sections starts.
                    newNames[i] = newTitle + u'/' + AreaPart(sections[i]);
                    if (firstRenamed < 0)
                        firstRenamed = i;
                }
        // A window with nothing to change is not read or written.
        if (named.isEmpty() && showing.isEmpty() && targeting.isEmpty())
            continue;

        // The bytes are read before the update for the rollback, and recorded only when they could
        // be read.
        const std::optional<QByteArray> before = ReadFileBytes(winPath);
        win.update([&](IniDocument &doc) {
            for (const int n : named)
                doc.setValue(ImagesSection, InstanceKey("name", n), newTitle);
            for (const int n : showing)
                doc.setValue(ImagesSection, InstanceKey("file", n), newTitle);
            for (const QString &section : targeting)
                doc.setValue(section, QStringLiteral("image"), newTitle);
            if (firstRenamed >= 0)
                RewriteSectionsFrom(doc, sections, newNames, firstRenamed);
        });
        if (before)
            written.append({winPath, *before});
    }
}

bool ImageCommands::CopyImageToFolder(const QString &folder, const QString &bitmapPath)
{
    const QString target = WithTrailingSlash(folder);
    const QString imageFile = ImageIniPath(bitmapPath);
    // Both copies are attempted even when the first fails, and each failure shows its own message.
    const bool picture = CopyFileWithMessage(target + FileNameOf(bitmapPath), bitmapPath);
    const bool areas = CopyFileWithMessage(target + FileNameOf(imageFile), imageFile);
    return picture && areas;
}

} // namespace pw
