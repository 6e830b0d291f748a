#pragma once

#include "GlyphRasteriser.h"

#include <QByteArray>

namespace pw {

class RecordProgress;
class TFontInfo;

// One glyph as the kit stores it: Columns columns from the left, each
// ceil(Rows / 8) bytes of its pixels from the top, least significant bit
// first (set = ink); one 0x00 follows when the byte count is odd.
void AppendGlyph(QByteArray &stream, const MultiBooleanArray &grid, int columns, int rows);

// Appends to Stream the kit's record of Font under FontNumber:
//   font number (2), cell width (1), cell height (1), character count (1),
//   first code 32 (1), then the glyphs of codes 32, 33, ... (95 printable
//   characters followed by the special characters).
// Returns false when cancelled through Progress (may be null), leaving a
// partial record. A cell wider or higher than 255 pixels, or more special
// characters than the codes up to 255 can hold, throws pw::Error.
bool BuildFontRecord(int fontNumber, QByteArray &stream, const TFontInfo &font,
                     RecordProgress *progress);

} // namespace pw
