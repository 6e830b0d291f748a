// A new user makes one screen from nothing through the real main window: a
// new project, two pictures imported, a touch area drawn and named, windows
// Main and Settings with an image each, the area's action set to open
// Settings and the C code generated at once; then the code is built with gcc against
// the stand-in kit and a touch on the area is played to it. The steps run
// in order on one main window; after a failed step the rest are skipped.
#include "ActionPanel.h"
#include "AreaPanel.h"
#include "DialogSteps.h"
#include "Folders.h"
#include "ImageCanvas.h"
#include "IniFile.h"
#include "KitCompile.h"
#include "MouseDrags.h"
#include "PWfindimage.h"
#include "PWgenerate.h"
#include "PWgetimgprop.h"
#include "PWmain.h"
#include "PWprojectnew.h"
#include "PWwindow.h"
#include "PanelInput.h"
#include "PictureFixtures.h"
#include "Project.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// Double-clicks the row of list that shows text.
bool DoubleClickRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty() || !list->isVisible())
        return false;
    list->scrollToItem(found.first());
    DoubleClick(list->viewport(), list->visualItemRect(found.first()).center());
    return true;
}

// Steps the drop-down list to the item text; false when it has none.
bool ChooseText(QComboBox *list, const QString &text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    ChooseIndex(list, index);
    return true;
}

// The browser shown: the user goes into Pictures when it is listed below
// the folder the browser opened in, clicks the picture's cell and OK.
int PickPicture(TFfindimage &browser, const QString &fileName)
{
    browser.show();
    if (!QTest::qWaitForWindowExposed(&browser))
        return int(QDialog::Rejected);
    QListWidget *folders = browser.DirectoryListBox1;
    for (int row = 0; row < folders->count(); ++row)
        if (folders->item(row)->text().trimmed() == QLatin1String("Pictures")
            && !browser.Folder().endsWith(QLatin1String("/Pictures/"))) {
            DoubleClick(folders->viewport(), folders->visualItemRect(folders->item(row)).center());
            break;
        }
    QListWidget *cells = browser.ImageEnMView1;
    for (int row = 0; row < cells->count(); ++row)
        if (cells->item(row)->toolTip() == fileName)
            QTest::mouseClick(cells->viewport(), Qt::LeftButton, {},
                              browser.CellOrigin(row) + ThumbnailPictureRect.center());
    QTest::mouseClick(browser.BitBtn1, Qt::LeftButton);
    return browser.result();
}

// The trace of the recording display library for the driver's run: Home
// shown in Main; the touch on its area Open takes every image away and
// shows Options, the one image of Settings.
const QByteArray ExpectedTrace = "InitGraphics\n"
                                 "SetTouchCallback set 1 1\n"
                                 "DisplayImage image=0 at 0,0 -> handle 1\n"
                                 "windows current=1 previous=1 back=0\n"
                                 "-- touch handle 1 area 0\n"
                                 "RemoveAllImages\n"
                                 "DisplayImage image=1 at 0,0 -> handle 2\n"
                                 "windows current=2 previous=2 back=0\n"
                                 "Settings is current: 1\n"
                                 "Home shown: 0\n"
                                 "Options shown: 1\n"
                                 "RemoveAllImages\n";

} // namespace

class TestNewUser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newProject();
    void importTwoPictures();
    void drawATouchArea();
    void makeWindowsWithAnImageEach();
    void touchOnTheAreaOpensSettings();
    void generateCCode();
    void generatedCodeRunsOnTheKit();

private:
    void newWindow(const QString &name);

    std::unique_ptr<TestFolders> m_folders;
    std::unique_ptr<ScriptedDialogs> m_answers;
    std::unique_ptr<TFPWmain> m_main;
    QByteArray m_home;
    QString m_pictures;
    QString m_project;
    QString m_gcc;
    bool m_failed = false;
};

