#include "IniFile.h"

#include "CodePage.h"
#include "Error.h"
#include "Folders.h"
#include "ParallelFor.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <utility>

namespace pw {
namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// Windows takes space, TAB, vertical tab and form feed for blanks; 0xA0 and
// the other Unicode spaces are part of names and values.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// At the end of a line a DOS end-of-file mark is a blank as well.
bool isBlankAtLineEnd(QChar c)
{
    return isBlank(c) || c == QChar(0x1A);
}

QStringView trimBlanks(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

QStringView dequote(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Equal for two names that differ only in case, and made without folding a
// copy of the name: lookups stay free of allocations.
size_t nameHash(QStringView name)
{
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const char16_t f = u < 0x80 ? (u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : QChar::toCaseFolded(u);
        hash = (hash ^ f) * 1099511628211ULL;
    }
    return hash;
}

// Names met so far, compared without regard to case.
class NameSet {
public:
    // False when the name was met before.
    bool insert(QStringView name)
    {
        const size_t hash = nameHash(name);
        for (auto it = m_names.constFind(hash); it != m_names.cend() && it.key() == hash; ++it)
            if (sameName(*it, name))
                return false;
        m_names.insert(hash, name);
        return true;
    }

private:
    QMultiHash<size_t, QStringView> m_names;
};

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

// ---- knowing when a file changed ----

// What the file system says of a file without reading it. Two equal stamps
// mean the same bytes unless the file was rewritten in place, to the same
// size, within one tick of the file system's clock; settled() tells when
// that can no longer happen unseen.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;   // nanoseconds since the epoch
    qint64 changed = 0;

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modified == o.modified && changed == o.changed;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp stampFrom(const struct stat &st)
{
    return {true, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

FileStamp stampOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? stampFrom(st) : FileStamp();
}

struct FileContents {
    FileStamp stamp;
    QByteArray bytes;
};

// Files a read refused, each named once until they are taken.
QMutex refusalMutex;
QStringList &refusals()
{
    static QStringList r;
    return r;
}

void refuse(const QString &path, const char *reason)
{
    const QString text = QStringLiteral("Unable to read ") + path + QStringLiteral(": ") + QLatin1String(reason);
    QMutexLocker lock(&refusalMutex);
    if (!refusals().contains(text))
        refusals().append(text);
}

// Why the file behind st may not be read, or null. A FIFO would block the
// read, a device (or a link to one) need never end.
const char *refusalOf(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return "not a regular file.";
    if (st.st_size > IniFile::MaxFileSize)
        return "larger than 64 MB.";
    return nullptr;
}

// Why the file at path may not be read, or null (also when there is none).
const char *refusalAt(const QByteArray &name)
{
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 ? refusalOf(st) : nullptr;
}

// The bytes of a file and the stamp of the very file they came from; a
// change after the stamp was taken shows at the next look. No file, or one
// that cannot be read, gives no bytes; one that is refused is no file.
FileContents readFile(const QString &path)
{
    FileContents contents;
    const QByteArray name = QFile::encodeName(path);
    if (const char *reason = refusalAt(name)) {
        refuse(path, reason);
        return contents;
    }
    // Without waiting, should a FIFO have taken the file's place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return contents;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        if (const char *reason = refusalOf(st)) {
            refuse(path, reason);
            ::close(fd);
            return contents;
        }
        contents.stamp = stampFrom(st);
        // One byte more than the size, to see a file that grew meanwhile.
        QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > IniFile::MaxFileSize) {
                    refuse(path, "larger than 64 MB.");
                    ::close(fd);
                    return {};
                }
                bytes.resize(std::min<qsizetype>(2 * bytes.size(), IniFile::MaxFileSize + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
        contents.bytes = bytes;
    }
    ::close(fd);
    return contents;
}

qint64 now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Two seconds: the coarsest file times in use (FAT) and any clock tick.
std::atomic<qint64> settleNanoseconds{2000000000};

// A change after `lookedAt` gets times after it, less one tick of the file
// system's clock; once the stamp's times are older than that, any later
// change shows in the stamp. Times in the future never settle.
bool settled(const FileStamp &stamp, qint64 lookedAt)
{
    return !stamp.exists || lookedAt - std::max(stamp.modified, stamp.changed) >= settleNanoseconds;
}

// ---- the parse cache ----

struct CachedDocument {
    FileStamp stamp;
    std::shared_ptr<const IniDocument> document;
    QByteArray bytes;       // kept to compare with until the stamp has settled
    bool settled = false;
    quint64 scope = 0;      // the read scope that last looked at the file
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

std::atomic<quint64> lastScope{0};
std::atomic<quint64> writesSoFar{0};
thread_local int scopeDepth = 0;
thread_local quint64 currentScope = 0;

// Keeps doc, indexed, as the parse of the file with this stamp, as looked at
// then.
std::shared_ptr<const IniDocument> remember(const QString &path, const FileStamp &stamp, qint64 lookedAt,
                                            IniDocument doc, const QByteArray &bytes)
{
    CachedDocument entry;
    entry.stamp = stamp;
    entry.document = std::make_shared<const IniDocument>(std::move(doc));
    entry.settled = settled(stamp, lookedAt);
    if (!entry.settled)
        entry.bytes = bytes;
    entry.scope = currentScope;
    if (cache().size() >= MaxCachedDocuments && !cache().contains(path))
        cache().erase(cache().begin());
    auto document = entry.document;
    cache().insert(path, std::move(entry));
    return document;
}

} // namespace

// ---- IniDocument ----------------------------------------------------------

IniDocument::Line IniDocument::lineAt(int from, int length) const
{
    Line line;
    line.from = from;
    line.length = length;
    const QStringView t(m_text);
    qsizetype first = from;
    qsizetype end = from + length;
    while (first < end && isBlank(t[first]))
        ++first;
    while (end > first && isBlankAtLineEnd(t[end - 1]))
        --end;
    auto setName = [&line, t](qsizetype start, qsizetype stop) {
        const QStringView name = trimBlanks(t.mid(start, stop - start));
        line.nameFrom = int(name.data() - t.data());
        line.nameLength = int(name.size());
    };
    if (first == end)
        return line;
    if (t[first] == u'[') {
        if (const qsizetype close = t.lastIndexOf(u']', end - 1); close > first) {
            line.kind = Kind::Header;
            setName(first + 1, close);
            return line;
        }
    }
    if (const qsizetype eq = t.indexOf(u'=', first); eq >= 0 && eq < end) {
        line.kind = Kind::Key;
        setName(first, eq);
        qsizetype valueStart = eq + 1;
        while (valueStart < end && isBlank(t[valueStart]))
            ++valueStart;
        line.valueFrom = int(valueStart);
        line.valueLength = int(end - valueStart);
        return line;
    }
    line.kind = Kind::NameOnly;
    setName(first, end);
    return line;
}

IniDocument::Line IniDocument::newLine(const QString &text)
{
    const int from = int(m_text.size());
    m_text += text;
    return lineAt(from, int(text.size()));
}

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    doc.m_byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
    doc.m_text = doc.m_byteOrderMark ? QString::fromUtf8(bytes.mid(Utf8ByteOrderMark.size())) : fromCp1252(bytes);
    const QString &text = doc.m_text;
    const int n = int(text.size());
    doc.m_lines.reserve(bytes.count('\n') + 1);
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            doc.m_lines.append(doc.lineAt(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        doc.m_lines.append(doc.lineAt(start, n - start));
    return doc;
}

QByteArray IniDocument::serialize() const
{
    QString text;
    text.reserve(m_text.size() + 2 * m_lines.size());
    for (const Line &line : m_lines) {
        text += QStringView(m_text).mid(line.from, line.length);
        text += u"\r\n";
    }
    return m_byteOrderMark ? Utf8ByteOrderMark + text.toUtf8() : toCp1252(text);
}

void IniDocument::buildIndex()
{
    m_index.clear();
    NameSet seen;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QStringView name = nameOf(m_lines[i]);
        if (m_lines[i].kind == Kind::Header && seen.insert(name))
            m_index.insert(nameHash(name), {i, sectionEnd(i)});
    }
    m_indexed = true;
    m_modified = false;
}

void IniDocument::edited()
{
    m_modified = true;
    m_indexed = false;
    m_index.clear();
}

std::optional<IniDocument::Span> IniDocument::indexedSpan(QStringView name) const
{
    const size_t hash = nameHash(name);
    for (auto it = m_index.constFind(hash); it != m_index.cend() && it.key() == hash; ++it)
        if (sameName(nameOf(m_lines[it->header]), name))
            return *it;
    return std::nullopt;
}

int IniDocument::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Header)
        ++i;
    return i;
}

std::optional<IniDocument::Span> IniDocument::sectionSpan(const QString &section) const
{
    const QStringView name = trimBlanks(section);
    if (m_indexed)
        return indexedSpan(name);
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Header && sameName(nameOf(m_lines[i]), name))
            return Span{i, sectionEnd(i)};
    return std::nullopt;
}

