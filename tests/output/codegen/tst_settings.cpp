/*
 * Checks how C-code settings are stored and how the generation dialog uses them. TCCodeSettings
 * reads and writes a [CCode] section in a project.ini inside a fresh temporary project folder.
 * Dialog tests open TFPWgenerate through run(), which schedules a script to drive its widgets
 * while GenerateCCode shows it; the replaced ReadProject hook counts generations and keeps the
 * options in effect. test::ScriptedDialogs answers message, question and file dialogs from queues
 * and records them, and test::DialogSteps drives each dialog shown in turn.
 */
#include "CCodeSettings.h"
#include "DialogSteps.h"
#include "GeneratorWarnings.h"
#include "PWShowIDs.h"
#include "PWgenerate.h"
#include "Project.h"
#include "ProjectSettings.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace pw;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparisons still run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A one-window project, enough for the generator to write its files.
GeneratorInput smallProject()
{
    GeneratorInput input;
    WindowInput window;
    window.name = QStringLiteral("Main");
    window.id = 0;
    input.windows.append(window);
    return input;
}

// One window whose instances have no instance ID: one warning each.
GeneratorInput projectWithWarnings(int count)
{
    GeneratorInput input = smallProject();
    for (int n = 1; n <= count; ++n)
        input.windows[0].instances.append({QStringLiteral("I%1").arg(n), QString(), -1, -1, 0, 0});
    return input;
}

// A dialog step: the settings dialog generates gfxlib.c.
int generateGfxlib(QDialog &d)
{
    auto &dialog = static_cast<TFPWgenerate &>(d);
    dialog.LibraryFile->setText(QStringLiteral("gfxlib"));
    QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    // Returning the result lets the step report whether OK accepted the dialog.
    return dialog.result();
}

// A click on the box itself: a check box reacts to its indicator and text only.
void clickBox(QCheckBox *box)
{
    // QTest clicks the widget's center by default, which on a wide box can fall past the text; six
    // pixels in at mid-height lands on the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingSectionReadsAsOff();
    void saveWritesOnlyWhenModified();
    void sourceExtension_data();
    void sourceExtension();

    void firstRunStoresNameInProjectFolder();
    void fullPathSetsLibraryFolder();
    void otherExtensionIsKept();
    void cancelWritesNothing();
    void reopenAndOkChangesNothing();
    void mainProjectOnlyWhenChecked();
    void emptyLibraryKeepsTheDialogOpen();
    void titleAndLabels();
    void browseSetsFolderAndName();
    void enablingRules();

    void usableStoredName_data();
    void usableStoredName();
    void storedFolderOfAnotherMachine_data();
    void storedFolderOfAnotherMachine();
    void usersFileReplacedOnlyWhenAgreed();
    void userFileRefusedAsGeneratedName_data();
    void userFileRefusedAsGeneratedName();
    void warningCountText_data();
    void warningCountText();
    void warningsShownInAScrollingList();
    void cleanRunShowsNoWarnings();

private:
    // Opens the dialog, runs script while it is shown, and returns when the
    // dialog has closed; a script that forgets to close it is cancelled.
    void run(const std::function<void(TFPWgenerate &)> &script);
    void typeInto(QLineEdit *edit, const QString &text);
    void leave(QLineEdit *edit);

    // Owned by the test and created anew by init for each test function, so every test has its own
    // project folder.
    QTemporaryDir *m_dir = nullptr;
    TFPWgenerate *m_dialog = nullptr;
    // Number of ReadProject calls, one per generation the dialog starts.
    int m_generations = 0;
    // Options as the dialog reported them when the last generation read the project.
    CCodeOptions m_lastOptions;
    GeneratorInput m_input;   // the project ReadProject gives
    // Full path of the project.ini the settings are loaded from and saved to.
    QString m_ini;
};

