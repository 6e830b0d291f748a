// The Settings and View commands through the main window's menu items and
// ribbon controls, each change read back from project.ini.
#include "FixtureProjects.h"
#include "ImageCanvas.h"
#include "IniFile.h"
#include "PWmain.h"
#include "Project.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace pw;
using test::TestFolders;

class TestSettingsCommands : public QObject {
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so every test function, and every data row of one,
    // starts with fresh folders.
    std::unique_ptr<TestFolders> folders;
    // Scripted dialog answers. folderAnswers feeds the Open Project folder and inputAnswers feeds
    // the snap-step prompt; asked and messages are read back to check which prompts and message
    // boxes appeared.
    std::unique_ptr<test::ScriptedDialogs> answers;
    QString folder;

    // Opens a project whose project.ini holds text (plus its images and windows when sample).
    void open(TFPWmain &w, const QByteArray &projectIni, bool sample = false)
    {
        // The sample is written first, so the given text, written last, is what project.ini holds
        // when the project opens.
        if (sample)
            test::WriteSampleProject(folder);
        TestFolders::writeFile(folder + "project.ini", projectIni);
        // The answer must be queued before OpenProject1 is triggered, because the command asks for
        // the folder while it runs.
        answers->folderAnswers.enqueue(folder);
        w.action("OpenProject1")->trigger();
        // QCOMPARE returns only from open itself, so after a mismatch here the calling test still
        // runs its own checks.
        QCOMPARE(ProjectFolder, folder);
    }
    // Each call builds a new IniFile on project.ini, so each check reads the values the window has
    // written by then.
    IniFile project() const { return IniFile(folder + "project.ini"); }

private slots:
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        folder = folders->makeFolder("P");
    }
    void cleanup()
    {
        answers.reset();
        folders.reset();
    }

    // Missing section: Horizontal. Both keys set to 1: Vertical. Only Vertical=1: Vertical.
    void orientationIsFixedWhenAProjectOpens_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("both") << QByteArray("[Orientation]\r\nHorizontal=1\r\nVertical=1\r\n") << false;
        QTest::newRow("vertical") << QByteArray("[Orientation]\r\nVertical=1\r\n") << false;
    }

    // Menu checks, ribbon checks and the FastVerticalDraw controls must agree; the fast-draw item
    // and check box show only while vertical.
    void orientationIsFixedWhenAProjectOpens()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, horizontal);
        TFPWmain w;
        open(w, stored);
        QCOMPARE(w.action("Horizontal2")->isChecked(), horizontal);
        QCOMPARE(w.action("Vertical2")->isChecked(), !horizontal);
        QCOMPARE(w.OrientationHorizontalCheck->isChecked(), horizontal);
        QCOMPARE(w.OrientationVerticalCheck->isChecked(), !horizontal);
        QCOMPARE(w.action("FastVerticalDraw1")->isVisible(), !horizontal);
        QCOMPARE(!w.FastVerticalDrawCheckBox->isHidden(), !horizontal);
        // Only the "missing" and "both" rows hold a Horizontal key to read back: "missing" must
        // read "1" and "both" must read "0". The "vertical" row is not checked here.
        if (stored.isEmpty() || stored.contains("Horizontal=1"))
            QCOMPARE(project().readString("Orientation", "Horizontal"), horizontal ? QString("1") : QString("0"));
    }

    void clickingTheCheckedOrientationSwitchesIt()
    {
        TFPWmain w;
        // Vertical with FastDraw on, so the switch below can show that FastDraw survives while
        // hidden.
        open(w, "[Orientation]\r\nVertical=1\r\nFastDraw=1\r\n");
        QVERIFY(w.action("Vertical2")->isChecked());
        QVERIFY(w.action("FastVerticalDraw1")->isChecked());
        // Clicking the already checked ribbon box switches the orientation instead of leaving both
        // unchecked.
        w.OrientationVerticalCheck->click();   // the ribbon's check box, as a user clicks it
        QVERIFY(w.action("Horizontal2")->isChecked());
        QVERIFY(!w.action("Vertical2")->isChecked());
        QVERIFY(w.OrientationHorizontalCheck->isChecked());
        QVERIFY(!w.OrientationVerticalCheck->isChecked());
        QCOMPARE(project().readInteger("Orientation", "Horizontal", -1), 1);
        QCOMPARE(project().readInteger("Orientation", "Vertical", -1), 0);
        QVERIFY(w.FastVerticalDrawCheckBox->isHidden());
        QCOMPARE(project().readInteger("Orientation", "FastDraw", -1), 1);   // kept while hidden

        // The checked menu item behaves like the checked ribbon box: triggering it flips to the
        // other orientation.
        w.action("Horizontal2")->trigger();   // the menu item: back to Vertical
        QVERIFY(w.action("Vertical2")->isChecked());
        QVERIFY(!w.FastVerticalDrawCheckBox->isHidden());
        w.FastVerticalDrawCheckBox->click();
        QVERIFY(!w.action("FastVerticalDraw1")->isChecked());
        QCOMPARE(project().readInteger("Orientation", "FastDraw", -1), 0);
    }

    void snapStepAndDirections()
    {
        TFPWmain w;
        // With no project open, the menu item shows no step, but the ribbon button already shows
        // the default step of 8.
        QCOMPARE(w.action("Pixels1")->text(), QString("Pixels"));
        QCOMPARE(w.PixelsBtn->text(), QString("Pixels - 8"));
        // Stand-ins for the panels' position spin edits.
        auto *apx = new QSpinBox(&w);
        // As the checks below show, apx's single step follows horizontal snapping and apy's
        // follows vertical snapping. A direction that is off keeps the step at 1.
        apx->setObjectName("apx");
        auto *apy = new QSpinBox(&w);
        apy->setObjectName("apy");
        // Step 4 with only Horizontal set, so apx steps by 4 and apy stays at 1.
        open(w, "[SnapToGrid]\r\nPixels=4\r\nHorizontal=1\r\n");
        QCOMPARE(w.action("Pixels1")->text(), QString("Pixels - 4"));
        QCOMPARE(SnapStep, 4);
        QVERIFY(w.SnapHorizontalCheck->isChecked());
        QCOMPARE(apx->singleStep(), 4);
        QCOMPARE(apy->singleStep(), 1);

        // Queued before the click, because the button asks for the step with the "Pixels:" prompt.
        answers->inputAnswers.enqueue("16");
        w.PixelsBtn->click();
        QCOMPARE(answers->asked.last(), QString("Pixels:"));
        QCOMPARE(w.action("Pixels1")->text(), QString("Pixels - 16"));
        QCOMPARE(w.PixelsBtn->text(), QString("Pixels - 16"));
        QCOMPARE(project().readInteger("SnapToGrid", "Pixels", 0), 16);
        QCOMPARE(apx->singleStep(), 16);
        QCOMPARE(apy->singleStep(), 1);

        // Vertical on gives apy the current step of 16. Then Horizontal off through the menu drops
        // apx back to 1.
        w.SnapVerticalCheck->click();
        QVERIFY(w.action("Vertical1")->isChecked());
        QCOMPARE(project().readInteger("SnapToGrid", "Vertical", 0), 1);
        QCOMPARE(apy->singleStep(), 16);
        w.action("Horizontal1")->trigger();
        QVERIFY(!w.SnapHorizontalCheck->isChecked());
        QCOMPARE(project().readInteger("SnapToGrid", "Horizontal", -1), 0);
        QCOMPARE(apx->singleStep(), 1);
    }

    // Each answer must leave the step at 8, leave project.ini byte for byte unchanged, and raise
    // no message box: an empty string (cancel), the same value, text, zero and a negative number.
    void snapAnswersThatChangeNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << QString();
        QTest::newRow("unchanged") << "8";
        QTest::newRow("no number") << "eight";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
    }

    void snapAnswersThatChangeNothing()
    {
        QFETCH(QString, answer);
        TFPWmain w;
        open(w, "[SnapToGrid]\r\nPixels=8\r\n");
        // A byte comparison catches any rewrite, even one that stores the same value.
        const QByteArray before = TestFolders::readFile(folder + "project.ini");
        answers->inputAnswers.enqueue(answer);
        w.action("Pixels1")->trigger();
        QCOMPARE(w.action("Pixels1")->text(), QString("Pixels - 8"));
        QCOMPARE(SnapStep, 8);
        QCOMPARE(TestFolders::readFile(folder + "project.ini"), before);
        QVERIFY(answers->messages.isEmpty());
    }

    void debounceAndTouchCount()
    {
        TFPWmain w;
        // Debounce off hides the count controls, though Count=7 is stored and appears once
        // debounce is turned on.
        open(w, "[TouchSettings]\r\nDebounce=0\r\nCount=7\r\n");
        QVERIFY(!w.action("TouchCount1")->isVisible());
        QVERIFY(w.TouchCountSpinEdit->isHidden());

        w.DebounceTouchesCheckBox->click();
        QVERIFY(w.action("DebounceTouches1")->isChecked());
        QVERIFY(w.action("TouchCount1")->isVisible());
        QVERIFY(!w.TouchCountSpinEdit->isHidden());
        QCOMPARE(w.TouchCountSpinEdit->value(), 7);
        QCOMPARE(project().readInteger("TouchSettings", "Debounce", 0), 1);

        // TC1 to TC10 act as one group: picking TC5 checks only it, sets the spin edit and saves
        // the count.
        w.action("TC5")->trigger();
        QCOMPARE(w.TouchCountSpinEdit->value(), 5);
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(w.action(QString("TC%1").arg(n))->isChecked(), n == 5);
        QCOMPARE(project().readInteger("TouchSettings", "Count", 0), 5);

        // stepUp changes the value as the arrows do, and the menu check and project.ini follow it
        // to 6.
        w.TouchCountSpinEdit->stepUp();   // as the arrows do
        QVERIFY(w.action("TC6")->isChecked());
        QCOMPARE(project().readInteger("TouchSettings", "Count", 0), 6);

        w.action("DebounceTouches1")->trigger();
        QVERIFY(w.TouchCountSpinEdit->isHidden());
        QVERIFY(!w.DebounceTouchesCheckBox->isChecked());
        // Turning debounce off hides the count but keeps its stored value.
        QCOMPARE(project().readInteger("TouchSettings", "Count", 0), 6);   // kept
    }

    void openingWritesNothingButTheOrientation()
    {
        TFPWmain w;
        // Horizontal=1 is already present, so the orientation that open writes leaves the bytes
        // equal to this text.
        const QByteArray stored = "[Orientation]\r\nHorizontal=1\r\n[TouchSettings]\r\nDebounce=1\r\nCount=4\r\n";
        open(w, stored);
        QCOMPARE(TestFolders::readFile(folder + "project.ini"), stored);
        QVERIFY(w.action("TC4")->isChecked());
    }

    // After closing, the ribbon controls are disabled, the ribbon orientation box is unchecked and
    // the touch count is hidden. The menu's Horizontal2 check stays set.
    void closingDisablesTheSettings()
    {
        TFPWmain w;
        open(w, "[TouchSettings]\r\nDebounce=1\r\n");
        QVERIFY(w.TouchCountSpinEdit->isEnabled());
        w.action("CloseProject1")->trigger();
        for (QWidget *control : std::initializer_list<QWidget *>{w.PixelsBtn, w.SnapHorizontalCheck,
                                                                 w.OrientationVerticalCheck, w.DebounceTouchesCheckBox,
                                                                 w.TouchCountSpinEdit})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(w.TouchCountSpinEdit->isHidden());
        QVERIFY(!w.OrientationHorizontalCheck->isChecked());
        QVERIFY(w.action("Horizontal2")->isChecked());   // the menu check stays
        QVERIFY(!w.action("SnapToGrid1")->isEnabled());
    }

    // Read from the row names, the states are: 1 no image open, 2 an image, 3 areas on an image, 4
    // window, 5 selecting images, 6 selecting areas. Refused commands leave the state as it was.
    void selectionModes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("to");
        QTest::newRow("areas from window") << 4 << "SelectAreas1" << 6;
        QTest::newRow("areas from images") << 5 << "SelectAreas1" << 6;
        QTest::newRow("images from window") << 4 << "SelectImages1" << 5;
        QTest::newRow("images from areas") << 6 << "SelectImages1" << 5;
        QTest::newRow("no select from images") << 5 << "ShowAreas1" << 4;
        QTest::newRow("no select from areas") << 6 << "ShowAreas1" << 4;
        QTest::newRow("areas on an image") << 2 << "SelectAreas1" << 3;
        QTest::newRow("no select on an image") << 3 << "ShowAreas1" << 2;
        QTest::newRow("images on an image: refused") << 2 << "SelectImages1" << 2;
        QTest::newRow("areas, no image open: refused") << 1 << "SelectAreas1" << 1;
    }

    void selectionModes()
    {
        QFETCH(int, from);
        QFETCH(QString, command);
        QFETCH(int, to);
        TFPWmain w;
        open(w, "", true);
        // For a starting state of 3 or less, image 0 is opened before the state is set.
        if (from <= 3)
            w.OpenImage(0);
        w.SetUiState(from);
        w.action(command)->trigger();
        QCOMPARE(w.UiState(), to);
        // States 3 and 6 check SelectAreas1, state 5 checks SelectImages1, and any other state
        // checks ShowAreas1. For example, the refused row from 2 stays at 2 and expects
        // ShowAreas1.
        const QString checked = to == 3 || to == 6 ? "SelectAreas1" : to == 5 ? "SelectImages1" : "ShowAreas1";
        QVERIFY2(w.action(checked)->isChecked(), qPrintable(checked));
    }

    void editModes()
    {
        TFPWmain w;
        open(w, "", true);
        // The sample project opens in window state 4.
        QCOMPARE(w.UiState(), 4);
        w.action("WindowEditMode")->trigger();   // a window is open already: nothing changes
        QCOMPARE(w.UiState(), 4);
        QVERIFY(w.action("WindowEditMode")->isChecked());

        w.action("ImageEditMode")->trigger();
        QCOMPARE(w.UiState(), 2);
        QCOMPARE(w.statusText(2), QString("Edit Mode: Image"));
        QVERIFY(w.action("ImageEditMode")->isChecked());
        QVERIFY(!w.action("WindowEditMode")->isChecked());

        // Triggering a checked action would uncheck it, so the check staying set shows that the
        // window puts it back.
        w.action("ImageEditMode")->trigger();   // refused in an image state: the check stays
        QVERIFY(w.action("ImageEditMode")->isChecked());

        w.action("WindowEditMode")->trigger();
        QCOMPARE(w.UiState(), 4);
        QCOMPARE(w.statusText(2), QString("Edit Mode: Window"));
        // Status panel 3 names the current window, here "Main".
        QCOMPARE(w.statusText(3), QString("Main"));
    }

    void zoom()
    {
        TFPWmain w;
        open(w, "", true);
        // One step in and one step out return to the start, and a further step out goes below it.
        const int start = w.ImageBoxV->zoom();
        w.action("ZoomIn1")->trigger();
        QVERIFY(w.ImageBoxV->zoom() > start);
        w.action("ZoomOut1")->trigger();
        QCOMPARE(w.ImageBoxV->zoom(), start);
        w.action("ZoomOut1")->trigger();
        QVERIFY(w.ImageBoxV->zoom() < start);

        // Zoom1 turns on mouse zoom, so the left click at (5, 5) on the canvas zooms in.
        w.action("Zoom1")->trigger();
        QVERIFY(w.ImageBoxV->mouseZoom());
        const int before = w.ImageBoxV->zoom();
        QTest::mouseClick(w.ImageBoxV, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.ImageBoxV->zoom() > before);
        // The ribbon button is found by its object name. Clicking it unchecks Zoom1 and turns
        // mouse zoom off.
        w.findChild<QToolButton *>("Zoom1Btn")->click();   // the ribbon button unchecks it
        QVERIFY(!w.action("Zoom1")->isChecked());
        QVERIFY(!w.ImageBoxV->mouseZoom());
    }
};

// Runs each private slot as a test, with init before and cleanup after each one; functions ending
// in _data supply the rows for the test of the same name.
QTEST_MAIN(TestSettingsCommands)
#include "tst_settingscommands.moc"
