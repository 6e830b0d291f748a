#pragma once

#include <QSpinBox>

namespace pw {

// A whole-number field of the side panels (X, Y, W, H). Its arrows (and the
// keys and wheel that step it) report stepped() after the step, leaving it
// reports left(), and a value changed by the user and not yet applied shows
// in red.
class GeometrySpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit GeometrySpinBox(QWidget *parent = nullptr);

    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

    void stepBy(int steps) override;

signals:
    void stepped();
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_marked = false;
};

} // namespace pw
