#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pw {

// "Create New Project": name, location and the kit display's size. Create
// is enabled only while the name can name a folder; the reason it cannot
// stands under the name, and the dialog stays open with what was typed.
class TFPWprojectnew : public QDialog {
    Q_OBJECT
public:
    explicit TFPWprojectnew(QWidget *parent = nullptr);

    // projectname's change event: the reason and Create follow the name.
    void projectnameChange();
    void accept() override;   // not for a refused name

    QLineEdit *projectname;
    QLabel *nameReason;     // why the name is refused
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
