#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pw {

// A generated text file built line by line: each line has an absolute number
// of leading tabs and ends with CR LF; the bytes are Windows-1252.
class CodeText {
public:
    void line(const QString &text) { m_lines.append(text); }
    void line(int tabs, const QString &text) { m_lines.append(QString(tabs, u'\t') + text); }
    void empty() { m_lines.append(QString()); }
    void append(const CodeText &other) { m_lines.append(other.m_lines); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    QString text() const;      // every line followed by CR LF
    QByteArray bytes() const;  // text() in Windows-1252

private:
    QStringList m_lines;
};

} // namespace pw
