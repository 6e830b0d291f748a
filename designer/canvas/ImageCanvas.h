#pragma once

#include "BoxGeometry.h"
#include "BoxModel.h"

#include <QImage>
#include <QWidget>

namespace pw {

// The editing canvas: a bitmap with boxes over it. It shows the open image
// (its picture and area boxes) or the open window (a blank in the window's
// colour with instance pictures and their area boxes).
//
// In object-select mode a left click selects the topmost selectable box under
// the pointer (or clears the selection on empty canvas); a drag moves a
// movable box, and a drag on a grip of a selected resizable box resizes it.
// In put-box mode the next left-button drag draws one new box (tag 0), after
// which the canvas is back in object-select mode; a click without a drag
// draws nothing. The mouse events are
// reported with the bitmap point under the pointer.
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

    void setPutBoxMode(bool on);
    bool putBoxMode() const { return m_putBox; }
    // The pointer shows the move or resize shape: a drag from here would move
    // or resize a box.
    bool showsMoveOrResizeShape() const;

    QPoint mapToBitmap(const QPoint &widgetPoint) const;
    QRect mapFromBitmap(const QRect &bitmapRect) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void selectionDropped();            // a click on empty canvas dropped the selection
    void boxDrawn(int index);           // put-box mode added box index
    void boxMovedOrResized(int index);  // a drag changed the box
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &bitmapPoint);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &bitmapPoint);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &bitmapPoint);
    void mouseEntered();
    void mouseLeft();
    void wheelDown();   // one notch towards the user: zoomed in
    void wheelUp();     // one notch away from the user: zoomed out

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Drag { None, Draw, Move, Resize };

    void drawBox(QPainter &painter, int index) const;
    void bitmapChanged();
    void startBoxDrag(const QPoint &widgetPoint, const QPoint &bitmapPoint);
    void dragTo(const QPoint &bitmapPoint);
    void finishDrawing();
    void showPointerShape(const QPoint &widgetPoint);
    Qt::CursorShape shapeAt(const QPoint &widgetPoint) const;
    bool resizable(int index) const;

    BoxModel m_boxes;
    QImage m_picture;
    int m_zoom = 100;
    bool m_mouseZoom = false;
    bool m_putBox = false;
    QPoint m_dragFrom;        // global position of the last zoom-mode drag step
    bool m_dragged = false;
    int m_wheelRest = 0;      // wheel angle short of a whole notch

    Drag m_drag = Drag::None;
    int m_dragBox = -1;
    Grip m_dragGrip = Grip::None;
    QRect m_dragOrigin;       // the box when the drag began
    QPoint m_pressPoint;      // bitmap point of the press
    QPoint m_drawEnd;         // bitmap point the drawn box reaches
    bool m_drawMoved = false; // the drawing left the press point
};

} // namespace pw
