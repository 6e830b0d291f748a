// Deleting an image that actions of other images' instances add or remove:
// the question names those actions, and the C code generated afterwards
// warns about each of them instead of leaving them out in silence.
#include "CCodeGenerator.h"
#include "FixtureProjects.h"
#include "PWmain.h"
#include "Project.h"
#include "ProjectInput.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QListWidget>
#include <QTest>

#include <memory>

using namespace pw;
using namespace pw::test;

// Test class whose two slots each start from a project that init builds fresh and opens in a new
// main window; cleanup drops it all, so nothing carries from one slot to the next.
class TestDeletedImage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void questionNamesTheActions();
    void generatorWarnsAboutTheActions();

private:
    void deleteLogo(bool yes);

    std::unique_ptr<TestFolders> m_folders;
    // Scripted answers: folderAnswers and confirmAnswers are queued before a command asks, and
    // asked records each question put to the user.
    std::unique_ptr<ScriptedDialogs> m_answers;
    std::unique_ptr<TFPWmain> m_main;
    QString m_folder;
};

// Images Knob (ID 0, button Press) and Logo (ID 1, button Ok). Main shows
// both: Knob/Press adds Logo, and Logo's own Logo/Ok adds it again; Settings
// shows Knob, whose Knob/Press removes Logo.
void TestDeletedImage::init()
{
    m_folders = std::make_unique<TestFolders>();
    m_answers = std::make_unique<ScriptedDialogs>();
    m_folder = m_folders->makeFolder(QStringLiteral("Deleted"));
    WriteTextFile(m_folder + QStringLiteral("project.ini"), QStringLiteral("[Screen]\nWidth=320\nHeight=240\n"));
    WriteImage(m_folder, FixtureImage(QStringLiteral("Knob"), 0, {40, 20}, {FixtureArea(QStringLiteral("Press"))}));
    WriteImage(m_folder, FixtureImage(QStringLiteral("Logo"), 1, {40, 20}, {FixtureArea(QStringLiteral("Ok"))}));
    // Both Main actions share this body, adding Logo at 5,6; the Settings action names only the
    // image.
    const QString addLogo = QStringLiteral("image=Logo\nx=5\ny=6\n");
    WriteWindow(m_folder, FixtureWindow(QStringLiteral("Main"), 0,
                                        {FixtureInstance(QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0),
                                         FixtureInstance(QStringLiteral("Logo"), QStringLiteral("Logo"), 1, 1, 50, 0)},
                                        ActionText(QStringLiteral("Knob/Press"), 4, addLogo)
                                            + ActionText(QStringLiteral("Logo/Ok"), 4, addLogo)));
    WriteWindow(m_folder, FixtureWindow(QStringLiteral("Settings"), 1,
                                        {FixtureInstance(QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 2)},
                                        ActionText(QStringLiteral("Knob/Press"), 5, QStringLiteral("image=Logo\n"))));
    m_main = std::make_unique<TFPWmain>();
    // The folder has to be queued before OpenProject1 fires, since opening a project asks for its
    // folder.
    m_answers->folderAnswers.enqueue(m_folder);
    m_main->action(QStringLiteral("OpenProject1"))->trigger();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QCOMPARE(m_main->IList->count(), 2);
    // Opening may have recorded questions; clearing them lets each slot compare only the delete
    // question.
    m_answers->asked.clear();
}

void TestDeletedImage::cleanup()
{
    // Freed in reverse order of creation, so the main window is gone before the scripted answers
    // and the folders it used.
    m_main.reset();
    m_answers.reset();
    m_folders.reset();
}

// Logo opened from the Images list and Image > Delete Image, answered yes
// or no.
void TestDeletedImage::deleteLogo(bool yes)
{
    // From a window state, ImageEditMode returns to image editing so the double-click opens Logo,
    // which the status text then confirms.
    if (m_main->UiState() >= StateWindow)
        m_main->action(QStringLiteral("ImageEditMode"))->trigger();
    const QList<QListWidgetItem *> found = m_main->IList->findItems(QStringLiteral("Logo"), Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    m_main->IList->setCurrentItem(found.first());
    m_main->IListDblClick();
    QCOMPARE(m_main->statusText(3), QStringLiteral("enum: IMG_LOGO"));
    // The yes or no is queued before RemoveImage1 runs, because the command asks exactly one
    // confirm question.
    m_answers->confirmAnswers.enqueue(yes);
    m_main->action(QStringLiteral("RemoveImage1"))->trigger();
}

void TestDeletedImage::questionNamesTheActions()
{
    // Answered no: the question lists the Knob/Press action of Main and then of Settings, yet both
    // images and Logo.img stay.
    deleteLogo(false);
    QCOMPARE(m_answers->asked,
             QStringList{QStringLiteral("Delete Logo? These actions name it and will have no image to add or "
                                        "remove: Main: Knob/Press, Settings: Knob/Press.")});
    QCOMPARE(m_main->IList->count(), 2);
    QVERIFY(QFile::exists(m_folder + QStringLiteral("Logo.img")));
}

void TestDeletedImage::generatorWarnsAboutTheActions()
{
    // Answered yes: Logo leaves the Images list and its file is removed from the folder.
    deleteLogo(true);
    QCOMPARE(m_main->IList->count(), 1);
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("Logo.img")));

    // Every folder points at the open project, with the library named gfxlib.c.
    CCodeOptions options;
    options.projectFolder = ProjectFolder;
    options.libraryDir = ProjectFolder;
    options.libraryFileName = QStringLiteral("gfxlib.c");
    options.projectDir = ProjectFolder;
    const GenerationResult result = GenerateCCodeFiles(ReadOpenProject(), options);
    // An empty refusal means generation went ahead despite the dangling actions; each of them
    // yields one warning instead.
    QVERIFY(result.refusal.isEmpty());
    QCOMPARE(result.warnings,
             (QStringList{QStringLiteral("Window \"Main\", action \"Knob/Press\": its image \"Logo\" is not in the "
                                         "project; no code was generated for it."),
                          QStringLiteral("Window \"Settings\", action \"Knob/Press\": its image \"Logo\" is not in "
                                         "the project; no code was generated for it.")}));
}

// QTEST_MAIN supplies main; the moc include that follows is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestDeletedImage)
#include "tst_deleted_image.moc"
