#include "ImageCanvas.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pw {
namespace {

constexpr int GripSize = 5;   // screen pixels

} // namespace

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent)
{
    connect(&m_boxes, &BoxModel::changed, this, qOverload<>(&QWidget::update));
    connect(&m_boxes, &BoxModel::selectionChanged, this, &ImageCanvas::selectionChanged);
}

void ImageCanvas::setPicture(const QImage &picture)
{
    m_picture = picture;
    bitmapChanged();
}

void ImageCanvas::setBlankPicture(const QSize &size, const QColor &color)
{
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(color);
    setPicture(blank);
}

void ImageCanvas::clear()
{
    m_boxes.clear();
    m_picture = QImage();
    bitmapChanged();
}

void ImageCanvas::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 1, 6400);
    bitmapChanged();
}

namespace {
// Percentages of the zoom scale.
constexpr int ZoomScale[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 600, 800, 1200, 1600};
} // namespace

void ImageCanvas::zoomIn()
{
    for (int step : ZoomScale)
        if (step > m_zoom) {
            setZoom(step);
            return;
        }
}

void ImageCanvas::zoomOut()
{
    for (auto it = std::rbegin(ZoomScale); it != std::rend(ZoomScale); ++it)
        if (*it < m_zoom) {
            setZoom(*it);
            return;
        }
}

void ImageCanvas::setMouseZoom(bool on)
{
    m_mouseZoom = on;
    if (on)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void ImageCanvas::bitmapChanged()
{
    // Inside a scroll area nothing lays the canvas out: it takes its own size.
    resize(sizeHint());
    updateGeometry();
    update();
}

QPoint ImageCanvas::mapToBitmap(const QPoint &widgetPoint) const
{
    // Floor division, so points left of or above the bitmap stay outside it.
    auto toBitmap = [this](int v) {
        const int scaled = v * 100;
        return scaled >= 0 ? scaled / m_zoom : -((-scaled + m_zoom - 1) / m_zoom);
    };
    return {toBitmap(widgetPoint.x()), toBitmap(widgetPoint.y())};
}

QRect ImageCanvas::mapFromBitmap(const QRect &r) const
{
    auto toWidget = [this](int v) { return v * m_zoom / 100; };
    return QRect(QPoint(toWidget(r.left()), toWidget(r.top())),
                 QPoint(toWidget(r.left() + r.width()) - 1, toWidget(r.top() + r.height()) - 1));
}

QSize ImageCanvas::sizeHint() const
{
    if (m_picture.isNull())
        return {200, 200};
    return mapFromBitmap(m_picture.rect()).size();
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(mapFromBitmap(m_picture.rect()), m_picture);
    if (!m_boxes.boxesDrawn())
        return;
    for (int i = 0; i < m_boxes.count(); ++i)
        if (m_boxes.isShown(i))
            drawBox(painter, i);
}

void ImageCanvas::drawBox(QPainter &painter, int index) const
{
    const CanvasBox &box = m_boxes.box(index);
    const QRect r = mapFromBitmap(box.rect);
    const bool selected = m_boxes.isSelected(index);
    if (box.isPicture && !box.picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(r, box.picture);
    }
    // Area boxes are outlines; a picture shows its frame only when selected
    // or when its bitmap is missing.
    if (!box.isPicture || selected || box.picture.isNull()) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    if (!selected)
        return;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    const int half = GripSize / 2;
    for (const QPoint &corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        painter.drawRect(QRect(corner - QPoint(half, half), QSize(GripSize - 1, GripSize - 1)));
}

void ImageCanvas::mousePressEvent(QMouseEvent *event)
{
    if (m_mouseZoom) {
        m_dragFrom = event->globalPosition().toPoint();
        m_dragged = false;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int hit = m_boxes.boxAt(mapToBitmap(event->position().toPoint()), true);
    if (hit >= 0)
        m_boxes.select(hit);
    else
        m_boxes.deselectAll();
    event->accept();
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    if (!m_mouseZoom || event->buttons() == Qt::NoButton || !view) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint now = event->globalPosition().toPoint();
    const QPoint delta = now - m_dragFrom;
    m_dragFrom = now;
    m_dragged = true;
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() - delta.x());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - delta.y());
    event->accept();
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_mouseZoom) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (!m_dragged) {
        if (event->button() == Qt::LeftButton)
            zoomIn();
        else if (event->button() == Qt::RightButton)
            zoomOut();
    }
    event->accept();
}

} // namespace pw
