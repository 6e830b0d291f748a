#pragma once

#include <QSize>
#include <QString>

namespace pw {

// Pictures with more pixels than this are refused as too large, before any
// pixel memory is taken; Qt's readers refuse them anyway (their allocation
// limit is 256 MB).
inline constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;

inline bool ExceedsPixelLimit(qint64 width, qint64 height)
{
    return width * height > MaxPicturePixels;
}

// The reason given for a picture the limit refuses.
inline QString TooLargeReason()
{
    return QStringLiteral("the picture is too large");
}

} // namespace pw
