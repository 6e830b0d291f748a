/*
 * A widget that paints a bitmap scaled by m_zoom percent, with the boxes of its own BoxModel over
 * it, and turns mouse input into selection, drags and zoom. A press either starts a zoom-mode pan
 * or goes to startBoxDrag, which records in m_drag whether a box is drawn, moved or resized. Moves
 * go to dragTo, and the left release ends the drag or calls finishDrawing. Box geometry is kept in
 * bitmap pixels and mapped to widget pixels with mapToBitmap and mapFromBitmap.
 */
#include "ImageCanvas.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace pw {
namespace {

constexpr int GripSize = 5;      // screen pixels, as drawn
// This passes through GripReachFor, so on small boxes the square that answers is smaller than
// this.
constexpr int GripReach = 7;     // screen pixels a grip answers the pointer over
// This is the angleDelta Qt reports for one notch of a standard wheel.
constexpr int WheelNotch = 120;  // angle of one wheel notch, in eighths of a degree

// Percentages of the zoom scale.
constexpr int ZoomScale[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 600, 800, 1200, 1600};

Qt::CursorShape resizeShape(Grip grip)
{
    switch (grip) {
    case Grip::TopLeft:
    case Grip::BottomRight: return Qt::SizeFDiagCursor;
    case Grip::TopRight:
    case Grip::BottomLeft: return Qt::SizeBDiagCursor;
    case Grip::Left:
    case Grip::Right: return Qt::SizeHorCursor;
    case Grip::Top:
    case Grip::Bottom: return Qt::SizeVerCursor;
    case Grip::None: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent)
{
    // Hovering reads out the pointer; a click takes the keyboard focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Any box, style or selection change in the model repaints the canvas.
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
    // Resetting the drag keeps a drag in progress from reaching into boxes that no longer exist.
    m_drag = Drag::None;
    m_boxes.clear();
    m_picture = QImage();
    bitmapChanged();
}

void ImageCanvas::setZoom(int percent)
{
    // The lower bound of 1 keeps mapToBitmap from dividing by zero.
    m_zoom = std::clamp(percent, 1, 6400);
    bitmapChanged();
}

void ImageCanvas::zoomIn()
{
    // This takes the first scale step above the current zoom, so from 110 it goes to 150; at 1600
    // or more nothing changes.
    for (int step : ZoomScale)
        if (step > m_zoom) {
            setZoom(step);
            return;
        }
}

void ImageCanvas::zoomOut()
{
    // From 110, the last step below is 100; at 10 or less nothing changes.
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

void ImageCanvas::setPutBoxMode(bool on)
{
    m_putBox = on;
    // Leaving put-box mode cancels a box being drawn, and update() then erases its dashed outline.
    if (m_drag == Drag::Draw && !on)
        m_drag = Drag::None;
    if (on)
        setCursor(Qt::CrossCursor);
    else if (!m_mouseZoom)
        unsetCursor();
    update();
}

bool ImageCanvas::showsMoveOrResizeShape() const
{
    switch (cursor().shape()) {
    case Qt::SizeAllCursor:
    case Qt::SizeHorCursor:
    case Qt::SizeVerCursor:
    case Qt::SizeFDiagCursor:
    case Qt::SizeBDiagCursor: return true;
    default: return false;
    }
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
        // Example at zoom 200: x 5 gives 500 / 200 = 2, and x -1 gives -((100 + 199) / 200) = -1,
        // where truncation would give 0, a pixel inside the bitmap.
        return scaled >= 0 ? scaled / m_zoom : -((-scaled + m_zoom - 1) / m_zoom);
    };
    return {toBitmap(widgetPoint.x()), toBitmap(widgetPoint.y())};
}

QRect ImageCanvas::mapFromBitmap(const QRect &r) const
{
    auto toWidget = [this](int v) { return v * m_zoom / 100; };
    // The far edge comes from where the next pixel starts, so neighbouring boxes meet without
    // gaps. At zoom 150, a box at 0 with width 1 covers widget pixel 0 only, and one at 1 covers
    // pixels 1 to 2.
    return QRect(QPoint(toWidget(r.left()), toWidget(r.top())),
                 QPoint(toWidget(r.left() + r.width()) - 1, toWidget(r.top() + r.height()) - 1));
}

QSize ImageCanvas::sizeHint() const
{
    if (m_picture.isNull())
        return {200, 200};
    return mapFromBitmap(m_picture.rect()).size();
}

// ---- Painting ------------------------------------------------------------------

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(mapFromBitmap(m_picture.rect()), m_picture);
    if (m_boxes.boxesDrawn()) {
        // Boxes paint in index order, so later boxes cover earlier ones; the dashed outline of a
        // box being drawn comes last.
        for (int i = 0; i < m_boxes.count(); ++i)
            if (m_boxes.isShown(i))
                drawBox(painter, i);
    }
    if (m_drag == Drag::Draw) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mapFromBitmap(SpannedBox(m_pressPoint, m_drawEnd)));
    }
}