int IniDocument::findKey(int header, int end, const QString &key) const
{
    const QStringView name = trimBlanks(key);
    for (int i = header + 1; i < end; ++i) {
        const Line &line = m_lines[i];
        if ((line.kind == Kind::Key || line.kind == Kind::NameOnly) && sameName(nameOf(line), name))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const auto span = sectionSpan(section);
    if (!span)
        return std::nullopt;
    const int i = findKey(span->header, span->end, key);
    if (i < 0 || m_lines[i].kind != Kind::Key)
        return std::nullopt;
    return dequote(rawValueOf(m_lines[i])).toString();
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimBlanks(singleLine(section)).toString();
    const QString keyName = trimBlanks(singleLine(key)).toString();
    const QString text = singleLine(value);
    auto span = sectionSpan(sectionName);
    if (!span) {
        m_lines.append(newLine(u'[' + sectionName + u']'));
        span = Span{int(m_lines.size()) - 1, int(m_lines.size())};
    }
    if (const int existing = findKey(span->header, span->end, keyName); existing >= 0) {
        const Line &line = m_lines[existing];
        if (line.kind == Kind::Key && rawValueOf(line) == text)
            return;
        // The file's spelling of the name stays; a line without "=" becomes
        // the key line, as a second line of that name would never be read.
        m_lines[existing] = newLine(nameOf(line).toString() + u'=' + text);
        edited();
        return;
    }
    // After the last non-blank line of the section, so blank separator
    // lines stay in front of the next section.
    int insertAt = span->header + 1;
    for (int i = span->header + 1; i < span->end; ++i)
        if (m_lines[i].kind != Kind::Blank)
            insertAt = i + 1;
    m_lines.insert(insertAt, newLine(keyName + u'=' + text));
    edited();
}

QStringList IniDocument::sections() const
{
    QStringList names;
    NameSet seen;   // the first spelling of a duplicate wins
    for (const Line &line : m_lines)
        if (line.kind == Kind::Header && seen.insert(nameOf(line)))
            names.append(nameOf(line).toString());
    return names;
}

QList<QPair<QString, QString>> IniDocument::sectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> values;
    const auto span = sectionSpan(section);
    if (!span)
        return values;
    NameSet seen;
    for (int i = span->header + 1; i < span->end; ++i) {
        const Line &line = m_lines[i];
        if (line.kind != Kind::Key && line.kind != Kind::NameOnly)
            continue;
        // A line without "=" is never read, and neither is a later key of its name.
        const QStringView name = nameOf(line);
        if (!seen.insert(name) || line.kind != Kind::Key || name.startsWith(u';'))
            continue;
        values.append({name.toString(), dequote(rawValueOf(line)).toString()});
    }
    return values;
}

