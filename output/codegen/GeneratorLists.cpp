/*
 * Fills and queries the parallel column lists of the generator's tables. A TImageIdList row is the
 * same index across Names, Ids, ImageIds, WindowNos and InstanceNos. TImageList and TWindowBGList
 * append one entry per call and count it. Look-ups are linear and answer the first matching row.
 */
#include "GeneratorLists.h"

#include "ColorConversion.h"

namespace pw {

void TImageIdList::Add(const QString &name, int id, int imageId, int windowNo, int instanceNo)
{
    Names.append(name);
    // Pads every other column to the length of Names, so that index last exists in each column
    // before it is written.
    Resize();
    const qsizetype last = Names.size() - 1;
    Ids[last] = id;
    ImageIds[last] = imageId;
    WindowNos[last] = windowNo;
    InstanceNos[last] = instanceNo;
}

void TImageIdList::Resize()
{
    const qsizetype rows = Names.size();
    Ids.resize(rows);
    ImageIds.resize(rows);
    WindowNos.resize(rows);
    InstanceNos.resize(rows);
}

int TImageIdList::rowOf(int windowNo, int instanceNo) const
{
    // A linear scan, so when two rows share the same window and instance number, the earlier row
    // answers.
    for (int row = 0; row < Count(); ++row) {
        if (WindowNos[row] == windowNo && InstanceNos[row] == instanceNo)
            return row;
    }
    return -1;
}

QString TImageIdList::NameOf(int windowNo, int instanceNo) const
{
    const int row = rowOf(windowNo, instanceNo);
    return row < 0 ? QString() : Names[row];
}

int TImageIdList::IdOf(int windowNo, int instanceNo) const
{
    const int row = rowOf(windowNo, instanceNo);
    return row < 0 ? -1 : Ids[row];
}

int TImageIdList::InstanceNoOf(int windowNo, int id) const
{
    for (int row = 0; row < Count(); ++row) {
        if (WindowNos[row] == windowNo && Ids[row] == id)
            return InstanceNos[row];
    }
    return -1;
}

void TImageList::Add(const QString &fileName, const QString &enumName, int id)
{
    FileNames.append(fileName);
    EnumNames.append(enumName);
    Ids.append(id);
    IncCount();
}

int TImageList::RowOfId(int id) const
{
    // A negative ID answers -1 at once, so the -1 entries of gap rows are never matched by a
    // search for -1.
    return id < 0 ? -1 : int(Ids.indexOf(id));
}

void TWindowBGList::Add(bool clearFirst, int clearColor)
{
    ClearFirst.append(clearFirst ? 1 : 0);
    ClearColors.append(clearColor);
    IncCount();
}

bool TWindowBGList::GetClearFirst(int index) const
{
    // An index outside the list reads as false.
    return index >= 0 && index < ClearFirst.size() && ClearFirst[index] != 0;
}

std::uint16_t TWindowBGList::Color565(int index) const
{
    return index >= 0 && index < ClearColors.size() ? ColorTo565(ClearColors[index]) : 0;
}

} // namespace pw
