/*
 * Implements ImageList. It loads the pictures named by the project's .img files in ID order, opens
 * one image, writes area edits back to that image file, and carries area renames and deletions
 * into window action sections named "<instance>/<area>". ImageFiles and UsedImageIds are kept in
 * step by InsertImage. CurrentImage is set by OpenImage and read by SaveAreas, DeleteArea,
 * GetImageName(-1) and CurrentImageFile. The caller must set RenamedArea and OldAreaName before
 * SaveAreas for a rename to happen. Every change goes through IniFile::update on an IniDocument.
 */
#include "ImageList.h"

#include "EnumNames.h"
#include "Folders.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "SectionRewrite.h"
#include "WindowFile.h"

#include <algorithm>

namespace pw {
namespace {

// Names the area panel may give an area: a section of its own that neither
// breaks the file's syntax nor lands in [Image] or [areas].
bool IsValidAreaName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // trimmed == name rejects names with leading or trailing blanks, such as " Ok". "]" and line
    // breaks are refused because the name becomes a section header.
    return !trimmed.isEmpty() && trimmed == name && IsAreaSection(name) && !name.contains(u']')
        && !name.contains(u'\r') && !name.contains(u'\n');
}

// Compares case-insensitively against the other rows and against the file's current area sections.
// Index row is skipped in both lists, because that row and that section are the ones being
// renamed.
bool NameTakenByOther(const QString &name, int row, const QList<AreaInfo> &rows,
                      const QStringList &sections)
{
    for (int k = 0; k < rows.size(); ++k)
        if (k != row && SameSectionName(rows[k].name, name))
            return true;
    for (int j = 0; j < sections.size(); ++j)
        if (j != row && SameSectionName(sections[j], name))
            return true;
    return false;
}

// All eight keys are written on every save, so defaults read at open time become explicit values
// in the file.
void WriteArea(IniDocument &doc, const AreaInfo &area)
{
    const QString &s = area.name;
    doc.setValue(s, QStringLiteral("type"), QString::number(area.type));
    doc.setValue(s, QStringLiteral("FGcolor"), QString::number(area.fgColor));
    doc.setValue(s, QStringLiteral("BGcolor"), QString::number(area.bgColor));
    doc.setValue(s, QStringLiteral("Font"), area.font);
    doc.setValue(s, QStringLiteral("x"), QString::number(area.rect.left()));
    doc.setValue(s, QStringLiteral("y"), QString::number(area.rect.top()));
    doc.setValue(s, QStringLiteral("w"), QString::number(area.rect.width()));
    doc.setValue(s, QStringLiteral("h"), QString::number(area.rect.height()));
}

// Names of the instances in a window that show the image titled title.
QStringList InstancesOfImage(const IniFile &win, const QString &title)
{
    // Matches the title exactly, case included.
    const InstanceTable table(win);
    QStringList names;
    for (const int n : table.numbers())
        if (const InstanceInfo instance = table.instance(n); instance.imageTitle() == title)
            names.append(instance.name);
    return names;
}

// Renames "<instance>/<oldArea>" to "<instance>/<newArea>" for the given
// instances, keeping each section's place and setting its label to newArea.
void RenameAreaInWindow(const QString &winPath, const QStringList &instances,
                        const QString &oldArea, const QString &newArea)
{
    // An empty result means the section belongs to none of the instances' "<instance>/<oldArea>"
    // sections, so it is left alone.
    auto renamedName = [&](const QString &section) {
        for (const QString &m : instances)
            if (SameSectionName(section, m + u'/' + oldArea))
                return m + u'/' + newArea;
        return QString();
    };
    IniFile win(winPath);
    QStringList names = ActionSectionNames(win);
    // Returns before update when nothing would be renamed, so that window file is not rewritten.
    if (std::none_of(names.begin(), names.end(), [&](const QString &s) { return !renamedName(s).isEmpty(); }))
        return;

    win.update([&](IniDocument &doc) {
        for (int i = 0; i < names.size(); ++i) {
            const QString target = renamedName(names[i]);
            if (target.isEmpty())
                continue;
            // A leftover section of the new name would swallow the renamed
            // action's keys; the renamed action replaces it.
            for (int j = 0; j < names.size(); ++j)
                if (j != i && SameSectionName(names[j], target)) {
                    // takeAt keeps names matching the document. When the erased section stood
                    // before i, the renamed section has moved left by one, so i is decremented to
                    // keep pointing at it.
                    doc.eraseSection(names.takeAt(j));
                    if (j < i)
                        --i;
                    break;
                }
            QStringList newNames = names;
            newNames[i] = target;
            // The callback changes only the renamed section (k == i). It finds its "name" key
            // regardless of case and sets it to newArea.
            RewriteSectionsFrom(doc, names, newNames, i, [&](int k, SectionValues &values) {
                if (k != i)
                    return;
                for (auto &kv : values)
                    if (kv.first.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
                        kv.second = newArea;
            });
            // A section that had no name key gets one, so its label always matches the new area.
            if (!doc.value(target, QStringLiteral("name")))
                doc.setValue(target, QStringLiteral("name"), newArea);
            // Later iterations compare against the names as they now stand in the document.
            names = newNames;
        }
    });
}

} // namespace

void ImageList::LoadImages(const QString &folder)
{
    // All three lists are reset first, so a reload never mixes entries from the previous folder.
    ImageFiles.clear();
    UsedImageIds.clear();
    LeftOut.clear();
    const QStringList files = ListProjectFiles(folder, QStringLiteral(".img"), &LeftOut);
    const IniReadScope oneLookPerFile;
    IniFile::preload(files);
    for (const QString &iniPath : files) {
        const IniFile ini(iniPath);
        // An image with a missing or out-of-range Index is still listed, with id -1.
        const int id = ValidIdOrNone(ini.readInteger(QStringLiteral("Image"), QStringLiteral("Index"), -1));
        const QString ext = PictureExtension(ini.readString(QStringLiteral("Image"), QStringLiteral("Ext"),
                                                            QStringLiteral(".bmp")));
        // The Ext value is cleaned by PictureExtension, falling back to bmp, before it becomes the
        // picture's suffix.
        const QString picture = ReplaceExt(iniPath, ext);
        // ListProjectFiles has checked only the .img file. The picture it names is checked here as
        // well.
        if (LinksOutOf(folder, picture)) {
            LeftOut.append(picture);
            continue;
        }
        InsertImage(picture, id);
    }
}

int ImageList::InsertImage(const QString &entry, int id)
{
    // With IDs {2,5} in use and id 3, one used ID is not greater, so the entry goes to position 1,
    // between the images with IDs 2 and 5.
    const int pos = InsertPositionById(UsedImageIds, id, Count());
    ImageFiles.insert(pos, entry);
    UsedImageIds.add(id);
    return pos;
}

QList<ListEntry> ImageList::Thumbnails() const
{
    QList<ListEntry> entries;
    for (const QString &entry : ImageFiles)
        entries.append({entry, TitleOf(entry)});
    return entries;
}

std::optional<OpenedImage> ImageList::OpenImage(int pos)
{
    // Only a valid explicit position changes CurrentImage. -1 keeps it, and any other invalid
    // position also leaves it as it was.
    if (pos != -1 && IsValidPosition(pos))
        CurrentImage = pos;
    if (!IsValidPosition(resolve(pos)))
        return std::nullopt;

    OpenedImage opened;
    opened.picturePath = ImageFiles[CurrentImage];
    // A failed load still returns the areas and enumText, with picture null and problem set.
    if (!opened.picture.load(opened.picturePath))
        opened.problem = QStringLiteral("Unable to load picture ") + opened.picturePath;
    opened.areas = ReadImageAreas(opened.picturePath);
    // Uses the current image's title, which was just set above.
    opened.enumText = QStringLiteral("enum: ") + cnames::ImageEnumName(GetImageName(-1, false));
    return opened;
}

void ImageList::SaveAreas(QList<AreaInfo> &rows, const QStringList &windowFiles)
{
    // With no image open there is nothing to write, and windows are not touched.
    const QString iniPath = CurrentImageFile();
    if (iniPath.isEmpty())
        return;
    IniFile ini(iniPath);
    bool renameWindows = false;
    ini.update([&](IniDocument &doc) {
        // The count is written as the number of rows, so rows that are later skipped as invalid
        // are still counted.
        doc.setValue(QStringLiteral("areas"), QStringLiteral("count"), QString::number(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            // Only the row being renamed is checked. Every other row is written under the name it
            // already has.
            if (r == RenamedArea) {
                // Area sections are collected from the document in file order, so sections[r] is
                // the section that row r stood for. When the file has fewer sections, the row is
                // new and OldAreaName serves as the fallback.
                QStringList sections;
                for (const QString &s : doc.sections())
                    if (IsAreaSection(s))
                        sections.append(s);
                const QString fallback = r < sections.size() ? sections[r] : OldAreaName;
                const QString &wanted = rows[r].name;
                if (!IsValidAreaName(wanted) || NameTakenByOther(wanted, r, rows, sections)) {
                    // The refused name is replaced in rows, which is how the caller gets the old
                    // name back.
                    rows[r].name = fallback;
                } else {
                    renameWindows = true;
                    if (r < sections.size()) {
                        QStringList newNames = sections;
                        newNames[r] = wanted;
                        // An existing section is renamed in place. A new row has no section yet,
                        // so WriteArea below creates one under its name.
                        RewriteSectionsFrom(doc, sections, newNames, r);
                    }
                }
            }
            // Rows whose name is still invalid, for example empty or "Image", are not written at
            // all.
            if (IsValidAreaName(rows[r].name))
                WriteArea(doc, rows[r]);
        }
    });

    // Taken after any revert, so a refused rename gives the old name and stops the window pass
    // below.
    const QString newName = RenamedArea >= 0 && RenamedArea < rows.size() ? rows[RenamedArea].name : QString();
    // The comparison is exact, so a change of case only, such as "ok" to "Ok", still updates the
    // windows.
    if (!renameWindows || OldAreaName.isEmpty() || newName == OldAreaName)
        return;
    const QString title = GetImageName(-1, false);
    for (const QString &winPath : windowFiles) {
        const QStringList instances = InstancesOfImage(IniFile(winPath), title);
        if (!instances.isEmpty())
            RenameAreaInWindow(winPath, instances, OldAreaName, newName);
    }
}

void ImageList::DeleteArea(const QString &area, int rowCount, const QStringList &windowFiles)
{
    const QString iniPath = CurrentImageFile();
    if (iniPath.isEmpty())
        return;
    // The count is the caller's rowCount and is not recounted from the file. The erase is guarded
    // so that [Image] or [areas] cannot be removed.
    IniFile(iniPath).update([&](IniDocument &doc) {
        if (IsAreaSection(area))
            doc.eraseSection(area);
        doc.setValue(QStringLiteral("areas"), QStringLiteral("count"), QString::number(rowCount));
    });

    const QString title = GetImageName(-1, false);
    for (const QString &winPath : windowFiles) {
        IniFile win(winPath);
        QStringList sections = ActionSectionNames(win);
        if (sections.isEmpty())
            continue;
        QStringList doomed;
        const InstanceTable table(win);
        for (const int n : table.numbers()) {
            // Instances are matched here by their "file" text, whereas SaveAreas uses
            // InstanceInfo::imageTitle.
            if (table.text("file", n) != title)
                continue;
            const QString section = table.text("name", n) + u'/' + area;
            for (int i = 0; i < sections.size(); ++i)
                if (SameSectionName(sections[i], section)) {
                    // takeAt removes the match, so two instances with the same name cannot claim
                    // the same section twice.
                    doomed.append(sections.takeAt(i));
                    break;
                }
        }
        // A window is rewritten only when one of its sections is to be erased.
        if (!doomed.isEmpty())
            win.update([&](IniDocument &doc) {
                for (const QString &s : doomed)
                    doc.eraseSection(s);
            });
    }
}

QList<ImageMenuItem> ImageList::BuildImageMenus() const
{
    QList<ImageMenuItem> items;
    for (int p = 0; p < Count(); ++p) {
        // Each image file is reopened. Images without a valid Index get no menu item.
        const int id = ReadImageIndex(ImageFiles[p]);
        if (id < 0)
            continue;
        const QString caption = QString::number(id) + QStringLiteral(" - ") + TitleOf(ImageFiles[p]);
        // The position suffix keeps identifiers apart when two captions clean to the same text. "3
        // - Button" at position 0 gives "3Button_0".
        items.append({id, caption, EnumSafeName(caption) + u'_' + QString::number(p)});
    }
    return items;
}

QString ImageList::GetImageName(int pos, bool withPath) const
{
    const int p = resolve(pos);
    if (!IsValidPosition(p))
        return {};
    return withPath ? ImageFiles[p] : TitleOf(ImageFiles[p]);
}

int ImageList::readImageSize(int pos, const QString &key) const
{
    const int p = resolve(pos);
    if (!IsValidPosition(p))
        return 1;
    // An invalid position, a missing key or a key of 1 all give 1. Other values are clamped to the
    // coordinate limit.
    return ClampCoordinate(IniFile(ImageIniPath(ImageFiles[p])).readInteger(QStringLiteral("Image"), key, 1));
}

int ImageList::ReadImageWidth(int pos) const { return readImageSize(pos, QStringLiteral("Width")); }
int ImageList::ReadImageHeight(int pos) const { return readImageSize(pos, QStringLiteral("Height")); }

int ImageList::FindImage(const QString &title) const
{
    // Titles are compared exactly, case included, and the first match wins.
    for (int p = 0; p < Count(); ++p)
        if (TitleOf(ImageFiles[p]) == title)
            return p;
    return -1;
}

QString ImageList::FindImageById(int id) const
{
    // An empty ID set or an invalid id returns at once. Otherwise each file's Index is read again
    // rather than taken from UsedImageIds.
    if (UsedImageIds.isEmpty() || ValidIdOrNone(id) < 0)
        return {};
    for (const QString &entry : ImageFiles)
        if (ReadImageIndex(entry) == id)
            return entry;
    return {};
}

QString ImageList::FindImageFile(const QString &title) const
{
    if (title.isEmpty())
        return {};
    // Only the first TIdSet::Capacity entries are searched.
    const int limit = std::min(Count(), TIdSet::Capacity);
    for (int p = 0; p < limit; ++p)
        if (TitleOf(ImageFiles[p]) == title)
            return ImageFiles[p];
    return {};
}

QString ImageList::CurrentImageFile() const
{
    return IsValidPosition(CurrentImage) ? ImageIniPath(ImageFiles[CurrentImage]) : QString();
}

} // namespace pw
