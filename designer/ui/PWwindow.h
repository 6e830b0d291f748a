#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pw {

class WindowList;

// "New Window": the new window's name and size. Create is enabled only while
// the name can be a new window's (the project folder holds no window file of
// that name, without regard to case); the reason it cannot stands under the
// name, and the dialog stays open with what was typed.
class TFPWwindow : public QDialog {
    Q_OBJECT
public:
    // folder: the project folder (ends with "/"); screen: the kit display's
    // size, the preset and largest window size.
    TFPWwindow(const QString &folder, const QSize &screen, QWidget *parent = nullptr);

    // windowname's change event: enables Create for a name not in use.
    void windownameChange();

    QLabel *Label1;
    QLineEdit *windowname;
    QLabel *nameReason;     // why the name is refused
    QGroupBox *GroupBox1;
    QSpinBox *swidth;
    QSpinBox *sheight;
    QPushButton *BitBtn1;   // "Create"

    void accept() override;   // not for a refused name

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_folder;
};

struct NewWindowRequest {
    QString name;
    QSize size;
};

// Shows the dialog for the open project; nullopt unless Create closed it.
std::optional<NewWindowRequest> AskNewWindow(QWidget *parent, const QString &folder, const QSize &screen);

// New Window: the dialog, then the window's files, listed by ID. Returns the
// new window's position, -1 when the dialog was left without Create. A
// refused name throws Error.
int NewWindowDialog(QWidget *parent, WindowList &windows);

} // namespace pw
