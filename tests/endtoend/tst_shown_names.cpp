// The enum names a user reads in the editor are the names the generated
// header defines and Show IDs lists: for an image, its area, a window and an
// image instance, with titles holding blanks, punctuation, letters outside
// ASCII and leading digits. Each row opens its own project in the real main
// window and reads the status bar and the panels' enum fields.
#include "AreaPanel.h"
#include "CCodeGenerator.h"
#include "DialogSteps.h"
#include "FixtureProjects.h"
#include "PWShowIDs.h"
#include "PWmain.h"
#include "PanelInput.h"
#include "Project.h"
#include "ProjectInput.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowImagesPanel.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// The text of the Show IDs window the command shows.
QString ShowIdsListing(TFPWmain &w)
{
    DialogSteps steps;
    QString listing;
    steps.steps.enqueue([&listing](QDialog &d) {
        listing = static_cast<TFPWShowIDs &>(d).ShowIDsMemo->toPlainText();
        return int(QDialog::Accepted);
    });
    w.action(QStringLiteral("ShowIDs"))->trigger();
    return listing;
}

// The header the C Code command writes for the open project.
QString GeneratedHeader()
{
    CCodeOptions options;
    options.projectFolder = ProjectFolder;
    options.libraryDir = ProjectFolder;
    options.libraryFileName = QStringLiteral("gfxlib.c");
    options.projectDir = ProjectFolder;
    const GenerationResult result = GenerateCCodeFiles(ReadOpenProject(), options);
    for (const GeneratedFile &file : result.files)
        if (file.path.endsWith(QLatin1String(".h")))
            return QString::fromLatin1(file.bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {};
}

bool Defines(const QString &text, const QString &name)
{
    return text.contains(u'\t' + name + QStringLiteral(" = "));
}

} // namespace

class TestShownNames : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void editorShowsTheGeneratedNames_data();
    void editorShowsTheGeneratedNames();
    void showIdsListsTheEditsOnScreen();

private:
    // A project of one image (one area) and one window showing it once, the
    // instance named after the image, opened in a new main window.
    void openProject(const QString &image, const QString &area, const QString &window);
    void openImage(const QString &title);
    void openWindow(const QString &name);

    std::unique_ptr<TestFolders> m_folders;
    std::unique_ptr<ScriptedDialogs> m_answers;
    std::unique_ptr<TFPWmain> m_main;
};

void TestShownNames::cleanup()
{
    m_main.reset();
    m_answers.reset();
    m_folders.reset();
}

void TestShownNames::openProject(const QString &image, const QString &area, const QString &window)
{
    m_folders = std::make_unique<TestFolders>();
    m_answers = std::make_unique<ScriptedDialogs>();
    const QString folder = m_folders->makeFolder(QStringLiteral("Names"));
    WriteTextFile(folder + QStringLiteral("project.ini"), QStringLiteral("[Screen]\nWidth=320\nHeight=240\n"));
    WriteImage(folder, FixtureImage(image, 0, {40, 20}, {FixtureArea(area, 0, 2, 2, 10, 8)}));
    WriteWindow(folder, FixtureWindow(window, 0, {FixtureInstance(image, image, 0, 0)}));
    m_main = std::make_unique<TFPWmain>();
    m_answers->folderAnswers.enqueue(folder);
    m_main->action(QStringLiteral("OpenProject1"))->trigger();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QCOMPARE(m_main->IList->count(), 1);
    QCOMPARE(m_main->WList->count(), 1);
}