void TestSettings::init()
{
    m_dir = new QTemporaryDir;
    // ProjectFolder keeps a trailing slash; expected paths below are built by appending names to
    // it.
    ProjectFolder = m_dir->path() + u'/';
    ProjectIniFolder = ProjectFolder;
    m_ini = ProjectFolder + QStringLiteral("project.ini");
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only [Screen] is written, so every test starts without a [CCode] section; CRLF line ends
    // match what Save writes.
    f.write("[Screen]\r\nWidth=320\r\nHeight=240\r\n");
    f.close();
    m_dialog = new TFPWgenerate;
    m_generations = 0;
    m_input = smallProject();
    // Replaces project reading so no real project is needed, and taking Options() here records
    // what that generation used.
    m_dialog->ReadProject = [this] {
        ++m_generations;
        m_lastOptions = m_dialog->Options();
        return m_input;
    };
}

void TestSettings::cleanup()
{
    delete m_dialog;
    delete m_dir;
    // The globals are cleared so a later test does not see this deleted folder.
    ProjectFolder.clear();
    ProjectIniFolder.clear();
}

void TestSettings::run(const std::function<void(TFPWgenerate &)> &script)
{
    // The zero-delay timer must be set before GenerateCCode blocks; it fires from the event loop
    // that call runs, once the dialog is up.
    QTimer::singleShot(0, m_dialog, [this, script] {
        // Activating and waiting lets key clicks and focus changes reach the dialog's widgets.
        m_dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(m_dialog);
        script(*m_dialog);
        if (m_dialog->isVisible())
            m_dialog->reject();
    });
    m_dialog->GenerateCCode();
}

void TestSettings::typeInto(QLineEdit *edit, const QString &text)
{
    // Select all and Delete clear any name the dialog preloaded, so the typed text replaces it
    // instead of being added to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Leaving an edit with Tab, as a user does.
void TestSettings::leave(QLineEdit *edit)
{
    edit->setFocus();
    // Moving focus away is what makes the dialog complete the name: fullPathSetsLibraryFolder
    // reads .c in the edit only after this.
    QTest::keyClick(edit, Qt::Key_Tab);
}

void TestSettings::missingSectionReadsAsOff()
{
    TCCodeSettings settings;
    // Set before Load to show that Load clears it even when the section is absent.
    settings.Modified = true;
    settings.Load(m_ini);
    QVERIFY(!settings.Modified);
    QVERIFY(!settings.UseSerial && !settings.UseBacklight && !settings.IncludeUserFile);
    QCOMPARE(settings.SerialType + settings.UART + settings.Baud, 0);
    QVERIFY(settings.LibraryName.isEmpty() && settings.ProjectName.isEmpty());
}

void TestSettings::saveWritesOnlyWhenModified()
{
    const QByteArray before = readAll(m_ini);
    TCCodeSettings settings;
    settings.LibraryName = QStringLiteral("/x/gfx.c");
    // Modified is false, so Save must leave the file byte for byte as it was although LibraryName
    // changed.
    settings.Save(m_ini);
    QCOMPARE(readAll(m_ini), before);

    settings.Modified = true;
    settings.UseSerial = true;
    settings.SerialType = 1;
    settings.UART = 2;
    settings.Baud = 4;
    settings.UserFunction = QStringLiteral("Poll");
    settings.Save(m_ini);
    QVERIFY(!settings.Modified);
    // The section is appended after [Screen] with CRLF line ends, booleans as 0 or 1, empty values
    // kept, and keys in this fixed order.
    QCOMPARE(readAll(m_ini),
             before
                 + "[CCode]\r\nUseSerial=1\r\nSerialType=1\r\nUART=2\r\nBaud=4\r\nUseBacklight=0\r\n"
                   "IncludeUserFile=0\r\nUserFile=\r\nUserFunction=Poll\r\nProjectName=\r\n"
                   "LibraryName=/x/gfx.c\r\n");
    // A fresh object reading the file back shows that Load and Save agree.
    TCCodeSettings again;
    again.Load(m_ini);
    QVERIFY(again.UseSerial);
    QCOMPARE(again.Baud, 4);
    QCOMPARE(again.LibraryName, QStringLiteral("/x/gfx.c"));
}

void TestSettings::sourceExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // .c is added only when the file part has no extension; a dot in a folder name does not count,
    // and an empty name stays empty.
    QTest::newRow("bare name") << "gfxlib" << "gfxlib.c";
    QTest::newRow("other extension kept") << "ui.txt" << "ui.txt";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("full path") << "/out/ui" << "/out/ui.c";
    QTest::newRow("dot in folder only") << "/my.dir/ui" << "/my.dir/ui.c";
    QTest::newRow("header kept") << "ui.h" << "ui.h";
}

