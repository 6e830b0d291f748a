#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace pw {

// Parts the dialogs that create a project or a window share.

// A titled group with the whole-number fields swidth ("Width:") and sheight
// ("Height:"), each from 16 up to its maximum, preset to value.
struct SizeFields {
    QGroupBox *group;
    QSpinBox *width;
    QSpinBox *height;
};
SizeFields AddSizeFields(QWidget *parent, const QString &title, const QSize &value, const QSize &maximum);

// The line under a name field that says why the typed name is refused
// (nameReason); empty while the name is fine.
QLabel *AddNameReason(QWidget *parent);

// The dialog's default button "Create" (BitBtn1), which accepts it.
QPushButton *AddCreateButton(QDialog *dialog);

} // namespace pw
