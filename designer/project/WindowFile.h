#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace pw {

class IniFile;

// A window file (<name>.win) is an INI file beside <name>_preview.bmp:
// [Window] (Width, Height, Index, Display, Clear First, Clear Color), [images]
// (count and name/file/index/id/x/y/width/height<n> per instance),
// [Include Files] (count, file<n>) and one action section per instance and
// area, named "<instance>/<area>". These helpers read one file by path.

inline const QString WindowSection = QStringLiteral("Window");
inline const QString ImagesSection = QStringLiteral("images");
inline const QString IncludeSection = QStringLiteral("Include Files");

// Window sides read from a file are clamped to this before anything is drawn.
inline constexpr int MaxWindowSide = 2047;
int ClampWindowSide(int side);

QString InstanceKey(const char *key, int n);   // "name" + 3 -> "name3"

// n of a key "<prefix><n>" (n in decimal, no sign, no leading zero; prefix
// without regard to case); 0 when key is not one.
int KeyNumber(const QString &key, QLatin1String prefix);

// The non-empty [Include Files] file<n>, n = 1..count, in number order. Only
// the keys present are looked at, so a damaged count costs nothing.
QStringList ReadIncludeFiles(const IniFile &ini);

// One image instance as stored in [images].
struct InstanceInfo {
    int number = 0;         // 1-based n
    QString name;
    QString file;           // file<n>; empty in old files
    int imageIndex = -1;
    int id = -1;            // as stored, -1 when missing
    QRect rect{1, 1, 1, 1}; // x, y, width, height (defaults 1)

    // The image the instance shows: file<n>, or the name when that is empty.
    QString imageTitle() const { return file.isEmpty() ? name : file; }
};

// Sections other than [Window], [images] and [Include Files].
bool IsActionSection(const QString &section);
QStringList ActionSectionNames(const IniFile &ini);

// An action section's name is split at its first "/".
QString InstancePart(const QString &section);
QString AreaPart(const QString &section);

int ReadInstanceCountOf(const IniFile &ini);   // [images] count, never below 0

// The [images] section read in one go, for loops over many instances: one
// look at the file instead of one per key. Keys match without regard to case.
class InstanceTable {
public:
    explicit InstanceTable(const IniFile &ini);
    // A number below 0 names the key without a number ("count").
    int count() const { return m_count; }   // never below 0
    bool has(const char *key, int n) const;
    QString text(const char *key, int n) const;
    // x, y, width and height are held to the coordinate range.
    int integer(const char *key, int n, int def) const;
    // Instance n as stored; the editor's defaults (1) for a missing position.
    InstanceInfo instance(int n) const;
    // The numbers 1..count that have at least one key, ascending. Loops over
    // the instances walk these: a number without keys matches nothing, and a
    // damaged count of millions costs nothing.
    const QList<int> &numbers() const { return m_numbers; }

private:
    QHash<QString, QString> m_values;   // lower-case key -> value
    int m_count = 0;
    QList<int> m_numbers;
};

} // namespace pw
