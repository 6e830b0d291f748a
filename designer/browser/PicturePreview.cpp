/*
 * Shows one picture scaled to fit the widget and centred on an automatically filled grey
 * background; setPicture stores the picture and schedules a repaint.
 */
#include "PicturePreview.h"

#include "PictureSizing.h"

#include <QPainter>

namespace pw {

PicturePreview::PicturePreview(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, Qt::gray);
    setPalette(grey);
}

void PicturePreview::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PicturePreview::paintEvent(QPaintEvent *)
{
    // With no picture, only the grey background shows.
    if (m_picture.isNull())
        return;
    const QSize size = FittedSize(m_picture.size(), this->size());
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

} // namespace pw
