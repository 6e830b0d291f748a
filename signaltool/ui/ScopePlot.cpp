/*
 * Paints a ScopeModel and turns mouse gestures into zooms on it. Each paint reads the Y range once
 * and hands it to the plot-rect, grid, label and trace helpers so they agree; the left margin
 * grows with the widest Y label. A left drag is mapped back to data coordinates through the same
 * plot rect on release.
 */
#include "ScopePlot.h"

#include "ScopeModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tonescope {

namespace {

const QColor kBackground(16, 20, 24);
const QColor kGrid(48, 72, 56);
const QColor kAxisText(200, 208, 200);
const QColor kTrace(255, 220, 60);

constexpr int kLeftMargin = 52;
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 22;
constexpr int kMinTickSpacing = 22; // pixels between labelled Y ticks
constexpr int kAxisTitleWidth = 14; // the rotated "mV" left of the Y tick labels
constexpr int kLabelGap = 4;        // between a Y tick label and the plot

// Ticks at a step of 10 mV over 2000 mV would be a solid block: draw every
// k-th tick, with k from 1, 2, 5, 10, 20, 50, ... so they stay readable.
double readableStep(double step, double span, int pixels)
{
    // With no usable step, span or height it returns the whole span, or 1 when the span is empty,
    // so very few ticks remain.
    if (step <= 0 || span <= 0 || pixels <= 0)
        return span > 0 ? span : 1.0;
    static const int factors[] = {1, 2, 5};
    for (double scale = 1;; scale *= 10)
        for (int factor : factors) {
            const double candidate = step * factor * scale;
            // Example: step 10 mV over 2000 mV on 200 pixels tries 10, 20, 50, 100 and 200 (20
            // pixels apart) and returns 500, which is 50 pixels apart.
            if (candidate / span * pixels >= kMinTickSpacing)
                return candidate;
        }
}

int pixelOfY(const QRect& area, ScopeModel::Range y, double value)
{
    // The minimum maps to area.bottom() and larger values go upwards, since widget Y grows
    // downwards.
    return area.bottom() - qRound((value - y.min) / (y.max - y.min) * area.height());
}

QString yTickText(double tick)
{
    // Stepping by repeated addition can leave a tick such as 1e-13 instead of zero; it is printed
    // as 0.
    return QString::number(std::abs(tick) < 1e-9 ? 0.0 : tick, 'g', 6);
}

} // namespace

ScopePlot::ScopePlot(ScopeModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QRect ScopePlot::plotRect() const
{
    return plotRectFor(model_.yRange());
}

// The plot leaves room on the left for its widest Y label, so a long one
// such as "-10000" keeps its sign.
QRect ScopePlot::plotRectFor(ScopeModel::Range y) const
{
    // This is the height the final rect will have, so these ticks match the ones yTickLabels and
    // drawGrid compute.
    const int height = this->height() - kTopMargin - kBottomMargin;
    int widest = 0;
    for (double tick : yTicks(y, height))
        widest = std::max(widest, fontMetrics().horizontalAdvance(yTickText(tick)));
    // E.g. a widest label of 40 pixels needs 14 + 40 + 4 = 58, more than the usual 52.
    const int left = std::max(kLeftMargin, kAxisTitleWidth + widest + kLabelGap);
    return rect().adjusted(left, kTopMargin, -kRightMargin, -kBottomMargin);
}

QVector<double> ScopePlot::yTicks(ScopeModel::Range y, int pixels) const
{
    QVector<double> ticks;
    const double step = readableStep(model_.yTickStep(), y.max - y.min, pixels);
    // Starts at the first multiple of step at or above y.min; the 1e-9 slack keeps a tick at y.max
    // despite rounding, so -1000..1000 at step 500 gives five ticks.
    for (double tick = std::ceil(y.min / step) * step; tick <= y.max + 1e-9; tick += step)
        ticks.push_back(tick);
    return ticks;
}

QVector<ScopePlot::TickLabel> ScopePlot::yTickLabels() const
{
    const ScopeModel::Range y = model_.yRange();
    return yTickLabels(plotRectFor(y), y);
}

QVector<ScopePlot::TickLabel> ScopePlot::yTickLabels(const QRect& area, ScopeModel::Range y) const
{
    QVector<TickLabel> labels;
    const int textHeight = fontMetrics().height();
    for (double tick : yTicks(y, area.height())) {
        const int py = pixelOfY(area, y, tick);
        // Each label spans from the axis title to just left of the plot and is centred on its
        // tick's pixel row.
        labels.push_back({yTickText(tick), QRect(kAxisTitleWidth, py - textHeight / 2,
                                                 area.left() - kAxisTitleWidth - kLabelGap, textHeight)});
    }
    return labels;
}

void ScopePlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    // Auto-scaling scans the trace: work the Y range out once per paint.
    const ScopeModel::Range y = model_.yRange();
    const QRect area = plotRectFor(y);
    // A widget too small for a plot shows only the background.
    if (area.width() < 2 || area.height() < 2)
        return;
    drawGrid(painter, area, y);
    drawLabels(painter, area, y);
    // Clipping keeps the trace and the drag rectangle inside the axes.
    painter.setClipRect(area);
    drawTrace(painter, area, y);
    if (dragging_) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(dragStart_, dragEnd_).normalized());
    }
}

