// New, Open, Recent, Save As and Close through the main window's actions,
// with the dialogs answered by the test.
#include "DialogRunner.h"
#include "Folders.h"
#include "IniFile.h"
#include "PWmain.h"
#include "PWprojectnew.h"
#include "PanelInput.h"
#include "Project.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <sys/stat.h>

using namespace pw;
using test::TestFolders;

namespace {

// Answers the "Create New Project" dialog with the given fields.
void answerNewProject(const QString &name, const QString &location, int width = 320, int height = 240,
                      bool create = true)
{
    // The fields are filled in without showing the dialog, and the returned result stands for
    // clicking Create or cancelling.
    setDialogRunner([=](QDialog &d) {
        auto &dialog = static_cast<TFPWprojectnew &>(d);
        dialog.projectname->setText(name);
        // A null location keeps the folder the dialog proposes; an empty but non-null string would
        // still be set.
        if (!location.isNull())
            dialog.projectdir->setText(location);
        dialog.swidth->setValue(width);
        dialog.sheight->setValue(height);
        return int(create ? QDialog::Accepted : QDialog::Rejected);
    });
}

// A small project on disk: settings, one image, one window with an include file.
void writeProject(const QString &folder)
{
    // The folder must end in a separator, since the file names are appended to it directly.
    QDir().mkpath(folder);
    IniFile(folder + "project.ini").writeInteger("Screen", "Width", 480);
    IniFile(folder + "project.ini").writeInteger("Screen", "Height", 272);
    // logo.img describes the image and names bmp as its extension, and logo.bmp beside it holds
    // the pixels.
    TestFolders::writeFile(folder + "logo.img", "[Image]\r\nWidth=10\r\nHeight=10\r\nIndex=0\r\nExt=bmp\r\n");
    QImage logo(10, 10, QImage::Format_RGB888);
    logo.fill(Qt::red);
    logo.save(folder + "logo.bmp", "BMP");
    // keys.h lies in the project folder, while ../escape.h points outside it; Save As is expected
    // to copy the first but write nothing for the second.
    TestFolders::writeFile(folder + "main.win",
                           "[Window]\r\nWidth=480\r\n[Include Files]\r\ncount=2\r\nfile1=keys.h\r\nfile2=../escape.h\r\n");
    TestFolders::writeFile(folder + "main_preview.bmp", "BM-preview");
    TestFolders::writeFile(folder + "keys.h", "#define KEYS 1\n");
    // notes.txt is named by no project file, so Save As leaves it behind.
    TestFolders::writeFile(folder + "notes.txt", "not part of the project");
}

} // namespace

