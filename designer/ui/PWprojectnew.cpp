/*
 * Builds and runs the Create New Project dialog. Each edit of the name runs FileNameProblem, and
 * Create is enabled only while that finds nothing; the problem text is shown under the name.
 * NewProjectDialog fills the location from the saved recent folder, or the projects folder when
 * none is saved, and runs the dialog. It then checks the name again, sets the screen-size globals,
 * creates the folder and writes the size into it. Only after the folder exists is the typed
 * location saved as the recent one.
 */
#include "PWprojectnew.h"

#include "CreateDialogParts.h"
#include "DialogRunner.h"
#include "FileNames.h"
#include "Folders.h"
#include "Project.h"
#include "ProjectSettings.h"
#include "UserDialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pw {
TFPWprojectnew::TFPWprojectnew(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPWprojectnew"));
    setWindowTitle(QStringLiteral("Create New Project"));
    resize(480, 272);

    projectname = new QLineEdit(QStringLiteral("New Graphics Project"), this);
    projectname->setObjectName(QStringLiteral("projectname"));
    connect(projectname, &QLineEdit::textChanged, this, &TFPWprojectnew::projectnameChange);
    nameReason = AddNameReason(this);
    projectdir = new QLineEdit(this);
    projectdir->setObjectName(QStringLiteral("projectdir"));
    browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("projectdirBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // The folder dialog starts at the typed location, and an empty result leaves the field
        // unchanged.
        const QString folder = dialogs().chooseFolder(QStringLiteral("Select Directory"), projectdir->text());
        if (!folder.isEmpty())
            projectdir->setText(folder);
    });

    const SizeFields size = AddSizeFields(this, QStringLiteral("Screen Size in pixels"), {320, 240}, {2047, 2047});
    swidth = size.width;
    sheight = size.height;
    BitBtn1 = AddCreateButton(this);

    auto *location = new QHBoxLayout;
    location->addWidget(projectdir);
    location->addWidget(browse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New Project Name:"), this));
    layout->addWidget(projectname);
    layout->addWidget(nameReason);
    layout->addWidget(new QLabel(QStringLiteral("Project Location:  (new dir will be created under here)"), this));
    layout->addLayout(location);
    layout->addWidget(size.group);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    // Run once here so Create and the reason match the default name before any edit.
    projectnameChange();
}

void TFPWprojectnew::projectnameChange()
{
    const QString problem = FileNameProblem(projectname->text());
    nameReason->setText(problem);
    BitBtn1->setEnabled(problem.isEmpty());
}

void TFPWprojectnew::accept()
{
    // The name is checked again here, so accepting the dialog by any route still refuses a name
    // that fails.
    projectnameChange();
    if (BitBtn1->isEnabled())
        QDialog::accept();
}

QString NewProjectDialog(QWidget *parent)
{
    TFPWprojectnew dialog(parent);
    // An empty saved value falls back to the projects folder.
    QString location = ReadSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"));
    if (location.isEmpty())
        location = GetProjectsFolder();
    dialog.projectdir->setText(location);

    if (runDialog(dialog) != QDialog::Accepted)
        return {};

    const QString name = dialog.projectname->text();
    // A second check after the dialog; a refused name shows a message and returns empty, so no
    // folder is made.
    if (!IsPlainFileName(name)) {
        dialogs().message(QStringLiteral("Invalid project name: ") + name);
        return {};
    }
    // The globals are set as soon as the name passes, before the folder is created.
    ScreenWidth = dialog.swidth->value();
    ScreenHeight = dialog.sheight->value();

    const QString typed = dialog.projectdir->text();
    // WithTrailingSlash joins the location and the name, e.g. "/work" and "Demo" give
    // "/work/Demo".
    const QString folder = WithTrailingSlash(typed) + name;
    // mkpath also creates missing parent folders, and it returns true when the folder already
    // exists, so an existing folder is used as it is.
    if (!QDir().mkpath(folder)) {
        dialogs().message(QStringLiteral("Unable to create directory"));
        return {};
    }
    const QString result = folder + u'/';
    WriteScreenSize(result, {ScreenWidth, ScreenHeight});
    // The typed parent location is saved, not the new folder, so the next project starts beside
    // this one.
    WriteSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"), typed);
    return result;
}

} // namespace pw
