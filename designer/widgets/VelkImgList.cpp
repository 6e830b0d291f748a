/*
 * Keeps glyph images in one premultiplied format and paints them for buttons. Draw chooses between
 * the plain image, the matching image of DisableImgList and an emboss built from
 * DisabledGlyphMask; DisabledImage and Icon both go through Draw, so a button's disabled face is
 * that same picture. Pictures of the disabled face are one pixel wider and taller than the glyph
 * for the highlight edge, and SetButtonGlyph sizes the button's icon to match.
 */
#include "VelkImgList.h"

#include "Emboss.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

namespace pw {

TvelkImgList::TvelkImgList(const QSize &imageSize, QObject *owner) : QObject(owner), m_size(imageSize) {}

int TvelkImgList::Add(const QImage &picture)
{
    // Converting on the way in means every stored image, and every mask made from it, has the same
    // pixel format.
    m_images.append(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return Count() - 1;
}

QImage TvelkImgList::Image(int index) const
{
    // Image(-1) or an index past the end gives a null image, which Draw and Icon treat as nothing
    // to show.
    return index >= 0 && index < Count() ? m_images[index] : QImage();
}

void TvelkImgList::Draw(QPainter &painter, int x, int y, int index, bool enabled, const QPalette &palette) const
{
    const QImage image = Image(index);
    if (image.isNull())
        return;
    if (enabled) {
        painter.drawImage(x, y, image);
    } else if (DisableImgList) {
        const QImage disabled = DisableImgList->Image(index);
        if (!disabled.isNull())
            painter.drawImage(x, y, disabled);
    } else {
        // The light copy is drawn first, one pixel right and down, so the dark copy drawn over it
        // leaves only its lower-right edge visible.
        const QImage mask = DisabledGlyphMask(image);
        painter.drawImage(x + 1, y + 1, PaintedMask(mask, palette.color(QPalette::Active, QPalette::Light)));
        painter.drawImage(x, y, PaintedMask(mask, palette.color(QPalette::Active, QPalette::Dark)));
    }
}

QImage TvelkImgList::DisabledImage(int index, const QPalette &palette) const
{
    // One pixel more each way: the highlight edge lies right of and below the glyph.
    QImage result(Image(index).size() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    Draw(painter, 0, 0, index, false, palette);
    return result;
}

QIcon TvelkImgList::Icon(int index, const QPalette &palette) const
{
    const QImage image = Image(index);
    if (image.isNull())
        return {};
    // Both faces take the disabled one's size, so that neither is scaled.
    QImage normal(image.size() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    normal.fill(Qt::transparent);
    QPainter(&normal).drawImage(0, 0, image);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(DisabledImage(index, palette)), QIcon::Disabled);
    return icon;
}

void SetButtonGlyph(QAbstractButton *button, const TvelkImgList &list, int index)
{
    button->setIcon(list.Icon(index, button->palette()));
    button->setIconSize(list.ImageSize() + QSize(1, 1));
}

} // namespace pw