class TestProjectCommands : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The scripted dialogs record each message shown and each dialog title asked, and answer
        // folder questions from folderAnswers in order.
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
    }
    void cleanup()
    {
        // The runner is cleared first so that no later test is answered by this test's lambda.
        setDialogRunner({});
        answers.reset();
        folders.reset();
    }

    void newProjectCreatesAndOpensTheFolder()
    {
        TFPWmain w;
        const QString location = folders->makeFolder("work");
        answerNewProject("Demo", location, 320, 240);
        w.action("NewProject1")->trigger();

        // The new project's folder is the chosen location plus the name, with a trailing
        // separator.
        const QString folder = location + "Demo/";
        QCOMPARE(ProjectFolder, folder);
        // State 1 is the same one reached by opening a folder that holds no windows.
        QCOMPARE(w.UiState(), 1);
        QCOMPARE(w.statusText(1), location + "Demo");
        const IniFile project(folder + "project.ini");
        QCOMPARE(project.readInteger("Screen", "Width", 0), 320);
        QCOMPARE(project.readInteger("Screen", "Height", 0), 240);
        QCOMPARE(ScreenWidth, 320);
        // The settings remember the location chosen, the parent, as the last project directory,
        // while MRU entry 1 holds the project folder itself.
        QCOMPARE(ReadSettingsString("Recent", "ProjectDir"), location);
        QCOMPARE(ReadSettingsString("MRU", "1"), folder);
        QVERIFY(w.action("recent1")->isEnabled());
        QVERIFY(w.RecentMenuItem(1)->isVisible());
        // Recent menu items show only the project folder's last name.
        QCOMPARE(w.RecentMenuItem(1)->text(), QString("Demo"));
        QVERIFY(w.action("CloseProject1")->isEnabled());
        QVERIFY(w.action("SnapToGrid1")->isEnabled());
        QVERIFY(w.MMimage->menuAction()->isEnabled());
        QVERIFY(w.MMwindow->menuAction()->isEnabled());
        QVERIFY(answers->messages.isEmpty());
    }

    void newProjectProposesTheProjectsFolder()
    {
        TFPWmain w;
        QString proposed, name;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWprojectnew &>(d);
            proposed = dialog.projectdir->text();
            name = dialog.projectname->text();
            return int(QDialog::Rejected);
        });
        w.action("NewProject1")->trigger();
        QCOMPARE(proposed, GetProjectsFolder());
        QCOMPARE(name, QString("New Graphics Project"));
    }

    void cancelledNewProjectLeavesNoProject()
    {
        TFPWmain w;
        const QString existing = folders->makeFolder("existing");
        // chopped(1) drops the trailing separator, since a folder dialog answers without one.
        answers->folderAnswers.enqueue(existing.chopped(1));
        w.action("OpenProject1")->trigger();
        QCOMPARE(w.UiState(), 1);

        // Cancelling New Project still closes the project that was opened before, as the state
        // going from 1 to 0 shows.
        answerNewProject("Never", folders->path("work"), 320, 240, false);
        w.action("NewProject1")->trigger();
        QCOMPARE(w.UiState(), 0);
        QCOMPARE(ProjectFolder, QString());
        QCOMPARE(w.statusText(1), QString("No Project"));
        QVERIFY(!QFileInfo::exists(folders->path("work/Never")));
    }

    // A refused name is said under the field while Create stays disabled;
    // neither Enter nor Create closes the dialog, which keeps what was typed.
    void unsafeProjectNamesAreRefused_data()
    {
        // The names are set with setText because some of them, such as control characters, cannot
        // be typed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << "" << "a name cannot be empty";
        QTest::newRow("dot") << "." << "a name cannot be .";
        QTest::newRow("dot dot") << ".." << "a name cannot be ..";
        QTest::newRow("climbs out") << "../outside" << "a name cannot hold /";
        QTest::newRow("nested") << "a/b" << "a name cannot hold /";
        QTest::newRow("backslash") << "a\\b" << "a name cannot hold \\";
        // A character outside 8 bits is refused, and the reason quotes that character.
        QTest::newRow("not 8-bit") << QString::fromUtf8("\xE2\x98\x83")   // a snowman
                                   << QString::fromUtf8("a name cannot hold \xE2\x98\x83");
        // Every control character, whether line break, carriage return, tab or bell, gets the same
        // reason.
        QTest::newRow("line break") << "Two\nLines" << "a name cannot hold a control character";
        QTest::newRow("carriage return") << "Two\rLines" << "a name cannot hold a control character";
        QTest::newRow("tab") << "Tab\tbed" << "a name cannot hold a control character";
        QTest::newRow("control character") << "Bell\x07" << "a name cannot hold a control character";
    }

    void unsafeProjectNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TFPWmain w;
        // The location is nested one level down, so "../outside" would land in work/outside, which
        // is checked afterwards.
        const QString location = folders->makeFolder("work/inner");
        QString before = "unset", shown, kept;
        bool createEnabled = true, closed = true;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWprojectnew &>(d);
            dialog.show();
            // The location is set first so that the reason shown depends only on the name.
            dialog.projectdir->setText(location);
            before = dialog.nameReason->text();
            dialog.projectname->setText(name);   // as pasted: not every one can be typed
            shown = dialog.nameReason->text();
            createEnabled = dialog.BitBtn1->isEnabled();
            // Enter, Create and a direct accept() are each tried; none of them may close the
            // dialog or accept it.
            QTest::keyClick(dialog.projectname, Qt::Key_Return);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            dialog.accept();
            closed = !dialog.isVisible() || dialog.result() == QDialog::Accepted;
            kept = dialog.projectname->text();
            return int(QDialog::Rejected);   // then closed by its window's close button
        });
        w.action("NewProject1")->trigger();
        QCOMPARE(before, QString());
        QCOMPARE(shown, reason);
        QVERIFY(!createEnabled);
        QVERIFY(!closed);
        QCOMPARE(kept, name);
        QCOMPARE(w.UiState(), 0);
        QVERIFY(answers->messages.isEmpty());
        // The chosen folder must stay empty, with no project folder and no project.ini made in it.
        QCOMPARE(QDir(location).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFileInfo::exists(folders->path("work/outside")));
        QVERIFY(!QFileInfo::exists(location + "project.ini"));
    }

    // After a refused name the other fields are still as typed: mending the
    // name is enough to create the project.
    void mendedProjectNameCreatesWithWhatWasTyped()
    {
        TFPWmain w;
        const QString location = folders->makeFolder("work");
        QString refused, mended = "unset";
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWprojectnew &>(d);
            dialog.show();
            // The location and the width are typed before the bad name, so the test shows they
            // survive the refusal.
            test::TypeInto(dialog.projectdir, location);
            test::TypeInto(dialog.swidth, "800");
            // "Demo/2" is refused for its slash, and the two Backspaces below take off "/2",
            // leaving "Demo".
            test::TypeInto(dialog.projectname, "Demo/2");
            QTest::keyClick(dialog.projectname, Qt::Key_Return);
            // If Enter had closed the dialog, "refused" would read "closed" and the comparison
            // would fail.
            refused = dialog.isVisible() ? dialog.nameReason->text() : QString("closed");
            QTest::keyClick(dialog.projectname, Qt::Key_Backspace);
            QTest::keyClick(dialog.projectname, Qt::Key_Backspace);
            // The reason clears as soon as the name is valid again.
            mended = dialog.nameReason->text();
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        w.action("NewProject1")->trigger();
        QCOMPARE(refused, QString("a name cannot hold /"));
        QCOMPARE(mended, QString());
        QCOMPARE(ProjectFolder, location + "Demo/");
        QCOMPARE(IniFile(location + "Demo/project.ini").readInteger("Screen", "Width", 0), 800);
        QVERIFY(answers->messages.isEmpty());
    }

    void newProjectOverAnExistingFolderKeepsItsFiles()
    {
        TFPWmain w;
        // The new project is named after a folder that already holds a project, so the same folder
        // is reused; its files stay, while the screen size is written anew as 800x480.
        const QString folder = folders->makeFolder("work/Old");
        writeProject(folder);
        answerNewProject("Old", folders->path("work"), 800, 480);
        w.action("NewProject1")->trigger();
        QCOMPARE(ProjectFolder, folder);
        QVERIFY(QFileInfo::exists(folder + "logo.img"));
        QCOMPARE(IniFile(folder + "project.ini").readInteger("Screen", "Width", 0), 800);
        QCOMPARE(ScreenHeight, 480);
    }

    void uncreatableFolderGivesMessage()
    {
        TFPWmain w;
        // "blocker" is a file, so no Demo folder can be created under it, and the user is told so
        // with no project opened.
        const QString blocker = folders->path("blocker");
        TestFolders::writeFile(blocker, "a file, not a folder");
        answerNewProject("Demo", blocker);
        w.action("NewProject1")->trigger();
        QCOMPARE(answers->messages, QStringList{"Unable to create directory"});
        QCOMPARE(w.UiState(), 0);
    }

    void openProjectReadsDefaultsAndRemembers()
    {
        TFPWmain w;
        // The folder holds no project.ini, so the screen size falls back to 200x200.
        const QString folder = folders->makeFolder("projects/Bare");
        answers->folderAnswers.enqueue(folder.chopped(1));   // the dialog gives no trailing "/"
        w.action("OpenProject1")->trigger();
        QCOMPARE(ProjectFolder, folder);
        QCOMPARE(ScreenWidth, 200);
        QCOMPARE(ScreenHeight, 200);
        // The remembered project directory is the parent of the folder that was opened.
        QCOMPARE(ReadSettingsString("Recent", "ProjectDir"), folders->path("projects/"));
        QCOMPARE(ReadSettingsString("MRU", "1"), folder);
        QCOMPARE(answers->asked, QStringList{"Select Project Folder"});
    }

    void cancelledOpenKeepsTheOpenProject()
    {
        TFPWmain w;
        const QString folder = folders->makeFolder("projects/Keep");
        // This answer keeps its trailing separator, and it opens the same folder as an answer
        // without one.
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        // An empty answer queue acts as a cancelled dialog.
        w.action("OpenProject1")->trigger();   // no answer queued: cancelled
        QCOMPARE(ProjectFolder, folder);
        QCOMPARE(w.UiState(), 1);
    }

    void openingAMissingFolderIsRefused()
    {
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->path("nowhere"));
        w.action("OpenProject1")->trigger();
        QCOMPARE(w.UiState(), 0);
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY(answers->messages[0].contains(folders->path("nowhere")));
        // Opening a missing folder must not create it, nor add it to the recent list.
        QVERIFY(!QFileInfo::exists(folders->path("nowhere")));
        QCOMPARE(ReadSettingsString("MRU", "1"), QString());
    }

    // A project.ini that is a FIFO and an image file that links to one are
    // read as missing, and named; nothing waits for a writer.
    void filesThatAreNoRegularFilesAreRefused()
    {
        TFPWmain w;
        const QString folder = folders->makeFolder("projects/Odd");
        // project.ini is a FIFO, and Logo.img is a symbolic link to a second FIFO; reading either
        // one would block until a writer appears.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "project.ini").constData(), 0644), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "pipe").constData(), 0644), 0);
        QVERIFY(QFile::link(folder + "pipe", folder + "Logo.img"));
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QCOMPARE(ProjectFolder, folder);
        // With project.ini unreadable the defaults apply, and no image is listed.
        QCOMPARE(ScreenWidth, 200);
        QCOMPARE(w.IList->count(), 0);
        // Both files are named in one message, project.ini first, on separate lines.
        QCOMPARE(answers->messages.last(), "Unable to read " + folder + "project.ini: not a regular file.\nUnable to read "
                                               + folder + "Logo.img: not a regular file.");
        // The FIFO stays where it was and is not replaced by a regular file.
        QVERIFY(!QFileInfo(folder + "project.ini").isFile());
    }

    void recentProjectsReopen()
    {
        TFPWmain w;
        const QString first = folders->makeFolder("projects/First");
        const QString second = folders->makeFolder("projects/Second");
        // Each project opened goes to the top of the recent list, so Second comes before First.
        for (const QString &f : {first, second}) {
            answers->folderAnswers.enqueue(f);
            w.action("OpenProject1")->trigger();
        }
        QCOMPARE(w.RecentMenuItem(1)->text(), QString("Second"));
        QCOMPARE(w.RecentMenuItem(2)->text(), QString("First"));
        QCOMPARE(w.RecentMenu->actions().size(), 2);

        // Reopening First from the recent list moves it back to the top, and it then becomes the
        // remembered project directory itself, not its parent.
        w.RecentMenuItem(2)->trigger();
        QCOMPARE(ProjectFolder, first);
        QCOMPARE(w.RecentMenuItem(1)->text(), QString("First"));
        QCOMPARE(ReadSettingsString("Recent", "ProjectDir"), first);

        // The items of the Recent button's drop-down open their own position,
        // and the list they were built from is rebuilt under them.
        QCOMPARE(w.RecentMenu->actions().at(1)->text(), QString("Second"));
        // Item 1 opens Second; the menu is then rebuilt with Second at position 0 and First at
        // position 1.
        w.RecentMenu->actions().at(1)->trigger();
        QCOMPARE(ProjectFolder, second);
        QCOMPARE(w.RecentMenu->actions().size(), 2);
        QCOMPARE(w.RecentMenu->actions().at(0)->text(), QString("Second"));
        w.RecentMenu->actions().at(1)->trigger();
        QCOMPARE(ProjectFolder, first);

        // The ribbon's Recent button opens the newest.
        w.action("CloseProject1")->trigger();
        w.action("RecentProjectBtn")->trigger();
        QCOMPARE(ProjectFolder, first);
    }

    void movedRecentProjectIsRefused()
    {
        TFPWmain w;
        const QString folder = folders->makeFolder("projects/Moved");
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        // The folder is removed after it was opened, so reopening it from the recent list gives
        // one message and no project.
        QDir(folder).removeRecursively();
        w.RecentMenuItem(1)->trigger();
        QCOMPARE(w.UiState(), 0);
        QCOMPARE(answers->messages.size(), 1);
    }

    void saveAsCopiesTheProjectAndOpensTheCopy()
    {
        TFPWmain w;
        const QString source = folders->makeFolder("projects/Source");
        writeProject(source);
        answers->folderAnswers.enqueue(source);
        w.action("OpenProject1")->trigger();

        const QString target = folders->makeFolder("projects/Copy");
        // The target is given without its trailing separator, as a folder dialog would give it.
        answers->folderAnswers.enqueue(target.chopped(1));
        w.action("SaveAsProject1")->trigger();

        QCOMPARE(ProjectFolder, target);
        QStringList copied = QDir(target).entryList(QDir::Files, QDir::Name);
        // Entries are sorted by name; notes.txt is not copied, and keys.h is copied because
        // main.win lists it.
        QCOMPARE(copied, (QStringList{"keys.h", "logo.bmp", "logo.img", "main.win", "main_preview.bmp", "project.ini"}));
        QCOMPARE(TestFolders::readFile(target + "logo.bmp"), TestFolders::readFile(source + "logo.bmp"));
        // ../escape.h is resolved against neither folder, so nothing appears in projects/.
        QVERIFY(!QFileInfo::exists(folders->path("projects/escape.h")));
        QCOMPARE(ScreenWidth, 480);
        QCOMPARE(ReadSettingsString("MRU", "1"), target);
        // The copy goes to the top of the recent list, with the source below it.
        QCOMPARE(ReadSettingsString("MRU", "2"), source);
        QVERIFY(QFileInfo::exists(source + "logo.img"));
    }

    void saveAsOntoItselfReopens()
    {
        TFPWmain w;
        const QString source = folders->makeFolder("projects/Self");
        writeProject(source);
        answers->folderAnswers.enqueue(source);
        w.action("OpenProject1")->trigger();
        // The file's bytes are kept to prove that saving onto the same folder rewrites nothing.
        const QByteArray before = TestFolders::readFile(source + "project.ini");
        answers->folderAnswers.enqueue(source.chopped(1));
        w.action("SaveAsProject1")->trigger();
        QCOMPARE(ProjectFolder, source);
        QCOMPARE(TestFolders::readFile(source + "project.ini"), before);
        QVERIFY(answers->messages.isEmpty());
    }

    void failedSaveAsKeepsTheOriginalOpen()
    {
        TFPWmain w;
        const QString source = folders->makeFolder("projects/Source");
        writeProject(source);
        answers->folderAnswers.enqueue(source);
        w.action("OpenProject1")->trigger();
        QCOMPARE(w.UiState(), 4);   // its window is open

        const QString target = folders->makeFolder("projects/Blocked");
        // A folder named logo.img stands where the copy of that file must go, so the copy fails.
        QDir().mkpath(target + "logo.img");   // a folder where a file must go
        answers->folderAnswers.enqueue(target);
        w.action("SaveAsProject1")->trigger();
        // The source stays open with its window, and the one message names the file that failed.
        QCOMPARE(ProjectFolder, source);
        QCOMPARE(w.UiState(), 4);
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY(answers->messages[0].contains("logo.img"));
    }

    void closeProject()
    {
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->makeFolder("projects/P"));
        w.action("OpenProject1")->trigger();
        // Text is put in status field 3 so that the test can check that closing the project clears
        // it.
        w.ShowOpenItemText("main");
        w.action("CloseProject1")->trigger();
        QCOMPARE(w.UiState(), 0);
        QCOMPARE(ProjectFolder, QString());
        QCOMPARE(w.statusText(1), QString("No Project"));
        QCOMPARE(w.statusText(3), QString());
        QVERIFY(!w.action("CloseProject1")->isEnabled());
        QVERIFY(!w.action("SnapToGrid1")->isEnabled());
    }

    void exitClosesTheProjectWithoutAsking()
    {
        TFPWmain w;
        w.show();
        answers->folderAnswers.enqueue(folders->makeFolder("projects/P"));
        w.action("OpenProject1")->trigger();
        // Exit hides the window and closes the project with no further dialog, so the only title
        // asked is the Open dialog's.
        w.action("Exit1")->trigger();
        QCOMPARE(ProjectFolder, QString());
        QVERIFY(!w.isVisible());
        QVERIFY(answers->asked.size() == 1);   // only the open dialog
    }

private:
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
};

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
