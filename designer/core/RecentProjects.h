#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// The ten most recent project folders, newest first, kept in [MRU] keys 1..10
// of the settings file. Positions are 1-based; an empty entry is unused.
class RecentProjects {
public:
    static constexpr int Size = 10;

    // Reads [MRU] 1..10 from the settings file.
    void load();
    QString at(int position) const;   // empty outside 1..10
    // Moves or inserts folder at position 1 and writes all ten keys.
    // A folder without "/" changes nothing.
    void add(const QString &folder);

    // Menu caption of an entry: its last folder name.
    static QString caption(const QString &entry);

private:
    QStringList m_entries = QStringList(Size, QString());
};

// [Menu] Style: 0 ribbon ("Super Bar"), 1 classic. Anything but 1 is the ribbon.
bool ReadClassicMenuStyle();
void WriteClassicMenuStyle(bool classic);

} // namespace pw
