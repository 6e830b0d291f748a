/*
 * Helpers shared by the image and window code: cleaning file extensions and titles, building
 * project paths, checking that symlinks stay inside the project folder, listing project files,
 * comparing section names without regard to case, converting colours, clamping coordinates and
 * checking IDs, and choosing where a new image goes in ID order.
 */
#include "ProjectFiles.h"

#include "Folders.h"
#include "IdSet.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pw {

QString PictureExtension(const QString &ext)
{
    const QString bare = ext.startsWith(u'.') ? ext.mid(1) : ext;
    const bool plain = !bare.isEmpty()
        && std::all_of(bare.begin(), bare.end(), [](QChar c) {
               return c.unicode() < 128 && c.isLetterOrNumber();
           });
    // ".png" gives "png". An empty extension, or one containing a symbol or a non-ASCII letter
    // such as ".b-p", gives "bmp".
    return plain ? bare : QStringLiteral("bmp");
}

bool IsSafeTitle(const QString &title)
{
    return !title.isEmpty() && title != u"." && title != u".."
        && !title.contains(u'/') && !title.contains(u'\\');
}

QString ProjectFilePath(const QString &folder, const QString &title, const QString &ext)
{
    return IsSafeTitle(title) ? folder + title + u'.' + ext : QString();
}

QString TitleOf(const QString &path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot is cut, so "a.b.img" gives "a.b", and a name without a dot is kept whole.
    return dot < 0 ? name : name.left(dot);
}

bool LinksOutOf(const QString &folder, const QString &path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return false;
    const QString target = file.canonicalFilePath();   // empty for a dangling link
    const QString root = QFileInfo(folder).canonicalFilePath();
    // Regular files always count as inside. A link whose target or folder cannot be resolved
    // counts as outside. The trailing slash keeps a target in "/proj2" from passing for a root of
    // "/proj".
    return target.isEmpty() || root.isEmpty() || !target.startsWith(WithTrailingSlash(root));
}

QStringList ListProjectFiles(const QString &folder, const QString &suffix, QStringList *leftOut)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({u'*' + suffix}, QDir::Files | QDir::Hidden,
                                            QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString &name : names) {
        if (!name.endsWith(suffix))   // the glob may match case-insensitively
            continue;
        if (LinksOutOf(folder, folder + name)) {
            if (leftOut)
                leftOut->append(folder + name);
        } else if (!IniFile::refuses(folder + name)) {   // else not listed, as if missing (a FIFO, say)
            paths.append(folder + name);
        }
    }
    return paths;
}

bool SameSectionName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QColor ColorFromWinValue(int value)
{
    // Red is taken from the low byte, so 0x0000FF gives red and 0xFFFFFF gives white.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int WinValueOfColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

int ClampCoordinate(int value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

int ValidIdOrNone(int id)
{
    return id >= 0 && id < TIdSet::Capacity ? id : -1;
}

int InsertPositionById(const TIdSet &used, int id, int listSize)
{
    int notGreater = 0;
    bool greaterInUse = false;
    // Counts the used IDs up to the first one greater than id. With {1,4,7} in use and id 5 that
    // count is 2, so the position is 2. With no greater ID in use, the entry goes at the end.
    for (int member = 0; member < TIdSet::Capacity; ++member) {
        if (!used.contains(member))
            continue;
        if (member > id) {
            greaterInUse = true;
            break;
        }
        ++notGreater;
    }
    return greaterInUse ? std::min(notGreater, listSize) : listSize;
}

} // namespace pw
