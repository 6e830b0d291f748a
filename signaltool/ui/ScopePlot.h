#pragma once

#include "ScopeModel.h"

#include <QPoint>
#include <QVector>
#include <QWidget>

#include <functional>

namespace tonescope {

// Draws a scope model: grid, ticks, axis labels and the trace. A left-button
// drag zooms into the dragged rectangle on both axes; a double click or the
// right button shows the whole range again.
class ScopePlot : public QWidget {
    Q_OBJECT
public:
    explicit ScopePlot(ScopeModel& model, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return {160, 100}; }

    // The rectangle the axes span, in widget coordinates.
    QRect plotRect() const;

    // The Y tick labels as drawn: each text and the rectangle it is right-aligned in.
    struct TickLabel {
        QString text;
        QRect rect;
    };
    QVector<TickLabel> yTickLabels() const;

    // Asked for the text of each X tick; without it the ticks show their sample number.
    using TickLabelProvider = std::function<QString(double tick)>;
    void setXTickLabelProvider(TickLabelProvider provider) { xTickLabel_ = std::move(provider); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void drawGrid(QPainter& painter, const QRect& area, ScopeModel::Range y) const;
    void drawTrace(QPainter& painter, const QRect& area, ScopeModel::Range y) const;
    void drawLabels(QPainter& painter, const QRect& area, ScopeModel::Range y) const;
    QRect plotRectFor(ScopeModel::Range y) const;
    QVector<double> yTicks(ScopeModel::Range y, int pixels) const;
    QVector<TickLabel> yTickLabels(const QRect& area, ScopeModel::Range y) const;
    QPointF toData(const QPoint& point) const;

    ScopeModel& model_;
    TickLabelProvider xTickLabel_;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragEnd_;
};

} // namespace tonescope
