#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

class RecordProgress;

// How the kit expects an image's pixel block. With the display turned
// vertical and fast vertical drawing on, the block holds the picture turned
// 90 degrees counter-clockwise (the header keeps the unturned size).
enum class PixelOrder { Rows, TurnedForVerticalDraw };

// The order the project's Orientation settings ask for; the Vertical and
// Fast Vertical Draw menu checks show these same settings.
PixelOrder PixelOrderFromSettings();

enum ImageRecordResult {
    ImageRecordComplete = 0,
    ImageRecordNotBmp = 1,
    ImageRecordNot24Bit = 2,
    ImageRecordAreaCountMismatch = 3,
    ImageRecordCancelled = 4,
};

// Appends to Stream the kit's record of the image whose list entry is
// ImagePath (the .img and .bmp beside it are read), under ImageId:
//   ID (2), width (2), height (2), area count (1),
//   per area x1, y1, x2, y2 (2 each) and type (1),
//   then 2 bytes of 5-6-5 colour per pixel.
// Returns an ImageRecordResult; on anything but Complete Stream holds a
// partial record. An area outside the picture or of an unknown type goes in
// as its fields' low bits, with a warning on the areas' log line. A missing
// bitmap, a damaged bitmap header or more areas than the count byte holds
// throw pw::Error. Progress may be null: nothing is reported then.
int BuildImageRecord(int imageId, QByteArray &stream, const QString &imagePath,
                     RecordProgress *progress, PixelOrder order);

} // namespace pw
