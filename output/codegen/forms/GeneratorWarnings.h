#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace pw {

// The warnings of a C code run: how many there are, above a list that
// scrolls, so that thousands of them still leave the window on the screen.
class GeneratorWarningsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GeneratorWarningsDialog(const QStringList &warnings, QWidget *parent = nullptr);

    QLabel *CountLbl;
    QListWidget *WarningList;
    QPushButton *CloseBtn;
};

// "The C code was generated with 1 warning:", "... with 12 warnings:".
QString WarningCountText(int count);

// Shows the warnings modally; nothing when there are none.
void ShowGeneratorWarnings(const QStringList &warnings, QWidget *parent);

} // namespace pw
