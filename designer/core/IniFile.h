#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pw {

class IniDocument;

// An INI file read and written the way the Windows profile functions do, so
// projects made on Windows and here read alike:
// - section and key names match without regard to case; space, TAB,
//   vertical tab and form feed are the blanks around names and values (0xA0
//   is an ordinary byte), and a DOS end-of-file mark (0x1A) at the end of a
//   line is a blank too;
// - our one decision beyond what Windows shows: letters beyond ASCII in
//   section and key names also compare without regard to case (folded as
//   Unicode folds them, where Windows goes by tables of its own);
// - a header's name ends at the last "]" of its line; a line that starts
//   with "[" but has no "]" is an ordinary line of the section before it;
// - the first of duplicate sections or keys wins; sections and keys are read
//   in file order; a value in matching quotes loses them;
// - a line without "=" is kept but not read; as the first line of its name
//   it is the key, so writing that key turns it into the key line;
// - lines beginning with ";" are never listed but are found by name;
// - a rewritten key keeps its place, a new key goes to the end of its section
//   and a new section to the end of the file;
// - erasing a section removes its first copy only, as Windows does; a later
//   copy of the same name then is the section (removing every copy would
//   make a file read differently here than on Windows);
// - a change that changes nothing (a delete that finds nothing, a value
//   written as it stands) leaves the file, or its absence, as it is;
// - a file that begins with a UTF-8 byte-order mark is read and written as
//   UTF-8 and keeps its mark, as Windows reads it; any other file is
//   Windows-1252;
// - integers are decimal or 0x-hexadecimal, anything else gives the default.
//
// No file stays open. Only regular files of up to MaxFileSize are read; any
// other reads as missing and is named by takeRefusals(). A read reuses the parse of a file while its device,
// inode, size and modification and change times (nanoseconds) are those it
// was read with. A file whose times are younger than settleTime() at a look
// could still change unseen within one tick of the file system's clock, so
// until then its bytes are compared as well. Inside an IniReadScope each
// file is looked at once. Every write starts from the file as it is, is
// written beside it and renamed over, with CR LF line ends, and is what the
// next read finds. Line breaks inside written names and values become
// blanks. A refused write throws pw::Error("Unable to write to " + path).
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Section names in file order; the first spelling of a duplicate only.
    QStringList readSections() const;
    // Key names of a section in file order, comments left out.
    QStringList readSection(const QString &section) const;
    // Key/value pairs of a section in file order (first of duplicate keys).
    QList<QPair<QString, QString>> readSectionValues(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // Several changes written to disk once. The callback edits the document;
    // nothing is written when it changed nothing.
    template <typename Edit> void update(Edit edit);

    // Reads and parses these files on several threads, so that the reads a
    // command is about to make find them parsed; inside a read scope they
    // count as looked at in it.
    static void preload(const QStringList &paths);

    // Only regular files up to this size are read; any other file reads as
    // missing, is never written over, and is named by takeRefusals().
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // True, and the file named by takeRefusals(), for a file there that a
    // read would refuse.
    static bool refuses(const QString &path);
    // The files refused since the last call, one line each:
    // "Unable to read <path>: <reason>".
    static QStringList takeRefusals();

    // Parses integer text the way the profile readers do; ok=false for junk.
    static int parseInteger(const QString &text, bool *ok);

    // How long after its last change a file is compared byte by byte rather
    // than trusted by its times (nanoseconds). Tests set 0 to see the times
    // alone at work.
    static qint64 settleTime();
    static void setSettleTimeForTesting(qint64 nanoseconds);

private:
    // The file as last looked at; a write always looks at the disk, so it
    // never starts from an old look of a read scope.
    enum class Look { OncePerScope, Now };
    std::shared_ptr<const IniDocument> document(Look look = Look::OncePerScope) const;
    std::shared_ptr<const IniDocument> lookAtFile(Look look) const;
    IniDocument editableDocument() const;
    void save(const IniDocument &doc);

    QString m_path;
    // What this object last read inside a read scope, reused for its next
    // reads in that scope while no write of ours intervened.
    mutable std::shared_ptr<const IniDocument> m_lastLook;
    mutable quint64 m_lastLookScope = 0;
    mutable quint64 m_lastLookWrites = 0;
};

// Reads that belong together, such as one command reading a whole project:
// while a scope lives on this thread, each file is looked at on disk at its
// first read only, and later reads use that look (writes of our own still
// show). Scopes nest.
class IniReadScope {
public:
    IniReadScope();
    ~IniReadScope();
    IniReadScope(const IniReadScope &) = delete;
    IniReadScope &operator=(const IniReadScope &) = delete;
};

// The parsed lines of one INI file; the value type behind IniFile.
class IniDocument {
public:
    static IniDocument parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // The value of a key; none when missing or when the key's line has no "=".
    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList sections() const;
    QList<QPair<QString, QString>> sectionValues(const QString &section) const;
    bool hasSection(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // True once an edit changed a line.
    bool modified() const { return m_modified; }
    // Finds sections by hash instead of by walking the lines; for documents
    // that are only read from then on. Any edit drops it.
    void buildIndex();

private:
    friend class IniFile;

    enum class Kind : quint8 { Blank, Header, Key, NameOnly };
    // A line of m_text: where it stands, and its name and value (the value
    // trimmed, quotes kept) as positions in m_text. An edited line's new text
    // goes to the end of m_text, so reading a file allocates once.
    struct Line {
        int from = 0;
        int length = 0;
        Kind kind = Kind::Blank;
        int nameFrom = 0;
        int nameLength = 0;
        int valueFrom = 0;
        int valueLength = 0;
    };
    struct Span {
        int header;
        int end;
    };
    Line lineAt(int from, int length) const;
    Line newLine(const QString &text);
    QStringView nameOf(const Line &line) const { return QStringView(m_text).mid(line.nameFrom, line.nameLength); }
    QStringView rawValueOf(const Line &line) const { return QStringView(m_text).mid(line.valueFrom, line.valueLength); }

    std::optional<Span> sectionSpan(const QString &section) const;   // of the first copy
    std::optional<Span> indexedSpan(QStringView name) const;
    int sectionEnd(int header) const;                                // index of next header or size
    int findKey(int header, int end, const QString &key) const;      // first line of that name or -1
    void edited();

    QString m_text;
    QList<Line> m_lines;
    bool m_byteOrderMark = false;
    bool m_modified = false;
    bool m_indexed = false;
    QMultiHash<size_t, Span> m_index;   // the first copy of each section, by name hash
};

template <typename Edit> void IniFile::update(Edit edit)
{
    IniDocument doc = editableDocument();
    edit(doc);
    if (doc.modified())
        save(doc);
}

} // namespace pw
