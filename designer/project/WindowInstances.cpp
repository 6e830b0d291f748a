/*
 * Edits the instances of a window file. It picks unused instance names and deletes one instance
 * with its action sections while shifting later instances down a slot. It also saves names,
 * positions, the display function and the include list after editing, and reads an image's area
 * offsets. Deletion reads the images section once through InstanceTable and rewrites the file in a
 * single update, so moved keys come from the table's copy, not from the document being changed. A
 * removed ID goes back to the caller's set only after the update returned.
 */
#include "WindowInstances.h"

#include "IdSet.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "WindowFile.h"

#include <QSet>

#include <algorithm>

namespace pw {
namespace {

// The same keys InstanceTable looks for when it works out which numbers are present.
const char *const InstanceKeys[] = {"name", "file", "index", "id", "x", "y", "width", "height"};

bool NameTaken(const QString &name, const QStringList &names)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Sections of the instance's actions: its name and "/" begin them.
QStringList SectionsOfInstance(const IniFile &ini, const QString &name)
{
    // The slash is part of the prefix, so instance Button does not take the sections of Button2.
    const QString prefix = name + u'/';
    QStringList sections;
    for (const QString &section : ActionSectionNames(ini))
        if (section.startsWith(prefix, Qt::CaseInsensitive))
            sections.append(section);
    return sections;
}

// Slot `to` takes the keys of instance `from` as the table read them; a key
// the instance lacks is removed there too, so nothing of the instance that
// held the slot before stays behind. A missing file<n> becomes the name.
void MoveInstanceKeys(IniDocument &doc, const InstanceTable &table, int from, int to)
{
    for (const char *key : InstanceKeys) {
        const QString target = InstanceKey(key, to);
        if (table.has(key, from))
            doc.setValue(ImagesSection, target, table.text(key, from));
        else if (qstrcmp(key, "file") == 0)
            doc.setValue(ImagesSection, target, table.text("name", from));
        else
            doc.deleteKey(ImagesSection, target);
    }
}

void ClearInstanceKeys(IniDocument &doc, int n)
{
    for (const char *key : InstanceKeys)
        doc.deleteKey(ImagesSection, InstanceKey(key, n));
}

bool IncludeListDiffers(const IniFile &ini, const QStringList &files)
{
    // A different count is enough; otherwise file1..fileN are compared in order, so a reordered
    // list also differs.
    if (ini.readInteger(IncludeSection, QStringLiteral("count"), 0) != files.size())
        return true;
    for (int r = 0; r < files.size(); ++r)
        if (ini.readString(IncludeSection, InstanceKey("file", r + 1)) != files[r])
            return true;
    return false;
}

} // namespace

QString UniqueInstanceName(const QString &title, const QStringList &names)
{
    // Names match without regard to case: with Logo and logo_1 taken, the title Logo gives Logo_2.
    if (!NameTaken(title, names))
        return title;
    for (int k = 1;; ++k) {
        const QString name = title + u'_' + QString::number(k);
        if (!NameTaken(name, names))
            return name;
    }
}

bool DeleteInstance(const QString &winPath, int n, TIdSet &usedInstanceIds)
{
    IniFile ini(winPath);
    // A file without an images count has no instance to delete.
    if (!ini.valueExists(ImagesSection, QStringLiteral("count")))
        return false;
    const InstanceTable table(ini);
    const int count = table.count();
    if (n < 1 || n > count)
        return false;

    // The sections and the ID are taken before the update, which erases them.
    const QStringList doomed = SectionsOfInstance(ini, table.text("name", n));
    const int id = table.integer("id", n, -1);
    // Only the numbers whose keys change are visited, so a damaged count of
    // millions costs nothing: the slots n.. that hold an instance or take one.
    const QSet<int> present(table.numbers().begin(), table.numbers().end());
    // Each present slot m from n changes, and so does m - 1, which takes m's keys. Deleting 2 when
    // slots 1, 2 and 4 are present visits 1, 2, 3 and 4.
    QSet<int> changed;
    for (const int m : present)
        if (m >= n) {
            changed.insert(m);
            changed.insert(m - 1);
        }
    QList<int> renumbered(changed.begin(), changed.end());
    std::sort(renumbered.begin(), renumbered.end());

    ini.update([&](IniDocument &doc) {
        for (const QString &section : doomed)
            doc.eraseSection(section);
        // Deleting the only instance drops the whole images section, count included.
        if (count <= 1) {
            doc.eraseSection(ImagesSection);
            return;
        }
        // Slot n - 1 is in the set but keeps its keys. In the example, slot 2 is cleared (3 was
        // empty), 4 moves to 3, and 4 is cleared.
        for (const int slot : renumbered) {
            if (slot < n)
                continue;
            if (slot < count && present.contains(slot + 1))
                MoveInstanceKeys(doc, table, slot + 1, slot);
            else
                ClearInstanceKeys(doc, slot);
        }
        doc.setValue(ImagesSection, QStringLiteral("count"), QString::number(count - 1));
    });
    // The ID is freed only once the update has returned.
    usedInstanceIds.remove(id);
    return true;
}

void SaveWindowFile(const QString &winPath, const WindowEdits &edits)
{
    IniFile ini(winPath);
    // Compared before the update so the include section is rewritten only when it changed.
    const bool includesDiffer = IncludeListDiffers(ini, edits.includeFiles);
    ini.update([&](IniDocument &doc) {
        // Only name, x and y are written per instance; other keys keep what the file holds for
        // that number.
        for (int i = 0; i < edits.instances.size(); ++i) {
            const InstancePlace &place = edits.instances[i];
            const int n = i + 1;
            doc.setValue(ImagesSection, InstanceKey("name", n), place.name);
            doc.setValue(ImagesSection, InstanceKey("x", n), QString::number(place.topLeft.x()));
            doc.setValue(ImagesSection, InstanceKey("y", n), QString::number(place.topLeft.y()));
        }
        doc.setValue(ImagesSection, QStringLiteral("count"), QString::number(edits.instances.size()));
        doc.setValue(WindowSection, QStringLiteral("Display"), edits.displayFunction);
        if (!includesDiffer)
            return;
        // Erased first so file keys beyond the new count do not stay behind.
        doc.eraseSection(IncludeSection);
        doc.setValue(IncludeSection, QStringLiteral("count"), QString::number(edits.includeFiles.size()));
        for (int r = 0; r < edits.includeFiles.size(); ++r)
            doc.setValue(IncludeSection, InstanceKey("file", r + 1), edits.includeFiles[r]);
    });
}

QList<QPoint> AreaOffsets(const QString &imageIniPath)
{
    const IniFile ini(imageIniPath);
    QList<QPoint> offsets;
    // One offset per area section, in AreaSections' order; a missing x or y is 0 and both are
    // clamped.
    for (const QString &area : AreaSections(ini))
        offsets.append({ClampCoordinate(ini.readInteger(area, QStringLiteral("x"), 0)),
                        ClampCoordinate(ini.readInteger(area, QStringLiteral("y"), 0))});
    return offsets;
}

} // namespace pw