void ScopePlot::drawGrid(QPainter& painter, const QRect& area, ScopeModel::Range y) const
{
    const ScopeModel::Range x = model_.xRange();
    painter.setPen(kGrid);

    const double xStep = model_.xTickStep();
    // X grid lines are drawn only when they average at least two pixels apart: e.g. 1000 ticks on
    // a 400-pixel plot exceed 200, so none are drawn.
    if (xStep > 0 && (x.max - x.min) / xStep <= area.width() / 2.0) {
        for (double tick = std::ceil(x.min / xStep) * xStep; tick <= x.max + 1e-9; tick += xStep) {
            const int px = area.left() + qRound((tick - x.min) / (x.max - x.min) * area.width());
            painter.drawLine(px, area.top(), px, area.bottom());
        }
    }
    for (double tick : yTicks(y, area.height())) {
        const int py = pixelOfY(area, y, tick);
        painter.drawLine(area.left(), py, area.right(), py);
    }
    painter.setPen(kAxisText);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void ScopePlot::drawLabels(QPainter& painter, const QRect& area, ScopeModel::Range y) const
{
    painter.setPen(kAxisText);
    const QFontMetrics metrics(painter.font());

    const ScopeModel::Range x = model_.xRange();
    const double xStep = model_.xTickStep();
    if (xStep > 0 && (x.max - x.min) / xStep <= area.width() / 2.0) {
        for (double tick = std::ceil(x.min / xStep) * xStep; tick <= x.max + 1e-9; tick += xStep) {
            const QString text = xTickLabel_ ? xTickLabel_(tick) : QString::number(tick, 'g', 6);
            // A provider can hide a tick's label by returning empty text, while its grid line
            // stays.
            if (text.isEmpty())
                continue;
            const int px = area.left() + qRound((tick - x.min) / (x.max - x.min) * area.width());
            painter.drawText(QRect(px - 30, area.bottom() + 2, 60, metrics.height()), Qt::AlignHCenter, text);
        }
    }

    for (const TickLabel& label : yTickLabels(area, y))
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter, label.text);

    painter.save();
    // Rotating by -90 degrees makes the Y title read upwards, centred on the plot's middle near
    // the left edge.
    painter.translate(2, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-40, 0, 80, metrics.height()), Qt::AlignCenter, model_.yLabel());
    painter.restore();

    painter.drawText(QRect(area.left(), area.bottom() + 3, area.width(), kBottomMargin - 3),
                     Qt::AlignRight | Qt::AlignTop, model_.xLabel());
    painter.drawText(area.adjusted(6, 2, -6, 0), Qt::AlignRight | Qt::AlignTop, model_.channelName());
}

