#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace pw {

class IniDocument;

// An INI file with the semantics of the Windows profile functions: section and
// key names match without regard to case or surrounding blanks, a rewritten key
// keeps its place, new keys go to the end of their section and new sections to
// the end of the file, the first of duplicates wins, quoted values lose their
// quotes, integers are decimal or 0x-hexadecimal.
//
// No file stays open: every read looks at the file as it is on disk now (a
// parsed copy is reused while the file's bytes are unchanged), and every write
// rewrites the file at once, with CR LF line ends. Line breaks inside written
// names and values become blanks. A refused write, or one to a file that no
// one may write to, throws pw::Error("Unable to write to " + path).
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
    // Key names of a section in file order.
    QStringList readSection(const QString &section) const;
    // Key/value pairs of a section in file order (first of duplicate keys).
    QList<QPair<QString, QString>> readSectionValues(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // Several changes written to disk once. The callback edits the document.
    template <typename Edit> void update(Edit edit);

    // Parses integer text the way the profile readers do; ok=false for junk.
    static int parseInteger(const QString &text, bool *ok);

private:
    std::shared_ptr<const IniDocument> document() const;
    IniDocument editableDocument() const;
    void save(const IniDocument &doc);

    QString m_path;
};

// The parsed lines of one INI file; the value type behind IniFile.
class IniDocument {
public:
    static IniDocument parse(const QByteArray &bytes);
    QByteArray serialize() const;

    const QString *value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList sections() const;
    QList<QPair<QString, QString>> sectionValues(const QString &section) const;
    bool hasSection(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

private:
    struct Line {
        QString text;     // the line as stored (without its line end)
        bool isSection = false;
        bool isKey = false;
        QString name;     // section name or key name, trimmed
        QString value;    // key value as read (trimmed, quotes removed)
    };
    int findSection(const QString &section) const;       // index of header line or -1
    int sectionEnd(int header) const;                     // index of next header or size
    int findKey(int header, const QString &key) const;    // index of key line or -1

    QList<Line> m_lines;
};

template <typename Edit> void IniFile::update(Edit edit)
{
    IniDocument doc = editableDocument();
    edit(doc);
    save(doc);
}

} // namespace pw
