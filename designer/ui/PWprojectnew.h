#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pw {

// "Create New Project": name, location and the kit display's size.
class TFPWprojectnew : public QDialog {
    Q_OBJECT
public:
    explicit TFPWprojectnew(QWidget *parent = nullptr);

    QLineEdit *projectname;
    QLineEdit *projectdir;
    QPushButton *browse;
    QSpinBox *swidth;
    QSpinBox *sheight;
    QPushButton *BitBtn1;   // "Create"
};

// Shows the dialog and creates the project folder. Returns the folder with a
// trailing "/", or empty when nothing was created.
QString NewProjectDialog(QWidget *parent);

} // namespace pw
