/*
 * Keeps the project's window files in window-ID order, and reads, opens and edits them through
 * IniFile. LoadWindows fills WindowFiles, the window and instance ID sets and LeftOut, and repairs
 * missing or repeated instance IDs along the way; most later calls take a 0-based position into
 * that list. OpenWindow builds the picture boxes and action rows of one window through ReadWindow
 * and placeInstance, then records CurrentWindow and ActionSections. The ReadCur... readers,
 * SaveAction, AddWindowImage, DeleteWindowImage, SaveWindow and MoveInstanceAreas act on that open
 * window. CurrentWindow and OpenedWindow::number are 1-based, and action sections are named
 * "<instance>/<area>".
 */
#include "WindowList.h"

#include "EnumNames.h"
#include "Error.h"
#include "Folders.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "WindowPreview.h"

#include <algorithm>

namespace pw {
namespace {

// Tags keep the instance number in the high and the area in the low word.
constexpr int MaxInstanceNumber = 0x7FFF;

// The same key holds the count of both [images] and [Include Files].
const QString CountKey = QStringLiteral("count");

// The fallback when no window file can be read: the section becomes the action's name, and every
// other field keeps the value ActionInfo is built with.
ActionInfo DefaultAction(const QString &section)
{
    ActionInfo a;
    a.name = section;
    return a;
}

} // namespace

QColor OpenedWindow::canvasColor() const
{
    return WindowBackground(clearFirst, clearColor);
}

// ---- the list ---------------------------------------------------------------

void WindowList::LoadWindows(const QString &folder)
{
    // Every list and ID set is emptied first, so loading another folder starts from nothing.
    // Instance IDs are then counted only across the windows of this load.
    m_folder = folder;
    WindowFiles.clear();
    UsedWindowIds.clear();
    UsedInstanceIds.clear();
    LeftOut.clear();
    const QStringList files = ListProjectFiles(folder, QStringLiteral(".win"), &LeftOut);
    const IniReadScope oneLookPerFile;
    IniFile::preload(files);
    for (const QString &path : files) {
        // A window whose preview links out of the folder is reported in LeftOut by its preview
        // path. It gets no position, and none of its instance IDs are marked.
        if (LinksOutOf(folder, PreviewPath(path))) {
            LeftOut.append(PreviewPath(path));
            continue;
        }
        // Repair runs file by file before the next file is looked at. So when two windows share an
        // instance ID, the file listed first keeps it and the later one is renumbered.
        repairInstanceIds(path);
        // A missing Index reads as -1 and passes through ValidIdOrNone before InsertWindow uses it
        // to choose the position.
        const int id = ValidIdOrNone(IniFile(path).readInteger(WindowSection, QStringLiteral("Index"), -1));
        InsertWindow(path, id);
    }
}

// An instance without an ID, or with one met before, gets the first free ID.
// Only instances with keys in the file are looked at, so a damaged count never
// fills the file with IDs of phantom instances.
void WindowList::repairInstanceIds(const QString &winPath)
{
    const InstanceTable table{IniFile(winPath)};
    QList<QPair<int, int>> newIds;   // instance number, new ID
    for (const int n : table.numbers()) {
        const int id = table.integer("id", n, -1);
        // An ID of -1 means the instance has no id key. An ID already in the set was claimed by an
        // earlier instance of this or another file. Example: two instances with id 5; the first
        // marks 5, and the second gets firstFree, say 0 if 0 is unused.
        if (id != -1 && !UsedInstanceIds.contains(id)) {
            UsedInstanceIds.add(id);   // values outside 0..1023 mark nothing
            continue;
        }
        const int freeId = UsedInstanceIds.firstFree();
        // A negative firstFree leaves the instance as it stands, and no ID is written for it.
        if (freeId < 0)
            continue;
        // The ID is marked at once, so the next instance that needs one gets a different ID.
        UsedInstanceIds.add(freeId);
        newIds.append({n, freeId});
    }
    // The file is rewritten only when some ID changed, so a load with no repairs writes nothing.
    if (newIds.isEmpty())
        return;
    IniFile(winPath).update([&](IniDocument &doc) {
        for (const auto &[n, id] : newIds)
            doc.setValue(ImagesSection, InstanceKey("id", n), QString::number(id));
    });
}

int WindowList::InsertWindow(const QString &path, int id)
{
    // The position is worked out from the IDs of the windows already listed, before id itself is
    // marked.
    const int pos = InsertPositionById(UsedWindowIds, id, Count());
    WindowFiles.insert(pos, path);
    UsedWindowIds.add(id);
    return pos;
}

QString WindowList::PreviewPath(const QString &winPath)
{
    // "dir/main.win" gives "dir/main_preview.bmp". A path without ".win" keeps its whole text, so
    // "dir/main" also gives "dir/main_preview.bmp".
    const QString stem = winPath.endsWith(QLatin1String(".win")) ? winPath.chopped(4) : winPath;
    return stem + QStringLiteral("_preview.bmp");
}

QList<ListEntry> WindowList::Thumbnails() const
{
    QList<ListEntry> entries;
    // Entries follow WindowFiles, so entry i belongs to window position i.
    for (const QString &path : WindowFiles)
        entries.append({PreviewPath(path), TitleOf(path)});
    return entries;
}

// ---- opening ----------------------------------------------------------------

std::optional<OpenedWindow> WindowList::OpenWindow(int number)
{
    // number is 1-based. -1 skips this check and takes CurrentWindow. With no window open that is
    // -1 as well, so ReadWindow(-2) gives nullopt.
    if (number != -1 && !IsValidPosition(number - 1))
        return std::nullopt;
    if (number == -1)
        number = CurrentWindow;
    std::optional<OpenedWindow> w = ReadWindow(number - 1);
    if (!w)
        return std::nullopt;
    // CurrentWindow and ActionSections change only when the read succeeds, so a failed open leaves
    // the previous window open.
    CurrentWindow = number;
    ActionSections.clear();
    // ActionSections keeps the order of actionRows, so Actions row i maps to ActionSections[i],
    // which GetActionSection and SaveAction rely on.
    for (const ActionRow &row : w->actionRows)
        ActionSections.append(row.section);
    return w;
}

std::optional<OpenedWindow> WindowList::ReadWindow(int pos) const
{
    if (!IsValidPosition(pos))
        return std::nullopt;
    OpenedWindow w;
    w.number = pos + 1;
    w.path = WindowFiles[pos];
    w.name = TitleOf(w.path);
    w.windowEnum = cnames::WindowEnumName(w.name);
    const IniFile ini(w.path);
    // A missing Width or Height counts as 100 before clamping.
    w.size = QSize(ClampWindowSide(ini.readInteger(WindowSection, QStringLiteral("Width"), 100)),
                   ClampWindowSide(ini.readInteger(WindowSection, QStringLiteral("Height"), 100)));
    w.clearFirst = ini.readBool(WindowSection, QStringLiteral("Clear First"), false);
    w.clearColor = ini.readInteger(WindowSection, QStringLiteral("Clear Color"), 0);
    w.displayFunction = ini.readString(WindowSection, QStringLiteral("Display"));
    w.includeCount = ini.readInteger(IncludeSection, CountKey, 0);
    w.includeFiles = ReadIncludeFiles(ini);

    const InstanceTable table(ini);
    // The cap keeps n << 16 in InstanceTag inside the high word. The loop also stops at the first
    // number without a name key, so a count larger than the stored keys ends the list there.
    const int count = std::min(table.count(), MaxInstanceNumber);
    for (int n = 1; n <= count && table.has("name", n); ++n) {
        InstanceInfo instance = table.instance(n);
        // The first instance of that name decides which image it shows.
        for (int k = 1; k < n; ++k)
            if (table.text("name", k) == instance.name) {
                instance.file = table.text("file", k);
                break;
            }
        // The 1-based n goes in, so the tag and the Delete/Move calls use the same instance
        // number.
        PlacedInstance placed = placeInstance(instance, n);
        w.instances.append(placed.view);
        w.actionRows.append(placed.actionRows);
    }
    return w;
}

PlacedInstance WindowList::placeInstance(const InstanceInfo &instance, int n) const
{
    PlacedInstance placed;
    WindowInstanceView &view = placed.view;
    view.instance = instance;
    view.tag = InstanceTag(n);
    const QString title = instance.imageTitle();
    // An empty path, meaning the title names no project file, leaves the picture null.
    view.picturePath = ProjectFilePath(m_folder, title, QStringLiteral("bmp"));
    if (!view.picturePath.isEmpty())
        view.picture.load(view.picturePath);

    const QString imageIni = imageIniOf(title);
    // Without an image file the instance gets a picture box but no Actions rows.
    if (imageIni.isEmpty())
        return placed;
    for (AreaInfo area : ReadImageAreas(imageIni)) {
        ActionRow row;
        row.section = instance.name + u'/' + area.name;
        // The area rect is shifted by the instance's top left, which puts it in window
        // coordinates.
        area.rect.translate(instance.rect.topLeft());
        row.area = area;
        // The low word is the area's sectionPosition clamped to 1..65535. It is never 0, so an
        // area box never reads as an instance tag. Example: instance 2, position 3 gives 0x20003.
        row.boxTag = view.tag | static_cast<quint32>(std::clamp(area.sectionPosition, 1, 0xFFFF));
        placed.actionRows.append(row);
    }
    return placed;
}

void WindowList::CloseCurrentWindow()
{
    CurrentWindow = -1;
    ActionSections.clear();
}

QString WindowList::imageIniOf(const QString &title) const
{
    // ProjectFilePath gives an empty string when title cannot name a project file, and callers
    // test for that.
    return ProjectFilePath(m_folder, title, QStringLiteral("img"));
}

// ---- editing the open window ------------------------------------------------

PlacedInstance WindowList::AddWindowImage(const QString &title, const QRect &rect, const QStringList &shownNames)
{
    const QString path = GetCurrentWindowFile();
    if (path.isEmpty())
        throw Error(QStringLiteral("No window is open."));
    const QString imageIni = imageIniOf(title);
    if (imageIni.isEmpty())
        throw Error(QStringLiteral("Invalid image name: ") + title);
    // The number follows the instances the editor shows, not the file's count. With three names
    // shown, the new instance is 4 and [images] count is written as 4.
    const int n = static_cast<int>(shownNames.size()) + 1;
    // The limit is checked before anything is written, so a throw leaves the file untouched.
    if (n > MaxInstanceNumber)
        throw Error(QStringLiteral("A window holds at most %1 images.").arg(MaxInstanceNumber));

    InstanceInfo instance;
    instance.number = n;
    instance.name = UniqueInstanceName(title, shownNames);
    instance.file = title;
    instance.imageIndex = ReadImageIndex(imageIni);
    instance.id = UsedInstanceIds.firstFree();
    instance.rect = rect;
    const QStringList areaNames = GetAreaNames(imageIni);
    // Default actions are written only when [areas] count is above zero, whatever area names are
    // found.
    const bool withAreas = ReadAreaCount(imageIni) > 0;

    // The count, every key of the instance and its default actions go into one update of the file.
    IniFile(path).update([&](IniDocument &doc) {
        auto set = [&](const char *key, const QString &value) {
            doc.setValue(ImagesSection, InstanceKey(key, n), value);
        };
        doc.setValue(ImagesSection, CountKey, QString::number(n));
        set("name", instance.name);
        set("file", instance.file);
        set("index", QString::number(instance.imageIndex));
        set("id", QString::number(instance.id));
        set("x", QString::number(rect.x()));
        set("y", QString::number(rect.y()));
        set("width", QString::number(rect.width()));
        set("height", QString::number(rect.height()));
        if (withAreas)
            WriteDefaultActions(doc, instance.name, areaNames);
    });
    // The ID is marked only after the write; firstFree above does not reserve it.
    UsedInstanceIds.add(instance.id);
    PlacedInstance placed = placeInstance(instance, n);
    // The new rows are appended after the rows of the instances already shown.
    for (const ActionRow &row : placed.actionRows)
        ActionSections.append(row.section);
    return placed;
}

std::optional<OpenedWindow> WindowList::DeleteWindowImage(int n)
{
    const QString path = GetCurrentWindowFile();
    if (path.isEmpty())
        return std::nullopt;
    // The window is reopened whether or not n named an instance, so the editor always shows the
    // file as it now stands.
    DeleteInstance(path, n, UsedInstanceIds);
    return OpenWindow(-1);
}

void WindowList::SaveWindow(const WindowEdits &edits)
{
    // Nothing is written when no window is open.
    if (const QString path = GetCurrentWindowFile(); !path.isEmpty())
        SaveWindowFile(path, edits);
}

QList<QPoint> WindowList::MoveInstanceAreas(int n, QPoint topLeft) const
{
    const QString path = GetCurrentWindowFile();
    if (path.isEmpty())
        return {};
    const InstanceTable table{IniFile(path)};
    // The instance's image is taken from the file as last saved, not from edits that SaveWindow
    // has not yet written.
    const QString imageIni = imageIniOf(table.instance(n).imageTitle());
    if (imageIni.isEmpty())
        return {};
    QList<QPoint> points = AreaOffsets(imageIni);
    // Offsets are relative to the picture. Example: an offset of (10, 5) with topLeft (100, 40)
    // gives (110, 45).
    for (QPoint &point : points)
        point += topLeft;
    return points;
}

// ---- readers ----------------------------------------------------------------

QString WindowList::GetWindowFile(int pos) const
{
    return IsValidPosition(pos) ? WindowFiles[pos] : QString();
}

QString WindowList::GetCurrentWindowFile() const
{
    // With no window open, CurrentWindow - 1 is -2, which gives an empty path.
    return GetWindowFile(CurrentWindow - 1);
}

int WindowList::FindWindowFile(const QString &name) const
{
    // The first path whose FileNameOf equals name + ".win", compared with case, wins; -1 when none
    // matches.
    const QString fileName = name + QStringLiteral(".win");
    for (int pos = 0; pos < Count(); ++pos)
        if (FileNameOf(WindowFiles[pos]) == fileName)
            return pos;
    return -1;
}

int WindowList::ReadWindowIndex(int pos) const
{
    if (!IsValidPosition(pos))
        return -1;
    return ValidIdOrNone(IniFile(WindowFiles[pos]).readInteger(WindowSection, QStringLiteral("Index"), -1));
}

QString WindowList::ReadWindowDisplay(int pos) const
{
    return IsValidPosition(pos) ? IniFile(WindowFiles[pos]).readString(WindowSection, QStringLiteral("Display"))
                                : QString();
}

bool WindowList::ReadClearFirst(int pos) const
{
    // pos -1 with no window open gives an empty path and so false.
    const QString path = fileOf(pos);
    return !path.isEmpty() && IniFile(path).readBool(WindowSection, QStringLiteral("Clear First"), false);
}

int WindowList::ReadClearColor(int pos) const
{
    const QString path = fileOf(pos);
    return path.isEmpty() ? 0 : IniFile(path).readInteger(WindowSection, QStringLiteral("Clear Color"), 0);
}

void WindowList::WriteClearFirst(int pos, bool value)
{
    // Writing to an invalid position, or to -1 with no window open, does nothing.
    if (const QString path = fileOf(pos); !path.isEmpty())
        IniFile(path).writeBool(WindowSection, QStringLiteral("Clear First"), value);
}

void WindowList::WriteClearColor(int pos, int value)
{
    if (const QString path = fileOf(pos); !path.isEmpty())
        IniFile(path).writeInteger(WindowSection, QStringLiteral("Clear Color"), value);
}

int WindowList::ReadInstanceCount(int pos) const
{
    return IsValidPosition(pos) ? ReadInstanceCountOf(IniFile(WindowFiles[pos])) : 0;
}

namespace {

// Key <key><n> of an instance that the window's count covers.
QString readInstanceString(const QString &path, const char *key, int n)
{
    if (path.isEmpty())
        return {};
    const IniFile ini(path);
    // Only numbers 1..count answer. A key stored for an n above the count reads as empty.
    if (n < 1 || n > ReadInstanceCountOf(ini))
        return {};
    return ini.readString(ImagesSection, InstanceKey(key, n));
}

int readInstanceInteger(const QString &path, const char *key, int n, int def)
{
    if (path.isEmpty())
        return def;
    const IniFile ini(path);
    // As above: an n outside 1..count gives def without reading the key.
    if (n < 1 || n > ReadInstanceCountOf(ini))
        return def;
    return ini.readInteger(ImagesSection, InstanceKey(key, n), def);
}

} // namespace

QString WindowList::ReadInstanceName(int pos, int n) const { return readInstanceString(GetWindowFile(pos), "name", n); }
QString WindowList::ReadInstanceFile(int pos, int n) const { return readInstanceString(GetWindowFile(pos), "file", n); }

int WindowList::ReadInstanceId(int pos, int n) const
{
    return ValidIdOrNone(readInstanceInteger(GetWindowFile(pos), "id", n, -1));
}

int WindowList::ReadInstanceImageIndex(int pos, int n) const
{
    return ReadInstanceImageIndexOf(GetWindowFile(pos), n);
}

int WindowList::ReadInstanceImageIndexOf(const QString &winPath, int n)
{
    return ValidIdOrNone(readInstanceInteger(winPath, "index", n, -1));
}

int WindowList::ReadInstanceX(int pos, int n) const { return ReadInstanceXOf(GetWindowFile(pos), n); }
// A missing x reads as -1 before ClampCoordinate is applied.
int WindowList::ReadInstanceXOf(const QString &winPath, int n) { return ClampCoordinate(readInstanceInteger(winPath, "x", n, -1)); }
int WindowList::ReadInstanceY(int pos, int n) const { return ReadInstanceYOf(GetWindowFile(pos), n); }
int WindowList::ReadInstanceYOf(const QString &winPath, int n) { return ClampCoordinate(readInstanceInteger(winPath, "y", n, -1)); }

int WindowList::ReadCurInstanceId(int n) const
{
    return ValidIdOrNone(readInstanceInteger(GetCurrentWindowFile(), "id", n, -1));
}

QString WindowList::FindInstanceImage(int pos, const QString &instanceName) const
{
    if (!IsValidPosition(pos))
        return {};
    const InstanceTable table{IniFile(WindowFiles[pos])};
    // The first instance whose name matches exactly is taken. One without a file key is taken to
    // show the image of its own name.
    for (const int n : table.numbers())
        if (table.text("name", n) == instanceName) {
            const QString file = table.text("file", n);
            return file.isEmpty() ? instanceName : file;
        }
    return {};
}

int WindowList::ReadIncludeCount(int pos) const
{
    return IsValidPosition(pos) ? IniFile(WindowFiles[pos]).readInteger(IncludeSection, CountKey, 0) : 0;
}

QString WindowList::ReadIncludeFile(int pos, int n) const
{
    if (!IsValidPosition(pos) || n < 1)
        return {};
    return IniFile(WindowFiles[pos]).readString(IncludeSection, InstanceKey("file", n));
}

int WindowList::TextAreaNumber(int pos, const QString &section) const
{
    if (!IsValidPosition(pos))
        return 0;
    // The section is split into its instance part and its area part; both are matched with
    // SameSectionName.
    const QString instancePart = InstancePart(section);
    const QString areaPart = AreaPart(section);
    const InstanceTable table{IniFile(WindowFiles[pos])};
    // k counts text boxes over instances in number order, then areas in AreaSections order.
    // Example: instance A with two text boxes and B with one; B's box gives 2, and an unknown
    // section gives 3.
    int k = 0;
    for (const int n : table.numbers()) {
        const InstanceInfo instance = table.instance(n);
        const QString &name = instance.name;
        // Instances without a name or without an image file are skipped and add nothing to k.
        if (name.isEmpty())
            continue;
        const QString imageIni = imageIniOf(instance.imageTitle());
        if (imageIni.isEmpty())
            continue;
        const IniFile image(imageIni);
        for (const QString &area : AreaSections(image)) {
            // A missing type reads as -1, which does not count as a text box.
            if (image.readInteger(area, QStringLiteral("type"), -1) != AreaTextBox)
                continue;
            if (SameSectionName(instancePart, name) && SameSectionName(areaPart, area))
                return k;
            ++k;
        }
    }
    return k;
}

// ---- actions ----------------------------------------------------------------

ActionInfo WindowList::ReadAction(int pos, const QString &section) const
{
    return IsValidPosition(pos) ? ReadActionOf(WindowFiles[pos], section) : DefaultAction(section);
}

int WindowList::ReadActionKind(int pos, const QString &s) const { return ReadAction(pos, s).kind; }
QString WindowList::ReadActionWindow(int pos, const QString &s) const { return ReadAction(pos, s).window; }
QString WindowList::ReadActionImage(int pos, const QString &s) const { return ReadAction(pos, s).image; }
int WindowList::ReadActionX(int pos, const QString &s) const { return ReadAction(pos, s).x; }
int WindowList::ReadActionY(int pos, const QString &s) const { return ReadAction(pos, s).y; }
QString WindowList::ReadActionArea(int pos, const QString &s) const { return ReadAction(pos, s).area; }
// The stored character code is turned into its display text by ActionCharText.
QString WindowList::ReadActionChar(int pos, const QString &s) const { return ActionCharText(ReadAction(pos, s).charCode); }
QString WindowList::ReadActionUser(int pos, const QString &s) const { return ReadAction(pos, s).user; }

QStringList WindowList::GetActionSections(int pos) const
{
    return IsValidPosition(pos) ? ActionSectionNames(IniFile(WindowFiles[pos])) : QStringList();
}

QStringList WindowList::GetSortedActionSections(int pos) const
{
    QStringList sections = GetActionSections(pos);
    // stable_sort keeps the file order among names that are equal without case, such as "Door/a"
    // and "door/A".
    std::stable_sort(sections.begin(), sections.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return sections;
}

namespace {

// The instance an action section belongs to: the first whose name and "/"
// begin the section name; 0 when none.
int InstanceOfSection(const InstanceTable &table, const QString &section)
{
    for (const int n : table.numbers()) {
        const QString prefix = table.text("name", n) + u'/';
        // The prefix includes "/", so section "Door/Open" matches instance "door" but section
        // "Doors/Open" does not.
        if (section.startsWith(prefix, Qt::CaseInsensitive))
            return n;
    }
    return 0;
}

} // namespace

int WindowList::ReadActionImageIndex(int pos, const QString &section) const
{
    if (!IsValidPosition(pos))
        return -1;
    const InstanceTable table{IniFile(WindowFiles[pos])};
    const int n = InstanceOfSection(table, section);
    // 0 means no instance owns the section, which gives -1.
    return n == 0 ? -1 : ValidIdOrNone(table.integer("index", n, -1));
}

int WindowList::ReadActionInstanceId(int pos, const QString &section) const
{
    if (!IsValidPosition(pos))
        return -1;
    const InstanceTable table{IniFile(WindowFiles[pos])};
    const int n = InstanceOfSection(table, section);
    return n == 0 ? -1 : ValidIdOrNone(table.integer("id", n, -1));
}

QString WindowList::GetActionSection(int row) const
{
    // Rows outside ActionSections, including any row while no window is open, give an empty
    // section.
    return row >= 0 && row < ActionSections.size() ? ActionSections[row] : QString();
}

ActionInfo WindowList::ReadCurAction(const QString &section) const
{
    const QString path = GetCurrentWindowFile();
    return path.isEmpty() ? DefaultAction(section) : ReadActionOf(path, section);
}

QString WindowList::ReadCurActionName(const QString &s) const { return ReadCurAction(s).name; }
int WindowList::ReadCurActionKind(const QString &s) const { return ReadCurAction(s).kind; }
QString WindowList::ReadCurActionWindow(const QString &s) const { return ReadCurAction(s).window; }
QString WindowList::ReadCurActionImage(const QString &s) const { return ReadCurAction(s).image; }
int WindowList::ReadCurActionX(const QString &s) const { return ReadCurAction(s).x; }
int WindowList::ReadCurActionY(const QString &s) const { return ReadCurAction(s).y; }
QString WindowList::ReadCurActionArea(const QString &s) const { return ReadCurAction(s).area; }
QString WindowList::ReadCurActionUser(const QString &s) const { return ReadCurAction(s).user; }

int WindowList::ReadCurActionCharRow(const QString &section) const
{
    const QString text = ActionCharText(ReadCurAction(section).charCode);
    // -1 when the action has no character or its text is not in ActionCharList.
    return text.isEmpty() ? -1 : static_cast<int>(ActionCharList().indexOf(text));
}

void WindowList::SaveAction(int row, const ActionEdit &edit)
{
    const QString path = GetCurrentWindowFile();
    const QString section = GetActionSection(row);
    // Nothing is written when no window is open or the row maps to no section.
    if (!path.isEmpty() && !section.isEmpty())
        WriteAction(path, section, edit);
}

void WindowList::AddAreaActions(const QString &title, const QString &area)
{
    // Every window of the project is scanned, not only the open one.
    for (const QString &path : WindowFiles) {
        const InstanceTable table{IniFile(path)};
        QStringList sections;
        for (const int n : table.numbers())
            if (const InstanceInfo instance = table.instance(n); instance.imageTitle() == title)
                sections.append(instance.name + u'/' + area);
        if (sections.isEmpty())
            continue;
        IniFile(path).update([&](IniDocument &doc) {
            for (const QString &section : sections) {
                // A section that already exists has these three keys overwritten: the area name,
                // kind 0 and an empty user.
                doc.setValue(section, QStringLiteral("name"), area);
                doc.setValue(section, QStringLiteral("kind"), QStringLiteral("0"));
                doc.setValue(section, QStringLiteral("user"), QString());
            }
        });
    }
}

void WindowList::RenameWindowInActions(const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty())   // would match every action without a target
        return;
    for (const QString &path : WindowFiles) {
        const IniFile ini(path);
        QStringList naming;
        for (const QString &section : ActionSectionNames(ini))
            if (ini.readString(section, QStringLiteral("window")) == oldName)
                naming.append(section);
        if (naming.isEmpty())
            continue;
        // Only files with a matching action are rewritten, each in a single update.
        IniFile(path).update([&](IniDocument &doc) {
            for (const QString &section : naming)
                doc.setValue(section, QStringLiteral("window"), newName);
        });
    }
}

} // namespace pw
