// The window commands through the real main window: New (with the dialog),
// Open, Close, Remove, Rename, Move Up, Export and Import (through the
// browser), on their menu items, the Windows panel's buttons and pop-up, and
// what they leave in the project's files.
#include "DialogRunner.h"
#include "Folders.h"
#include "ImageCanvas.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "PWfindimage.h"
#include "PWmain.h"
#include "ProjectFonts.h"
#include "PanelInput.h"
#include "PWwindow.h"
#include "ProjectLists.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowFixtures.h"
#include "WindowImagesPanel.h"
#include "WindowsPanel.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace pw;
using test::TestFolders;

namespace {

// Presses OK in the browser as soon as it is there: its first window.
void BrowserTakesTheFirstWindow()
{
    // The runner takes the place of the next modal dialog's event loop, and its return value
    // becomes that dialog's result. The cast assumes the next dialog run is the image browser.
    // BitBtn1 is clicked with no entry chosen, so whatever the browser has selected when it opens
    // is taken. The runner stays installed until cleanup clears it or another setDialogRunner call
    // replaces it.
    setDialogRunner([](QDialog &d) {
        auto &browser = static_cast<TFfindimage &>(d);
        browser.BitBtn1->click();
        return browser.result();
    });
}

} // namespace

// Each test starts from a new folder tree holding the project that WriteWindowsProject writes.
// Tests may change those files before openProject reads them. The main window is created lazily on
// first open and is then reused for any second project.
class TestWindowCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row of a data-driven test, so no state
    // from a previous test is visible.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        // FontList is a process-wide list that outlives each test. Clearing it means the font
        // check at the end of exportThenImportIntoASecondProject sees only the default font plus
        // the one the import adds.
        FontList().clear();
        folder = folders->makeFolder("Windows");
        // Writes the four-window fixture (Main, Settings, Third, Fourth) into the folder, so tests
        // can edit a file here before openProject reads it.
        test::WriteWindowsProject(folder);
    }
    // The dialog runner is cleared first, so a scripted browser or window dialog cannot answer a
    // later test's dialog. The objects are then released in the reverse order of their creation,
    // the window before the answers and folders.
    void cleanup()
    {
        setDialogRunner({});
        w.reset();
        answers.reset();
        folders.reset();
    }

    // The dialog's Create makes the window, lists it by its ID and opens it;
    // the function name typed in the window open before is written first.
    void newWindowFromTheDialog()
    {
        // Opening a project opens the first listed window, here Main. Typing the function name
        // next leaves a pending edit on Main.
        openProject();
        typeFunction("drawMain");
        // setFocus and selectAll before typing make the typed text replace what the dialog fills
        // in, rather than append to it.
        setDialogRunner([](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            dialog.windowname->setFocus();
            dialog.windowname->selectAll();
            QTest::keyClicks(dialog.windowname, "Popup");
            // Each spin box is treated the same way: it gets focus, its text is selected, and the
            // new number is typed in its place, giving 200 by 100.
            for (auto [spin, value] : {std::pair{dialog.swidth, 200}, std::pair{dialog.sheight, 100}}) {
                spin->setFocus();
                spin->selectAll();
                QTest::keyClicks(spin, QString::number(value));
            }
            // BitBtn1 is the dialog's Create button. The runner returns whatever result Create
            // leaves on the dialog.
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        // The panel's add button opens the same dialog as the NewWindow1 menu item that is used
        // further down.
        QTest::mouseClick(w->windowspanel->WindowAddBtn, Qt::LeftButton);

        // The function name typed into Main reached Main.win, so the pending edits of the open
        // window are written before the new window replaces it.
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString("drawMain"));
        const IniFile win(folder + "Popup.win");
        QCOMPARE(win.readInteger("Window", "Width", -1), 200);
        QCOMPARE(win.readInteger("Window", "Height", -1), 100);
        // The fixture's four windows hold Index 0 to 3, so the new window is appended with Index
        // 4.
        QCOMPARE(win.readInteger("Window", "Index", -1), 4);
        QCOMPARE(win.readInteger("images", "count", -1), 0);
        const QImage preview(folder + "Popup_preview.bmp");
        QCOMPARE(preview.size(), QSize(200, 100));
        // (199, 99) is the bottom-right pixel of a 200 by 100 picture, so the whole preview is
        // checked to reach the window's full size in black.
        QCOMPARE(preview.pixelColor(199, 99), QColor(Qt::black));
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth", "Popup"}));
        // In every check of this file, CurrentWindow is one more than the list row, and -1 means
        // no window is open. Here the new window at row 4 gives 5.
        QCOMPARE(ProjectWindows.CurrentWindow, 5);
        // UiState 4 goes with the status text "Edit Mode: Window", as the next check shows. State
        // 1 means nothing is open and state 2 means an image is shown.
        QCOMPARE(w->UiState(), 4);
        QCOMPARE(w->statusText(2), QString("Edit Mode: Window"));
        QCOMPARE(w->statusText(3), QString("Popup"));
        // The canvas picture takes the new window's size.
        QCOMPARE(w->ImageBoxV->picture().size(), QSize(200, 100));
        QCOMPARE(w->winimglist->topLevelItemCount(), 0);
        QCOMPARE(w->arealist->topLevelItemCount(), 0);

        // Leaving the dialog without Create makes nothing.
        setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
        // The count stays 5, and no message was shown for the cancelled dialog.
        w->action("NewWindow1")->trigger();
        QCOMPARE(w->WList->count(), 5);
        QVERIFY(answers->messages.isEmpty());
    }

    // A refused name keeps the dialog open with everything typed; the
    // reason stands under the name and nothing is reported afterwards.
    void newWindowRefusedNameKeepsTheDialog()
    {
        openProject();
        QStringList reasons;
        bool closed = false;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            // The dialog is shown explicitly so that isVisible can tell whether Create closed it.
            // A dialog that was never shown would read as not visible from the start, and closed
            // would become true at once.
            dialog.show();
            // The width is typed once, before the refused names. The check of Width=200 at the end
            // shows that this value survives three refusals.
            test::TypeInto(dialog.swidth, "200");
            // The three names cover, in order, a name that already exists, an empty name, and a
            // name holding a slash. Each one must give its own reason, in this order.
            for (const char *name : {"Main", "", "Pop/up"}) {
                test::TypeInto(dialog.windowname, name);
                // For the empty name a Delete key press follows, so the field is left with no text
                // rather than depending on typing nothing.
                if (!*name)
                    QTest::keyClick(dialog.windowname, Qt::Key_Delete);
                // Return is pressed and Create is clicked for each name, so both ways of
                // confirming are tried against the refusal.
                QTest::keyClick(dialog.windowname, Qt::Key_Return);
                QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
                // Once the dialog is found closed, closed stays true for the rest of the loop.
                closed = closed || !dialog.isVisible();
                reasons.append(dialog.nameReason->text());
            }
            // A valid name at the end lets the dialog close with Create, so the window is made and
            // the command finishes normally.
            test::TypeInto(dialog.windowname, "Popup");
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        w->action("NewWindow1")->trigger();
        QVERIFY(!closed);
        QCOMPARE(reasons, (QStringList{"a window named Main exists", "a name cannot be empty", "a name cannot hold /"}));
        QVERIFY(answers->messages.isEmpty());
        QCOMPARE(IniFile(folder + "Popup.win").readInteger("Window", "Width", -1), 200);
        QCOMPARE(captions().last(), QString("Popup"));
    }

    // A window named Pop would take the picture of image Pop_preview as its
    // preview: it is not made and the picture stays.
    void newWindowWhosePreviewIsAnImagesPicture()
    {
        // The image's picture file is named Pop_preview.bmp, exactly the preview file name a
        // window called Pop would take. It is written before the project is opened so that the
        // project lists the image.
        test::WriteImage(folder, test::FixtureImage("Pop_preview", 2));
        openProject();
        // The bytes are kept so the test can prove the picture is not overwritten, rather than
        // only checking that the file still exists.
        const QByteArray picture = TestFolders::readFile(folder + "Pop_preview.bmp");
        setDialogRunner([](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            dialog.windowname->setFocus();
            dialog.windowname->selectAll();
            QTest::keyClicks(dialog.windowname, "Pop");
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        w->action("NewWindow1")->trigger();
        QCOMPARE(TestFolders::readFile(folder + "Pop_preview.bmp"), picture);
        QVERIFY(!QFileInfo::exists(folder + "Pop.win"));
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth"}));
    }

    // The new window's row is the selected one, so the panel's commands act
    // on the window that is open.
    void newWindowIsTheSelectedRow()
    {
        openProject();
        // Settings is selected but not opened. The check at row 4 below shows that the new
        // window's row takes this selection over.
        selectWindow(1);
        setDialogRunner([](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            test::TypeInto(dialog.windowname, "Popup");
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        w->action("NewWindow1")->trigger();
        QCOMPARE(ProjectWindows.CurrentWindow, 5);
        QCOMPARE(w->WList->currentRow(), 4);
        QCOMPARE(w->WList->selectedItems().size(), 1);
        QCOMPARE(w->WList->selectedItems().first()->text(), QString("Popup"));

        // The rename prompt takes the next input answer, "Pop". The following checks show the
        // rename reached the new window, not Settings.
        answers->inputAnswers.enqueue("Pop");
        w->windowspanel->Rename2->trigger();
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth", "Pop"}));
        QCOMPARE(w->statusText(3), QString("Pop"));
        answers->confirmAnswers.enqueue(true);
        w->windowspanel->Delete2->trigger();
        // The prompt names Pop, so Delete acted on the selected new row.
        QCOMPARE(answers->asked.last(), QString("Delete Pop? "));
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(ProjectWindows.CurrentWindow, -1);
    }

    // The Edit button, the pop-up's Edit and a double click open the
    // selected window; with none selected only the pending edits are written.
    void openingTheSelectedWindow()
    {
        openProject();
        selectWindow(2);
        // The Edit button opens the selected window, Third. Its first instance row is Logo.
        QTest::mouseClick(w->windowspanel->WindowsEditBtn, Qt::LeftButton);
        QCOMPARE(w->statusText(3), QString("Third"));
        QCOMPARE(w->UiState(), 4);
        QCOMPARE(w->winimglist->topLevelItem(0)->text(0), QString("Logo"));
        selectWindow(1);
        // The pop-up's Edit opens Settings. The first row of the area list is named as
        // instance/action, here Knob/Press.
        w->windowspanel->Edit2->trigger();
        QCOMPARE(w->statusText(3), QString("Settings"));
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Knob/Press"));

        // A function name is left pending on Settings before the selection is removed.
        typeFunction("drawSettings");
        w->WList->clearSelection();
        // clearSelection alone does not clear the current row, so the current row is set to -1 as
        // well to leave nothing selected.
        w->WList->setCurrentRow(-1);
        // With no row selected, Settings stays open, and its pending function name is written to
        // Settings.win.
        w->windowspanel->Edit2->trigger();
        QCOMPARE(w->statusText(3), QString("Settings"));
        QCOMPARE(IniFile(folder + "Settings.win").readString("Window", "Display"), QString("drawSettings"));
    }

    void closingTheWindow()
    {
        openProject();
        typeFunction("drawMain");
        // Closing writes the pending function name first. It then empties the canvas, both lists,
        // the status texts and the dock title, and disables the Close command and the function
        // field.
        w->action("CloseWindow1")->trigger();
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString("drawMain"));
        QCOMPARE(ProjectWindows.CurrentWindow, -1);
        QCOMPARE(w->UiState(), 1);
        QVERIFY(w->ImageBoxV->picture().isNull());
        QCOMPARE(w->ImageBoxV->boxes().count(), 0);
        QCOMPARE(w->areaslider->windowTitle(), QString("Areas"));
        QCOMPARE(w->arealist->topLevelItemCount(), 0);
        QCOMPARE(w->winimglist->topLevelItemCount(), 0);
        QCOMPARE(w->statusText(2), QString("Edit Mode: None"));
        QCOMPARE(w->statusText(3), QString());
        QVERIFY(!w->action("CloseWindow1")->isEnabled());
        QVERIFY(!w->winimagespanel->WindowFunction->isEnabled());
    }

    // The first of three windows removed while the third is open leaves the
    // third open as window number 2.
    void removingAWindowBeforeTheOpenOne()
    {
        openProject();
        selectWindow(2);
        // WListDblClick opens the selected window, Third. Selecting row 0 afterwards only marks
        // Main for the Delete button and does not open it.
        w->WListDblClick();
        selectWindow(0);
        answers->confirmAnswers.enqueue(true);
        QTest::mouseClick(w->windowspanel->WindowDeleteBtn, Qt::LeftButton);
        // Exactly one confirmation is asked, and it names the selected window, not the open one.
        QCOMPARE(answers->asked, QStringList{"Delete Main? "});
        QVERIFY(!QFileInfo::exists(folder + "Main.win"));
        QVERIFY(!QFileInfo::exists(folder + "Main_preview.bmp"));
        // The removed window's files are moved into the trash folder rather than erased.
        QVERIFY(QFileInfo::exists(GetTrashFolder() + "Main.win"));
        QVERIFY(QFileInfo::exists(GetTrashFolder() + "Main_preview.bmp"));
        QCOMPARE(captions(), (QStringList{"Settings", "Third", "Fourth"}));
        // Third moved from row 2 to row 1, so CurrentWindow is now 2, one more than its row.
        QCOMPARE(ProjectWindows.CurrentWindow, 2);
        QCOMPARE(w->statusText(3), QString("Third"));
        QCOMPARE(w->UiState(), 4);
        // Main's window ID is released from UsedWindowIds once Main is removed.
        QVERIFY(!ProjectWindows.UsedWindowIds.contains(0));
        // Actions of other windows keep naming it.
        QCOMPARE(IniFile(folder + "Third.win").readString("Logo/Ok", "window"), QString("Main"));
    }

    // Remove Window takes the open window; No keeps it; the last one gone
    // hides the Windows panel too.
    void removingTheOpenWindow()
    {
        openProject();
        // The first confirmation answers No. Both the file and all four rows remain.
        answers->confirmAnswers.enqueue(false);
        w->action("RemoveWindow1")->trigger();
        QVERIFY(QFileInfo::exists(folder + "Main.win"));
        QCOMPARE(w->WList->count(), 4);

        // This time Yes removes the open window, Main. The Window Images panel is hidden, while
        // the Windows panel stays because three windows are left.
        answers->confirmAnswers.enqueue(true);
        w->action("RemoveWindow1")->trigger();
        QCOMPARE(captions(), (QStringList{"Settings", "Third", "Fourth"}));
        QCOMPARE(w->UiState(), 1);
        QCOMPARE(w->ImageBoxV->boxes().count(), 0);
        QCOMPARE(w->statusText(3), QString());
        QVERIFY(!w->winimages->isVisibleTo(w.get()));
        QVERIFY(w->Windows->isVisibleTo(w.get()));

        // Each removal moves the remaining rows up by one, so removing row 0 three times removes
        // Settings, Third and Fourth in turn.
        for (int pos : {0, 0, 0}) {
            selectWindow(pos);
            answers->confirmAnswers.enqueue(true);
            w->windowspanel->Delete2->trigger();
        }
        QCOMPARE(w->WList->count(), 0);
        // With the list empty, the Windows panel is hidden too, and the CCode1 command is
        // disabled.
        QVERIFY(!w->Windows->isVisibleTo(w.get()));
        QCOMPARE(w->statusText(2), QString("Edit Mode: None"));
        QVERIFY(!w->action("CCode1")->isEnabled());
        QVERIFY(answers->messages.isEmpty());
    }

    // The window last open, removed while an image has the editor, leaves
    // the image shown.
    void removingTheLastOpenWindowWhileAnImageIsShown()
    {
        openProject();
        // Image edit mode takes the editor away from Main, which stays the window last open.
        // UiState 2 is image mode.
        w->action("ImageEditMode")->trigger();
        QCOMPARE(w->UiState(), 2);
        selectWindow(0);
        answers->confirmAnswers.enqueue(true);
        // Removing Main leaves the image editor alone. The Knob picture of 40 by 20 and its enum
        // status text remain, and CurrentWindow becomes -1.
        w->windowspanel->Delete2->trigger();
        QVERIFY(!QFileInfo::exists(folder + "Main.win"));
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->ImageBoxV->picture().size(), QSize(40, 20));
        QCOMPARE(w->statusText(3), QString("enum: IMG_KNOB"));
        QCOMPARE(ProjectWindows.CurrentWindow, -1);
    }

    void panelCommandsWithoutASelectedWindowDoNothing()
    {
        openProject();
        w->WList->clearSelection();
        // The snapshot covers every file under the test root. Comparing it afterwards proves that
        // none of the three commands wrote, moved or deleted anything.
        const auto before = test::Snapshot(folders->root.path());
        QTest::mouseClick(w->windowspanel->WindowDeleteBtn, Qt::LeftButton);
        w->windowspanel->Rename2->trigger();
        w->windowspanel->MoveUp1->trigger();
        // No confirmation and no rename prompt was shown.
        QVERIFY(answers->asked.isEmpty());
        QCOMPARE(test::Snapshot(folders->root.path()), before);
    }

    // Main renamed with the answer Start.old is Start: its files move and
    // every action naming it follows.
    void renamingMainToStart()
    {
        openProject();
        selectWindow(0);
        // The answer's text after the dot is dropped, so Main becomes Start. Its files, its enum
        // WINDOW_START, and the window entry in every action of other windows follow the new name.
        answers->inputAnswers.enqueue("Start.old");
        w->windowspanel->Rename2->trigger();
        QCOMPARE(answers->asked, QStringList{"Enter new name:"});
        QVERIFY(QFileInfo::exists(folder + "Start.win"));
        QVERIFY(QFileInfo::exists(folder + "Start_preview.bmp"));
        QVERIFY(!QFileInfo::exists(folder + "Main.win"));
        QVERIFY(!QFileInfo::exists(folder + "Main_preview.bmp"));
        QCOMPARE(captions().first(), QString("Start"));
        QCOMPARE(w->statusText(3), QString("Start"));
        QCOMPARE(w->winimagespanel->WindowEnum->text(), QString("WINDOW_START"));
        QCOMPARE(IniFile(folder + "Settings.win").readString("Knob/Press", "window"), QString("Start"));
        QCOMPARE(IniFile(folder + "Third.win").readString("Logo/Ok", "window"), QString("Start"));
        // The window keeps Index 0, so renaming does not change its place in the list.
        QCOMPARE(IniFile(folder + "Start.win").readInteger("Window", "Index", -1), 0);
        QCOMPARE(ProjectWindows.GetCurrentWindowFile(), folder + "Start.win");
    }

    void renamingOntoAnotherWindowIsRefused()
    {
        openProject();
        selectWindow(1);
        const auto before = test::Snapshot(folders->root.path());
        // "main" differs from the existing Main only in case, yet it is refused with one message,
        // and no file or list entry changes.
        answers->inputAnswers.enqueue("main");
        w->windowspanel->Rename2->trigger();
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(ProjectWindows.WindowFiles[1], folder + "Settings.win");
    }

    // A refused answer is reported as it was typed, not as cut at its dot.
    void renameReportsTheAnswerAsTyped_data()
    {
        QTest::addColumn<QString>("answer");
        // The first row's answer holds a folder part. The second row's answer has a dot, and
        // cutting it at the dot would give the name None.
        QTest::newRow("folder part") << "../up";
        QTest::newRow("no window's name") << "None.x";
    }
    void renameReportsTheAnswerAsTyped()
    {
        QFETCH(QString, answer);
        openProject();
        selectWindow(1);
        const auto before = test::Snapshot(folders->root.path());
        answers->inputAnswers.enqueue(answer);
        w->windowspanel->Rename2->trigger();
        // The message carries the answer exactly as typed. For example, "None.x" is reported
        // whole, not as None.
        QCOMPARE(answers->messages, QStringList{"Invalid window name: " + answer});
        QCOMPARE(test::Snapshot(folders->root.path()), before);
    }

    // Renaming the window last open while an image has the editor: status
    // panel 3 keeps naming the image; the window shows its new name when
    // opened again.
    void renamingTheLastOpenWindowWhileAnImageIsShown()
    {
        openProject();
        w->action("ImageEditMode")->trigger();
        QCOMPARE(w->statusText(3), QString("enum: IMG_KNOB"));
        selectWindow(0);
        // The window is renamed while an image has the editor. Status panel 3 keeps the image's
        // enum until the Edit button opens the window again.
        answers->inputAnswers.enqueue("Start");
        w->windowspanel->Rename2->trigger();
        QCOMPARE(captions().first(), QString("Start"));
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_KNOB"));
        QTest::mouseClick(w->windowspanel->WindowsEditBtn, Qt::LeftButton);
        QCOMPARE(w->statusText(3), QString("Start"));
    }

    // The window at position 1 becomes the first and is opened; the one at
    // position 3 is opened at position 2, not its neighbour.
    void moveUp_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("opened");
        // Row data gives the starting position, the expected list order afterwards, and the window
        // expected to be open. Each moved window ends one row up.
        QTest::newRow("second to first") << 1 << QStringList{"Settings", "Main", "Third", "Fourth"} << "Settings";
        QTest::newRow("fourth to third") << 3 << QStringList{"Main", "Settings", "Fourth", "Third"} << "Fourth";
    }
    void moveUp()
    {
        QFETCH(int, pos);
        QFETCH(QStringList, listed);
        QFETCH(QString, opened);
        openProject();
        // A function name is left pending on Main. It must be written before the move opens
        // another window.
        typeFunction("drawMain");
        selectWindow(pos);
        w->windowspanel->MoveUp1->trigger();
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString("drawMain"));
        QCOMPARE(captions(), listed);
        QCOMPARE(w->statusText(3), opened);
        // The moved window is open at row pos - 1. CurrentWindow stays equal to pos because it is
        // one more than the row: moving Fourth from 3 to row 2 gives 3.
        QCOMPARE(ProjectWindows.CurrentWindow, pos);
        QCOMPARE(w->WList->currentRow(), pos - 1);
        // The two swapped windows trade their Index values in their files, which are pos - 1 and
        // pos.
        QCOMPARE(IniFile(folder + listed[pos - 1] + ".win").readInteger("Window", "Index", -1), pos - 1);
        QCOMPARE(IniFile(folder + listed[pos] + ".win").readInteger("Window", "Index", -1), pos);
        // The next load lists them the same way.
        ProjectWindows.LoadWindows(folder);
        QCOMPARE(test::Captions(ProjectWindows), listed);
    }

    // Nothing moves at the top, nor next to a window without an Index.
    void moveUpThatDoesNothing()
    {
        // With Main's Index key removed, the load lists Main third, as the next check shows.
        IniFile(folder + "Main.win").deleteKey("Window", "Index");
        openProject();
        const QStringList listed = captions();
        QCOMPARE(listed, (QStringList{"Settings", "Third", "Main", "Fourth"}));
        const auto before = test::Snapshot(folders->root.path());
        // Row 0 is already at the top. Row 2 is Main, which has no Index. Row 3 sits just below
        // Main. None of the three moves changes the list or any file.
        for (int pos : {0, 2, 3}) {
            selectWindow(pos);
            w->windowspanel->MoveUp1->trigger();
        }
        QCOMPARE(captions(), listed);
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        // The project opened Settings, first in the list, and none of the refused moves opened
        // another window.
        QCOMPARE(w->statusText(3), QString("Settings"));
    }

    // Main with its images and include file through the library into a
    // second project, whose own window keeps the instance ID 1.
    void exportThenImportIntoASecondProject()
    {
        // An include file and a text font are added to the project before it is opened. The export
        // must carry keys.h along, and the import must add the font to the second project's font
        // list.
        IniFile(folder + "Main.win").update([](IniDocument &doc) {
            doc.setValue("Include Files", "count", "1");
            doc.setValue("Include Files", "file1", "keys.h");
        });
        TestFolders::writeFile(folder + "keys.h", "#define KEYS 1\n");
        TFontInfo font;
        font.Name = "Liberation Sans";
        font.Size = 12;
        IniFile(folder + "Knob.img").writeString("Text", "Font", font.Description());
        openProject();
        const QString library = GetLibraryFolder();
        // The export asks once for a folder, and the next folder answer names the library.
        answers->folderAnswers.enqueue(library);
        w->action("ExportWindow1")->trigger();
        QCOMPARE(answers->asked, QStringList{"Select Windows Export Folder"});
        // Sorting the file list case-insensitively makes the comparison independent of how the
        // platform orders names.
        QCOMPARE(QDir(library).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"keys.h", "Knob.bmp", "Knob.img", "Logo.bmp", "Logo.img", "Main.win", "Main_preview.bmp"}));

        const QString second = folders->makeFolder("Second");
        // The second project has a 320 by 240 screen, one image called Other, and one window
        // called Home.
        test::WriteTextFile(second + "project.ini", "[Screen]\nWidth=320\nHeight=240\n");
        test::WriteImage(second, test::FixtureImage("Other", 0, {16, 16}));
        test::WriteWindow(second, test::FixtureWindow("Home", 0, {{"Other", "Other", 0, 1, 0, 0, 16, 16}}));
        openProject(second);
        // The browser is opened by the import. It takes the entry it has selected when it opens.
        BrowserTakesTheFirstWindow();
        QTest::mouseClick(w->windowspanel->WindowImportBtn, Qt::LeftButton);

        QVERIFY(answers->messages.isEmpty());
        for (const char *file : {"Main.win", "Main_preview.bmp", "Knob.bmp", "Knob.img", "Logo.bmp", "Logo.img", "keys.h"})
            QVERIFY2(QFileInfo::exists(second + file), file);
        QCOMPARE(captions(), (QStringList{"Home", "Main"}));
        QCOMPARE(w->statusText(3), QString("Main"));
        QCOMPARE(w->UiState(), 4);
        // Three images are listed: Other, plus Knob and Logo, which the import brought in.
        QCOMPARE(w->IList->count(), 3);
        const IniFile win(second + "Main.win");
        // Main is appended after Home, so its Index is 1.
        QCOMPARE(win.readInteger("Window", "Index", -1), 1);
        QCOMPARE(win.readString("Include Files", "file1"), QString("keys.h"));
        // Each instance's image index matches the index stored in the imported .img file of the
        // second project.
        QCOMPARE(win.readInteger("images", "index1", -1), ReadImageIndex(second + "Logo.img"));
        QCOMPARE(win.readInteger("images", "index2", -1), ReadImageIndex(second + "Knob.img"));
        // The set starts with Home's instance ID 1 and adds Main's four instance IDs. A size of 5
        // means the four are distinct from each other and none of them is 1.
        QSet<int> ids{1};
        for (int n = 1; n <= 4; ++n)
            ids.insert(win.readInteger("images", QString("id%1").arg(n), -1));
        QCOMPARE(ids.size(), 5);
        QCOMPARE(IniFile(second + "Home.win").readInteger("images", "id1", -1), 1);
        // The action still names Settings, though the second project has no such window.
        QCOMPARE(win.readString("Logo/Ok", "window"), QString("Settings"));
        QCOMPARE(w->winimglist->topLevelItemCount(), 4);
        // The font Knob's text box names joined the project.
        QCOMPARE(FontList().Descriptions(), (QStringList{"Default (8x8)", font.Description()}));
    }

    // Importing over a window of the same name asks first; No keeps it.
    void importAnsweredNoKeepsTheProjectsWindow()
    {
        const QString library = GetLibraryFolder();
        // The library holds a window called Main, the same name as the project's window. Importing
        // it must ask before replacing.
        test::WriteWindow(library, test::FixtureWindow("Main", 0));
        openProject();
        const auto before = test::Snapshot(folders->root.path());
        BrowserTakesTheFirstWindow();
        answers->confirmAnswers.enqueue(false);
        w->action("ImportWindow1")->trigger();
        // The question uses the same wording as removing a window. Answering No leaves every file
        // and every row as it was.
        QCOMPARE(answers->asked, QStringList{"Delete Main? "});
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(w->statusText(3), QString("Main"));
    }

    // A window naming files outside its folder is refused with a message,
    // and nothing anywhere changes.
    void importRefusals_data()
    {
        // Each row gives the [images] and [Include Files] bodies of the library window. The first
        // two name paths that leave the folder, and the third names an image that is not there.
        QTest::addColumn<QString>("images");
        QTest::addColumn<QString>("includes");
        QTest::newRow("image ../x") << "count=1\nname1=Knob\nfile1=../x\n" << "count=0\n";
        QTest::newRow("include ../../y") << "count=0\n" << "count=1\nfile1=../../y\n";
        QTest::newRow("missing image") << "count=1\nname1=Gone\nfile1=Gone\n" << "count=0\n";
    }
    void importRefusals()
    {
        QFETCH(QString, images);
        QFETCH(QString, includes);
        const QString library = GetLibraryFolder();
        test::WriteTextFile(library + "Evil.win",
                            "[Window]\nWidth=320\nHeight=240\nIndex=0\n[images]\n" + images + "[Include Files]\n" + includes);
        // The preview is written so that the window is complete apart from the refused entries.
        test::WriteBitmap(library + "Evil_preview.bmp", {320, 240}, Qt::black);
        // Both outside targets are written at the root of the test folders.
        test::WriteBitmap(folders->path("x.bmp"), {8, 8}, Qt::red);
        TestFolders::writeFile(folders->path("y"), "outside\n");
        openProject();
        const auto before = test::Snapshot(folders->root.path());
        BrowserTakesTheFirstWindow();
        w->action("ImportWindow1")->trigger();
        // Exactly one message is shown. The snapshot, the four windows, the two images and the
        // open Main are all unchanged.
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QCOMPARE(w->WList->count(), 4);
        QCOMPARE(w->IList->count(), 2);
        QCOMPARE(w->statusText(3), QString("Main"));
    }

    // A library picture that is there but cannot be read stops the import
    // before the project's window of that name and its image are touched.
    void importOfAnUnreadablePictureChangesNothing()
    {
        const QString library = GetLibraryFolder();
        test::WriteWindow(library, test::FixtureWindow("Main", 0, {{"Knob", "Knob", 0, 0, 0, 0, 40, 20}}));
        test::WriteImage(library, test::FixtureImage("Knob", 0));
        // Knob.bmp is overwritten with bytes that start like a bitmap but hold no picture, so the
        // file exists yet cannot be read.
        TestFolders::writeFile(library + "Knob.bmp", "BM but nothing more");
        openProject();
        const auto before = test::Snapshot(folders->root.path());
        BrowserTakesTheFirstWindow();
        // A Yes is queued for a question that the import must never reach. The empty asked list
        // below proves it stopped earlier.
        answers->confirmAnswers.enqueue(true);
        w->action("ImportWindow1")->trigger();
        QVERIFY(answers->asked.isEmpty());
        QCOMPARE(answers->messages.size(), 1);
        // The message names the library picture's full path, and the failure message shows what it
        // said instead.
        QVERIFY2(answers->messages[0].contains(library + "Knob.bmp"), qPrintable(answers->messages[0]));
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QCOMPARE(captions(), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(w->IList->count(), 2);
    }

    void importFromTheProjectsOwnFolderIsRefused()
    {
        openProject();
        const auto before = test::Snapshot(folders->root.path());
        setDialogRunner([this](QDialog &d) {
            auto &browser = static_cast<TFfindimage &>(d);
            // The browser is pointed at the project's own folder before BitBtn1 is clicked. This
            // importing into itself is refused with one message.
            browser.SetFolder(folder);
            browser.BitBtn1->click();
            return browser.result();
        });
        w->action("ImportWindow1")->trigger();
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(test::Snapshot(folders->root.path()), before);
    }

    void exportOfAnIncludeOutsideTheFolderIsRefused()
    {
        IniFile(folder + "Main.win").update([](IniDocument &doc) {
            doc.setValue("Include Files", "count", "1");
            // The include path climbs two folders up, and the file it names is written there so
            // the export finds it present.
            doc.setValue("Include Files", "file1", "../../y");
        });
        TestFolders::writeFile(folders->path("y"), "outside\n");
        openProject();
        const QString library = GetLibraryFolder();
        const auto before = test::Snapshot(folders->root.path());
        answers->folderAnswers.enqueue(library);
        w->action("ExportWindow1")->trigger();
        // One message is shown, and nothing under the test root changes.
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(test::Snapshot(folders->root.path()), before);
    }

    void cancelledBrowsersChangeNothing()
    {
        openProject();
        const auto before = test::Snapshot(folders->root.path());
        // This runner rejects every dialog, both the import browser and any dialog the export
        // opens. No folder answer is queued for the export.
        setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
        w->action("ImportWindow1")->trigger();
        w->action("ExportWindow1")->trigger();
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QVERIFY(answers->messages.isEmpty());
    }

    void ribbonButtonsCarryTheirHints()
    {
        openProject();
        // The hint is the tooltip of the ribbon button with that object name. Where only some
        // lines of the tooltip are checked, its lines are split at newlines.
        const auto hint = [this](const char *name) { return w->findChild<QToolButton *>(name)->toolTip(); };
        QCOMPARE(hint("NewWindowBtn"), QString("New Window\nAdd a new window to project.\nPress F1 for more help."));
        QCOMPARE(hint("ExportWindowBtn").section(u'\n', 0, 1),
                 QString("Export Windows\nExport windows to a library, libaray windows contain image and action info."));
        QCOMPARE(hint("DeleteImageWindowBtn").section(u'\n', 1, 1), QString("Remove image from window."));
        QCOMPARE(hint("WindowsEditBtn").section(u'\n', 0, 0), QString("Open Window"));
        QCOMPARE(hint("CloseWindowBtn").section(u'\n', 1, 1), QString("Closes selected window."));
    }

private:
    // The main window is made once and reused, so a second project opens into the same window. An
    // empty argument opens the fixture folder.
    void openProject(const QString &projectFolder = {})
    {
        if (!w) {
            w = std::make_unique<TFPWmain>();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        }
        // The open command asks for a folder. The folder answer is queued first, so the prompt
        // finds it.
        answers->folderAnswers.enqueue(projectFolder.isEmpty() ? folder : projectFolder);
        w->action("OpenProject1")->trigger();
        // The open command's prompt is dropped from asked, so each test's comparisons of asked see
        // only its own questions.
        answers->asked.clear();
    }
    // This only sets the current row. Opening the window needs WListDblClick or the Edit command.
    void selectWindow(int pos)
    {
        w->WList->setCurrentRow(pos);
    }
    void typeFunction(const QString &name) { test::TypeInto(w->winimagespanel->WindowFunction, name); }
    // Returns the row texts of the Windows list, top to bottom, for comparing against expected
    // orders.
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < w->WList->count(); ++i)
            texts.append(w->WList->item(i)->text());
        return texts;
    }

    // This is remade in init and released in cleanup. Each test's files live under its root.
    std::unique_ptr<TestFolders> folders;
    // Queues of scripted answers to prompts, confirmations, folder and file choices, plus the
    // record of the questions asked and messages shown.
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
    // The fixture project's folder. File names are appended to it directly, as in folder +
    // "Main.win".
    QString folder;
};

// QTEST_MAIN creates the application and runs every private slot as a test function, with init and
// cleanup around each one and around each data row.
QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