void ScopePlot::drawTrace(QPainter& painter, const QRect& area, ScopeModel::Range y) const
{
    const ScopeModel::Range x = model_.xRange();
    const double xSpan = x.max - x.min;
    const double ySpan = y.max - y.min;
    if (xSpan <= 0 || ySpan <= 0)
        return;
    auto toPixelY = [&](float value) { return area.bottom() - (value - y.min) / ySpan * area.height(); };

    QPainterPath path;
    bool started = false;
    // Only whole sample numbers inside the X range are drawn; a range under one sample wide gives
    // none.
    const long long first = static_cast<long long>(std::ceil(x.min));
    const long long last = static_cast<long long>(std::floor(x.max));
    const long long samples = last - first + 1;

    // Up to two samples per pixel column are joined directly; a sample the model cannot give
    // breaks the line.
    if (samples <= 2LL * area.width()) {
        for (long long sx = first; sx <= last; ++sx) {
            float value;
            if (!model_.sampleAt(sx, &value)) {
                started = false;
                continue;
            }
            const QPointF point(area.left() + (sx - x.min) / xSpan * area.width(), toPixelY(value));
            started ? path.lineTo(point) : path.moveTo(point);
            started = true;
        }
    } else {
        // More samples than pixels: one vertical stroke per column, from its lowest to its highest sample.
        for (int column = 0; column < area.width(); ++column) {
            const long long from = first + samples * column / area.width();
            // Columns split the samples evenly: 4000 samples over 400 columns give 10 each,
            // starting at first + 10 × column.
            const long long to = first + samples * (column + 1) / area.width();
            float low = 0, high = 0, value;
            bool any = false;
            for (long long sx = from; sx < to; ++sx) {
                if (!model_.sampleAt(sx, &value))
                    continue;
                low = any ? std::min(low, value) : value;
                high = any ? std::max(high, value) : value;
                any = true;
            }
            if (!any) {
                started = false;
                continue;
            }
            const double px = area.left() + column + 0.5;
            // Each column's stroke starts at its low end, so the path joins the previous column's
            // high to this one's low.
            started ? path.lineTo(px, toPixelY(low)) : path.moveTo(px, toPixelY(low));
            path.lineTo(px, toPixelY(high));
            started = true;
        }
    }
    // Antialiasing is off so the one-pixel trace stays sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kTrace, 1));
    painter.drawPath(path);
}

QPointF ScopePlot::toData(const QPoint& point) const
{
    const QRect area = plotRect();
    const ScopeModel::Range x = model_.xRange();
    const ScopeModel::Range y = model_.yRange();
    // Inverts the drawing maps: the plot's left edge is x.min and its bottom edge is y.min.
    return {x.min + double(point.x() - area.left()) / area.width() * (x.max - x.min),
            y.min + double(area.bottom() - point.y()) / area.height() * (y.max - y.min)};
}

void ScopePlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        model_.resetZoom();
        update();
        return;
    }
    if (event->button() == Qt::LeftButton && plotRect().contains(event->pos())) {
        dragging_ = true;
        dragStart_ = dragEnd_ = event->pos();
    }
}

void ScopePlot::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    dragEnd_ = event->pos();
    update();
}

void ScopePlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    const QRect dragged = QRect(dragStart_, event->pos()).normalized();
    // A rectangle 4 pixels or less in either direction counts as a click and leaves the zoom
    // alone.
    if (dragged.width() > 4 && dragged.height() > 4) {
        // Bottom-left holds the smaller X and, with Y pointing up, the smaller Y, so both ranges
        // reach zoomTo in ascending order.
        const QPointF a = toData(dragged.bottomLeft());
        const QPointF b = toData(dragged.topRight());
        model_.zoomTo({a.x(), b.x()}, {a.y(), b.y()});
    }
    update();
}

void ScopePlot::mouseDoubleClickEvent(QMouseEvent*)
{
    // Drops any drag in progress, so the release that follows does not zoom.
    dragging_ = false;
    model_.resetZoom();
    update();
}

} // namespace tonescope
