#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pw {

// picture fitted within box keeping its aspect ratio, enlarged or shrunk: the
// limiting side takes the box's length, the other is scaled by the same
// factor, rounded to the nearest pixel and at least 1 (640 x 480 within
// 480 x 272 gives 363 x 272).
QSize FittedSize(const QSize &picture, const QSize &box);

// The size asked for an imported picture: whole pixels, which may be 0 or
// negative (-1 means "from the other side and the aspect ratio").
struct SizeRequest {
    int width = 0;
    int height = 0;
    bool keepAspect = true;
};

// The size a picture takes when imported or replaced into a project whose
// screen is screen: the requested size (fitted when keepAspect), then no
// larger than the screen; a request of 0 keeps the picture's own size unless
// it is larger than the screen.
QSize SizedPictureSize(const QSize &picture, const SizeRequest &request, const QSize &screen);

// picture as it shows over black, the colour a new window is cleared to:
// transparent parts become black, half-transparent ones darker. A picture
// without alpha comes back as it is.
QImage OverBlack(const QImage &picture);

// picture over black at 24 bits per pixel, resampled smoothly to size.
QImage PictureAtSize(const QImage &picture, const QSize &size);
// picture over black at 24 bits per pixel, resampled smoothly to SizedPictureSize.
QImage SizePicture(const QImage &picture, const SizeRequest &request, const QSize &screen);

// picture as a 24-bit Windows bitmap (no alpha).
QByteArray Bmp24Bytes(const QImage &picture);
// Writes Bmp24Bytes to path, replacing a file there only once all is written;
// throws Error("Unable to write to " + path) when it cannot.
void SaveBmp24(const QString &path, const QImage &picture);

} // namespace pw
