/*
 * Holds the ten recent project folders in memory and mirrors them to the [MRU] keys of the
 * settings file. load fills the slots, add reorders them and rewrites all ten keys in one update,
 * and caption makes a menu label. The menu style pair reads and writes its one key.
 */
#include "RecentProjects.h"

#include "Folders.h"
#include "IniFile.h"

namespace pw {

void RecentProjects::load()
{
    const IniFile settings(GetSettingsIniPath());
    for (int i = 1; i <= Size; ++i)
        m_entries[i - 1] = settings.readString(QStringLiteral("MRU"), QString::number(i));
}

QString RecentProjects::at(int position) const
{
    return position >= 1 && position <= Size ? m_entries[position - 1] : QString();
}

void RecentProjects::add(const QString &folder)
{
    if (!folder.contains(u'/'))
        return;
    // drop ends at the last slot that holds folder, else at 10, so with no match the tenth entry
    // falls off; e.g. A,B,C,D plus C gives C,A,B,D.
    int drop = Size;
    for (int i = 1; i <= Size; ++i)
        if (m_entries[i - 1] == folder)
            drop = i;
    for (int i = drop; i >= 2; --i)
        m_entries[i - 1] = m_entries[i - 2];
    m_entries[0] = folder;

    IniFile(GetSettingsIniPath()).update([this](IniDocument &doc) {
        for (int i = 1; i <= Size; ++i)
            doc.setValue(QStringLiteral("MRU"), QString::number(i), m_entries[i - 1]);
    });
}

QString RecentProjects::caption(const QString &entry)
{
    // Cut at "/" only: on Linux a colon is part of a folder's name, not a drive.
    const QString trimmed = entry.left(entry.size() - 1);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

bool ReadClassicMenuStyle()
{
    return IniFile(GetSettingsIniPath()).readInteger(QStringLiteral("Menu"), QStringLiteral("Style"), 0) == 1;
}

void WriteClassicMenuStyle(bool classic)
{
    IniFile(GetSettingsIniPath()).writeInteger(QStringLiteral("Menu"), QStringLiteral("Style"), classic ? 1 : 0);
}

} // namespace pw
