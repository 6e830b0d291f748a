#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pw {

// A read-only view of the project's enums, with a Close button.
class TFPWShowIDs : public QDialog {
    Q_OBJECT
public:
    explicit TFPWShowIDs(const QString &listing, QWidget *parent = nullptr);

    QPlainTextEdit *ShowIDsMemo;
    QWidget *AdvPanel1;
    QPushButton *CloseBtn;
};

// The Show IDs command: lists the open project's enums in a modal window.
void ShowProjectIds(QWidget *parent);

} // namespace pw
