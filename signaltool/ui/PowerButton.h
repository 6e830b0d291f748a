#pragma once

#include <QAbstractButton>

namespace tonescope {

// An on/off push button with a lamp that lights while it is on.
class PowerButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PowerButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tonescope
