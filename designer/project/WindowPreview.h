#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace pw {

struct OpenedWindow;

// A window's preview bitmap (<name>_preview.bmp): the window's size in its
// background (black, or the clear colour of a window that clears the screen
// first, as the canvas shows it) with the picture of every instance drawn
// over it.

// One instance picture and the rectangle it is drawn into.
struct PreviewPicture {
    QImage picture;   // a null picture draws nothing
    QRect rect;
};

// The colour a window is shown over: its clear colour (a Windows colour
// value) when it clears the screen first, else black.
QColor WindowBackground(bool clearFirst, int clearColor);

// The background at size, then each picture in order (later ones over
// earlier ones), smoothly scaled into its rectangle.
QImage RenderWindowPreview(const QSize &size, const QList<PreviewPicture> &pictures,
                           const QColor &background = Qt::black);

// The instance pictures of a window as ReadWindow or OpenWindow read them,
// for windows not shown on the canvas.
QList<PreviewPicture> PreviewPictures(const OpenedWindow &window);

// Renders the window file's preview at its [Window] Width x Height (1 when
// missing, clamped like the canvas) over its background and writes it as a 24-bit BMP beside it,
// replacing the old one only once the new one is complete. Throws Error when
// it cannot be written.
void SaveWindowPreview(const QString &winPath, const QList<PreviewPicture> &pictures);

// Writes picture as a 24-bit BMP, replacing path only once complete.
void WritePreviewBitmap(const QString &path, const QImage &picture);

} // namespace pw
