/*
 * Runs the C code dialog and the generation that follows it. GenerateCCode loads TCCodeSettings
 * from project.ini in ProjectFolder and keeps an untouched copy in m_stored. It fills the controls
 * with their signals blocked, then runs the dialog modally. While the dialog is open, each handler
 * mirrors one control into Settings and sets Modified, and OkBtnClick refuses names that cannot be
 * generated. After acceptance the names are split into folder and file-name parts and joined
 * again, and PrepareCCode decides which files are written. Names of unwritten files revert, the
 * settings are saved, the prepared files are written, their warnings are shown, and the written
 * paths are returned.
 */
#include "PWgenerate.h"
#include "DialogRunner.h"
#include "Folders.h"

#include "GenerateRun.h"
#include "GeneratorWarnings.h"
#include "Project.h"
#include "ProjectInput.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace pw {
namespace {

// Shared by both Save As dialogs; the first entry limits the view to .c files.
const QString SourceFilter = QStringLiteral("Source Files (*.c);;All Files (*)");

// A stored index the list does not have shows the first item instead of none.
void selectItem(QComboBox *box, int index)
{
    // With 3 items, a stored 5 or -1 both select item 0.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

// The dialog has a fixed size; its group boxes are laid out tightly to fit.
void compact(QFormLayout *layout)
{
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
}

// The rules shared by the library and the project file edits.
void storeName(QString &name, const QString &text)
{
    // Settings keeps what WithSourceExtension makes of the text, while the edit keeps showing what
    // was typed.
    name = WithSourceExtension(text);
}

// An empty name changes nothing. An absolute name sets the folder from itself. A relative name
// takes ProjectFolder only when no folder is set yet, and otherwise keeps the current folder.
void settleFolder(QString &name, QString &folder, QLineEdit *edit)
{
    if (name.isEmpty())
        return;
    if (QDir::isAbsolutePath(name)) {
        folder = FolderOf(name);
        // The edit now shows the stored form, so the textChanged handler runs again and marks
        // Settings modified.
        edit->setText(name);
    } else if (folder.isEmpty()) {
        folder = ProjectFolder;
    }
}

} // namespace

TFPWgenerate::TFPWgenerate(QWidget *parent)
    : QDialog(parent)
    , ReadProject(ReadOpenProject)
{
    buildControls();
    // Controls must exist before their signals can be connected, so buildControls comes first.
    connectHandlers();
}

void TFPWgenerate::buildControls()
{
    setWindowTitle(QStringLiteral("C Code"));
    setFixedSize(290, 410);

    GenerateProjectCheck = new QCheckBox(QStringLiteral("Generate Main Project"), this);

    ProjectPanel = new QWidget(this);
    SerialCheckBox = new QCheckBox(QStringLiteral("Use Serial Interface"), ProjectPanel);
    SerialGroup = new QGroupBox(ProjectPanel);
    TypeLbl = new QLabel(QStringLiteral("Type:"), SerialGroup);
    SerialType = new QComboBox(SerialGroup);
    // Settings stores positions in these lists, so their order decides what a stored index
    // selects.
    SerialType->addItems(TCCodeSettings::SerialTypes());
    UARTLbl = new QLabel(QStringLiteral("UART:"), SerialGroup);
    UARTSelect = new QComboBox(SerialGroup);
    UARTSelect->addItems(TCCodeSettings::UartNumbers());
    BaudLbl = new QLabel(QStringLiteral("Baud:"), SerialGroup);
    BaudSelect = new QComboBox(SerialGroup);
    BaudSelect->addItems(TCCodeSettings::BaudRates());
    auto *serialLayout = new QFormLayout(SerialGroup);
    compact(serialLayout);
    serialLayout->addRow(TypeLbl, SerialType);
    serialLayout->addRow(UARTLbl, UARTSelect);
    serialLayout->addRow(BaudLbl, BaudSelect);

    BackLightCheckBox = new QCheckBox(QStringLiteral("Use Back Light"), ProjectPanel);
    UserFileCheckBox = new QCheckBox(QStringLiteral("Include User File"), ProjectPanel);
    UserGroup = new QGroupBox(ProjectPanel);
    UserFileLbl = new QLabel(QStringLiteral("File:"), UserGroup);
    UserFileEdit = new QLineEdit(UserGroup);
    UserFunctionLbl = new QLabel(QStringLiteral("Function:"), UserGroup);
    UserFunctionEdit = new QLineEdit(UserGroup);
    auto *userLayout = new QFormLayout(UserGroup);
    compact(userLayout);
    userLayout->addRow(UserFileLbl, UserFileEdit);
    userLayout->addRow(UserFunctionLbl, UserFunctionEdit);

    ProjectLbl = new QLabel(QStringLiteral("Project File Name:"), ProjectPanel);
    ProjectFile = new QLineEdit(ProjectPanel);
    ProjectBrowseBtn = new QPushButton(QStringLiteral("Browse"), ProjectPanel);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(ProjectFile);
    projectRow->addWidget(ProjectBrowseBtn);

    auto *panelLayout = new QVBoxLayout(ProjectPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(3);
    panelLayout->addWidget(SerialCheckBox);
    panelLayout->addWidget(SerialGroup);
    panelLayout->addWidget(BackLightCheckBox);
    panelLayout->addWidget(UserFileCheckBox);
    panelLayout->addWidget(UserGroup);
    panelLayout->addWidget(ProjectLbl);
    panelLayout->addLayout(projectRow);

    Label1 = new QLabel(QStringLiteral("Library File Name:"), this);
    LibraryFile = new QLineEdit(this);
    FileBrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
    auto *libraryRow = new QHBoxLayout;
    libraryRow->addWidget(LibraryFile);
    libraryRow->addWidget(FileBrowseBtn);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(GenerateProjectCheck);
    layout->addWidget(ProjectPanel);
    layout->addWidget(Label1);
    layout->addLayout(libraryRow);
    layout->addStretch();
    layout->addLayout(buttons);

    // The project panel starts disabled; GenerateCCode disables it again at the start of every
    // run.
    EnableProjectControls(false);
}

void TFPWgenerate::connectHandlers()
{
    connect(GenerateProjectCheck, &QCheckBox::toggled, this, &TFPWgenerate::GenerateProjectCheckClick);
    connect(SerialCheckBox, &QCheckBox::toggled, this, &TFPWgenerate::SerialCheckBoxClick);
    connect(SerialType, &QComboBox::currentIndexChanged, this, &TFPWgenerate::SerialTypeChange);
    connect(UARTSelect, &QComboBox::currentIndexChanged, this, &TFPWgenerate::UARTSelectChange);
    connect(BaudSelect, &QComboBox::currentIndexChanged, this, &TFPWgenerate::BaudSelectChange);
    connect(BackLightCheckBox, &QCheckBox::toggled, this, &TFPWgenerate::BackLightCheckBoxClick);
    connect(UserFileCheckBox, &QCheckBox::toggled, this, &TFPWgenerate::UserFileCheckBoxClick);
    connect(UserFileEdit, &QLineEdit::textChanged, this, &TFPWgenerate::UserFileEditChange);
    connect(UserFunctionEdit, &QLineEdit::textChanged, this, &TFPWgenerate::UserFunctionEditChange);
    connect(ProjectFile, &QLineEdit::textChanged, this, &TFPWgenerate::ProjectFileChange);
    // settleAfterOk calls both Exit handlers again, so the folders are settled whether or not this
    // signal fired.
    connect(ProjectFile, &QLineEdit::editingFinished, this, &TFPWgenerate::ProjectFileExit);
    connect(ProjectBrowseBtn, &QPushButton::clicked, this, &TFPWgenerate::ProjectBrowseBtnClick);
    connect(LibraryFile, &QLineEdit::textChanged, this, &TFPWgenerate::LibraryFileChange);
    connect(LibraryFile, &QLineEdit::editingFinished, this, &TFPWgenerate::LibraryFileExit);
    connect(FileBrowseBtn, &QPushButton::clicked, this, &TFPWgenerate::FileBrowseBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TFPWgenerate::OkBtnClick);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFPWgenerate::GenerateCCode()
{
    // Each run starts from default settings before project.ini is read.
    Settings = TCCodeSettings();
    Settings.Load(ProjectFolder + QStringLiteral("project.ini"));
    // This snapshot is kept as loaded; it restores names of unwritten files and tells Options
    // which files were generated before.
    m_stored = Settings;
    fillControls();
    {
        const QSignalBlocker blocker(GenerateProjectCheck);
        // The blocker keeps GenerateProjectCheckClick from running, so the controls are disabled
        // explicitly on the next line.
        GenerateProjectCheck->setChecked(false);
    }
    EnableProjectControls(false);

    // On Cancel or close the function returns before Save, so edits made in the dialog are
    // dropped.
    if (runDialog(*this) != QDialog::Accepted)
        return {};
    settleAfterOk();
    const CCodeOptions options = Options();
    std::optional<GenerationResult> prepared;
    if (!LibraryFileName.isEmpty()) {
        // Refusals and questions come first, so [CCode] only names files
        // that are written.
        prepared = PrepareCCode(ReadProject(), options);
        // If preparation fails, both names go back to their stored values. If it succeeds without
        // a main file, only the library name is new.
        storeNamesOfWrittenFiles(prepared.has_value());
    }
    // Accepted choices are saved even when preparation was refused.
    Settings.Save(ProjectFolder + QStringLiteral("project.ini"));
    // When nothing was prepared, nothing is written and no warnings window appears.
    if (!prepared)
        return {};
    const QStringList warnings = WritePreparedCCode(*prepared, options);
    QStringList written;
    // The paths are returned in the order of the prepared files.
    for (const GeneratedFile &file : prepared->files)
        written.append(file.path);
    ShowGeneratorWarnings(warnings, parentWidget());
    return written;
}

// Filling the controls is no user change: the handlers stay silent.
void TFPWgenerate::fillControls()
{
    const QList<QObject *> controls{SerialCheckBox, SerialType, UARTSelect, BaudSelect,
                                    BackLightCheckBox, UserFileCheckBox, UserFileEdit,
                                    UserFunctionEdit, ProjectFile, LibraryFile};
    // Each blocker lifts its block when the vector is destroyed at the end of the function, and
    // Modified keeps its loaded value.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject *control : controls)
        blockers.emplace_back(control);

    SerialCheckBox->setChecked(Settings.UseSerial);
    selectItem(SerialType, Settings.SerialType);
    selectItem(UARTSelect, Settings.UART);
    selectItem(BaudSelect, Settings.Baud);
    BackLightCheckBox->setChecked(Settings.UseBacklight);
    UserFileCheckBox->setChecked(Settings.IncludeUserFile);
    UserFileEdit->setText(Settings.UserFile);
    UserFunctionEdit->setText(Settings.UserFunction);
    // The edits show the names as they will be used here.
    ProjectFile->setText(UsableStoredName(Settings.ProjectName, ProjectFolder));
    LibraryFile->setText(UsableStoredName(Settings.LibraryName, ProjectFolder));

    // From here until settleAfterOk, the Dir fields hold the folders and Settings holds bare file
    // names.
    ProjectDir = FolderOf(ProjectFile->text());
    LibraryDir = FolderOf(LibraryFile->text());
    Settings.ProjectName = FileNameOf(ProjectFile->text());
    Settings.LibraryName = FileNameOf(LibraryFile->text());
    // Clearing these keeps names from an earlier run out of Options.
    MainFileName.clear();
    LibraryFileName.clear();
}

void TFPWgenerate::settleAfterOk()
{
    // The Exit handlers run first, so a typed absolute path sets its folder before the names are
    // joined.
    LibraryFileExit();
    ProjectFileExit();
    LibraryFileName = FileNameOf(Settings.LibraryName);
    // MainFileName stays empty when no main project is generated; Options and
    // storeNamesOfWrittenFiles both rely on that.
    if (GenerateProjectCheck->isChecked())
        MainFileName = FileNameOf(Settings.ProjectName);
    // The full stored names are rebuilt as folder plus bare file name by plain concatenation.
    Settings.ProjectName = ProjectDir + FileNameOf(Settings.ProjectName);
    Settings.LibraryName = LibraryDir + FileNameOf(Settings.LibraryName);
}

// The names in [CCode] tell the next run which files it may replace without
// asking, so a name whose file this run did not write keeps its stored value.
void TFPWgenerate::storeNamesOfWrittenFiles(bool written)
{
    if (!written)
        Settings.LibraryName = m_stored.LibraryName;
    if (!written || MainFileName.isEmpty())
        Settings.ProjectName = m_stored.ProjectName;
}

CCodeOptions TFPWgenerate::Options() const
{
    CCodeOptions options;
    options.projectFolder = ProjectFolder;
    options.libraryDir = LibraryDir;
    options.libraryFileName = LibraryFileName;
    options.projectDir = ProjectDir;
    options.mainFileName = MainFileName;
    options.useSerial = SerialCheckBox->isChecked();
    // The check compares the chosen text with the list entry at UsbCdc, not the index.
    options.serialUsb = SerialType->currentText() == TCCodeSettings::SerialTypes()[TCCodeSettings::UsbCdc];
    options.uartText = UARTSelect->currentText();
    options.baudText = BaudSelect->currentText();
    options.useBacklight = BackLightCheckBox->isChecked();
    options.includeUserFile = UserFileCheckBox->isChecked();
    options.userFile = UserFileEdit->text();
    options.userFunction = UserFunctionEdit->text();
    // The list comes from the settings as loaded, never from the edited ones.
    options.previousFiles = PreviouslyGeneratedFiles(m_stored, ProjectFolder);
    return options;
}

void TFPWgenerate::GenerateProjectCheckClick()
{
    // Enabling re-applies the serial and user-file rules instead of switching every child on.
    EnableProjectControls(GenerateProjectCheck->isChecked());
}

void TFPWgenerate::SerialCheckBoxClick()
{
    Settings.UseSerial = SerialCheckBox->isChecked();
    Settings.Modified = true;
    UpdateSerialControls();
}

void TFPWgenerate::SerialTypeChange()
{
    // The index is a position in SerialTypes, and selectItem restores it on the next run.
    Settings.SerialType = SerialType->currentIndex();
    Settings.Modified = true;
    UpdateSerialControls();
}

void TFPWgenerate::UARTSelectChange()
{
    Settings.UART = UARTSelect->currentIndex();
    Settings.Modified = true;
}

void TFPWgenerate::BaudSelectChange()
{
    Settings.Baud = BaudSelect->currentIndex();
    Settings.Modified = true;
}

void TFPWgenerate::BackLightCheckBoxClick()
{
    Settings.UseBacklight = BackLightCheckBox->isChecked();
    Settings.Modified = true;
}

void TFPWgenerate::UserFileCheckBoxClick()
{
    Settings.IncludeUserFile = UserFileCheckBox->isChecked();
    Settings.Modified = true;
    UpdateUserFileControls();
}

void TFPWgenerate::UserFileEditChange()
{
    Settings.UserFile = UserFileEdit->text();
    Settings.Modified = true;
}

void TFPWgenerate::UserFunctionEditChange()
{
    Settings.UserFunction = UserFunctionEdit->text();
    Settings.Modified = true;
}

void TFPWgenerate::ProjectFileChange()
{
    // This runs on every keystroke and on each setText, so Settings.ProjectName always matches the
    // edit.
    storeName(Settings.ProjectName, ProjectFile->text());
    Settings.Modified = true;
}

void TFPWgenerate::ProjectFileExit()
{
    settleFolder(Settings.ProjectName, ProjectDir, ProjectFile);
}

void TFPWgenerate::ProjectBrowseBtnClick()
{
    // The start folder falls back to ProjectFolder while no project folder is known.
    const QString chosen = dialogs().saveFile(QStringLiteral("Save As"),
                                              ProjectDir.isEmpty() ? ProjectFolder : ProjectDir,
                                              SourceFilter);
    // An empty result means the file dialog was cancelled: nothing changes.
    if (chosen.isEmpty())
        return;
    Settings.Modified = true;
    // setText does not emit editingFinished, so the folder is set here directly; setText then
    // triggers ProjectFileChange, which stores the name.
    ProjectDir = FolderOf(chosen);
    ProjectFile->setText(chosen);
}

void TFPWgenerate::LibraryFileChange()
{
    storeName(Settings.LibraryName, LibraryFile->text());
    Settings.Modified = true;
}

void TFPWgenerate::LibraryFileExit()
{
    settleFolder(Settings.LibraryName, LibraryDir, LibraryFile);
}

void TFPWgenerate::FileBrowseBtnClick()
{
    // Same as the project browse, using the library folder.
    const QString chosen = dialogs().saveFile(QStringLiteral("Save As"),
                                              LibraryDir.isEmpty() ? ProjectFolder : LibraryDir,
                                              SourceFilter);
    if (chosen.isEmpty())
        return;
    Settings.Modified = true;
    LibraryDir = FolderOf(chosen);
    LibraryFile->setText(chosen);
}

// A name that cannot be generated is refused here, so the dialog stays open
// with what was typed.
void TFPWgenerate::OkBtnClick()
{
    // Settings.LibraryName follows each keystroke, so this checks what is typed now.
    const QString library = FileNameOf(Settings.LibraryName);
    if (library.isEmpty()) {
        dialogs().message(QStringLiteral("A library file name is needed to generate C code."));
        return;
    }
    // The main file name only counts when the main project is generated.
    const QString main = GenerateProjectCheck->isChecked() ? FileNameOf(Settings.ProjectName) : QString();
    // An empty refusal accepts. Any other text is shown to the user and the dialog stays open.
    const QString refusal = UserFileRefusal(library, main, UserFileCheckBox->isChecked(),
                                            UserFileEdit->text());
    if (!refusal.isEmpty()) {
        dialogs().message(refusal);
        return;
    }
    accept();
}

void TFPWgenerate::UpdateSerialControls()
{
    const bool serial = SerialCheckBox->isChecked();
    // UART and baud are usable only with serial on and the entry at position 1 of SerialTypes
    // selected.
    const bool uart = serial && SerialType->currentText() == TCCodeSettings::SerialTypes()[1];
    TypeLbl->setEnabled(serial);
    SerialType->setEnabled(serial);
    for (QWidget *w : {static_cast<QWidget *>(UARTLbl), static_cast<QWidget *>(UARTSelect),
                       static_cast<QWidget *>(BaudLbl), static_cast<QWidget *>(BaudSelect)})
        w->setEnabled(uart);
}

void TFPWgenerate::UpdateUserFileControls()
{
    const bool user = UserFileCheckBox->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(UserFileLbl), static_cast<QWidget *>(UserFileEdit),
                       static_cast<QWidget *>(UserFunctionLbl),
                       static_cast<QWidget *>(UserFunctionEdit)})
        w->setEnabled(user);
}

// Group boxes stay enabled themselves; their children follow the rules of
// their check boxes.
void TFPWgenerate::EnableProjectControls(bool enable)
{
    // The labels, edits and buttons laid out in the panel are its direct children, so they follow
    // the enable flag. Group boxes are skipped: disabling turns off every widget inside them, and
    // enabling leaves them to the Update functions.
    for (QWidget *child : ProjectPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *group = qobject_cast<QGroupBox *>(child)) {
            if (!enable) {
                for (QWidget *inner : group->findChildren<QWidget *>())
                    inner->setEnabled(false);
            }
        } else {
            child->setEnabled(enable);
        }
    }
    if (enable) {
        UpdateSerialControls();
        UpdateUserFileControls();
    }
}

} // namespace pw
