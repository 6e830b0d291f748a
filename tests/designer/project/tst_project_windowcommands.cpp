// The file side of the window commands: new, remove, rename, move up, and
// adding an include file.

#include "Error.h"
#include "FixtureProjects.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowCommands.h"
#include "WindowList.h"

#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Reads a file's whole content through TestFolders, so trash copies and project files can be
// compared byte for byte.
QByteArray Bytes(const QString &path)
{
    return TestFolders::readFile(path);
}

} // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test with a fresh TestFolders tree and a fresh ScriptedDialogs, so no
    // queued answer, recorded question or file carries from one test into the next. m_folder is
    // the proj folder inside that tree.
    void init()
    {
        m_folders = std::make_unique<TestFolders>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_folder = m_folders->makeFolder(QStringLiteral("proj"));
    }
    // Drops the scripted dialogs first and then the folder tree after each test.
    void cleanup()
    {
        m_dialogs.reset();
        m_folders.reset();
    }

    // A holds Index 0 and C holds Index 2, so B takes the free ID 1 and lands at position 1,
    // between them. Its .win file is written with CRLF line endings and an empty images section,
    // and its preview is a black 120 x 64 bitmap.
    void newWindowIsWrittenAndListedById()
    {
        WriteWindow(m_folder, {QStringLiteral("A"), 0});
        WriteWindow(m_folder, {QStringLiteral("C"), 2});
        WindowList list;
        list.LoadWindows(m_folder);
        const int pos = AddNewWindow(list, QStringLiteral("B"), {120, 64});
        QCOMPARE(pos, 1);
        QCOMPARE(Captions(list), (QStringList{"A", "B", "C"}));
        QVERIFY(list.UsedWindowIds.contains(1));
        QCOMPARE(ReadTextFile(m_folder + QStringLiteral("B.win")),
                 QStringLiteral("[Window]\r\nWidth=120\r\nHeight=64\r\nIndex=1\r\n[images]\r\ncount=0\r\n"));
        const QImage preview(m_folder + QStringLiteral("B_preview.bmp"));
        QCOMPARE(preview.size(), QSize(120, 64));
        QCOMPARE(preview.pixelColor(119, 63), QColor(Qt::black));

        // With IDs 0, 1 and 2 taken, D gets ID 3 and position 3, after every other window.
        QCOMPARE(AddNewWindow(list, QStringLiteral("D"), {16, 16}), 3);   // after every ID in use
        QCOMPARE(list.ReadWindowIndex(3), 3);
    }

    void newWindowRefusals_data()
    {
        // Each name here is rejected: empty, holding a path separator or line break, the reserved
        // None in either case, a leading blank, or a name already used when compared without case.
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("climbs out") << "../x";
        QTest::newRow("folder") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("line break") << "a\nb";
        QTest::newRow("no target") << "None";
        QTest::newRow("no target in lower case") << "none";
        QTest::newRow("leading blank") << " Main2";
        QTest::newRow("existing") << "Main";
        QTest::newRow("existing in other case") << "MAIN";
    }
    // A refusal throws Error and leaves the whole folder tree, not just proj, and the one listed
    // window as they were.
    void newWindowRefusals()
    {
        QFETCH(QString, name);
        WriteWindow(m_folder, {QStringLiteral("Main"), 0});
        WindowList list;
        list.LoadWindows(m_folder);
        const auto before = Snapshot(m_folders->root.path());
        QVERIFY_THROWS_EXCEPTION(Error, AddNewWindow(list, name, {100, 100}));
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QCOMPARE(list.Count(), 1);
    }

    // The preview a new window would write must not replace a file of
    // something else; the reason is given and nothing changes.
    void newWindowWhosePreviewNameIsTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Pop and POP both hit the picture of image Pop_preview, because the match ignores case.
        // Odd hits a file that belongs to nothing listed, and the message names that file as it is
        // spelt on disk.
        QTest::newRow("an image's picture")
            << "Pop" << "The preview of a window named Pop would replace Pop_preview.bmp, the picture of image Pop_preview.";
        QTest::newRow("in another letter case")
            << "POP" << "The preview of a window named POP would replace Pop_preview.bmp, the picture of image Pop_preview.";
        QTest::newRow("another file") << "Odd" << "The preview of a window named Odd would replace the file odd_PREVIEW.bmp.";
    }
    // NewWindowNameProblem must return the same text that AddNewWindow throws, so the check made
    // before creating a window and the refusal agree.
    void newWindowWhosePreviewNameIsTaken()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        WriteImage(m_folder, {QStringLiteral("Pop_preview"), 0});
        TestFolders::writeFile(m_folder + QStringLiteral("odd_PREVIEW.bmp"), "BM");
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(NewWindowNameProblem(m_folder, name), message);
        const auto before = Snapshot(m_folders->root.path());
        try {
            AddNewWindow(list, name, {100, 100});
            QFAIL("not refused");
        } catch (const Error &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        // Count 0: an image file is not counted as a window.
        QCOMPARE(list.Count(), 0);
        // Popular starts like Pop but would write Popular_preview.bmp, so no problem is reported.
        QCOMPARE(NewWindowNameProblem(m_folder, QStringLiteral("Popular")), QString());
    }

    void newWindowNameProblems_data()
    {
        // An empty message means the name is free; otherwise the message states the rule the name
        // breaks.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("free") << "Fresh" << "";
        QTest::newRow("invalid") << "a/b" << "a name cannot hold /";
        QTest::newRow("existing in other case") << "main" << "a window named main exists";
    }
    void newWindowNameProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        WriteWindow(m_folder, {QStringLiteral("Main"), 0});
        QCOMPARE(NewWindowNameProblem(m_folder, name), message);
    }

    // Marks every ID from 0 to TIdSet::Capacity - 1 as used. The command must then throw
    // AllWindowIdsInUse before any file is written.
    void newWindowWithEveryIdInUseIsRefused()
    {
        WindowList list;
        list.LoadWindows(m_folder);
        for (int id = 0; id < TIdSet::Capacity; ++id)
            list.UsedWindowIds.add(id);
        try {
            AddNewWindow(list, QStringLiteral("Extra"), {100, 100});
            QFAIL("not refused");
        } catch (const Error &e) {
            QCOMPARE(e.message(), AllWindowIdsInUse);
        }
        QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());
        QCOMPARE(list.Count(), 0);
    }

    void removeAsksThenMovesTheFilesToTheTrash()
    {
        // The sample project lists Main and then Settings, so window number 2 is Settings.
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        const QByteArray win = Bytes(m_folder + QStringLiteral("Settings.win"));
        const QByteArray preview = Bytes(m_folder + QStringLiteral("Settings_preview.bmp"));

        // A false answer keeps everything. The recorded question ends with a blank.
        m_dialogs->confirmAnswers.enqueue(false);
        QVERIFY(!RemoveProjectWindow(list, 2).removed);
        QCOMPARE(m_dialogs->asked, QStringList{"Delete Settings? "});
        QCOMPARE(list.Count(), 2);

        // After a yes, position is the zero-based place the window had, and both files reach the
        // trash folder with their bytes unchanged.
        m_dialogs->confirmAnswers.enqueue(true);
        const WindowRemoval removal = RemoveProjectWindow(list, 2);
        QVERIFY(removal.removed);
        QCOMPARE(removal.position, 1);
        QVERIFY(!removal.wasOpen && !removal.reopen);
        QCOMPARE(Captions(list), QStringList{"Main"});
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Settings.win")));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Settings_preview.bmp")));
        QCOMPARE(Bytes(GetTrashFolder() + QStringLiteral("Settings.win")), win);
        QCOMPARE(Bytes(GetTrashFolder() + QStringLiteral("Settings_preview.bmp")), preview);
        // Settings' window ID 1 and its instance IDs 2 and 3 are freed; Main's instance ID 0 stays
        // in use.
        QVERIFY(!list.UsedWindowIds.contains(1));
        QVERIFY(!list.UsedInstanceIds.contains(2) && !list.UsedInstanceIds.contains(3));
        QVERIFY(list.UsedInstanceIds.contains(0));
        // Actions naming it stay as they are.
        QCOMPARE(list.ReadActionWindow(0, QStringLiteral("Logo/Ok")), QStringLiteral("Settings"));
    }

    // The first of three removed while the third is open: the third stays
    // open as window number 2.
    void removingAWindowBeforeTheOpenOne()
    {
        // A, B and C get IDs 0 to 2, so they load in that order.
        for (const auto &[name, id] : {std::pair{"A", 0}, {"B", 1}, {"C", 2}})
            WriteWindow(m_folder, {QLatin1String(name), id});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(3));
        m_dialogs->confirmAnswers.enqueue(true);
        // Removing window 1 shifts the open C from number 3 to number 2. reopen tells the caller
        // to show it again under the new number, and OpenWindow(-1) returns the current window.
        const WindowRemoval removal = RemoveProjectWindow(list, 1);
        QVERIFY(removal.reopen);
        QVERIFY(!removal.wasOpen);
        QCOMPARE(removal.position, 0);
        QCOMPARE(list.CurrentWindow, 2);
        QCOMPARE(list.OpenWindow(-1)->name, QStringLiteral("C"));
    }

    void removingTheOpenWindowClosesIt()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        m_dialogs->confirmAnswers.enqueue(true);
        // -1 picks the open window. Removing it resets CurrentWindow to -1 and empties
        // ActionSections.
        const WindowRemoval removal = RemoveProjectWindow(list, -1);
        QVERIFY(removal.wasOpen);
        QCOMPARE(m_dialogs->asked, QStringList{"Delete Main? "});
        QCOMPARE(list.CurrentWindow, -1);
        QVERIFY(list.ActionSections.isEmpty());
        QCOMPARE(Captions(list), QStringList{"Settings"});
    }

    void removingAWindowWithoutPreview()
    {
        // Bare is written without a preview bitmap. Removal still succeeds and trashes the .win
        // file alone.
        FixtureWindow bare(QStringLiteral("Bare"), 4);
        bare.withPreview = false;
        WriteWindow(m_folder, bare);
        WindowList list;
        list.LoadWindows(m_folder);
        m_dialogs->confirmAnswers.enqueue(true);
        QVERIFY(RemoveProjectWindow(list, 1).removed);
        QVERIFY(QFile::exists(GetTrashFolder() + QStringLiteral("Bare.win")));
        QCOMPARE(list.Count(), 0);
    }

    void removalWhoseTrashCopyFailsDeletesNothing()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        // A folder already sitting at the preview's trash path makes that copy fail. The command
        // must throw while the project folder, the list and the used ID stay unchanged.
        QDir().mkpath(GetTrashFolder() + QStringLiteral("Settings_preview.bmp"));   // no file can go there
        const auto before = Snapshot(m_folder);
        m_dialogs->confirmAnswers.enqueue(true);
        QVERIFY_THROWS_EXCEPTION(Error, RemoveProjectWindow(list, 2));
        QCOMPARE(Snapshot(m_folder), before);
        QCOMPARE(list.Count(), 2);
        QVERIFY(list.UsedWindowIds.contains(1));
    }

    // Main renamed with the answer Start.old: its files and every action
    // naming it follow; its ID and place stay.
    void renameMovesFilesThenActions()
    {
        // Two files name Main as an action's window: Settings in Knob/Text, and Main itself in
        // Logo/Label. The rename therefore has to rewrite actions both in other windows and in its
        // own file.
        WriteSampleProject(m_folder);
        IniFile(m_folder + QStringLiteral("Settings.win"))
            .writeString(QStringLiteral("Knob/Text"), QStringLiteral("window"), QStringLiteral("Main"));
        IniFile(m_folder + QStringLiteral("Main.win"))
            .writeString(QStringLiteral("Logo/Label"), QStringLiteral("window"), QStringLiteral("Main"));
        const QByteArray preview = Bytes(m_folder + QStringLiteral("Main_preview.bmp"));
        WindowList list;
        list.LoadWindows(m_folder);
        // Only the part before the dot is used: Start.old gives Start, which is also the returned
        // name.
        m_dialogs->inputAnswers.enqueue(QStringLiteral("Start.old"));
        QCOMPARE(RenameWindow(list, 0), std::optional<QString>(QStringLiteral("Start")));
        QCOMPARE(m_dialogs->asked, QStringList{"Enter new name:"});
        QCOMPARE(list.WindowFiles[0], m_folder + QStringLiteral("Start.win"));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Main.win")));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Main_preview.bmp")));
        QCOMPARE(Bytes(m_folder + QStringLiteral("Start_preview.bmp")), preview);
        // Index 0 is kept, so the renamed window keeps its place and its ID.
        QCOMPARE(list.ReadWindowIndex(0), 0);
        QCOMPARE(list.ReadActionWindow(1, QStringLiteral("Knob/Text")), QStringLiteral("Start"));
        QCOMPARE(list.ReadActionWindow(0, QStringLiteral("Logo/Label")), QStringLiteral("Start"));
        QCOMPARE(list.ReadActionWindow(0, QStringLiteral("Logo/Ok")), QStringLiteral("Settings"));
    }

    void renameThatDoesNothing_data()
    {
        // Each answer yields nullopt with no change. A cancelled dialog gives a null string, and
        // an answer whose part before the dot equals the current name is not a rename.
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << QString();
        QTest::newRow("empty") << "";
        QTest::newRow("same") << "Main";
        QTest::newRow("same before the dot") << "Main.bak";
    }
    void renameThatDoesNothing()
    {
        QFETCH(QString, answer);
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        const auto before = Snapshot(m_folder);
        m_dialogs->inputAnswers.enqueue(answer.isNull() ? QString() : answer);
        QCOMPARE(RenameWindow(list, 0), std::nullopt);
        QCOMPARE(Snapshot(m_folder), before);
        QCOMPARE(Captions(list), (QStringList{"Main", "Settings"}));
    }

    void renameRefusals_data()
    {
        // Each answer throws: another window's name in any case (SETTINGS.win reduces to
        // SETTINGS), Stray, whose preview would land on stray_preview.bmp, a folder part, the
        // reserved None, and .hidden, which leaves nothing before the dot. The empty answer, by
        // contrast, is a no-op.
        QTest::addColumn<QString>("answer");
        QTest::newRow("onto an existing window") << "Settings";
        QTest::newRow("existing in other case") << "SETTINGS.win";
        QTest::newRow("onto a stray preview") << "Stray";
        QTest::newRow("folder part") << "../Up.x";
        QTest::newRow("no target") << "None";
        QTest::newRow("nothing before the dot") << ".hidden";
    }
    void renameRefusals()
    {
        QFETCH(QString, answer);
        WriteSampleProject(m_folder);
        WriteBitmap(m_folder + QStringLiteral("stray_preview.bmp"), {4, 4}, Qt::red);
        WindowList list;
        list.LoadWindows(m_folder);
        // The snapshot covers the whole root, so ../Up.x must not have written outside proj
        // either.
        const auto before = Snapshot(m_folders->root.path());
        m_dialogs->inputAnswers.enqueue(answer);
        QVERIFY_THROWS_EXCEPTION(Error, RenameWindow(list, 0));
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QCOMPARE(list.WindowFiles[0], m_folder + QStringLiteral("Main.win"));
    }

    // MAIN matches Main when case is ignored, yet it is the same window, so the rename goes ahead
    // and both files take the new spelling.
    void renameChangingOnlyTheCase()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        m_dialogs->inputAnswers.enqueue(QStringLiteral("MAIN"));
        QCOMPARE(RenameWindow(list, 0), std::optional<QString>(QStringLiteral("MAIN")));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("MAIN.win")));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("MAIN_preview.bmp")));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Main.win")));
    }

    // The preview cannot move (a folder holds its new name): the window file
    // goes back and no action changes.
    void renameWhoseMoveFailsLeavesEverythingAsItWas()
    {
        WriteSampleProject(m_folder);
        IniFile(m_folder + QStringLiteral("Settings.win"))
            .writeString(QStringLiteral("Knob/Text"), QStringLiteral("window"), QStringLiteral("Main"));
        // Settings' Knob/Text, which still names Main, is part of the snapshot, so any action
        // rewrite that was not undone would show up.
        QDir().mkpath(m_folder + QStringLiteral("Start_preview.bmp"));
        WindowList list;
        list.LoadWindows(m_folder);
        const auto before = Snapshot(m_folder);
        m_dialogs->inputAnswers.enqueue(QStringLiteral("Start"));
        QVERIFY_THROWS_EXCEPTION(Error, RenameWindow(list, 0));
        QCOMPARE(Snapshot(m_folder), before);
        QCOMPARE(list.WindowFiles[0], m_folder + QStringLiteral("Main.win"));
    }

    // Window 1 moves up to be the first; window 3 moves to position 2, and
    // window number pos (what the editor opens) is the moved one each time.
    void moveUpSwapsIndexesAndPlaces()
    {
        // IDs 0, 5, 7 and 9 leave gaps, which shows that a move swaps the two files' Index values
        // rather than renumbering windows.
        for (const auto &[name, id] : {std::pair{"A", 0}, {"B", 5}, {"C", 7}, {"D", 9}})
            WriteWindow(m_folder, {QLatin1String(name), id});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        const TIdSet ids = list.UsedWindowIds;

        // pos is zero-based. B moves from 1 to 0 and takes Index 0, while A takes 5; the set of
        // used IDs does not change.
        QVERIFY(MoveWindowUp(list, 1));
        QCOMPARE(Captions(list), (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(list.ReadWindowIndex(0), 0);
        QCOMPARE(list.ReadWindowIndex(1), 5);
        QVERIFY(list.UsedWindowIds == ids);
        QCOMPARE(list.CurrentWindow, 2);   // A, still the open window, moved down
        QCOMPARE(list.OpenWindow(1)->name, QStringLiteral("B"));

        // D moves from position 3 above C. Positions 2 and 3 keep Index 7 and 9, now stored in D
        // and C.
        QVERIFY(MoveWindowUp(list, 3));
        QCOMPARE(Captions(list), (QStringList{"B", "A", "D", "C"}));
        QCOMPARE(list.ReadWindowIndex(2), 7);
        QCOMPARE(list.ReadWindowIndex(3), 9);
        QCOMPARE(list.OpenWindow(3)->name, QStringLiteral("D"));
        QVERIFY(MoveWindowUp(list, 2));
        QCOMPARE(list.CurrentWindow, 2);   // the open D moved up with it

        // A fresh load orders windows by Index, so the three swaps are kept in the files.
        WindowList reloaded;
        reloaded.LoadWindows(m_folder);
        QCOMPARE(Captions(reloaded), (QStringList{"B", "D", "A", "C"}));
    }

    void moveUpThatDoesNothing_data()
    {
        // Nothing moves for the first window, for a position past the two-window list, or when
        // either of the two files lacks its Index key.
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("aboveHasIndex");
        QTest::addColumn<bool>("movedHasIndex");
        QTest::newRow("first window") << 0 << true << true;
        QTest::newRow("beyond the list") << 2 << true << true;
        QTest::newRow("above without Index") << 1 << false << true;
        QTest::newRow("moved without Index") << 1 << true << false;
    }
    void moveUpThatDoesNothing()
    {
        QFETCH(int, pos);
        QFETCH(bool, aboveHasIndex);
        QFETCH(bool, movedHasIndex);
        WriteWindow(m_folder, {QStringLiteral("A"), 3});
        WriteWindow(m_folder, {QStringLiteral("B"), 4});
        WindowList list;
        list.LoadWindows(m_folder);
        // A window listed among others loses its Index by hand.
        if (!aboveHasIndex)
            IniFile(list.WindowFiles[0]).deleteKey(QStringLiteral("Window"), QStringLiteral("Index"));
        if (!movedHasIndex)
            IniFile(list.WindowFiles[1]).deleteKey(QStringLiteral("Window"), QStringLiteral("Index"));
        // The keys are deleted after loading, so the list still holds both windows while their
        // files lack Index.
        const QStringList order = list.WindowFiles;
        const auto before = Snapshot(m_folder);
        QVERIFY(!MoveWindowUp(list, pos));
        QCOMPARE(list.WindowFiles, order);
        QCOMPARE(Snapshot(m_folder), before);
    }

    // The file is copied into the project and its bare name is returned. An unrelated listed a.h
    // raises no question.
    void includeFileIsCopiedIntoTheProject()
    {
        const QString lib = m_folders->makeFolder(QStringLiteral("lib"));
        TestFolders::writeFile(lib + QStringLiteral("keys.h"), "#define KEY 1\n");
        QCOMPARE(AddIncludeFile(m_folder, lib + QStringLiteral("keys.h"), {"a.h"}),
                 std::optional<QString>(QStringLiteral("keys.h")));
        QCOMPARE(Bytes(m_folder + QStringLiteral("keys.h")), QByteArray("#define KEY 1\n"));
        QVERIFY(m_dialogs->asked.isEmpty());
    }

    // Keys.h matches the listed keys.H when case is ignored, so nothing is copied or shown and
    // nullopt is returned.
    void includeFileAlreadyListedDoesNothing()
    {
        const QString lib = m_folders->makeFolder(QStringLiteral("lib"));
        TestFolders::writeFile(lib + QStringLiteral("Keys.h"), "x");
        QCOMPARE(AddIncludeFile(m_folder, lib + QStringLiteral("Keys.h"), {"keys.H"}), std::nullopt);
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("Keys.h")));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void includeFileReplacingTheProjectsOne_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // keys.h is returned for listing whatever the answer; only the file content tells whether new
    // or old was kept.
    void includeFileReplacingTheProjectsOne()
    {
        QFETCH(bool, replace);
        const QString lib = m_folders->makeFolder(QStringLiteral("lib"));
        TestFolders::writeFile(lib + QStringLiteral("keys.h"), "new");
        TestFolders::writeFile(m_folder + QStringLiteral("keys.h"), "old");
        m_dialogs->confirmAnswers.enqueue(replace);
        QCOMPARE(AddIncludeFile(m_folder, lib + QStringLiteral("keys.h"), {}),
                 std::optional<QString>(QStringLiteral("keys.h")));
        QCOMPARE(m_dialogs->asked, QStringList{"File 'keys.h' already in project directory, replace? "});
        QCOMPARE(Bytes(m_folder + QStringLiteral("keys.h")), replace ? QByteArray("new") : QByteArray("old"));
    }

    void includeFileFromTheProjectFolderIsOnlyListed_data()
    {
        // A source that already lies in proj is recognised even when reached through .. and ., so
        // it is listed without copying or asking.
        QTest::addColumn<QString>("chosen");
        QTest::newRow("as the project names it") << "proj/keys.h";
        QTest::newRow("spelt another way") << "lib/../proj/./keys.h";
    }
    void includeFileFromTheProjectFolderIsOnlyListed()
    {
        QFETCH(QString, chosen);
        m_folders->makeFolder(QStringLiteral("lib"));
        TestFolders::writeFile(m_folder + QStringLiteral("keys.h"), "mine");
        const auto before = Snapshot(m_folders->root.path());
        QCOMPARE(AddIncludeFile(m_folder, m_folders->path(chosen), {"a.h"}),
                 std::optional<QString>(QStringLiteral("keys.h")));
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QVERIFY(m_dialogs->asked.isEmpty());
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // The source typed.h does not exist. One error message is shown, nullopt is returned and no
    // file is created.
    void includeFileWhoseCopyFailsIsNotListed()
    {
        const QString lib = m_folders->makeFolder(QStringLiteral("lib"));
        QCOMPARE(AddIncludeFile(m_folder, lib + QStringLiteral("typed.h"), {}), std::nullopt);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0],
                 QStringLiteral("Error: File write, ") + lib + QStringLiteral("typed.h: \"No such file or directory"));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("typed.h")));
    }

    void includeFileWithoutAName()
    {
        const QString lib = m_folders->makeFolder(QStringLiteral("lib"));
        // The path is a folder with no file name, so Error is thrown instead.
        QVERIFY_THROWS_EXCEPTION(Error, AddIncludeFile(m_folder, lib, {}));
    }

private:
    // Recreated by init for each test, so every test starts with its own proj folder and dialog
    // script.
    std::unique_ptr<TestFolders> m_folders;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QString m_folder;
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestWindowCommands)
#include "tst_project_windowcommands.moc"