bool IniDocument::hasSection(const QString &section) const
{
    return sectionSpan(section).has_value();
}

void IniDocument::eraseSection(const QString &section)
{
    if (const auto span = sectionSpan(section)) {
        m_lines.erase(m_lines.begin() + span->header, m_lines.begin() + span->end);
        edited();
    }
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    const auto span = sectionSpan(section);
    if (!span)
        return;
    if (const int line = findKey(span->header, span->end, key); line >= 0) {
        m_lines.removeAt(line);
        edited();
    }
}

// ---- IniFile --------------------------------------------------------------

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

qint64 IniFile::settleTime()
{
    return settleNanoseconds;
}

void IniFile::setSettleTimeForTesting(qint64 nanoseconds)
{
    settleNanoseconds = nanoseconds;
}

std::shared_ptr<const IniDocument> IniFile::document(Look look) const
{
    const bool inScope = look == Look::OncePerScope && currentScope != 0;
    if (inScope && m_lastLook && m_lastLookScope == currentScope && m_lastLookWrites == writesSoFar)
        return m_lastLook;
    m_lastLook = lookAtFile(look);
    m_lastLookScope = inScope ? currentScope : 0;
    m_lastLookWrites = writesSoFar;
    return m_lastLook;
}

std::shared_ptr<const IniDocument> IniFile::lookAtFile(Look look) const
{
    CachedDocument known;
    const qint64 lookedAt = now();
    {
        QMutexLocker lock(&cacheMutex);
        const auto cached = cache().find(m_path);
        if (cached != cache().end()) {
            if (look == Look::OncePerScope && currentScope != 0 && cached->scope == currentScope)
                return cached->document;
            known = *cached;
        }
    }
    // The file system is asked without the lock, so that threads reading a
    // project together do not wait for each other's looks.
    if (known.document && known.settled && known.stamp == stampOf(m_path)) {
        QMutexLocker lock(&cacheMutex);
        if (const auto cached = cache().find(m_path); cached != cache().end() && cached->document == known.document)
            cached->scope = currentScope;
        return known.document;
    }
    // Read and parsed without the lock, so that preload() parses on every
    // core; what another thread remembers meanwhile is checked by its stamp
    // at its next look like any other entry.
    const FileContents file = readFile(m_path);
    if (known.document && known.stamp == file.stamp && known.bytes == file.bytes) {
        QMutexLocker lock(&cacheMutex);
        if (const auto cached = cache().find(m_path); cached != cache().end() && cached->document == known.document) {
            if (settled(file.stamp, lookedAt)) {
                cached->settled = true;
                cached->bytes.clear();
            }
            cached->scope = currentScope;
        }
        return known.document;
    }
    IniDocument doc = IniDocument::parse(file.bytes);
    doc.buildIndex();
    QMutexLocker lock(&cacheMutex);
    return remember(m_path, file.stamp, lookedAt, std::move(doc), file.bytes);
}

