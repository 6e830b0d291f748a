/*
 * Reads the parts of a window file: it clamps window sides, parses numbered keys such as file3,
 * lists include files and action sections, and splits action section names. InstanceTable loads
 * the images section once into a hash with lower-case keys. It works out which instance numbers
 * 1..count carry any key and answers lookups from that hash. Its integer reader clamps coordinates
 * so every instance rectangle stays in range.
 */
#include "WindowFile.h"

#include "IniFile.h"
#include "ProjectFiles.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <limits>

namespace pw {

int ClampWindowSide(int side)
{
    // A damaged size still draws: 0 becomes 1 and 5000 becomes MaxWindowSide.
    return std::clamp(side, 1, MaxWindowSide);
}

QString InstanceKey(const char *key, int n)
{
    return QLatin1String(key) + QString::number(n);
}

int KeyNumber(const QString &key, QLatin1String prefix)
{
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    const QStringView digits = QStringView(key).mid(prefix.size());
    // file0 and file03 give 0. The digit loop below refuses signs and blanks, which toLongLong
    // would accept.
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0')
        return 0;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    const qlonglong n = digits.toLongLong();
    // Ten digits can exceed int: file9999999999 gives 0.
    return n <= std::numeric_limits<int>::max() ? static_cast<int>(n) : 0;
}

QStringList ReadIncludeFiles(const IniFile &ini)
{
    const int count = ini.readInteger(IncludeSection, QStringLiteral("count"), 0);
    QMap<int, QString> files;
    // Numbers outside 1..count and empty values are dropped. QMap orders by number, so file2 comes
    // before file10 in whatever order the file holds them.
    for (const auto &[key, value] : ini.readSectionValues(IncludeSection))
        if (const int n = KeyNumber(key, QLatin1String("file")); n >= 1 && n <= count && !value.isEmpty())
            files.insert(n, value);
    return files.values();
}

bool IsActionSection(const QString &section)
{
    return !SameSectionName(section, WindowSection) && !SameSectionName(section, ImagesSection)
        && !SameSectionName(section, IncludeSection);
}

QStringList ActionSectionNames(const IniFile &ini)
{
    QStringList names;
    for (const QString &section : ini.readSections())
        if (IsActionSection(section))
            names.append(section);
    return names;
}

QString InstancePart(const QString &section)
{
    // Button/Click gives Button here and Click in AreaPart; a name without "/" is all instance
    // part and has an empty area part.
    return section.section(u'/', 0, 0);
}

QString AreaPart(const QString &section)
{
    const qsizetype slash = section.indexOf(u'/');
    return slash < 0 ? QString() : section.mid(slash + 1);
}

int ReadInstanceCountOf(const IniFile &ini)
{
    // A negative count reads as 0.
    return std::max(0, ini.readInteger(ImagesSection, QStringLiteral("count"), 0));
}

InstanceTable::InstanceTable(const IniFile &ini)
{
    for (const auto &[key, value] : ini.readSectionValues(ImagesSection))
        m_values.insert(key.toLower(), value);
    // With n = -1 the unnumbered count key is read; a negative count becomes 0.
    m_count = std::max(0, integer("count", -1, 0));

    static const char *const instanceKeys[] = {"name", "file", "index", "id", "x", "y", "width", "height"};
    QSet<int> present;
    // Every key is tried against every prefix, so the work follows the keys present, not count.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        for (const char *key : instanceKeys)
            if (const int n = KeyNumber(it.key(), QLatin1String(key)); n >= 1 && n <= m_count)
                present.insert(n);
    m_numbers = present.values();
    std::sort(m_numbers.begin(), m_numbers.end());
}

bool InstanceTable::has(const char *key, int n) const
{
    return m_values.contains(n < 0 ? QString::fromLatin1(key) : InstanceKey(key, n));
}

QString InstanceTable::text(const char *key, int n) const
{
    return m_values.value(n < 0 ? QString::fromLatin1(key) : InstanceKey(key, n));
}

int InstanceTable::integer(const char *key, int n, int def) const
{
    const auto it = m_values.constFind(n < 0 ? QString::fromLatin1(key) : InstanceKey(key, n));
    if (it == m_values.constEnd())
        return def;
    bool ok = false;
    // A value that does not parse gives def, just like a missing key.
    const int value = IniFile::parseInteger(*it, &ok);
    if (!ok)
        return def;
    // Every reader of an instance's place and size comes through here.
    const bool coordinate = qstrcmp(key, "x") == 0 || qstrcmp(key, "y") == 0 || qstrcmp(key, "width") == 0
        || qstrcmp(key, "height") == 0;
    return coordinate ? ClampCoordinate(value) : value;
}

InstanceInfo InstanceTable::instance(int n) const
{
    InstanceInfo info;
    info.number = n;
    info.name = text("name", n);
    info.file = text("file", n);
    info.imageIndex = integer("index", n, -1);
    info.id = integer("id", n, -1);
    // Each part falls back to 1 on its own: with only x3=10 stored, instance 3 gets QRect(10, 1,
    // 1, 1).
    info.rect = QRect(integer("x", n, 1), integer("y", n, 1), integer("width", n, 1), integer("height", n, 1));
    return info;
}

} // namespace pw