void TestSettings::sourceExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(WithSourceExtension(name), expected);
}

void TestSettings::firstRunStoresNameInProjectFolder()
{
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("gfxlib"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    // A bare name goes into the project folder: the stored name is the full path, while the
    // options split it into folder and file name.
    TCCodeSettings stored;
    stored.Load(m_ini);
    QCOMPARE(stored.LibraryName, ProjectFolder + QStringLiteral("gfxlib.c"));
    QCOMPARE(stored.ProjectName, QString());
    QCOMPARE(m_generations, 1);
    QCOMPARE(m_lastOptions.libraryDir, ProjectFolder);
    QCOMPARE(m_lastOptions.libraryFileName, QStringLiteral("gfxlib.c"));
    QVERIFY(m_lastOptions.mainFileName.isEmpty());
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("gfxlib.c")));
    // The header is written beside the source with the same base name.
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("gfxlib.h")));
}

void TestSettings::fullPathSetsLibraryFolder()
{
    const QString out = ProjectFolder + QStringLiteral("out/");
    QVERIFY(QDir().mkpath(out));
    QString shown;
    run([&](TFPWgenerate &d) {
        typeInto(d.LibraryFile, out + QStringLiteral("ui"));
        leave(d.LibraryFile);
        shown = d.LibraryFile->text();
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    // After leaving the edit it shows the full path with .c, and the typed folder becomes
    // LibraryDir.
    QCOMPARE(shown, out + QStringLiteral("ui.c"));
    QCOMPARE(m_dialog->LibraryDir, out);
    QVERIFY(QFile::exists(out + QStringLiteral("ui.c")));
    TCCodeSettings stored;
    stored.Load(m_ini);
    QCOMPARE(stored.LibraryName, out + QStringLiteral("ui.c"));
}

void TestSettings::otherExtensionIsKept()
{
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("ui.txt"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    TCCodeSettings stored;
    stored.Load(m_ini);
    QCOMPARE(stored.LibraryName, ProjectFolder + QStringLiteral("ui.txt"));
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("ui.txt")));
    // Even for a .txt source the header takes the base name plus .h.
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("ui.h")));
}

void TestSettings::cancelWritesNothing()
{
    const QByteArray before = readAll(m_ini);
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("gfxlib"));
        // A setting changed before Cancel must not reach the ini either.
        d.BackLightCheckBox->setChecked(true);
        QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    QCOMPARE(readAll(m_ini), before);
    // ReadProject was never called, so no generation started.
    QCOMPARE(m_generations, 0);
    QVERIFY(!QFile::exists(ProjectFolder + QStringLiteral("gfxlib.c")));
}

