#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QSize>

class QAbstractButton;
class QPainter;

namespace pw {

// A list of glyphs addressed by index, from which buttons draw their faces.
// A disabled control shows the image of the same index from DisableImgList
// when one is attached, otherwise the image embossed: its dark parts in the
// button-shadow colour over a button-highlight edge one pixel right and down.
class TvelkImgList : public QObject {
    Q_OBJECT
public:
    explicit TvelkImgList(const QSize &imageSize, QObject *owner = nullptr);

    QSize ImageSize() const { return m_size; }
    int Count() const { return static_cast<int>(m_images.size()); }
    // Appends picture as it is; returns its index.
    int Add(const QImage &picture);
    // Image index; a null image for an index not in the list.
    QImage Image(int index) const;

    // The list whose images disabled controls show; none by default (not owned).
    const TvelkImgList *DisableImgList = nullptr;

    // Draws image index at (x, y). Nothing is drawn for an index not in the list.
    void Draw(QPainter &painter, int x, int y, int index, bool enabled, const QPalette &palette) const;
    // The disabled form of image index on a transparent picture one pixel
    // wider and taller than the image, for the highlight edge.
    QImage DisabledImage(int index, const QPalette &palette) const;
    // Image index with its disabled form for the disabled mode.
    QIcon Icon(int index, const QPalette &palette) const;

private:
    QSize m_size;
    QList<QImage> m_images;
};

// Gives button the glyph index of list, drawn embossed while it is disabled;
// its icon size leaves room for the highlight edge.
void SetButtonGlyph(QAbstractButton *button, const TvelkImgList &list, int index);

} // namespace pw
