#include "ImageRecord.h"

#include "Bitmap24.h"
#include "Error.h"
#include "Folders.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "ProjectSettings.h"
#include "RecordBytes.h"
#include "RecordProgress.h"

#include <QFile>
#include <QStringList>
#include <QFileInfo>

namespace pw {
namespace {

constexpr int MaxAreas = 0xFF;   // the record's count byte

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Unable to read the bitmap %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// What is odd about an area the kit will be sent as it stands: empty when
// nothing. An empty area (w or h of 0) is as the kit knows it, with
// x2 = x - 1; any other part must lie in the picture.
QStringList areaWarnings(const QString &area, int x, int y, int w, int h, int type, const Bitmap24 &bitmap)
{
    QStringList warnings;
    const bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0
        && x < bitmap.width() && y < bitmap.height()
        && qint64(x) + w <= bitmap.width() && qint64(y) + h <= bitmap.height();
    if (!inside)
        warnings.append(QStringLiteral("Area \"%1\" (x %2, y %3, w %4, h %5) lies outside the %6 x %7 picture")
                            .arg(area).arg(x).arg(y).arg(w).arg(h).arg(bitmap.width()).arg(bitmap.height()));
    if (type < AreaButton || type > AreaOther)
        warnings.append(QStringLiteral("Area \"%1\" has the unknown type %2").arg(area).arg(type));
    return warnings;
}

// x1, y1, x2, y2, type of one area, each field the low bits of its value;
// what does not fit the picture is added to warnings.
void appendArea(QByteArray &stream, const IniFile &ini, const QString &area, const Bitmap24 &bitmap,
                QStringList &warnings)
{
    const QString &file = ini.path();
    const int x = ReadAreaX(file, area);
    const int y = ReadAreaY(file, area);
    const int w = ReadAreaW(file, area);
    const int h = ReadAreaH(file, area);
    const int type = ini.readInteger(area, QStringLiteral("type"), AreaButton);
    warnings += areaWarnings(area, x, y, w, h, type, bitmap);

    AppendWord(stream, x);
    AppendWord(stream, y);
    AppendWord(stream, int(qint64(x) + w - 1));
    AppendWord(stream, int(qint64(y) + h - 1));
    AppendByte(stream, type);
}

// Returns false when cancelled.
bool appendAreas(QByteArray &stream, const IniFile &ini, int &remaining, const Bitmap24 &bitmap,
                 RecordProgress *progress)
{
    // A record whose count is wrong is never used, so its areas are not
    // checked either: the mismatch is what the caller reports.
    const bool countMatches = AreaSections(ini).size() == remaining;
    if (progress)
        progress->Log(QStringLiteral("  Adding Areas"), false);
    const QStringList sections = ini.readSections();
    QStringList warnings;
    for (int position = 0; position < sections.size(); ++position) {
        if (IsAreaSection(sections[position])) {
            if (countMatches)
                appendArea(stream, ini, sections[position], bitmap, warnings);
            --remaining;
        }
        if (progress) {
            progress->SetProgress((position + 1) * 100 / sections.size());
            if (progress->Cancelled())
                return false;
        }
    }
    if (progress) {
        progress->Log(QStringLiteral("  - Complete"), true);
        if (!warnings.isEmpty())
            progress->Log(QStringLiteral(" - Warning: ") + warnings.join(QStringLiteral("; ")), true);
    }
    return true;
}

// Returns false when cancelled.
bool appendPixels(QByteArray &stream, const Bitmap24 &bitmap, PixelOrder order, RecordProgress *progress)
{
    const bool turned = order == PixelOrder::TurnedForVerticalDraw;
    // Turned, line r of the block is the unturned column W - 1 - r, top down.
    const int lines = turned ? bitmap.width() : bitmap.height();
    const int lineLength = turned ? bitmap.height() : bitmap.width();
    if (progress) {
        progress->SetProgress(0);
        progress->Log(QStringLiteral("  Adding Image"), false);
    }
    stream.reserve(stream.size() + qsizetype(lines) * lineLength * 2);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < lineLength; ++i) {
            const std::uint16_t pixel = turned ? bitmap.Pixel565(bitmap.width() - 1 - line, i)
                                               : bitmap.Pixel565(i, line);
            AppendWord(stream, pixel);
        }
        if (progress) {
            progress->SetProgress(int(qint64(line + 1) * 100 / lines));
            if (progress->Cancelled())
                return false;
        }
    }
    return true;
}

ImageRecordResult toResult(Bitmap24::Check check)
{
    return check == Bitmap24::Check::NotBmp ? ImageRecordNotBmp : ImageRecordNot24Bit;
}

} // namespace

PixelOrder PixelOrderFromSettings()
{
    return ReadOrientationVertical() && ReadFastDraw() ? PixelOrder::TurnedForVerticalDraw
                                                       : PixelOrder::Rows;
}

int BuildImageRecord(int imageId, QByteArray &stream, const QString &imagePath,
                     RecordProgress *progress, PixelOrder order)
{
    const IniFile ini(ImageIniPath(imagePath));
    const QString bitmapPath = ReplaceExt(imagePath, QStringLiteral("bmp"));

    Bitmap24 bitmap;
    const Bitmap24::Check check = bitmap.Parse(readWholeFile(bitmapPath), bitmapPath);
    if (check != Bitmap24::Check::Ok)
        return toResult(check);

    if (progress)
        progress->Log(QStringLiteral("  Converting BMP for Download"), false);

    const int count = ReadAreaCount(ini.path());
    if (count > MaxAreas && AreaSections(ini).size() == count)
        throw Error(QStringLiteral("%1 has %2 areas; an image record holds at most %3.")
                        .arg(QFileInfo(ini.path()).fileName()).arg(count).arg(MaxAreas));
    AppendWord(stream, imageId);
    AppendWord(stream, bitmap.width());
    AppendWord(stream, bitmap.height());
    AppendByte(stream, count);

    int remaining = count;
    if (count > 0 && !appendAreas(stream, ini, remaining, bitmap, progress))
        return ImageRecordCancelled;
    if (remaining != 0)
        return ImageRecordAreaCountMismatch;

    if (!appendPixels(stream, bitmap, order, progress))
        return ImageRecordCancelled;
    return ImageRecordComplete;
}

} // namespace pw