void TestSettings::reopenAndOkChangesNothing()
{
    const QString out = ProjectFolder + QStringLiteral("lib/");
    QVERIFY(QDir().mkpath(out));
    run([&](TFPWgenerate &d) {
        typeInto(d.LibraryFile, out + QStringLiteral("gfx"));
        clickBox(d.GenerateProjectCheck);
        // A bare main file name goes to the project folder, not to the library folder typed above.
        typeInto(d.ProjectFile, QStringLiteral("app"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    const QByteArray stored = readAll(m_ini);
    QVERIFY(stored.contains("LibraryName=" + out.toUtf8() + "gfx.c"));
    QVERIFY(stored.contains("ProjectName=" + ProjectFolder.toUtf8() + "app.c"));

    QString libraryShown, projectShown;
    bool mainChecked = true;
    // The names reload from the ini, but the main-project box starts unchecked.
    run([&](TFPWgenerate &d) {
        libraryShown = d.LibraryFile->text();
        projectShown = d.ProjectFile->text();
        mainChecked = d.GenerateProjectCheck->isChecked();
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(libraryShown, out + QStringLiteral("gfx.c"));
    QCOMPARE(projectShown, ProjectFolder + QStringLiteral("app.c"));
    QVERIFY(!mainChecked);
    // Nothing was modified, so the ini stays byte for byte the same, and the run still generated,
    // without the main file.
    QCOMPARE(readAll(m_ini), stored);
    QCOMPARE(m_generations, 2);
    QCOMPARE(m_lastOptions.libraryDir, out);
    QVERIFY(m_lastOptions.mainFileName.isEmpty());
}

void TestSettings::mainProjectOnlyWhenChecked()
{
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("gfxlib"));
        clickBox(d.GenerateProjectCheck);
        typeInto(d.ProjectFile, QStringLiteral("app"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(m_lastOptions.mainFileName, QStringLiteral("app.c"));
    // projectDir is the project folder because app was typed without a folder.
    QCOMPARE(m_lastOptions.projectDir, ProjectFolder);
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("app.c")));

    // The stored name alone does not ask for the main file.
    QFile::remove(ProjectFolder + QStringLiteral("app.c"));
    run([](TFPWgenerate &d) { QTest::mouseClick(d.OkBtn, Qt::LeftButton); });
    QVERIFY(m_lastOptions.mainFileName.isEmpty());
    QVERIFY(!QFile::exists(ProjectFolder + QStringLiteral("app.c")));
}

// OK without a library name says what is missing and leaves the dialog as
// it was; nothing is saved or generated until a name is given.
void TestSettings::emptyLibraryKeepsTheDialogOpen()
{
    // It lives across both runs, so its message count after the second run shows that run added
    // none.
    test::ScriptedDialogs dialogs;
    const QByteArray before = readAll(m_ini);
    bool openAfterOk = false, backLightKept = false;
    run([&](TFPWgenerate &d) {
        // Boxes are changed before OK so the check afterwards shows the dialog kept them.
        clickBox(d.GenerateProjectCheck);
        clickBox(d.BackLightCheckBox);
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        openAfterOk = d.isVisible();
        backLightKept = d.BackLightCheckBox->isChecked();
        QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    QVERIFY(openAfterOk);
    QVERIFY(backLightKept);
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("A library file name is needed to generate C code.")});
    QCOMPARE(m_generations, 0);
    QCOMPARE(readAll(m_ini), before);

    // With a name typed the same OK generates.
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("gfxlib"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(m_generations, 1);
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("gfxlib.c")));
    QCOMPARE(dialogs.messages.size(), 1);
}

void TestSettings::titleAndLabels()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("C Code"));
    QCOMPARE(m_dialog->UserFileLbl->text(), QStringLiteral("File:"));
    QCOMPARE(m_dialog->UserFunctionLbl->text(), QStringLiteral("Function:"));
    // Only the window title of the ID view is checked; the text passed in is sample enum text.
    const TFPWShowIDs ids(QStringLiteral("typedef enum {\r\n} FONT_TYPE;"));
    QCOMPARE(ids.windowTitle(), QStringLiteral("Show IDs"));
}

void TestSettings::browseSetsFolderAndName()
{
    test::ScriptedDialogs dialogs;
    const QString chosen = ProjectFolder + QStringLiteral("picked/screens");
    QVERIFY(QDir().mkpath(ProjectFolder + QStringLiteral("picked")));
    // The queued answer is what the file browser returns; it has no extension.
    dialogs.fileAnswers.enqueue(chosen);
    QString shown;
    run([&](TFPWgenerate &d) {
        QTest::mouseClick(d.FileBrowseBtn, Qt::LeftButton);
        shown = d.LibraryFile->text();
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    // The edit shows the answer as returned, while the options and the stored name gain .c.
    QCOMPARE(shown, chosen);
    QCOMPARE(m_lastOptions.libraryDir, ProjectFolder + QStringLiteral("picked/"));
    QCOMPARE(m_lastOptions.libraryFileName, QStringLiteral("screens.c"));
    TCCodeSettings stored;
    stored.Load(m_ini);
    QCOMPARE(stored.LibraryName, chosen + QStringLiteral(".c"));
}

void TestSettings::enablingRules()
{
    bool panelOff = false, groupsOn = false, groupChildrenOff = false, libraryOn = false;
    bool typeOn = false, uartOffForUsb = false, uartOnForRs232 = false, userOn = false;
    bool functionOffWithoutUserFile = false;
    run([&](TFPWgenerate &d) {
        // Before the main-project box is checked, the serial, main file and backlight controls are
        // off.
        panelOff = !d.SerialCheckBox->isEnabled() && !d.ProjectFile->isEnabled()
                   && !d.BackLightCheckBox->isEnabled();
        groupsOn = d.SerialGroup->isEnabled() && d.UserGroup->isEnabled();
        // The groups themselves are enabled, but their inner controls wait for their own check
        // boxes.
        groupChildrenOff = !d.SerialType->isEnabled() && !d.UserFileEdit->isEnabled();
        libraryOn = d.LibraryFile->isEnabled() && d.FileBrowseBtn->isEnabled();

        clickBox(d.GenerateProjectCheck);
        clickBox(d.SerialCheckBox);
        // Index 0 leaves the UART and baud choices off; index 1 turns them on.
        d.SerialType->setCurrentIndex(0);
        typeOn = d.SerialType->isEnabled() && d.TypeLbl->isEnabled();
        uartOffForUsb = !d.UARTSelect->isEnabled() && !d.BaudSelect->isEnabled();
        d.SerialType->setCurrentIndex(1);
        uartOnForRs232 = d.UARTSelect->isEnabled() && d.BaudLbl->isEnabled();
        // The function edit stays off until the user-file box is checked.
        functionOffWithoutUserFile = !d.UserFunctionEdit->isEnabled() && !d.UserFunctionLbl->isEnabled();
        clickBox(d.UserFileCheckBox);
        userOn = d.UserFileEdit->isEnabled() && d.UserFunctionEdit->isEnabled();
        QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    QVERIFY(panelOff);
    QVERIFY(groupsOn);
    QVERIFY(groupChildrenOff);
    QVERIFY(libraryOn);
    QVERIFY(typeOn);
    QVERIFY(uartOffForUsb);
    QVERIFY(uartOnForRs232);
    QVERIFY(userOn);
    QVERIFY(functionOffWithoutUserFile);
}

void TestSettings::usableStoredName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // A folder that exists on this machine, in slash and in backslash form.
    const QString here = QDir::tempPath() + u'/';
    QString hereWindowsStyle = here;
    hereWindowsStyle.replace(u'/', u'\\');
    QTest::newRow("empty") << "" << "";
    QTest::newRow("file name only") << "gfxlib.c" << "gfxlib.c";
    // A Windows drive folder, a missing folder and a relative folder all fall back to /fallback/
    // with the file name kept; an existing folder is kept, its backslashes turned into slashes.
    QTest::newRow("folder of another machine") << "C:\\Old\\Place\\RichLib.c" << "/fallback/RichLib.c";
    QTest::newRow("folder gone") << "/gone/place/RichLib.c" << "/fallback/RichLib.c";
    QTest::newRow("relative folder") << "lib/RichLib.c" << "/fallback/RichLib.c";
    QTest::newRow("folder here") << here + "RichLib.c" << here + "RichLib.c";
    QTest::newRow("folder here, written with backslashes") << hereWindowsStyle + "RichLib.c" << here + "RichLib.c";
}

void TestSettings::usableStoredName()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(UsableStoredName(stored, QStringLiteral("/fallback/")), expected);
}

void TestSettings::storedFolderOfAnotherMachine_data()
{
    QTest::addColumn<QString>("stored");     // "<P>": the project folder with "\\"
    QTest::addColumn<QString>("folder");     // relative to the project folder
    // An empty folder means the files go to the project folder itself.
    QTest::newRow("drive folder of a Windows machine") << "C:\\Old\\Place\\RichLib.c" << "";
    QTest::newRow("folder that is gone") << "/gone/place/RichLib.c" << "";
    QTest::newRow("folder here, stored with backslashes") << "<P>lib\\RichLib.c" << "lib/";
}

// A project made elsewhere: the dialog shows where the files will go, they go
// there under their own name, and [CCode] keeps what it holds.
void TestSettings::storedFolderOfAnotherMachine()
{
    QFETCH(QString, stored);
    QFETCH(QString, folder);
    QVERIFY(QDir().mkpath(ProjectFolder + QStringLiteral("lib")));
    QString projectFolderWindowsStyle = ProjectFolder;
    projectFolderWindowsStyle.replace(u'/', u'\\');
    // Replaced here because ProjectFolder is only set by init, which runs after the data function.
    stored.replace(QStringLiteral("<P>"), projectFolderWindowsStyle);
    {
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::Append));
        // Written directly rather than by Save so the stored value keeps the foreign folder
        // exactly.
        f.write("[CCode]\r\nLibraryName=" + stored.toUtf8() + "\r\n");
    }
    const QByteArray before = readAll(m_ini);
    const QString expectedFolder = ProjectFolder + folder;
    QString shown;
    run([&](TFPWgenerate &d) {
        shown = d.LibraryFile->text();
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(shown, expectedFolder + QStringLiteral("RichLib.c"));
    QCOMPARE(m_lastOptions.libraryDir, expectedFolder);
    QCOMPARE(m_lastOptions.libraryFileName, QStringLiteral("RichLib.c"));
    // The header lands in the folder used, and its guard comes from the file name.
    QVERIFY(readAll(expectedFolder + QStringLiteral("RichLib.h")).startsWith("#ifndef __RICHLIB_H__\r\n"));
    // Using another folder does not rewrite the stored name.
    QCOMPARE(readAll(m_ini), before);
}

// The user's own file is replaced only with their word; a declined name is
// not stored, so a later run still asks before replacing that file.
void TestSettings::usersFileReplacedOnlyWhenAgreed()
{
    test::ScriptedDialogs dialogs;
    const QString usersFile = ProjectFolder + QStringLiteral("userfuncs.c");
    QFile f(usersFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();

    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("gfxlib"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    // gfxlib.c did not exist yet, so no question was asked.
    QVERIFY(dialogs.asked.isEmpty());

    // The next question is answered No.
    dialogs.confirmAnswers.enqueue(false);
    run([this](TFPWgenerate &d) {
        typeInto(d.LibraryFile, QStringLiteral("userfuncs"));
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(dialogs.asked.size(), 1);
    // The question names the full path of the file at stake.
    QVERIFY2(dialogs.asked.first().contains(usersFile), qPrintable(dialogs.asked.first()));
    QCOMPARE(readAll(usersFile), QByteArray("mine"));
    TCCodeSettings stored;
    stored.Load(m_ini);
    // The declined name was not stored; the ini still holds gfxlib.c from the first run.
    QCOMPARE(stored.LibraryName, ProjectFolder + QStringLiteral("gfxlib.c"));

    // The files of the last run are replaced without a question.
    QString shown;
    run([&](TFPWgenerate &d) {
        shown = d.LibraryFile->text();
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    });
    QCOMPARE(shown, ProjectFolder + QStringLiteral("gfxlib.c"));
    QCOMPARE(dialogs.asked.size(), 1);
    // Three ReadProject calls for three OKs, so the declined run reached ReadProject as well.
    QCOMPARE(m_generations, 3);
}

void TestSettings::userFileRefusedAsGeneratedName_data()
{
    QTest::addColumn<QString>("userFile");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("mainFile");   // empty: no main project
    QTest::addColumn<QString>("refused");    // empty: generated
    // The user file is compared with the generated source, header and main file names, after .c is
    // added to a bare name and ignoring case and any folder.
    QTest::newRow("library") << "funcs" << "funcs" << "" << "funcs.c";
    QTest::newRow("library, other case") << "Funcs.C" << "funcs" << "" << "funcs.c";
    QTest::newRow("header") << "funcs.h" << "funcs" << "" << "funcs.h";
    QTest::newRow("main file") << "funcs" << "gfxlib" << "funcs" << "funcs.c";
    QTest::newRow("folder in the name") << "sub/funcs" << "funcs" << "" << "funcs.c";
    QTest::newRow("another name") << "funcs" << "gfxlib" << "app" << "";
}

// The user's file keeps its text; the dialog stays open with the names typed.
void TestSettings::userFileRefusedAsGeneratedName()
{
    QFETCH(QString, userFile);
    QFETCH(QString, library);
    QFETCH(QString, mainFile);
    QFETCH(QString, refused);
    test::ScriptedDialogs dialogs;
    // A file holding mine sits at the refused name, or at funcs.c when nothing is refused, to show
    // it is never overwritten.
    const QString usersFile = ProjectFolder + (refused.isEmpty() ? QStringLiteral("funcs.c") : refused);
    QFile f(usersFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();

    bool openAfterOk = false;
    QString libraryShown;
    run([&](TFPWgenerate &d) {
        // The main-project box is checked first, as enablingRules does before the other boxes; a
        // second click below turns the main project off when no main file is wanted.
        clickBox(d.GenerateProjectCheck);
        clickBox(d.UserFileCheckBox);
        typeInto(d.UserFileEdit, userFile);
        typeInto(d.LibraryFile, library);
        if (!mainFile.isEmpty())
            typeInto(d.ProjectFile, mainFile);
        else
            clickBox(d.GenerateProjectCheck);
        QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        openAfterOk = d.isVisible();
        libraryShown = d.LibraryFile->text();
    });
    if (refused.isEmpty()) {
        QVERIFY(!openAfterOk);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(m_generations, 1);
        return;
    }
    QVERIFY(openAfterOk);
    // The library edit still shows the name as typed, without .c added.
    QCOMPARE(libraryShown, library);
    QCOMPARE(dialogs.messages.size(), 1);
    // The message starts with the refused name in quotes and names the Include User File option.
    QVERIFY2(dialogs.messages.first().startsWith(u'"' + refused + u'"'), qPrintable(dialogs.messages.first()));
    QVERIFY(dialogs.messages.first().contains(QStringLiteral("\"Include User File\"")));
    QCOMPARE(m_generations, 0);
    QCOMPARE(readAll(usersFile), QByteArray("mine"));
}

void TestSettings::warningCountText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // A count of one takes the singular warning.
    QTest::newRow("one") << 1 << "The C code was generated with 1 warning:";
    QTest::newRow("many") << 2500 << "The C code was generated with 2500 warnings:";
}

void TestSettings::warningCountText()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(WarningCountText(count), expected);
}

// Thousands of warnings: a window of ordinary size with the count above a
// list that scrolls.
void TestSettings::warningsShownInAScrollingList()
{
    // 3000 instances without an instance ID give 3000 warnings.
    m_input = projectWithWarnings(3000);
    test::DialogSteps steps;
    // The first step fills and accepts the generate dialog; the second handles the warnings dialog
    // that follows.
    steps.steps.enqueue(generateGfxlib);
    QString countText, firstWarning;
    int rows = 0, height = 0, scrollRange = 0;
    steps.steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<GeneratorWarningsDialog &>(d);
        // Shown and exposed so the height and the list's scroll range come from a real layout.
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        countText = dialog.CountLbl->text();
        rows = dialog.WarningList->count();
        firstWarning = dialog.WarningList->item(0)->text();
        height = dialog.height();
        scrollRange = dialog.WarningList->verticalScrollBar()->maximum();
        QTest::mouseClick(dialog.CloseBtn, Qt::LeftButton);
        return dialog.result();
    });
    m_dialog->GenerateCCode();
    // Both dialogs appeared in this order, named with their namespace.
    QCOMPARE(steps.shown, (QStringList{QStringLiteral("pw::TFPWgenerate"),
                                       QStringLiteral("pw::GeneratorWarningsDialog")}));
    QCOMPARE(countText, QStringLiteral("The C code was generated with 3000 warnings:"));
    QCOMPARE(rows, 3000);
    QCOMPARE(firstWarning, QStringLiteral("Window \"Main\": image instance \"I1\" has no instance ID "
                                          "and is left out."));
    // The window keeps an ordinary height and the list scrolls instead of the window growing.
    QVERIFY2(height <= 600, qPrintable(QString::number(height)));
    QVERIFY(scrollRange > 0);
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("gfxlib.c")));
}

void TestSettings::cleanRunShowsNoWarnings()
{
    test::DialogSteps steps;
    steps.steps.enqueue(generateGfxlib);
    m_dialog->GenerateCCode();
    // Only the generate dialog appears when nothing is warned about.
    QCOMPARE(steps.shown, QStringList{QStringLiteral("pw::TFPWgenerate")});
    QVERIFY(QFile::exists(ProjectFolder + QStringLiteral("gfxlib.c")));
}

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