void IniFile::preload(const QStringList &paths)
{
    // Looked at for the caller's read scope, so that its reads find them
    // without looking again.
    const quint64 scope = currentScope;
    ParallelFor(paths.size(), [&paths, scope](qsizetype i) {
        currentScope = scope;
        IniFile(paths[i]).lookAtFile(Look::Now);
    });
}

IniDocument IniFile::editableDocument() const
{
    IniDocument doc = *document(Look::Now);
    doc.m_modified = false;
    return doc;
}

void IniFile::save(const IniDocument &doc)
{
    const QByteArray bytes = doc.serialize();
    const QFileInfo info(m_path);
    // A file that reads as missing because it was refused is not replaced
    // by what was made from nothing.
    const bool refused = refusalAt(QFile::encodeName(m_path)) != nullptr;
    bool written = !refused && !(info.exists() && (!info.isWritable() || IsWriteProtected(m_path)));
    if (written) {
        // Written beside and renamed over, so a failed write never leaves a
        // half file behind.
        written = WriteWhole(m_path, bytes, true).isEmpty();
    }
    QMutexLocker lock(&cacheMutex);
    ++writesSoFar;
    if (!written) {
        cache().remove(m_path);
        throw Error(QStringLiteral("Unable to write to ") + m_path);
    }
    // What we wrote is what the next read finds, unless the file changes again
    // (gone already, it is looked at afresh).
    const qint64 lookedAt = now();
    if (const FileStamp stamp = stampOf(m_path); stamp.exists) {
        IniDocument written = IniDocument::parse(bytes);
        written.buildIndex();
        remember(m_path, stamp, lookedAt, std::move(written), bytes);
    }
    else
        cache().remove(m_path);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return document()->value(section, key).value_or(def);
}

int IniFile::parseInteger(const QString &text, bool *ok)
{
    QStringView t = trimBlanks(text);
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
    const std::optional<QString> v = document()->value(section, key);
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
    return document()->value(section, key).has_value();
}

void IniFile::eraseSection(const QString &section)
{
    update([&](IniDocument &doc) { doc.eraseSection(section); });
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    update([&](IniDocument &doc) { doc.deleteKey(section, key); });
}

bool IniFile::refuses(const QString &path)
{
    const char *reason = refusalAt(QFile::encodeName(path));
    if (reason)
        refuse(path, reason);
    return reason != nullptr;
}

QStringList IniFile::takeRefusals()
{
    QMutexLocker lock(&refusalMutex);
    return std::exchange(refusals(), {});
}

// ---- IniReadScope ---------------------------------------------------------

IniReadScope::IniReadScope()
{
    if (scopeDepth++ == 0)
        currentScope = ++lastScope;
}

IniReadScope::~IniReadScope()
{
    if (--scopeDepth == 0)
        currentScope = 0;
}

} // namespace pw