void TestShownNames::openImage(const QString &title)
{
    if (m_main->UiState() >= StateWindow)
        m_main->action(QStringLiteral("ImageEditMode"))->trigger();
    const QList<QListWidgetItem *> found = m_main->IList->findItems(title, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    m_main->IList->setCurrentItem(found.first());
    m_main->IListDblClick();
}

void TestShownNames::openWindow(const QString &name)
{
    const QList<QListWidgetItem *> found = m_main->WList->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    m_main->WList->setCurrentItem(found.first());
    m_main->WListDblClick();
    QCOMPARE(m_main->statusText(3), name);
}

void TestShownNames::editorShowsTheGeneratedNames_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("imageEnum");
    QTest::addColumn<QString>("instanceEnum");
    QTest::addColumn<QString>("areaEnum");
    QTest::addColumn<QString>("windowEnum");
    QTest::newRow("blanks and punctuation")
        << "my icon!" << "Area 1" << "Main Menu"
        << "IMG_MY_ICON" << "IMG_ID_MAIN_MENU_MY_ICON" << "MY_ICON_AREA_AREA_1" << "WINDOW_MAIN_MENU";
    QTest::newRow("letters outside ASCII")
        << QString::fromUtf8("Grüße") << QString::fromUtf8("Äpfel") << QString::fromUtf8("Übersicht")
        << "IMG_GRE" << "IMG_ID_BERSICHT_GRE" << "GRE_AREA_PFEL" << "WINDOW_BERSICHT";
    QTest::newRow("leading digits")
        << "2nd Icon" << "1st" << "3 Pane"
        << "IMG_2ND_ICON" << "IMG_ID_3_PANE_2ND_ICON" << "_2ND_ICON_AREA_1ST" << "WINDOW_3_PANE";
    QTest::newRow("dots and dashes")
        << "v1.2" << "a-b" << "Setup-old"
        << "IMG_V12" << "IMG_ID_SETUPOLD_V12" << "V12_AREA_AB" << "WINDOW_SETUPOLD";
}

// The status bar and the Area panel for the open image, the Window Images
// panel for the open window and its instance; each name is one the header
// defines and Show IDs lists.
void TestShownNames::editorShowsTheGeneratedNames()
{
    QFETCH(QString, image);
    QFETCH(QString, area);
    QFETCH(QString, window);
    QFETCH(QString, imageEnum);
    QFETCH(QString, instanceEnum);
    QFETCH(QString, areaEnum);
    QFETCH(QString, windowEnum);
    openProject(image, area, window);

    openImage(image);
    QCOMPARE(m_main->statusText(3), QStringLiteral("enum: ") + imageEnum);
    ClickRow(m_main->arealist, 0);
    QVERIFY(m_main->areapanel->isVisible());
    QCOMPARE(m_main->areapanel->apenum->text(), areaEnum);

    openWindow(window);
    m_main->winimages->raise();
    ClickRow(m_main->winimglist, 0);
    WindowImagesPanel *panel = m_main->winimagespanel;
    QCOMPARE(panel->WindowEnum->text(), windowEnum);
    QCOMPARE(panel->ipenum->text(), instanceEnum);

    const QString header = GeneratedHeader();
    const QString listing = ShowIdsListing(*m_main);
    for (const QString &name : {imageEnum, instanceEnum, areaEnum, windowEnum}) {
        QVERIFY2(Defines(header, name), qPrintable(name + u'\n' + header));
        QVERIFY2(Defines(listing, name), qPrintable(name + u'\n' + listing));
    }
    QVERIFY(m_answers->messages.isEmpty());
}

// An area renamed in the Area panel and not yet committed: Show IDs writes
// it first, so the listing shows the name the panel shows.
void TestShownNames::showIdsListsTheEditsOnScreen()
{
    openProject(QStringLiteral("Pad"), QStringLiteral("Go"), QStringLiteral("Main"));
    openImage(QStringLiteral("Pad"));
    ClickRow(m_main->arealist, 0);
    TypeInto(m_main->areapanel->apname, QStringLiteral("Stop"));
    QTest::keyClick(m_main->areapanel->apname, Qt::Key_Tab);
    QCOMPARE(m_main->areapanel->apenum->text(), QStringLiteral("PAD_AREA_STOP"));

    const QString listing = ShowIdsListing(*m_main);
    QVERIFY2(Defines(listing, QStringLiteral("PAD_AREA_STOP")), qPrintable(listing));
    QVERIFY2(!Defines(listing, QStringLiteral("PAD_AREA_GO")), qPrintable(listing));
}

QTEST_MAIN(TestShownNames)
#include "tst_shown_names.moc"
