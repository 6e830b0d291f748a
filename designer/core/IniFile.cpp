#include "IniFile.h"

#include "CodePage.h"
#include "Error.h"
#include "Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace pw {
namespace {

QString dequote(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Names are kept trimmed; a set of folded names finds duplicates in one pass
// where comparing every pair made large sections slow to list.
bool seenBefore(QSet<QString> &seen, const QString &name)
{
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        return true;
    seen.insert(folded);
    return false;
}

// A line break written into a name or value would start new lines, and a
// smuggled "[section]" line would move the keys after it out of their section.
QString singleLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

bool isDigit(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    return hex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
}

// Parsed files, reused while the bytes on disk are the same. File times are
// too coarse to tell two quick writes of the same size apart, so the bytes
// themselves are compared: reading a small file costs far less than parsing.
struct CachedDocument {
    QByteArray bytes;
    std::shared_ptr<const IniDocument> document;
};

// Enough for every file of a large project, so opening one never re-parses
// what it read a moment before.
constexpr int MaxCachedDocuments = 4096;

QMutex cacheMutex;
QHash<QString, CachedDocument> &cache()
{
    static QHash<QString, CachedDocument> c;
    return c;
}

} // namespace

// ---- IniDocument ----------------------------------------------------------

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    const QString text = fromCp1252(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    auto addLine = [&doc](const QString &raw) {
        Line line;
        line.text = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[')) {
            line.isSection = true;
            const qsizetype close = trimmed.indexOf(u']');
            line.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        } else if (const qsizetype eq = raw.indexOf(u'='); eq >= 0) {
            line.isKey = true;
            line.name = raw.left(eq).trimmed();
            line.value = dequote(raw.mid(eq + 1).trimmed());
        }
        doc.m_lines.append(line);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            addLine(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        addLine(text.mid(start));
    return doc;
}

QByteArray IniDocument::serialize() const
{
    QByteArray out;
    for (const Line &line : m_lines) {
        out += toCp1252(line.text);
        out += "\r\n";
    }
    return out;
}

int IniDocument::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].isSection && sameName(m_lines[i].name, section))
            return i;
    return -1;
}

int IniDocument::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !m_lines[i].isSection)
        ++i;
    return i;
}

int IniDocument::findKey(int header, const QString &key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].isKey && sameName(m_lines[i].name, key))
            return i;
    return -1;
}

const QString *IniDocument::value(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return nullptr;
    const int line = findKey(header, key);
    return line < 0 ? nullptr : &m_lines[line].value;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = singleLine(section).trimmed();
    const QString keyName = singleLine(key).trimmed();
    const QString text = singleLine(value);
    int header = findSection(sectionName);
    if (header < 0) {
        Line head;
        head.isSection = true;
        head.name = sectionName;
        head.text = u'[' + head.name + u']';
        m_lines.append(head);
        header = m_lines.size() - 1;
    }
    Line entry;
    entry.isKey = true;
    entry.value = dequote(text.trimmed());   // as it will read back from the file
    if (const int existing = findKey(header, keyName); existing >= 0) {
        entry.name = m_lines[existing].name;   // keep the file's spelling
        entry.text = entry.name + u'=' + text;
        m_lines[existing] = entry;
        return;
    }
    entry.name = keyName;
    entry.text = keyName + u'=' + text;
    // After the last non-blank line of the section, so blank separator
    // lines stay in front of the next section.
    int insertAt = header + 1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (!m_lines[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    m_lines.insert(insertAt, entry);
}

QStringList IniDocument::sections() const
{
    QStringList names;
    QSet<QString> seen;   // folded names: the first spelling of a duplicate wins
    for (const Line &line : m_lines)
        if (line.isSection && !seenBefore(seen, line.name))
            names.append(line.name);
    return names;
}

QList<QPair<QString, QString>> IniDocument::sectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> values;
    const int header = findSection(section);
    if (header < 0)
        return values;
    const int end = sectionEnd(header);
    QSet<QString> seen;
    for (int i = header + 1; i < end; ++i) {
        const Line &line = m_lines[i];
        if (line.isKey && !seenBefore(seen, line.name))
            values.append({line.name, line.value});
    }
    return values;
}

bool IniDocument::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

void IniDocument::eraseSection(const QString &section)
{
    // Every copy of the section goes, as the profile functions do.
    for (int header = findSection(section); header >= 0; header = findSection(section))
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    if (const int line = findKey(header, key); line >= 0)
        m_lines.removeAt(line);
}

// ---- IniFile --------------------------------------------------------------

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::shared_ptr<const IniDocument> IniFile::document() const
{
    QByteArray bytes;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    {
        QMutexLocker lock(&cacheMutex);
        auto it = cache().constFind(m_path);
        if (it != cache().constEnd() && it->bytes == bytes)
            return it->document;
    }
    auto doc = std::make_shared<const IniDocument>(IniDocument::parse(bytes));
    QMutexLocker lock(&cacheMutex);
    if (cache().size() >= MaxCachedDocuments)
        cache().erase(cache().begin());
    cache().insert(m_path, {bytes, doc});
    return doc;
}

IniDocument IniFile::editableDocument() const
{
    return *document();
}

void IniFile::save(const IniDocument &doc)
{
    const QByteArray bytes = doc.serialize();
    const QFileInfo info(m_path);
    bool written = !(info.exists() && (!info.isWritable() || IsWriteProtected(m_path)));
    if (written) {
        // Written beside and renamed over, so a failed write never leaves a
        // half file behind.
        QSaveFile file(m_path);
        file.setDirectWriteFallback(true);
        written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    QMutexLocker lock(&cacheMutex);
    cache().remove(m_path);
    if (!written)
        throw Error(QStringLiteral("Unable to write to ") + m_path);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const auto doc = document();
    const QString *v = doc->value(section, key);
    return v ? *v : def;
}

int IniFile::parseInteger(const QString &text, bool *ok)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const bool hex = t.startsWith(u"0x", Qt::CaseInsensitive);
    const QStringView digits = hex ? t.mid(2) : t;
    bool parsed = !digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(), [hex](QChar c) { return isDigit(c, hex); });
    const qulonglong magnitude = parsed ? digits.toULongLong(&parsed, hex ? 16 : 10) : 0;
    qint64 value = 0;
    if (parsed && hex) {
        parsed = magnitude <= 0xFFFFFFFFULL;
        value = static_cast<qint32>(static_cast<quint32>(magnitude));   // 0xFFFFFFFF reads -1
    } else if (parsed) {
        parsed = magnitude <= (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
        value = static_cast<qint64>(magnitude);
    }
    if (ok)
        *ok = parsed;
    if (!parsed)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const auto doc = document();
    const QString *v = doc->value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const int value = parseInteger(*v, &ok);
    return ok ? value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    update([&](IniDocument &doc) { doc.setValue(section, key, value); });
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::readSections() const
{
    return document()->sections();
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    for (const auto &kv : document()->sectionValues(section))
        keys.append(kv.first);
    return keys;
}

QList<QPair<QString, QString>> IniFile::readSectionValues(const QString &section) const
{
    return document()->sectionValues(section);
}

bool IniFile::sectionExists(const QString &section) const
{
    return document()->hasSection(section);
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const auto doc = document();
    return doc->value(section, key) != nullptr;
}

void IniFile::eraseSection(const QString &section)
{
    update([&](IniDocument &doc) { doc.eraseSection(section); });
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    update([&](IniDocument &doc) { doc.deleteKey(section, key); });
}

} // namespace pw