void ImageCanvas::drawBox(QPainter &painter, int index) const
{
    const CanvasBox &box = m_boxes.box(index);
    const QRect r = mapFromBitmap(box.rect);
    const bool selected = m_boxes.isSelected(index);
    if (box.isPicture && !box.picture.isNull()) {
        // The hint is set only after the canvas bitmap is drawn, so the bitmap itself stays
        // unsmoothed when zoomed.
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
    // A box that can be resized shows all its grips, any other its corners.
    const QList<Grip> grips = resizable(index)
        ? QList<Grip>(std::begin(AllGrips), std::end(AllGrips))
        : QList<Grip>{Grip::TopLeft, Grip::TopRight, Grip::BottomLeft, Grip::BottomRight};
    for (Grip grip : grips)
        painter.drawRect(QRect(GripCentre(r, grip) - QPoint(half, half), QSize(GripSize - 1, GripSize - 1)));
}

// ---- Mouse ---------------------------------------------------------------------

bool ImageCanvas::resizable(int index) const
{
    return m_boxes.isShown(index) && m_boxes.box(index).styles.testFlag(BoxStyle::Resizable);
}

void ImageCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QPoint bitmapPoint = mapToBitmap(at);
    if (m_mouseZoom) {
        // Global positions are used because panning scrolls the widget under the pointer, which
        // would shift widget-local positions; m_dragged tells a pan from a click at release.
        m_dragFrom = event->globalPosition().toPoint();
        m_dragged = false;
    } else if (event->button() == Qt::LeftButton) {
        startBoxDrag(at, bitmapPoint);
    }
    event->accept();
    emit mouseDown(event->button(), event->modifiers(), bitmapPoint);
}

void ImageCanvas::startBoxDrag(const QPoint &widgetPoint, const QPoint &bitmapPoint)
{
    m_pressPoint = bitmapPoint;
    if (m_putBox) {
        m_drag = Drag::Draw;
        // The drawn box starts inside the bitmap even when the press lies outside it.
        m_pressPoint = ClampToBitmap(bitmapPoint, m_picture.size());
        m_drawEnd = m_pressPoint;
        m_drawMoved = false;
        update();
        return;
    }
    // A grip of a selected box comes before the boxes under it.
    for (int index : m_boxes.selection()) {
        const QRect shown = mapFromBitmap(m_boxes.box(index).rect);
        const Grip grip = resizable(index) ? GripAt(shown, widgetPoint, GripReachFor(shown, GripReach)) : Grip::None;
        if (grip != Grip::None) {
            m_drag = Drag::Resize;
            m_dragBox = index;
            m_dragGrip = grip;
            m_dragOrigin = m_boxes.box(index).rect;
            return;
        }
    }
    // Only selectable boxes are hit, so a press on a shown but unselectable box clears the
    // selection as empty canvas does.
    const int hit = m_boxes.boxAt(bitmapPoint, true);
    if (hit < 0) {
        const bool hadSelection = !m_boxes.selection().isEmpty();
        m_boxes.deselectAll();
        if (hadSelection)
            emit selectionDropped();
        return;
    }
    m_boxes.select(hit);
    // Whoever listens to the selection may have rebuilt the boxes meanwhile.
    if (hit < m_boxes.count() && m_boxes.box(hit).styles.testFlag(BoxStyle::Movable)) {
        m_drag = Drag::Move;
        m_dragBox = hit;
        m_dragOrigin = m_boxes.box(hit).rect;
    }
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QPoint bitmapPoint = mapToBitmap(at);
    // The scroll area is the grandparent, since a QScrollArea places its widget inside its
    // viewport.
    auto *view = qobject_cast<QAbstractScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    if (m_mouseZoom) {
        if (event->buttons() != Qt::NoButton && view) {
            const QPoint now = event->globalPosition().toPoint();
            const QPoint delta = now - m_dragFrom;
            m_dragFrom = now;
            m_dragged = true;
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() - delta.x());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - delta.y());
        }
    } else if (m_drag != Drag::None && event->buttons().testFlag(Qt::LeftButton)) {
        dragTo(bitmapPoint);
    } else if (event->buttons() == Qt::NoButton) {
        // The pointer shape changes only while no button is held, so during a drag it keeps the
        // shape the drag began with.
        showPointerShape(at);
    }
    event->accept();
    emit mouseMove(event->buttons(), event->modifiers(), bitmapPoint);
}