void TestNewUser::initTestCase()
{
    m_gcc = FindGcc();
    m_folders = std::make_unique<TestFolders>();
    m_answers = std::make_unique<ScriptedDialogs>();
    // A home of its own, where the user keeps the two pictures.
    m_home = qgetenv("HOME");
    qputenv("HOME", m_folders->makeFolder(QStringLiteral("home")).toUtf8());
    m_pictures = m_folders->makeFolder(QStringLiteral("home/Pictures"));
    QVERIFY(WritePicture(m_pictures + QStringLiteral("Home.png"), TwoColourPicture({64, 40}), QStringLiteral("png")));
    QVERIFY(WritePicture(m_pictures + QStringLiteral("Options.jpg"), TwoColourPicture({48, 32}), QStringLiteral("jpg")));

    m_main = std::make_unique<TFPWmain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestNewUser::cleanupTestCase()
{
    m_main.reset();
    if (m_home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", m_home);
    m_answers.reset();
    m_folders.reset();
}

void TestNewUser::init()
{
    if (m_failed)
        QSKIP("an earlier step failed");
}

// No step shows a message or asks a question.
void TestNewUser::cleanup()
{
    const QStringList unexpected = m_answers->messages + m_answers->asked;
    m_answers->messages.clear();
    m_answers->asked.clear();
    m_failed = m_failed || QTest::currentTestFailed() || !unexpected.isEmpty();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
}

// File > New Project: a name typed, the proposed place kept, the screen size
// of the kit typed.
void TestNewUser::newProject()
{
    DialogSteps dialogs;
    dialogs.steps.enqueue([](QDialog &d) {
        auto &dialog = static_cast<TFPWprojectnew &>(d);
        TypeInto(dialog.projectname, QStringLiteral("Thermostat"));
        TypeInto(dialog.swidth, QStringLiteral("320"));
        TypeInto(dialog.sheight, QStringLiteral("240"));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        return dialog.result();
    });
    m_main->action(QStringLiteral("NewProject1"))->trigger();

    QCOMPARE(dialogs.shown, QStringList{QStringLiteral("pw::TFPWprojectnew")});
    m_project = GetProjectsFolder() + QStringLiteral("Thermostat/");
    QCOMPARE(ProjectFolder, m_project);
    QCOMPARE(m_main->UiState(), int(StateProject));
    const IniFile settings(m_project + QStringLiteral("project.ini"));
    QCOMPARE(settings.readInteger(QStringLiteral("Screen"), QStringLiteral("Width"), 0), 320);
    QCOMPARE(settings.readInteger(QStringLiteral("Screen"), QStringLiteral("Height"), 0), 240);
}

// Image > Import Image twice: each picture picked in the browser, its
// proposed title and size kept in Image Properties.
void TestNewUser::importTwoPictures()
{
    DialogSteps dialogs;
    for (const QString &file : {QStringLiteral("Home.png"), QStringLiteral("Options.jpg")}) {
        dialogs.steps.enqueue([file](QDialog &d) { return PickPicture(static_cast<TFfindimage &>(d), file); });
        dialogs.steps.enqueue([](QDialog &d) {
            auto &properties = static_cast<TFPWgetimgprop &>(d);
            QTest::mouseClick(properties.BitBtn1, Qt::LeftButton);
            return properties.result();
        });
        m_main->action(QStringLiteral("ImportImage1"))->trigger();
    }

    QCOMPARE(dialogs.shown, (QStringList{QStringLiteral("pw::TFfindimage"), QStringLiteral("pw::TFPWgetimgprop"),
                                         QStringLiteral("pw::TFfindimage"), QStringLiteral("pw::TFPWgetimgprop")}));
    QCOMPARE(m_main->IList->count(), 2);
    QCOMPARE(m_main->IList->item(0)->text(), QStringLiteral("Home"));
    QCOMPARE(m_main->IList->item(1)->text(), QStringLiteral("Options"));
    for (const auto &[title, size] : {std::pair{QStringLiteral("Home"), QSize(64, 40)},
                                      std::pair{QStringLiteral("Options"), QSize(48, 32)}}) {
        QVERIFY(IsBmp24(TestFolders::readFile(m_project + title + QStringLiteral(".bmp"))));
        QCOMPARE(QImage(m_project + title + QStringLiteral(".bmp")).size(), size);
    }
}

// Home opened from the Images list; Add Area and a drag on the canvas make
// the area, which the user names Open in the Area Properties panel.
void TestNewUser::drawATouchArea()
{
    QVERIFY(DoubleClickRow(m_main->IList, QStringLiteral("Home")));
    QCOMPARE(m_main->statusText(3), QStringLiteral("enum: IMG_HOME"));
    m_main->action(QStringLiteral("AddArea1"))->trigger();
    QVERIFY(m_main->ImageBoxV->isVisible());
    Drag(m_main->ImageBoxV, {8, 8}, {40, 24});
    QCOMPARE(m_main->Areas.Names, QStringList{QStringLiteral("Area 1")});
    QVERIFY(m_main->areapanel->isVisible());
    TypeInto(m_main->areapanel->apname, QStringLiteral("Open"));
    QTest::keyClick(m_main->areapanel->apname, Qt::Key_Tab);
    QCOMPARE(m_main->arealist->topLevelItem(0)->text(0), QStringLiteral("Open"));
}

// Window > New Window for Main and Settings, each with one image placed by
// a double click in the Images list.
void TestNewUser::makeWindowsWithAnImageEach()
{
    newWindow(QStringLiteral("Main"));
    QVERIFY(DoubleClickRow(m_main->IList, QStringLiteral("Home")));
    newWindow(QStringLiteral("Settings"));
    QVERIFY(DoubleClickRow(m_main->IList, QStringLiteral("Options")));

    // The area and its name reached the image file when the first window was made.
    const IniFile home(m_project + QStringLiteral("Home.img"));
    QCOMPARE(home.readInteger(QStringLiteral("areas"), QStringLiteral("count"), 0), 1);
    QVERIFY(home.readSections().contains(QStringLiteral("Open")));
    const IniFile main(m_project + QStringLiteral("Main.win"));
    QCOMPARE(main.readInteger(QStringLiteral("images"), QStringLiteral("count"), 0), 1);
    QCOMPARE(main.readString(QStringLiteral("images"), QStringLiteral("file1")), QStringLiteral("Home"));
    const IniFile settings(m_project + QStringLiteral("Settings.win"));
    QCOMPARE(settings.readInteger(QStringLiteral("images"), QStringLiteral("count"), 0), 1);
    QCOMPARE(settings.readString(QStringLiteral("images"), QStringLiteral("file1")), QStringLiteral("Options"));
    QCOMPARE(m_main->WList->count(), 2);
}

// Main opened from the Windows list; its action row Home/Open set to New
// Window, Settings. The action is not committed by any other click: C Code
// writes it before it reads the project.
void TestNewUser::touchOnTheAreaOpensSettings()
{
    QVERIFY(DoubleClickRow(m_main->WList, QStringLiteral("Main")));
    QCOMPARE(m_main->statusText(3), QStringLiteral("Main"));
    QVERIFY(m_main->arealist->isVisible());
    QCOMPARE(m_main->arealist->topLevelItemCount(), 1);
    QCOMPARE(m_main->arealist->topLevelItem(0)->text(0), QStringLiteral("Home/Open"));
    ClickRow(m_main->arealist, 0);
    ActionPanel *action = m_main->actionpanel;
    QVERIFY(action->isVisible());
    QVERIFY(ChooseText(action->actkind, QStringLiteral("New Window")));
    QVERIFY(ChooseText(action->actwin, QStringLiteral("Settings")));
}

// Generate > C Code with Generate Main Project, right after the action was
// set: main.c and the library gfxlib.c and gfxlib.h in the project folder,
// with the action in the window file and the files named in the status bar.
void TestNewUser::generateCCode()
{
    DialogSteps dialogs;
    dialogs.steps.enqueue([](QDialog &d) {
        auto &dialog = static_cast<TFPWgenerate &>(d);
        QTest::mouseClick(dialog.GenerateProjectCheck, Qt::LeftButton);
        TypeInto(dialog.ProjectFile, QStringLiteral("main"));
        TypeInto(dialog.LibraryFile, QStringLiteral("gfxlib"));
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
        return dialog.result();
    });
    m_main->action(QStringLiteral("CCode1"))->trigger();

    QCOMPARE(dialogs.shown, QStringList{QStringLiteral("pw::TFPWgenerate")});
    for (const QString &file : {QStringLiteral("main.c"), QStringLiteral("gfxlib.c"), QStringLiteral("gfxlib.h")})
        QVERIFY2(QFileInfo::exists(m_project + file), qPrintable(file));
    const IniFile main(m_project + QStringLiteral("Main.win"));
    QCOMPARE(main.readInteger(QStringLiteral("Home/Open"), QStringLiteral("kind"), -1), 1);
    QCOMPARE(main.readString(QStringLiteral("Home/Open"), QStringLiteral("window")), QStringLiteral("Settings"));
    QCOMPARE(m_main->statusText(4), QStringLiteral("C code written: ") + m_project + QStringLiteral("main.c, ")
                                        + m_project + QStringLiteral("gfxlib.h, ") + m_project
                                        + QStringLiteral("gfxlib.c"));
}

// main.c compiles as kit C; the library, with a driver that shows the first
// window and touches Open on Main's Home, runs under the sanitizers.
void TestNewUser::generatedCodeRunsOnTheKit()
{
    if (m_gcc.isEmpty())
        QSKIP("gcc is not installed");
    for (const QString &file : {QStringLiteral("main.c"), QStringLiteral("gfxlib.c"), QStringLiteral("gfxlib.h")})
        RewriteForGcc(m_project + file);
    const ProgramRun main = RunProgram(m_gcc,
                                       KitCompileArguments()
                                           + QStringList{QStringLiteral("-c"), m_project + QStringLiteral("main.c"),
                                                         QStringLiteral("-o"), QStringLiteral("main.o")},
                                       m_project);
    QVERIFY2(main.exitCode == 0, main.output.constData());

    const QString program = m_project + QStringLiteral("driver");
    const ProgramRun build = RunProgram(
        m_gcc, SanitizedDriverArguments(QStringLiteral(PW_NEW_USER_DRIVER), {m_project}, program), m_project);
    QVERIFY2(build.exitCode == 0, build.output.constData());
    const ProgramRun run = RunProgram(program, {}, m_project);
    QVERIFY2(run.exitCode == 0, run.output.constData());
    QCOMPARE(run.output, ExpectedTrace);
}

void TestNewUser::newWindow(const QString &name)
{
    DialogSteps dialogs;
    dialogs.steps.enqueue([name](QDialog &d) {
        auto &dialog = static_cast<TFPWwindow &>(d);
        TypeInto(dialog.windowname, name);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        return dialog.result();
    });
    m_main->action(QStringLiteral("NewWindow1"))->trigger();
    QCOMPARE(dialogs.shown, QStringList{QStringLiteral("pw::TFPWwindow")});
    QCOMPARE(m_main->statusText(3), name);
    QCOMPARE(m_main->UiState(), int(StateWindow));
}

QTEST_MAIN(TestNewUser)
#include "tst_new_user.moc"
