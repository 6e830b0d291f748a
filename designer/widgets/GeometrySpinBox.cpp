#include "GeometrySpinBox.h"

#include <QFocusEvent>

namespace pw {

GeometrySpinBox::GeometrySpinBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(-9999, 9999);
}

void GeometrySpinBox::setMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    // An empty palette inherits again; a marked field sets only its text colour.
    QPalette p;
    if (marked)
        p.setColor(QPalette::Text, Qt::red);
    setPalette(p);
}

void GeometrySpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    emit stepped();
}

void GeometrySpinBox::focusOutEvent(QFocusEvent *event)
{
    // The spin box settles a half-typed value first; then the field is left.
    QSpinBox::focusOutEvent(event);
    emit left();
}

} // namespace pw
