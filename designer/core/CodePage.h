#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

// Every project file, the settings file and generated C hold 8-bit text in the
// Windows-1252 code page. The mapping is a bijection over all 256 byte values
// (the five bytes 1252 leaves undefined map to the C1 controls), so bytes read
// and written back come out unchanged.
QString fromCp1252(const QByteArray &bytes);
QByteArray toCp1252(const QString &text);

// True when every character of text has a byte in the code page.
bool fitsCp1252(const QString &text);

} // namespace pw
