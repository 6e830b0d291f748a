#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pw {

// The working tables of one generator or listing run, rebuilt from the
// project's files every time.

// Image instances of all windows, one row per instance with an instance ID,
// in window order and, within a window, in instance order.
class TImageIdList {
public:
    void Add(const QString &name, int id, int imageId, int windowNo, int instanceNo);
    int Count() const { return int(Names.size()); }
    QString GetName(int row) const { return Names.value(row); }

    // Look-ups return the first matching row: empty name or -1 when none.
    QString NameOf(int windowNo, int instanceNo) const;
    int IdOf(int windowNo, int instanceNo) const;
    int InstanceNoOf(int windowNo, int id) const;

    QStringList Names;
    QList<std::int32_t> Ids;
    QList<std::int32_t> ImageIds;
    QList<std::int32_t> WindowNos;
    QList<std::int32_t> InstanceNos;

private:
    int rowOf(int windowNo, int instanceNo) const;
    void Resize();
};

// The areas of one image: its [areas] count and the area enum names by
// position (empty where an area has no name).
struct TAreaInfo {
    void SetCount(int value) { Count = value; }
    void AddName(const QString &name) { Names.append(name); }

    int Count = 0;
    QStringList Names;
};

class TImageList {
public:
    void Add(const QString &fileName, const QString &enumName, int id);
    void IncCount() { ++Count; }
    QString GetEnumName(int index) const { return EnumNames.value(index); }
    QString GetFileName(int index) const { return FileNames.value(index); }
    void AddAreaInfo(const TAreaInfo &info) { AreaInfos.append(info); }
    // Row holding image ID id, or -1.
    int RowOfId(int id) const;

    QStringList FileNames;
    QStringList EnumNames;
    QList<int> Ids;
    QList<TAreaInfo> AreaInfos;
    int Count = 0;
};

// Clear First flag and clear colour of each listed window.
class TWindowBGList {
public:
    void Add(bool clearFirst, int clearColor);
    void IncCount() { ++Count; }
    bool GetClearFirst(int index) const;
    std::uint16_t Color565(int index) const;   // 0 outside the list

    QList<int> ClearFirst;   // 0 or 1
    QList<int> ClearColors;
    int Count = 0;
};

} // namespace pw
