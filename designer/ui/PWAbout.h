#pragma once

#include <QDialog>

class QLabel;

namespace pw {

// The About box: the program's picture, title and copyright year.
class TFPWAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFPWAbout(QWidget *parent = nullptr);

    QLabel *Copyright;   // its design text gains the current year
};

} // namespace pw
