#pragma once

#include "BoxModel.h"

#include <QImage>
#include <QWidget>

namespace pw {

// The editing canvas: a bitmap with boxes over it. It shows the open image
// (its picture and area boxes) or the open window (a blank in the window's
// colour with instance pictures and their area boxes). A left click selects
// the topmost selectable box under the pointer, or clears the selection on
// empty canvas. Drawing, moving and resizing boxes come later.
class ImageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ImageCanvas(QWidget *parent = nullptr);

    BoxModel &boxes() { return m_boxes; }
    const BoxModel &boxes() const { return m_boxes; }

    void setPicture(const QImage &picture);
    // A bitmap of size filled with color (a window's canvas).
    void setBlankPicture(const QSize &size, const QColor &color);
    const QImage &picture() const { return m_picture; }
    // Removes the picture and every box.
    void clear();

    void setZoom(int percent);   // 100 = one screen pixel per bitmap pixel
    int zoom() const { return m_zoom; }
    // One step along the zoom scale.
    void zoomIn();
    void zoomOut();
    // In zoom mode a left click zooms in, a right click zooms out and a drag
    // scrolls the view; boxes are not selected meanwhile.
    void setMouseZoom(bool on);
    bool mouseZoom() const { return m_mouseZoom; }

    QPoint mapToBitmap(const QPoint &widgetPoint) const;
    QRect mapFromBitmap(const QRect &bitmapRect) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawBox(QPainter &painter, int index) const;
    void bitmapChanged();

    BoxModel m_boxes;
    QImage m_picture;
    int m_zoom = 100;
    bool m_mouseZoom = false;
    QPoint m_dragFrom;        // global position of the last drag step
    bool m_dragged = false;
};

} // namespace pw
