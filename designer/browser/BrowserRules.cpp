/*
 * Computes what the picture browser shows, without widgets: a folder's pictures, status and
 * information texts, the cell frame and its selected tint, and the place and folder lists. The
 * dialog calls these to fill its views. The picture area and the information spot are fixed cell
 * coordinates shared with the drawing code, so a loaded frame is used only when it contains both.
 */
#include "BrowserRules.h"

#include "Folders.h"
#include "PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStorageInfo>

#include <algorithm>

namespace pw {
namespace {

const QString PreviewSuffix = QStringLiteral("_preview.bmp");
const QRect InformationSpot(QPoint(138, 146), QPoint(152, 163));

bool fitsFrame(const QImage &frame)
{
    // QRect's right and bottom are inclusive, hence the strict comparisons: the picture area ends
    // at 153, so a frame needs at least 154 pixels of width.
    return frame.width() > InformationSpot.right() && frame.height() > InformationSpot.bottom()
        && frame.width() > ThumbnailPictureRect.right() && frame.height() > ThumbnailPictureRect.bottom();
}

} // namespace

QStringList BrowserEntries(const QString &folder, bool windowMode)
{
    const QDir dir(folder);
    QStringList entries;
    // PictureNameFilters picks the candidate files; in window mode a further case-sensitive suffix
    // test keeps only the previews.
    for (const QString &name : dir.entryList(PictureNameFilters(), QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!windowMode || name.endsWith(PreviewSuffix))
            entries.append(WithTrailingSlash(folder) + name);
    return entries;
}

QString BrowserStatusText(const QString &path, bool windowMode)
{
    const QString name = FileNameOf(path);
    if (windowMode && name.endsWith(PreviewSuffix))
        return QStringLiteral("Window: ") + name.chopped(PreviewSuffix.size());
    return QStringLiteral("File: ") + name;
}

bool InInformationSpot(const QPoint &inCell)
{
    return InformationSpot.contains(inCell);
}

QString InformationText(const QString &path, const QSize &pictureSize)
{
    // For a 640 by 480 picture at /p/a.png this gives "/p/a.png", a carriage return, then
    // "640x480".
    return path + u'\r' + QString::number(pictureSize.width()) + u'x' + QString::number(pictureSize.height());
}

QString BrowserArtPath(const QString &name)
{
    // The executable's folder wins over the data folder when both hold name; name is appended with
    // no separator of its own.
    for (const QString &folder : {GetExeFolder(), GetDataFolder()})
        if (QFileInfo(folder + name).isFile())
            return folder + name;
    return {};
}

QImage PlainThumbFrame()
{
    QImage frame(DefaultCellSize, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    // Inset by one pixel so the outer half of the 2-pixel pen stays inside the image.
    painter.drawRoundedRect(QRectF(frame.rect()).adjusted(1, 1, -1, -1), 8, 8);
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    painter.setBrush(Qt::white);
    // Widened by one pixel up and left so the one-pixel border falls just outside the picture area
    // on every side.
    painter.drawRect(ThumbnailPictureRect.adjusted(-1, -1, 0, 0));
    // The spot that tells a picture's path and size.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x60, 0xB0));
    // Trimming 2 pixels at the top and 1 at the bottom turns the 15 by 18 spot into a 15 by 15
    // square, so the dot is round; clicks still count over the whole spot.
    painter.drawEllipse(InformationSpot.adjusted(0, 2, 0, -1));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(InformationSpot.adjusted(0, 2, 0, -1), Qt::AlignCenter, QStringLiteral("i"));
    return frame;
}

QImage LoadThumbFrame()
{
    const QString path = BrowserArtPath(QStringLiteral("thumb.dat"));
    QImage frame;
    if (!path.isEmpty())
        frame.load(path, "PNG");
    // A missing file, a failed decode and a frame too small all fall back to the drawn frame,
    // which at 186 by 176 always fits.
    if (frame.isNull() || !fitsFrame(frame))
        return PlainThumbFrame();
    // Both paths return the same premultiplied format.
    return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TintedFrame(const QImage &frame)
{
    // Channels are shifted in non-premultiplied form, so the shifts act on true colours and raised
    // green cannot exceed a pixel's alpha.
    QImage tinted = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < tinted.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb p = line[x];
            // A pixel (244, 244, 244) becomes (194, 255, 194): red and blue drop by 50, and green,
            // raised to 264, is clamped to 255. Alpha is kept.
            line[x] = qRgba(std::max(qRed(p) - 50, 0), std::min(qGreen(p) + 20, 255), std::max(qBlue(p) - 50, 0),
                            qAlpha(p));
        }
    }
    return tinted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage LoadWallpaper()
{
    const QString path = BrowserArtPath(QStringLiteral("wallpaper.bmp"));
    return path.isEmpty() ? QImage() : QImage(path);
}

QList<BrowserPlace> BrowserPlaces()
{
    const QString home = WithTrailingSlash(QDir::homePath());
    // Home and the root come first, at indices 0 and 1.
    QList<BrowserPlace> places{{QStringLiteral("Home (") + QDir::homePath() + u')', home},
                               {QStringLiteral("/"), QStringLiteral("/")}};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Only ready volumes backed by a /dev/ device are listed, which leaves out pseudo file
        // systems; the root is already present.
        if (!volume.isValid() || !volume.isReady() || volume.isRoot() || !volume.device().startsWith("/dev/"))
            continue;
        const QString path = WithTrailingSlash(volume.rootPath());
        // A volume mounted at home itself would repeat the first place.
        if (path == home)
            continue;
        const QString name = volume.displayName();
        // The mount path is added in parentheses unless the display name already is that path.
        places.append({name == volume.rootPath() ? name : name + QStringLiteral(" (") + volume.rootPath() + u')', path});
    }
    return places;
}

int PlaceOf(const QList<BrowserPlace> &places, const QString &folder)
{
    const QString wanted = WithTrailingSlash(folder);
    int best = -1;
    for (int i = 0; i < places.size(); ++i)
        if (wanted.startsWith(places[i].path) && (best < 0 || places[i].path.size() > places[best].path.size()))
            best = i;
    return best;
}

QString BrowserStartFolder(const QString &start)
{
    if (!start.isEmpty()) {
        // A relative start is taken below home; a start that is not an existing folder falls back
        // to home.
        const QString folder = QDir::isAbsolutePath(start) ? start : QDir::home().filePath(start);
        if (QFileInfo(folder).isDir())
            return WithTrailingSlash(QDir::cleanPath(folder));
    }
    return WithTrailingSlash(QDir::homePath());
}

QList<FolderRow> FolderRows(const QString &folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    // The root row is current only when folder is the root itself.
    QList<FolderRow> rows{{QStringLiteral("/"), QStringLiteral("/"), 0, cleaned == QLatin1String("/")}};
    QString path = QStringLiteral("/");
    const QStringList parts = cleaned.split(u'/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        path += parts[i] + u'/';
        // For /home/ann the path builds up row by row: "home" at /home/ with depth 1, then "ann"
        // at /home/ann/ with depth 2, marked current.
        rows.append({parts[i], path, i + 1, i == parts.size() - 1});
    }
    const QDir dir(cleaned);
    // path now holds the current folder with its slash, and subfolders sit one level below it;
    // hidden ones are skipped because QDir::Hidden is not asked for.
    const int depth = static_cast<int>(parts.size()) + 1;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        rows.append({name, path + name + u'/', depth, false});
    return rows;
}

} // namespace pw
