#pragma once

#include "CCodeGenerator.h"
#include "CCodeSettings.h"
#include "GeneratorInput.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

// The C code settings dialog and the C Code command. Created once with the
// main window as parent; GenerateCCode runs the whole command: the settings
// in [CCode], the dialog, and on OK the generated files and their warnings.
class TFPWgenerate : public QDialog {
    Q_OBJECT
public:
    explicit TFPWgenerate(QWidget *parent = nullptr);

    // Returns the paths of the files the run wrote; empty when it wrote none.
    QStringList GenerateCCode();

    // What the generator gets after OK, taken from the controls.
    CCodeOptions Options() const;

    // Reads the project to generate from; the open project unless a test
    // sets its own.
    std::function<GeneratorInput()> ReadProject;

    TCCodeSettings Settings;
    QString ProjectDir;        // folder of the main project file, ends with "/"
    QString LibraryDir;        // folder of the library files, ends with "/"
    QString MainFileName;      // empty unless "Generate Main Project" is checked at OK
    QString LibraryFileName;   // nothing is generated while empty

    QCheckBox *GenerateProjectCheck;
    QWidget *ProjectPanel;
    QCheckBox *SerialCheckBox;
    QGroupBox *SerialGroup;
    QLabel *TypeLbl;
    QComboBox *SerialType;
    QLabel *UARTLbl;
    QComboBox *UARTSelect;
    QLabel *BaudLbl;
    QComboBox *BaudSelect;
    QCheckBox *BackLightCheckBox;
    QCheckBox *UserFileCheckBox;
    QGroupBox *UserGroup;
    QLabel *UserFileLbl;
    QLineEdit *UserFileEdit;
    QLabel *UserFunctionLbl;
    QLineEdit *UserFunctionEdit;
    QLabel *ProjectLbl;
    QLineEdit *ProjectFile;
    QPushButton *ProjectBrowseBtn;
    QLabel *Label1;
    QLineEdit *LibraryFile;
    QPushButton *FileBrowseBtn;
    QPushButton *OkBtn;
    QPushButton *Cancel;

private:
    void buildControls();
    void connectHandlers();
    void fillControls();
    void settleAfterOk();

    void GenerateProjectCheckClick();
    void SerialCheckBoxClick();
    void SerialTypeChange();
    void UARTSelectChange();
    void BaudSelectChange();
    void BackLightCheckBoxClick();
    void UserFileCheckBoxClick();
    void UserFileEditChange();
    void UserFunctionEditChange();
    void ProjectFileChange();
    void ProjectFileExit();
    void ProjectBrowseBtnClick();
    void LibraryFileChange();
    void LibraryFileExit();
    void FileBrowseBtnClick();
    void OkBtnClick();

    void UpdateSerialControls();
    void UpdateUserFileControls();
    void EnableProjectControls(bool enable);

    void storeNamesOfWrittenFiles(bool written);

    TCCodeSettings m_stored;   // [CCode] as the run found it
};

} // namespace pw