void ImageCanvas::dragTo(const QPoint &bitmapPoint)
{
    if (m_drag == Drag::Draw) {
        m_drawEnd = ClampToBitmap(bitmapPoint, m_picture.size());
        // m_drawMoved stays true once set, so coming back onto the press point still draws a 1 x 1
        // box at release.
        m_drawMoved = m_drawMoved || m_drawEnd != m_pressPoint;
        update();
        return;
    }
    if (m_dragBox < 0 || m_dragBox >= m_boxes.count())
        return;
    // Each step applies the whole offset from the press to the box as it was then, so returning to
    // the press point restores it. For example, a press at (10,10) with the pointer at (13,8)
    // moves a box at (20,20) to (23,18).
    const QPoint delta = bitmapPoint - m_pressPoint;
    const QRect moved = m_drag == Drag::Move ? m_dragOrigin.translated(delta) : ResizedBox(m_dragOrigin, m_dragGrip, delta);
    if (moved == m_boxes.box(m_dragBox).rect)
        return;
    m_boxes.setRect(m_dragBox, moved);
    emit boxMovedOrResized(m_dragBox);
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_mouseZoom) {
        // A release after a pan does not zoom; buttons other than left and right do nothing.
        if (!m_dragged) {
            if (event->button() == Qt::LeftButton)
                zoomIn();
            else if (event->button() == Qt::RightButton)
                zoomOut();
        }
    } else if (event->button() == Qt::LeftButton) {
        // A click without a drag draws nothing; the next drag still may.
        if (m_drag == Drag::Draw && m_drawMoved)
            finishDrawing();
        else if (m_drag == Drag::Draw)
            update();
        m_drag = Drag::None;
        m_dragBox = -1;
        showPointerShape(at);
    }
    event->accept();
    emit mouseUp(event->button(), event->modifiers(), mapToBitmap(at));
}

// One drawing per put-box mode: the box is added and the canvas selects again.
void ImageCanvas::finishDrawing()
{
    const int index = m_boxes.addBox(SpannedBox(m_pressPoint, m_drawEnd), 0);
    m_drag = Drag::None;
    // Put-box mode is left before boxDrawn is emitted, so listeners already see the canvas back in
    // select mode.
    setPutBoxMode(false);
    emit boxDrawn(index);
}

void ImageCanvas::showPointerShape(const QPoint &widgetPoint)
{
    if (m_mouseZoom || m_putBox)
        return;   // their own shapes stay
    const Qt::CursorShape shape = shapeAt(widgetPoint);
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

Qt::CursorShape ImageCanvas::shapeAt(const QPoint &widgetPoint) const
{
    // This uses the same order as startBoxDrag, so the shape matches what a press here would do.
    for (int index : m_boxes.selection())
        if (resizable(index)) {
            const QRect shown = mapFromBitmap(m_boxes.box(index).rect);
            if (const Grip grip = GripAt(shown, widgetPoint, GripReachFor(shown, GripReach)); grip != Grip::None)
                return resizeShape(grip);
        }
    const int hit = m_boxes.boxAt(mapToBitmap(widgetPoint), true);
    if (hit >= 0 && m_boxes.box(hit).styles.testFlag(BoxStyle::Movable))
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

void ImageCanvas::wheelEvent(QWheelEvent *event)
{
    // Partial angles add up, so finer-stepping wheels still zoom once per 120; for example, two
    // events of -60 zoom in once, on the second.
    m_wheelRest += event->angleDelta().y();
    while (std::abs(m_wheelRest) >= WheelNotch) {
        const bool towardsUser = m_wheelRest < 0;
        // Each notch moves the remainder one notch towards 0, so +240 makes two zoom-out steps,
        // each with wheelUp.
        m_wheelRest += towardsUser ? WheelNotch : -WheelNotch;
        setZoom(WheelZoom(m_zoom, towardsUser));
        if (towardsUser)
            emit wheelDown();
        else
            emit wheelUp();
    }
    event->accept();
}

void ImageCanvas::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void ImageCanvas::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

} // namespace pw
