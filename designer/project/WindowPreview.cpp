/*
 * Renders a window's preview image and writes it to disk as a bitmap. SaveWindowPreview reads the
 * window file's size and background settings, and RenderWindowPreview paints that background and
 * then each instance picture in list order. WritePreviewBitmap encodes the result in memory before
 * handing the bytes to WriteFileReplacing. PreviewPictures builds the picture list from an opened
 * window's instance views.
 */
#include "WindowPreview.h"

#include "Error.h"
#include "Folders.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "WindowFile.h"
#include "WindowList.h"

#include <QBuffer>
#include <QPainter>

namespace pw {

QColor WindowBackground(bool clearFirst, int clearColor)
{
    // clearColor is ignored unless clearFirst is set, so a window that does not clear first always
    // previews on black.
    return clearFirst ? ColorFromWinValue(clearColor) : QColor(Qt::black);
}

QImage RenderWindowPreview(const QSize &size, const QList<PreviewPicture> &pictures, const QColor &background)
{
    QImage preview(size, QImage::Format_RGB32);
    // The fill happens before painting starts, so any area that no picture covers keeps the
    // background colour.
    preview.fill(background);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PreviewPicture &p : pictures)
        if (!p.picture.isNull() && p.rect.width() > 0 && p.rect.height() > 0)
            painter.drawImage(p.rect, p.picture);
    painter.end();
    return preview;
}

QList<PreviewPicture> PreviewPictures(const OpenedWindow &window)
{
    QList<PreviewPicture> pictures;
    for (const WindowInstanceView &view : window.instances)
        pictures.append({view.picture, view.instance.rect});
    return pictures;
}

void SaveWindowPreview(const QString &winPath, const QList<PreviewPicture> &pictures)
{
    const IniFile ini(winPath);
    // A missing Width or Height reads as 1 before clamping.
    const QSize size(ClampWindowSide(ini.readInteger(WindowSection, QStringLiteral("Width"), 1)),
                     ClampWindowSide(ini.readInteger(WindowSection, QStringLiteral("Height"), 1)));
    const QColor background = WindowBackground(ini.readBool(WindowSection, QStringLiteral("Clear First"), false),
                                                ini.readInteger(WindowSection, QStringLiteral("Clear Color"), 0));
    WritePreviewBitmap(WindowList::PreviewPath(winPath), RenderWindowPreview(size, pictures, background));
}

void WritePreviewBitmap(const QString &path, const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to RGB888 makes the bitmap 24-bit. Encoding into a memory buffer first means a
    // failed encode throws before anything at path is touched.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw Error(QStringLiteral("Unable to write to ") + path);
    WriteFileReplacing(path, bytes);
}

} // namespace pw
