/*
 * Builds the New Window dialog for one project folder and screen size and turns its result into a
 * new window. NewWindowNameProblem checks the name against the folder on every edit, each time the
 * dialog is shown and again on accept, and Create is enabled only while it finds no problem.
 * AskNewWindow returns the name and size, or nothing when the dialog is cancelled. NewWindowDialog
 * passes that request to AddNewWindow and returns its result, or -1 on cancel.
 */
#include "PWwindow.h"

#include "CreateDialogParts.h"
#include "DialogRunner.h"
#include "Project.h"
#include "WindowCommands.h"
#include "WindowList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pw {

TFPWwindow::TFPWwindow(const QString &folder, const QSize &screen, QWidget *parent)
    : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("FPWwindow"));
    setWindowTitle(QStringLiteral("New Window"));

    Label1 = new QLabel(QStringLiteral("New Window Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    windowname = new QLineEdit(QStringLiteral("New Window"), this);
    windowname->setObjectName(QStringLiteral("windowname"));
    connect(windowname, &QLineEdit::textChanged, this, &TFPWwindow::windownameChange);
    nameReason = AddNameReason(this);

    // Both size arguments are the screen size the caller passes in.
    const SizeFields size = AddSizeFields(this, QStringLiteral("Window Size in pixels"), screen, screen);
    GroupBox1 = size.group;
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    swidth = size.width;
    sheight = size.height;
    BitBtn1 = AddCreateButton(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(windowname);
    layout->addWidget(nameReason);
    layout->addWidget(GroupBox1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    windownameChange();
}

void TFPWwindow::windownameChange()
{
    const QString problem = NewWindowNameProblem(m_folder, windowname->text());
    nameReason->setText(problem);
    BitBtn1->setEnabled(problem.isEmpty());
}

void TFPWwindow::accept()
{
    // The name is checked again so that no route to acceptance lets a refused name through.
    windownameChange();
    if (BitBtn1->isEnabled())
        QDialog::accept();
}

void TFPWwindow::showEvent(QShowEvent *event)
{
    windownameChange();   // a file may have appeared since the dialog was made
    QDialog::showEvent(event);
}

std::optional<NewWindowRequest> AskNewWindow(QWidget *parent, const QString &folder, const QSize &screen)
{
    TFPWwindow dialog(folder, screen, parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The name and size are read only after the dialog was accepted.
    return NewWindowRequest{dialog.windowname->text(), {dialog.swidth->value(), dialog.sheight->value()}};
}

int NewWindowDialog(QWidget *parent, WindowList &windows)
{
    // The screen size comes from the ScreenWidth and ScreenHeight globals, which NewProjectDialog
    // sets.
    const auto request = AskNewWindow(parent, windows.Folder(), {ScreenWidth, ScreenHeight});
    return request ? AddNewWindow(windows, request->name, request->size) : -1;
}

} // namespace pw
