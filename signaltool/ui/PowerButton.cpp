/*
 * Paints a checkable button by hand: a rounded frame that darkens while pressed, a round lamp that
 * is bright red when checked and dull when not, and the text to its right.
 */
#include "PowerButton.h"

#include <QPainter>

namespace tonescope {

PowerButton::PowerButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize PowerButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The extra 44 pixels of width leave room for the lamp and its margins; the height never drops
    // below 30.
    return {metrics.horizontalAdvance(text()) + 44, std::max(30, metrics.height() + 14)};
}

void PowerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool on = isChecked();

    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(isDown() ? palette().color(QPalette::Mid) : palette().color(QPalette::Button));
    painter.drawRoundedRect(frame, 5, 5);

    // The lamp is at most 12 pixels and shrinks on short buttons, e.g. a 20-pixel frame gives 10.
    const qreal lampSize = std::min<qreal>(12, frame.height() - 10);
    const QRectF lamp(frame.left() + 10, frame.center().y() - lampSize / 2, lampSize, lampSize);
    painter.setPen(QPen(QColor(60, 20, 20), 1));
    painter.setBrush(on ? QColor(240, 40, 40) : QColor(90, 40, 40));
    painter.drawEllipse(lamp);

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(frame.adjusted(lamp.right() - frame.left() + 6, 0, -6, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace tonescope
