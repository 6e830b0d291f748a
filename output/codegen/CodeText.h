#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

// A generated text file built line by line: each line has an absolute number
// of leading tabs and ends with CR LF; the bytes are Windows-1252. Lines go
// straight into one growing buffer, so a file of megabytes is built without
// a string per line and without copying it again at the end.
class CodeText {
public:
    void line(const QString &text) { add(0, text); }
    void line(int tabs, const QString &text) { add(tabs, text); }
    void empty() { m_bytes.append("\r\n", 2); }
    void append(const CodeText &other) { m_bytes.append(other.m_bytes); }
    // Room for this many bytes in all, so that appending up to them moves nothing.
    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }
    bool isEmpty() const { return m_bytes.isEmpty(); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    void add(int tabs, QStringView text);

    QByteArray m_bytes;
};

} // namespace pw
