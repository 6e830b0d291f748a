#include "CodeText.h"

#include "CodePage.h"

namespace pw {

QString CodeText::text() const
{
    QString result;
    for (const QString &line : m_lines) {
        result += line;
        result += QStringLiteral("\r\n");
    }
    return result;
}

QByteArray CodeText::bytes() const
{
    return toCp1252(text());
}

} // namespace pw
