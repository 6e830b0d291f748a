// The main window over a real project: what opening it shows, and the Font
// and Generate commands, driven through the window's own actions.
#include "CanvasContent.h"
#include "DialogRunner.h"
#include "FakeSerialPorts.h"
#include "FixtureProjects.h"
#include "FontImportDialog.h"
#include "GeneratorWarnings.h"
#include "ImageCanvas.h"
#include "IdSet.h"
#include "IniFile.h"
#include "PWShowIDs.h"
#include "PWgenerate.h"
#include "PWmain.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "RibbonButton.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QLineEdit>
#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace pw;
using test::TestFolders;

namespace {

// Answers the Import Font dialog: picks the face and size, then presses Import.
void answerImportFont(const QString &face, const QString &size, bool *specialSymbolsOffered = nullptr)
{
    // The lambda captures by value because this function returns before any dialog runs. The
    // pointer, if given, must still be valid when the dialog runs. Any dialog that is not the font
    // dialog is rejected.
    setDialogRunner([=](QDialog &d) {
        auto *dialog = qobject_cast<TFPWfont *>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        if (specialSymbolsOffered)
            *specialSymbolsOffered = dialog->ImportSpecialSymbols->isVisibleTo(dialog);
        dialog->FontType->setCurrentIndex(dialog->FontType->findText(face));
        dialog->FontSize->setCurrentText(size);
        dialog->ImportBtn->click();
        // This returns the result set by the Import click, so the command sees an accepted dialog.
        return dialog->result();
    });
}

// What Show IDs lists, through the ribbon's command.
QString showIdsListing(TFPWmain &w)
{
    QString listing;
    // Every dialog is accepted, but text is copied only from the Show IDs dialog. The listing
    // stays empty if no such dialog is raised.
    setDialogRunner([&](QDialog &d) {
        if (auto *ids = qobject_cast<TFPWShowIDs *>(&d))
            listing = ids->ShowIDsMemo->toPlainText();
        return int(QDialog::Accepted);
    });
    w.action("ShowIDs")->trigger();
    return listing;
}

// Collects the action texts in menu order, so two menus can be compared item for item.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts.append(a->text());
    return texts;
}

} // namespace

