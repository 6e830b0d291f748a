/*
 * Appends one generated line to the byte buffer: its tabs, its text, then CR LF.
 */
#include "CodeText.h"

#include "CodePage.h"

#include <algorithm>

namespace pw {

void CodeText::add(int tabs, QStringView text)
{
    if (tabs > 0)
        m_bytes.append(tabs, '\t');
    // ASCII text is copied byte for byte; a single other character sends the whole line through
    // the Windows-1252 conversion.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        // Nearly every generated line: its bytes are its characters.
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + text.size());
        std::transform(text.begin(), text.end(), m_bytes.data() + at,
                       [](QChar c) { return char(c.unicode()); });
    } else {
        m_bytes.append(toCp1252(text.toString()));
    }
    m_bytes.append("\r\n", 2);
}

} // namespace pw
