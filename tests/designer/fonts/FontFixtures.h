#pragma once

#include "FontInfo.h"

namespace pw::test {

// A project font described the way the Import Font dialog fills one in.
inline TFontInfo makeFont(const QString &name, int size, bool bold = false, bool italic = false)
{
    TFontInfo font;
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font;
}

} // namespace pw::test