class TestMainCommands : public QObject {
    Q_OBJECT

private slots:
    // Each test gets fresh folders and a fresh queue of scripted answers. FontList is shared
    // across tests and is cleared so earlier imports do not leak in.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        FontList().clear();
    }
    void cleanup()
    {
        // The runner is dropped first, so no lambda that refers to a finished test's locals is
        // kept.
        setDialogRunner({});
        answers.reset();
        folders.reset();
    }

    void projectWithWindowsOpensWindowOne()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        // Opening the project uses the folder answer queued just before it.
        w.action("OpenProject1")->trigger();

        // Opening a project that has windows leaves it in state 4, with the first window, Main, on
        // the canvas.
        QCOMPARE(w.UiState(), 4);
        QCOMPARE(w.statusText(1), folders->path("Sample"));
        QCOMPARE(w.statusText(2), QString("Edit Mode: Window"));
        QCOMPARE(w.statusText(3), QString("Main"));
        QCOMPARE(w.IList->count(), 3);
        // Listed Badge (no ID), Knob (5), Logo (2): Logo goes before both.
        QCOMPARE(w.IList->item(0)->text(), QString("Logo"));
        QCOMPARE(w.IList->item(1)->text(), QString("Badge"));
        QCOMPARE(w.WList->count(), 2);
        QCOMPARE(w.WList->item(0)->text(), QString("Main"));
        QCOMPARE(w.winimglist->topLevelItemCount(), 2);
        QCOMPARE(w.arealist->topLevelItemCount(), 3);   // Logo/Ok, Logo/Label, Knob/Text
        QCOMPARE(w.arealist->topLevelItem(0)->text(0), QString("Logo/Ok"));
        QCOMPARE(w.areaslider->windowTitle(), QString("Actions"));
        QVERIFY(w.Windows->isVisibleTo(&w));
        QVERIFY(w.winimages->isVisibleTo(&w));
        // The canvas is the window's size, cleared to its colour (red).
        QCOMPARE(w.ImageBoxV->picture().size(), QSize(320, 240));
        QCOMPARE(w.ImageBoxV->size(), QSize(320, 240));
        QCOMPARE(w.ImageBoxV->picture().pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(w.action("CCode1")->isEnabled());
        QVERIFY(answers->messages.isEmpty());
        // A screenshot is taken only when this variable is set, and it is saved to the path the
        // variable holds.
        if (qEnvironmentVariableIsSet("PW_SCREENSHOT")) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.grab().save(qEnvironmentVariable("PW_SCREENSHOT"));
        }
    }

    void projectWithImagesOnlyShowsTheFirstImage()
    {
        const QString folder = folders->makeFolder("Images");
        test::WriteImage(folder, test::FixtureImage("Logo", 2, {60, 30}, {{"Ok", 0, 2, 2, 20, 10}, {"Label", 1, 30, 2, 25, 10}}));
        test::WriteImage(folder, test::FixtureImage("Knob", 0, {40, 20}, {{"Text", 1, 1, 1, 30, 12}}));
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();

        // A project with images and no windows opens in state 1. The canvas shows the image listed
        // first, which is ordered by ID.
        QCOMPARE(w.UiState(), 1);
        QCOMPARE(w.statusText(2), QString("Edit Mode: Image"));
        QCOMPARE(w.statusText(3), QString("enum: IMG_KNOB"));
        QCOMPARE(w.IList->item(0)->text(), QString("Knob"));    // ID 0 before ID 2
        QCOMPARE(w.arealist->topLevelItemCount(), 1);
        // This holds the type of Knob's only area.
        QCOMPARE(w.Areas.AreaTypes, QList<int>{1});
        QCOMPARE(w.ImageBoxV->picture().size(), QSize(40, 20));
        QVERIFY(!w.action("EditImage1")->isEnabled());   // state 1 after the window list loaded
        QVERIFY(!w.action("MMImageFiles")->isEnabled());    // no window
        QVERIFY(w.action("ShowonTarget1")->isEnabled());
        QVERIFY(!w.Windows->isVisibleTo(&w));
        QVERIFY(w.images->isVisibleTo(&w));

        // Double-clicking another image opens it.
        w.IList->setCurrentRow(1);
        // The signal is emitted directly instead of simulating mouse events. The row is made
        // current first, as a real double-click would do.
        emit w.IList->itemDoubleClicked(w.IList->item(1));
        QCOMPARE(w.UiState(), 2);
        QCOMPARE(w.statusText(3), QString("enum: IMG_LOGO"));
        QCOMPARE(w.arealist->topLevelItemCount(), 2);
        QVERIFY(w.action("EditImage1")->isEnabled());
    }

    void closingClearsTheEditor()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        w.action("CloseProject1")->trigger();
        QCOMPARE(w.IList->count(), 0);
        QCOMPARE(w.WList->count(), 0);
        // After closing, the canvas has no picture and no boxes.
        QVERIFY(w.ImageBoxV->picture().isNull());
        QCOMPARE(w.ImageBoxV->boxes().count(), 0);
        QVERIFY(!w.images->isVisibleTo(&w));
    }

    // After Close Project, and after a New Project that was cancelled, nothing
    // of the project closed stays usable: the font commands are off and
    // write nothing, the port and baud rate write nothing anywhere, and
    // Show IDs lists none of its names.
    void closedProjectLeavesNothingUsable_data()
    {
        QTest::addColumn<bool>("cancelNewProject");
        QTest::newRow("Close Project") << false;
        QTest::newRow("cancelled New Project") << true;
    }
    void closedProjectLeavesNothingUsable()
    {
        // Both rows must end in state 0: one through Close Project, one through a New Project
        // whose dialogs are all rejected.
        QFETCH(bool, cancelNewProject);
        FakeSerialPorts ports;
        ports.list = {FakeSerialPorts::port("ttyS0", 1)};
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        const QString working = folders->makeFolder("working");
        const QString before = QDir::currentPath();
        // The current directory is switched to an empty folder, so any file written through a
        // relative path shows up there.
        QDir::setCurrent(working);

        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        // A font is imported so that the font commands are on before the project is closed.
        answerImportFont("Liberation Sans", "12");
        w.action("MMImportFont")->trigger();
        for (const char *name : {"MMDownloadFont", "MMDownloadAllFonts", "MMFontFiles", "AllFonts2"})
            QVERIFY2(w.action(name)->isEnabled(), name);
        // Filling the Download submenu now lets its per-image items be triggered after the close.
        emit w.action("Download1")->menu()->aboutToShow();   // lists "2 - Logo" and "5 - Knob"
        // This snapshot of the project folder proves later that nothing was written to it after
        // the close.
        const auto saved = test::Snapshot(folder);

        // Every dialog from here on is rejected. This is what cancels New Project in the second
        // row.
        setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
        w.action(cancelNewProject ? "NewProject1" : "CloseProject1")->trigger();
        QCOMPARE(w.UiState(), 0);

        for (const char *name : {"MMDeleteFont", "MMDownloadFont", "MMFontFiles", "ComPort1", "BaudRate1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        // Nor are the font submenus' own "All Fonts" items.
        for (const char *name : {"MMDownloadAllFonts", "AllFonts2"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char *button : {"DeleteFontBtn", "DownloadFontBtn", "GenerateFontFiles", "ComPortBtn", "BaudRateBtn"})
            QVERIFY2(!w.findChild<RibbonButton *>(button)->isEnabled(), button);
        // Opening the Settings menu lists the ports only for an open project.
        emit w.menuBar()->findChild<QMenu *>("MMsettings")->aboutToShow();
        QVERIFY(!w.action("ComPort1")->isEnabled());
        QVERIFY(!w.findChild<RibbonButton *>("DownloadFontBtn")->isEnabled());

        // Even items reached past their disabled menus change nothing.
        const QString records = folders->makeFolder("records");
        // An output folder is queued in case any item asks for one. The folder must stay empty.
        answers->folderAnswers.enqueue(records);
        w.action("AllFonts2")->trigger();
        w.action("MMDownloadAllFonts")->trigger();
        for (QAction *item : w.action("Download1")->menu()->actions())
            item->trigger();
        for (QAction *item : w.action("ComPort1")->menu()->actions() + w.action("BaudRate1")->menu()->actions())
            if (!item->text().contains("Other"))
                item->trigger();

        const QString listing = showIdsListing(w);
        // The directory is restored before the checks, so a failing check does not leave the
        // process in the working folder.
        QDir::setCurrent(before);

        for (const char *name : {"MAIN", "SETTINGS", "LOGO", "KNOB", "BADGE", "Liberation"})
            QVERIFY2(!listing.contains(name), name);
        QCOMPARE(test::Snapshot(folder), saved);
        QVERIFY(QDir(records).isEmpty());
        QVERIFY(QDir(working).isEmpty());
        QCOMPARE(answers->messages, QStringList());
        // The open dialog is the only question asked. None of the items triggered after the close
        // asked anything.
        QCOMPARE(answers->asked, QStringList{"Select Project Folder"});
    }

    void windowLinkingOutOfTheProjectIsLeftOut()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        const QString outside = folders->makeFolder("outside");
        // Main.win is moved outside and linked back in, so the project folder holds a link that
        // resolves outside it.
        QVERIFY(QFile::rename(folder + "Main.win", outside + "Main.win"));
        QVERIFY(QFile::link(outside + "Main.win", folder + "Main.win"));
        const QByteArray stored = TestFolders::readFile(outside + "Main.win");

        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QCOMPARE(w.WList->count(), 1);
        QCOMPARE(w.WList->item(0)->text(), QString("Settings"));
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY(answers->messages[0].contains("outside the project folder"));
        // The single message ends with the file's name on its own line.
        QVERIFY(answers->messages[0].endsWith("\nMain.win"));
        w.action("CloseProject1")->trigger();
        // Closing does not rewrite the window file the link points to.
        QCOMPARE(TestFolders::readFile(outside + "Main.win"), stored);
    }

    // Hand-edited places far off any screen are held to a range the canvas
    // can add and zoom without overflowing.
    void hugePlacesStayInRangeOnTheCanvas()
    {
        const QString folder = folders->makeFolder("Huge");
        // The area sits at INT_MAX and -INT_MAX, and the window places Logo at INT_MAX on both
        // axes.
        test::WriteImage(folder, test::FixtureImage("Logo", 0, {60, 30}, {{"Ok", 0, 2147483647, -2147483647, 2147483647, 5}}));
        test::WriteWindow(folder, test::FixtureWindow("Main", 0, {{"Logo", "Logo", 0, 0, 2147483647, 2147483647, 60, 30}}));
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QCOMPARE(w.UiState(), 4);
        const BoxModel &boxes = w.ImageBoxV->boxes();
        QCOMPARE(boxes.count(), 2);   // the instance and its area
        // The instance position is clamped to 32767 on each axis.
        QCOMPARE(boxes.box(0).rect.topLeft(), QPoint(32767, 32767));
        // The area's clamped offset of 32767 and -32767 is added to the instance position, giving
        // x 65534 and y 0. The width is clamped to 32767 and the height of 5 is kept.
        QCOMPARE(boxes.box(1).rect, QRect(32767 + 32767, 32767 - 32767, 32767, 5));
        // The largest zoom and a real paint show that drawing these coordinates completes.
        w.ImageBoxV->setZoom(6400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab();
    }

    void importAndDeleteFonts()
    {
        const QString folder = folders->makeFolder("Fonts");
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QVERIFY(!w.action("MMDeleteFont")->isEnabled());

        // This starts as true, so a false result proves the special-symbols option was hidden.
        bool offered = true;
        answerImportFont("Liberation Sans", "12", &offered);
        w.action("MMImportFont")->trigger();
        QVERIFY(!offered);   // Ctrl and Shift not held
        answerImportFont("Liberation Mono", "10");
        w.action("MMImportFont")->trigger();
        QCOMPARE(FontList().count(), 2);
        const IniFile project(folder + "project.ini");
        // project.ini is written at once, and Name1 is the font imported first.
        QCOMPARE(project.readInteger("Font", "Count", 0), 2);
        QCOMPARE(project.readString("Font", "Name1"), QString("Liberation Sans"));
        QVERIFY(w.action("MMDeleteFont")->isEnabled());
        QVERIFY(w.findChild<RibbonButton *>("DeleteFontBtn")->isEnabled());
        QVERIFY(w.action("MMFontFiles")->isEnabled());

        // The submenu lists every font after "All Fonts"; deleting the first asks first.
        QMenu *submenu = w.action("MMDeleteFont")->menu();
        emit submenu->aboutToShow();
        // The three items are All Fonts plus one item per font.
        QCOMPARE(submenu->actions().size(), 3);
        QCOMPARE(submenu->actions().first()->text(), QString("All Fonts"));
        QVERIFY(submenu->actions().at(1)->text().startsWith("1 - Liberation Sans ("));
        // The description is read before deleting, because the question text is built from it.
        const QString description = FontList().at(0).Description();
        // Each confirmation takes the next queued answer. The first one, false, keeps both fonts.
        answers->confirmAnswers.enqueue(false);
        submenu->actions().at(1)->trigger();
        QCOMPARE(answers->asked.last(), "Delete " + description + " Font? ");
        QCOMPARE(FontList().count(), 2);
        answers->confirmAnswers.enqueue(true);
        submenu->actions().at(1)->trigger();
        QCOMPARE(FontList().count(), 1);
        // Once font 1 is deleted, the remaining font is stored again as font 1.
        QCOMPARE(project.readString("Font", "Name1"), QString("Liberation Mono"));

        // The Delete button itself deletes all fonts after the question.
        answers->confirmAnswers.enqueue(true);
        w.findChild<RibbonButton *>("DeleteFontBtn")->click();
        QCOMPARE(answers->asked.last(), QString("Delete All Fonts? "));
        QCOMPARE(FontList().count(), 0);
        QCOMPARE(project.readInteger("Font", "Count", -1), 0);
        QVERIFY(!w.action("MMDeleteFont")->isEnabled());
        QVERIFY(!w.action("MMFontFiles")->isEnabled());
    }

    void ctrlShiftOffersSpecialSymbols()
    {
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->makeFolder("Fonts"));
        w.action("OpenProject1")->trigger();
        // KeyboardState replaces reading the real modifiers. The option needs both Ctrl and Shift,
        // and Shift alone hides it again below.
        w.KeyboardState = [] { return Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier); };
        bool offered = false;
        answerImportFont("Liberation Sans", "12", &offered);
        w.action("MMImportFont")->trigger();
        QVERIFY(offered);
        w.KeyboardState = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
        answerImportFont("Liberation Sans", "14", &offered);
        w.action("MMImportFont")->trigger();
        QVERIFY(!offered);
    }

    void deleteArrowAndLoadArrowShareOnePopup()
    {
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->makeFolder("Fonts"));
        w.action("OpenProject1")->trigger();
        answerImportFont("Liberation Sans", "12");
        w.action("MMImportFont")->trigger();
        // Called with the Delete button, the shared pop-up copies the Delete submenu: All Fonts
        // plus the one font.
        w.FontMenuPopup(w.findChild<RibbonButton *>("DeleteFontBtn"));
        QCOMPARE(captions(w.FontMenu).size(), 2);
        QCOMPARE(captions(w.FontMenu), captions(w.action("MMDeleteFont")->menu()));
        w.FontMenuPopup(w.findChild<RibbonButton *>("DownloadFontBtn"));
        QCOMPARE(captions(w.action("MMDownloadFont")->menu()), captions(w.FontMenu));
        // The pop-up now answers for the download menu: nothing is deleted or asked.
        w.FontMenu->actions().at(1)->trigger();
        QCOMPARE(FontList().count(), 1);
        QVERIFY(answers->asked.size() == 1);   // only the folder dialog
    }

    void cCodeNeedsAWindow()
    {
        const QString folder = folders->makeFolder("Empty");
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        w.WList->addItem("not on disk");   // the command itself checks the list
        w.WList->clear();
        // The click handler is called directly rather than through the action.
        w.CCode1Click();
        QCOMPARE(answers->messages, QStringList{"No Windows in project, add Windows to generate C code."});
    }

    void cCodeOpensTheSettingsDialog()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        const QByteArray before = TestFolders::readFile(folder + "project.ini");
        bool shown = false;
        setDialogRunner([&](QDialog &d) {
            // This records whether the dialog raised was the generate settings dialog.
            shown = qobject_cast<TFPWgenerate *>(&d) != nullptr;
            return int(QDialog::Rejected);
        });
        w.action("CCode1")->trigger();
        QVERIFY(shown);
        QCOMPARE(TestFolders::readFile(folder + "project.ini"), before);   // Cancel writes nothing
        QVERIFY(answers->messages.isEmpty());
    }

    void cCodeWritesTheLibraryOfTheOpenProject()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QStringList warnings;
        setDialogRunner([&warnings](QDialog &d) {
            // Two dialogs come through here. The warnings dialog is read row by row and accepted.
            // Any other dialog is treated as the generate dialog and confirmed with the library
            // name.
            if (auto *shown = qobject_cast<GeneratorWarningsDialog *>(&d)) {
                for (int row = 0; row < shown->WarningList->count(); ++row)
                    warnings << shown->WarningList->item(row)->text();
                return int(QDialog::Accepted);
            }
            auto &dialog = static_cast<TFPWgenerate &>(d);
            dialog.LibraryFile->setText("screens");
            dialog.OkBtn->click();
            return dialog.result();
        });
        w.action("CCode1")->trigger();
        // Badge has no ID in the sample project, so it is the only warning.
        QCOMPARE(warnings, QStringList{"Image \"Badge\" has no valid image ID and is left out."});
        const QByteArray header = TestFolders::readFile(folder + "screens.h");
        const QByteArray source = TestFolders::readFile(folder + "screens.c");
        QVERIFY(header.contains("WINDOW_MAIN"));
        // The header is written with CRLF line endings.
        QVERIFY(header.contains("\r\n"));
        QVERIFY(source.contains("DisplayWindow"));
        // Only "screens" is typed, but the stored name is the full path with the .c suffix.
        QCOMPARE(IniFile(folder + "project.ini").readString("CCode", "LibraryName"), folder + "screens.c");
    }

    void showIdsListsTheProjectsEnums()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        const QString listing = showIdsListing(w);
        QVERIFY(listing.contains("WINDOW_MAIN"));
        QVERIFY(listing.contains("IMG_LOGO"));
    }

    // The image still on the canvas after the window list loaded (state 1)
    // shows its area boxes; state 2 hides them, state 3 makes them editable.
    void imageBoxesFollowTheUiState()
    {
        const QString folder = folders->makeFolder("Images");
        test::WriteImage(folder, test::FixtureImage("Knob", 0, {40, 20}, {{"Text", 1, 1, 1, 30, 12}}));
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        BoxModel &boxes = w.ImageBoxV->boxes();
        QCOMPARE(w.UiState(), 1);
        QCOMPARE(boxes.count(), 1);
        // State 1 draws the image's area boxes.
        QVERIFY(boxes.boxesDrawn());
        QVERIFY(!w.Windows->isVisibleTo(&w));
        QVERIFY(!w.winimages->isVisibleTo(&w));

        w.SetUiState(StateImage);
        QVERIFY(!boxes.boxesDrawn());
        // In state 2 the box cannot be selected.
        QVERIFY(!boxes.select(0));
        w.SetUiState(StateImageSelectAreas);
        QVERIFY(boxes.boxesDrawn());
        // State 3 gives the area box every style.
        QCOMPARE(boxes.box(0).styles, AllBoxStyles);
        QVERIFY(boxes.select(0));
        w.SetUiState(StateImage);
        // Leaving state 3 clears the selection.
        QVERIFY(boxes.selection().isEmpty());
    }

    void windowBoxesFollowTheUiState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("instanceStyles");
        QTest::addColumn<int>("areaStyles");
        QTest::addColumn<bool>("keepsSelection");
        // The style flags are kept as ints so each row can be compared with styles.toInt().
        const int visible = int(BoxStyle::Visible);
        const int selectable = int(BoxStyle::Selectable);
        const int movable = int(BoxStyle::Movable);
        QTest::newRow("4 no select") << 4 << visible << 0 << false;
        QTest::newRow("5 select images") << 5 << (visible | selectable | movable) << 0 << true;
        QTest::newRow("6 select areas") << 6 << visible << (visible | selectable) << false;
        QTest::newRow("1 project") << 1 << (visible | selectable | movable) << 0 << false;
    }
    void windowBoxesFollowTheUiState()
    {
        QFETCH(int, state);
        QFETCH(int, instanceStyles);
        QFETCH(int, areaStyles);
        QFETCH(bool, keepsSelection);
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        BoxModel &boxes = w.ImageBoxV->boxes();
        // An instance tag has its instance number in the upper 16 bits and 0 below. Logo's first
        // area, Ok, adds 2.
        QCOMPARE(boxes.box(0).tag, quint32(1 << 16));    // instance Logo
        QCOMPARE(boxes.box(1).tag, quint32((1 << 16) + 2));   // its area Ok
        // Each Actions row knows its area box: Knob/Text is box 4.
        QCOMPARE(w.arealist->topLevelItem(2)->data(0, AreaBoxRole).toInt(), 4);
        QCOMPARE(boxes.box(4).tag, quint32((2 << 16) + 2));
        w.SetUiState(StateWindowSelectImages);
        // The instance is selected in state 5 first, so each row can check whether its state keeps
        // that selection.
        QVERIFY(boxes.select(0));

        w.SetUiState(state);
        QCOMPARE(boxes.box(0).styles.toInt(), instanceStyles);
        QCOMPARE(boxes.box(1).styles.toInt(), areaStyles);
        QCOMPARE(boxes.isSelected(0), keepsSelection);
        QVERIFY(boxes.boxesDrawn());
    }

    // A project opened with fonts offers the font commands; the Delete Font
    // submenu's own "All Fonts" deletes them all after the question.
    void deleteFontSubmenuAllFonts()
    {
        const QString folder = folders->makeFolder("Fonts");
        // Two fonts are written into project.ini so they are loaded when the project opens.
        TestFolders::writeFile(folder + "project.ini",
                               "[Font]\r\nCount=2\r\nName1=Liberation Sans\r\nSize1=12\r\n"
                               "Name2=Liberation Mono\r\nSize2=10\r\n");
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QCOMPARE(FontList().count(), 2);
        QVERIFY(w.action("MMDeleteFont")->isEnabled());
        QVERIFY(w.action("MMFontFiles")->isEnabled());

        QMenu *submenu = w.action("MMDeleteFont")->menu();
        emit submenu->aboutToShow();
        answers->confirmAnswers.enqueue(false);
        submenu->actions().first()->trigger();
        QCOMPARE(answers->asked.last(), QString("Delete All Fonts? "));
        QCOMPARE(FontList().count(), 2);
        answers->confirmAnswers.enqueue(true);
        submenu->actions().first()->trigger();
        QCOMPARE(FontList().count(), 0);
        QCOMPARE(IniFile(folder + "project.ini").readInteger("Font", "Count", -1), 0);
        for (const char *name : {"MMDeleteFont", "MMDownloadFont", "MMFontFiles"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
    }

    // Fonts without images: the font commands come on, the image download stays as it was.
    void enableDownloadItemsWithFontsOnly()
    {
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->makeFolder("Fonts"));
        w.action("OpenProject1")->trigger();
        // The font commands follow the font list, while the image Download item stays off after a
        // call with false.
        w.EnableDownloadItems(false);
        answerImportFont("Liberation Sans", "12");
        w.action("MMImportFont")->trigger();
        for (const char *name : {"MMDeleteFont", "MMDownloadFont", "MMFontFiles"})
            QVERIFY2(w.action(name)->isEnabled(), name);
        for (const char *button : {"DeleteFontBtn", "DownloadFontBtn", "GenerateFontFiles"})
            QVERIFY2(w.findChild<RibbonButton *>(button)->isEnabled(), button);
        QVERIFY(!w.action("Download1")->isEnabled());
        // A second call with false switches the font download button off again, even with a font
        // loaded.
        w.EnableDownloadItems(false);
        QVERIFY(!w.findChild<RibbonButton *>("DownloadFontBtn")->isEnabled());
    }

    void portAndBaudMenusFollowTheProject()
    {
        FakeSerialPorts ports;
        // The fake ports carry COM numbers 1 and 33. Port=33 in the ini file selects ttyUSB0.
        ports.list = {FakeSerialPorts::port("ttyS0", 1), FakeSerialPorts::port("ttyUSB0", 33)};
        const QString folder = folders->makeFolder("Ports");
        TestFolders::writeFile(folder + "project.ini", "[COM]\r\nPort=33\r\nBaud=57600\r\n");
        TFPWmain w;
        QVERIFY(!w.action("ComPort1")->isEnabled());
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();

        QVERIFY(w.action("ComPort1")->isEnabled());
        QStringList items, checked;
        for (QAction *a : w.action("ComPort1")->menu()->actions()) {
            items.append(a->text());
            if (a->isChecked())
                checked.append(a->text());
        }
        // Auto comes first, then each port with its COM number.
        QCOMPARE(items, (QStringList{"Auto", "ttyS0 (COM1)", "ttyUSB0 (COM33)"}));
        QCOMPARE(checked, QStringList{"ttyUSB0 (COM33)"});
        QStringList baud;
        for (QAction *a : w.action("BaudRate1")->menu()->actions())
            if (a->isChecked())
                baud.append(a->text());
        QCOMPARE(baud, QStringList{"57600"});

        // Picking another port stores it in the project at once.
        w.action("ComPort1")->menu()->actions().at(1)->trigger();
        // Item 1 is ttyS0, so its COM number, 1, is written.
        QCOMPARE(IniFile(folder + "project.ini").readInteger("COM", "Port", 0), 1);
    }

    void kitCommandsWithoutAKit()
    {
        // With no serial ports, no kit can be found.
        FakeSerialPorts noPorts;
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();

        // The per-image items: one per image with an ID, "ID - title".
        QMenu *download = w.action("Download1")->menu();
        emit download->aboutToShow();
        QCOMPARE(captions(download), (QStringList{"All Images", "2 - Logo", "5 - Knob"}));
        TIdSet ids;
        // Two IDs are returned, because Badge has none.
        QCOMPARE(w.GetAllImageIds(ids), 2);
        QVERIFY(ids.contains(2) && ids.contains(5));

        // Item 2 is "5 - Knob".
        download->actions().at(2)->trigger();
        QCOMPARE(answers->messages, QStringList{"Unable to find development kit"});
        w.action("ShowonTarget1")->trigger();   // window Main is open
        QCOMPARE(answers->messages.size(), 2);
        QCOMPARE(answers->messages.last(), QString("Unable to find development kit"));
    }

    void allImagesWithoutImagesDoesNothing()
    {
        FakeSerialPorts noPorts;
        TFPWmain w;
        answers->folderAnswers.enqueue(folders->makeFolder("Empty"));
        w.action("OpenProject1")->trigger();
        // With no images, neither call shows a message or asks a question.
        w.DownloadImageClick("All Images", true);
        w.DownloadImageClick("All Images", false);
        QVERIFY(answers->messages.isEmpty());
        QCOMPARE(answers->asked.size(), 1);   // only the open dialog
    }

    void imageFilesItemSavesThatImage()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        const QString out = folders->makeFolder("records");
        // The image-files item takes the second folder answer as its output folder.
        answers->folderAnswers.enqueue(out);
        QMenu *files = w.action("MMImageFiles")->menu();
        emit files->aboutToShow();
        files->actions().at(1)->trigger();   // "2 - Logo"
        // The file is named after the image's ID, and only the chosen image is written.
        QVERIFY(QFileInfo::exists(out + "2.image"));
        QVERIFY(!QFileInfo::exists(out + "5.image"));
    }

    void hiddenImageFontFileCommand()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        TFPWmain w;
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        QMenu *generate = w.menuBar()->findChild<QMenu *>("MMgenerate");
        // Ctrl alone leaves the item and its separator hidden.
        w.KeyboardState = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
        // The separator N21 stands just before the item and goes with it.
        const QList<QAction *> items = generate->actions();
        const qsizetype at = items.indexOf(w.action("ImageFontFile1"));
        QVERIFY(at > 0);
        QCOMPARE(items[at - 1]->objectName(), QString("N21"));
        QVERIFY(items[at - 1]->isSeparator());
        emit generate->aboutToShow();
        QVERIFY(!w.action("ImageFontFile1")->isVisible());
        QVERIFY(!items[at - 1]->isVisible());
        w.KeyboardState = [] { return Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier); };
        emit generate->aboutToShow();
        QVERIFY(w.action("ImageFontFile1")->isVisible());
        QVERIFY(w.action("ImageFontFile1")->isEnabled());
        QVERIFY(items[at - 1]->isVisible());
        QVERIFY(items[at - 1]->isEnabled());

        answers->fileAnswers.enqueue(folder + "all.if");
        w.action("ImageFontFile1")->trigger();
        const QByteArray file = TestFolders::readFile(folder + "all.if");
        QVERIFY(file.size() > 16);
        // The first 16 bytes are the MD5 hash of the rest of the file.
        QCOMPARE(file.left(16), QCryptographicHash::hash(file.mid(16), QCryptographicHash::Md5));
    }

private:
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
};

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
