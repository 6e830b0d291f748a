/*
 * Draws the waveform button icons at run time into a transparent square pixmap: a red power symbol
 * for Off, a filled green triangle for PlayFile, and for the other kinds a polyline through
 * samples of the wave. The drawing box is inset 3 px at the sides and 5 px at top and bottom, so a
 * 24 px icon draws into 18 by 14.
 */
#include "WaveIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace tonescope {

namespace {

// Samples 49 points (48 segments); each value in -1..1 is scaled by half the box height and
// subtracted from the middle, since screen y grows downward. Any other kind keeps value 0, a flat
// line.
QPainterPath wavePath(WaveIcon kind, const QRectF& box)
{
    QPainterPath path;
    const qreal mid = box.center().y();
    const qreal half = box.height() / 2;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const qreal phase = qreal(i) / steps; // two periods across the box
        const qreal cycle = std::fmod(phase * 2, 1.0);
        qreal value = 0;
        switch (kind) {
        case WaveIcon::Sine:
            value = std::sin(cycle * 2 * M_PI);
            break;
        case WaveIcon::Triangle:
            // Rises 0 to 1 over the first quarter, falls to -1 at 0.75, climbs back to 0 at the
            // end; e.g. cycle 0.5 gives 2 - 2 = 0, cycle 0.875 gives 3.5 - 4 = -0.5.
            value = cycle < 0.25 ? 4 * cycle : cycle < 0.75 ? 2 - 4 * cycle : 4 * cycle - 4;
            break;
        case WaveIcon::Square:
            value = cycle < 0.5 ? 1 : -1;
            break;
        default:
            break;
        }
        const QPointF point(box.left() + phase * box.width(), mid - value * half);
        // The first point starts the path; every later one extends it.
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    return path;
}

} // namespace

QIcon makeWaveIcon(WaveIcon kind, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(3, 5, size - 6, size - 10);
    painter.setPen(QPen(QColor(20, 90, 170), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    switch (kind) {
    case WaveIcon::Off: {
        // A power symbol: an open ring with a bar.
        const QRectF ring = box.adjusted(2, 0, -2, 0);
        painter.setPen(QPen(QColor(170, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree: starting at 120 degrees and sweeping 300
        // ends at 60, leaving a 60 degree gap centred on the top for the bar.
        painter.drawArc(ring, 120 * 16, 300 * 16);
        // The bar runs from 2 px above the ring down to its centre, through the gap.
        painter.drawLine(QPointF(ring.center().x(), ring.top() - 2), QPointF(ring.center().x(), ring.center().y()));
        break;
    }
    case WaveIcon::PlayFile: {
        QPainterPath triangle;
        triangle.moveTo(box.left() + 3, box.top());
        triangle.lineTo(box.right() - 2, box.center().y());
        triangle.lineTo(box.left() + 3, box.bottom());
        triangle.closeSubpath();
        painter.setBrush(QColor(30, 140, 60));
        painter.setPen(Qt::NoPen);
        painter.drawPath(triangle);
        break;
    }
    default:
        painter.drawPath(wavePath(kind, box));
        break;
    }
    return QIcon(pixmap);
}

} // namespace tonescope
