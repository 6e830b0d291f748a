#pragma once

#include <QDialog>

class QSpinBox;

namespace pw {

// "Set ComPort Baud": asks a baud rate that the menu does not list.
class TFPWcombaud : public QDialog {
    Q_OBJECT
public:
    explicit TFPWcombaud(QWidget *parent = nullptr);

    QSpinBox *BaudEdit;
};

} // namespace pw
