// Windows exported to a library folder and imported into another project.

#include "Error.h"
#include "FakeImageImporter.h"
#include "FixtureProjects.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowCommands.h"
#include "WindowList.h"
#include "WindowTransfer.h"

#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Names of the plain files directly in folder, sorted by name, so listings compare as fixed lists.
QStringList FilesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Reads the key for instance n from the images section of a window file, giving -99 when it is
// missing.
int Images(const QString &path, const char *key, int n)
{
    return IniFile(path).readInteger(QStringLiteral("images"), InstanceKey(key, n), -99);
}

} // namespace

class TestWindowTransfer : public QObject {
    Q_OBJECT
private slots:
    // Each test gets new folders and a new dialog script, so queued answers and recorded questions
    // never carry over between tests.
    void init()
    {
        m_folders = std::make_unique<TestFolders>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_source = m_folders->makeFolder(QStringLiteral("source"));
        m_target = m_folders->makeFolder(QStringLiteral("target"));
        m_library = m_folders->makeFolder(QStringLiteral("library"));
    }
    // Dropping the dialog script and the folders here removes all files a test made before the
    // next test starts.
    void cleanup()
    {
        m_dialogs.reset();
        m_folders.reset();
    }

    // Main of the sample project (Logo and Knob, an include file) through a
    // library into a project that has images Other and Dial and a window
    // Home whose instance holds ID 1.
    void exportThenImportIntoASecondProject()
    {
        WriteSampleProject(m_source);
        // Adds the include file keys.h to Main, so that export and import also carry include
        // files.
        IniFile(m_source + QStringLiteral("Main.win")).update([](IniDocument &doc) {
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("count"), QStringLiteral("1"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file1"), QStringLiteral("keys.h"));
        });
        TestFolders::writeFile(m_source + QStringLiteral("keys.h"), "#define KEYS\n");
        WindowList source;
        source.LoadWindows(m_source);
        // Exports window position 0, Main, into the library folder.
        QVERIFY(ExportWindow(source, 0, m_library));
        // The export carries the window file, its preview, the .img and .bmp of each image its
        // instances show, and its include file.
        QCOMPARE(FilesOf(m_library), (QStringList{"Knob.bmp", "Knob.img", "Logo.bmp", "Logo.img", "Main.win",
                                                  "Main_preview.bmp", "keys.h"}));
        // The window file is copied byte for byte; IDs are rewritten only on import.
        QCOMPARE(TestFolders::readFile(m_library + QStringLiteral("Main.win")),
                 TestFolders::readFile(m_source + QStringLiteral("Main.win")));
        QVERIFY(m_dialogs->messages.isEmpty());

        WriteImage(m_target, {QStringLiteral("Other"), 0});
        WriteImage(m_target, {QStringLiteral("Dial"), 1});
        // Home's instance shows Dial (image index 1) and holds instance ID 1.
        WriteWindow(m_target, {QStringLiteral("Home"), 0, {{QStringLiteral("Dial"), QStringLiteral("Dial"), 1, 1}}});
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        // The fake importer adds or removes project images and records each path in added or
        // removed.
        FakeImageImporter importer(images, m_target);

        // The import is started by picking the window's preview in the library. It returns the new
        // window's position, 1, after Home.
        const auto pos = ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer);
        QCOMPARE(pos, std::optional<int>(1));
        QCOMPARE(Captions(windows), (QStringList{"Home", "Main"}));
        // No name clashes, so no question is asked.
        QVERIFY(m_dialogs->asked.isEmpty());
        // The images come in by the order of the instances that show them, Logo before Knob.
        QCOMPARE(importer.added, (QStringList{m_library + "Logo.bmp", m_library + "Knob.bmp"}));
        QVERIFY(importer.removed.isEmpty());

        const QString win = m_target + QStringLiteral("Main.win");
        // Index 1 is the first free window ID, because Home holds 0.
        QCOMPARE(IniFile(win).readInteger(QStringLiteral("Window"), QStringLiteral("Index"), -1), 1);
        QVERIFY(windows.UsedWindowIds.contains(1));
        // The target's images hold IDs 0 and 1, so the imported Logo and Knob get 2 and 3.
        QCOMPARE(Images(win, "index", 1), 2);   // Logo's new image ID
        QCOMPARE(Images(win, "index", 2), 3);   // Knob's
        QCOMPARE(Images(win, "id", 1), 0);      // free here: kept
        QCOMPARE(Images(win, "id", 2), 2);      // Home holds 1
        QVERIFY(windows.UsedInstanceIds.contains(0) && windows.UsedInstanceIds.contains(2));
        // The instance keeps the title Knob; only its image index changes.
        QCOMPARE(IniFile(win).readString(QStringLiteral("images"), QStringLiteral("file2")), QStringLiteral("Knob"));
        // Actions that name other windows or areas come in as they were written.
        QCOMPARE(windows.ReadActionWindow(1, QStringLiteral("Logo/Ok")), QStringLiteral("Settings"));
        QCOMPARE(windows.ReadActionArea(1, QStringLiteral("Knob/Text")), QStringLiteral("Logo/Label"));
        QVERIFY(windows.ReadClearFirst(1));
        QCOMPARE(TestFolders::readFile(m_target + QStringLiteral("keys.h")), QByteArray("#define KEYS\n"));
        QCOMPARE(TestFolders::readFile(m_target + QStringLiteral("Main_preview.bmp")),
                 TestFolders::readFile(m_library + QStringLiteral("Main_preview.bmp")));
        QCOMPARE(images.FindImage(QStringLiteral("Knob")), 3);
        // OpenWindow is 1-based, so Main at position 1 is opened with 2.
        QCOMPARE(windows.OpenWindow(2)->instances.size(), 2);
    }

    // Two instances of Knob, which the project also has (with ID 3): the
    // project's Knob goes to the Trash once, the library's comes in once,
    // and every instance of Knob in the project names its new ID.
    void importReplacesAProjectImageOnce()
    {
        // The red colour makes the library's Knob differ from the project's one.
        FixtureImage knob(QStringLiteral("Knob"), 0, {40, 20}, {{QStringLiteral("Text"), 1}});
        knob.color = Qt::red;
        WriteImage(m_library, knob);
        WriteWindow(m_library, {QStringLiteral("Pair"), 0,
                                {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0},
                                 {QStringLiteral("Knob_1"), QStringLiteral("Knob"), 0, 1}}});
        WriteImage(m_target, {QStringLiteral("Other"), 0});
        WriteImage(m_target, {QStringLiteral("Knob"), 3});
        // Home shows the project's Knob (image index 3) through an instance with ID 5.
        WriteWindow(m_target, {QStringLiteral("Home"), 0, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 3, 5}}});
        const QByteArray oldKnob = TestFolders::readFile(m_target + QStringLiteral("Knob.bmp"));
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);

        QCOMPARE(ImportWindow(windows, m_library + QStringLiteral("Pair_preview.bmp"), importer), std::optional<int>(1));
        // Two instances name Knob, yet the project's Knob is removed once and the library's is
        // added once.
        QCOMPARE(importer.removed, QStringList{m_target + "Knob.bmp"});
        QCOMPARE(importer.added, QStringList{m_library + "Knob.bmp"});
        // The removed picture lands in the Trash folder byte for byte.
        QCOMPARE(TestFolders::readFile(GetTrashFolder() + QStringLiteral("Knob.bmp")), oldKnob);
        const int knobId = ReadImageIndex(m_target + QStringLiteral("Knob.img"));
        // The new Knob gets 1, the lowest ID free once Other keeps 0.
        QCOMPARE(knobId, 1);
        QCOMPARE(windows.ReadInstanceImageIndex(1, 1), knobId);
        QCOMPARE(windows.ReadInstanceImageIndex(1, 2), knobId);
        // Home's instance, which is not part of the import, is moved onto the new Knob ID.
        QCOMPARE(windows.ReadInstanceImageIndex(0, 1), knobId);   // Home's instance follows
        QCOMPARE(windows.ReadInstanceId(1, 1), 0);
        // IDs 0 and 1 are free in the target, where Home holds 5, so the library's values are
        // kept.
        QCOMPARE(windows.ReadInstanceId(1, 2), 1);
    }

    // The project's knob is replaced by the library's Knob: Home's instance
    // of it names Knob and its new ID, as when the case matches.
    void importReplacingAnImageOfAnotherLetterCase_data()
    {
        // With an empty file1, the instance's name alone ties it to the image.
        QTest::addColumn<QString>("file");   // Home's file1; empty: only the name names it
        QTest::newRow("by file") << "knob";
        QTest::newRow("by name only") << "";
    }
    void importReplacingAnImageOfAnotherLetterCase()
    {
        QFETCH(QString, file);
        WriteImage(m_library, {QStringLiteral("Knob"), 0});
        WriteWindow(m_library, {QStringLiteral("Pair"), 0, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0}}});
        WriteImage(m_target, {QStringLiteral("Other"), 0});
        // The project's image is titled "knob" in lower case, while the library's is "Knob".
        WriteImage(m_target, {QStringLiteral("knob"), 3});
        WriteWindow(m_target, {QStringLiteral("Home"), 0, {{QStringLiteral("knob"), file, 3, 5}}});
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);

        QVERIFY(ImportWindow(windows, m_library + QStringLiteral("Pair_preview.bmp"), importer));
        // The lower-case picture is the one that goes, matched without regard to case.
        QCOMPARE(importer.removed, QStringList{m_target + "knob.bmp"});
        // The new image file carries the library's spelling, Knob.
        const int knobId = ReadImageIndex(m_target + QStringLiteral("Knob.img"));
        QCOMPARE(knobId, 1);
        // Home's file1 is rewritten to the new title, also in the row where it was empty.
        QCOMPARE(windows.ReadInstanceFile(0, 1), QStringLiteral("Knob"));
        QCOMPARE(windows.ReadInstanceImageIndex(0, 1), knobId);
        // The instance name itself is left in its old case.
        QCOMPARE(IniFile(m_target + QStringLiteral("Home.win")).readString(QStringLiteral("images"), QStringLiteral("name1")),
                 QStringLiteral("knob"));
    }

    // Titles that differ only in case name one image: it comes in once and
    // both instances show it.
    void importTakesTitlesDifferingInCaseAsOneImage()
    {
        WriteImage(m_library, {QStringLiteral("Knob"), 0});
        WriteImage(m_library, {QStringLiteral("knob"), 1});
        WriteWindow(m_library, {QStringLiteral("Pair"), 0,
                                {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0},
                                 {QStringLiteral("knob_1"), QStringLiteral("knob"), 1, 1}}});
        // The target has no images and no windows, so nothing here clashes with the project.
        ImageList images;
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);
        QVERIFY(ImportWindow(windows, m_library + QStringLiteral("Pair_preview.bmp"), importer));
        // Only the first spelling met, Knob, is imported; the library's "knob" is not added.
        QCOMPARE(importer.added, QStringList{m_library + "Knob.bmp"});
        // The second instance's title is rewritten to Knob, so both show the same image ID.
        QCOMPARE(windows.ReadInstanceFile(0, 2), QStringLiteral("Knob"));
        QCOMPARE(windows.ReadInstanceImageIndex(0, 2), windows.ReadInstanceImageIndex(0, 1));
    }

    void importOverAWindowOfTheSameName_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps it") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void importOverAWindowOfTheSameName()
    {
        QFETCH(bool, replace);
        WriteImage(m_library, {QStringLiteral("Knob"), 0});
        // The library's Main stores Index 4 and an instance with ID 9.
        WriteWindow(m_library, {QStringLiteral("Main"), 4, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 9}}});
        WriteSampleProject(m_target);
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        // A window is opened first, to show that the replacement closes it.
        QVERIFY(windows.OpenWindow(1));
        FakeImageImporter importer(images, m_target);
        const auto before = Snapshot(m_target);
        const QByteArray oldMain = TestFolders::readFile(m_target + QStringLiteral("Main.win"));

        // The queued answer answers the one question asked before replacing Main.
        m_dialogs->confirmAnswers.enqueue(replace);
        const auto pos = ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer);
        // The trailing space is part of the question text.
        QCOMPARE(m_dialogs->asked, QStringList{"Delete Main? "});
        if (!replace) {
            // Answering No leaves the project unchanged, nothing imported and no position
            // returned.
            QCOMPARE(pos, std::nullopt);
            QCOMPARE(Snapshot(m_target), before);
            QVERIFY(importer.added.isEmpty());
            QCOMPARE(Captions(windows), (QStringList{"Main", "Settings"}));
            return;
        }
        QCOMPARE(TestFolders::readFile(GetTrashFolder() + QStringLiteral("Main.win")), oldMain);
        QCOMPARE(pos, std::optional<int>(0));      // the ID the old Main freed goes first
        QCOMPARE(Captions(windows), (QStringList{"Main", "Settings"}));
        QCOMPARE(windows.ReadWindowIndex(0), 0);
        // ID 9 is free in the target, so it is kept.
        QCOMPARE(windows.ReadInstanceId(0, 1), 9);
        QCOMPARE(windows.CurrentWindow, -1);       // the open window went
        // Settings' instances of Knob follow the new image.
        const int knobId = ReadImageIndex(m_target + QStringLiteral("Knob.img"));
        // Replacing the window also replaced Knob, whose new image ID is 0.
        QCOMPARE(knobId, 0);
        QCOMPARE(windows.ReadInstanceImageIndex(1, 1), knobId);
        QCOMPARE(windows.ReadInstanceImageIndex(1, 2), knobId);
    }

    // Crafted library windows: nothing is read, written, copied or removed
    // anywhere, and no question is asked.
    void importRefusals_data()
    {
        // Each row gives the text of the library's window file and the file the user picks.
        QTest::addColumn<QString>("window");     // the library's Main.win
        QTest::addColumn<QString>("preview");    // the file picked
        // An instance title leading out of the library folder.
        QTest::newRow("file1 leaves the folder")
            << "[Window]\nIndex=0\n[images]\ncount=1\nname1=X\nfile1=../x\nid1=0\n" << "library/Main_preview.bmp";
        QTest::newRow("include leaves the folder")
            << "[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\ncount=1\nfile1=../../y\n" << "library/Main_preview.bmp";
        // Include files may not name project.ini.
        QTest::newRow("include names the project settings")
            << "[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\ncount=1\nfile1=project.ini\n" << "library/Main_preview.bmp";
        // Nor may they name a window file, whatever the case of the extension.
        QTest::newRow("include names a window file")
            << "[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\ncount=1\nfile1=Settings.WIN\n" << "library/Main_preview.bmp";
        // Instance names may not hold a slash.
        QTest::newRow("instance name with a slash")
            << "[Window]\nIndex=0\n[images]\ncount=1\nname1=a/b\nfile1=Knob\nid1=0\n" << "library/Main_preview.bmp";
        // Gone has no picture in the library.
        QTest::newRow("missing picture")
            << "[Window]\nIndex=0\n[images]\ncount=2\nname1=Knob\nfile1=Knob\nname2=Gone\nfile2=Gone\n" << "library/Main_preview.bmp";
        // Broken.bmp exists but does not hold a picture.
        QTest::newRow("picture that cannot be read")
            << "[Window]\nIndex=0\n[images]\ncount=2\nname1=Knob\nfile1=Knob\nname2=Broken\nfile2=Broken\n"
            << "library/Main_preview.bmp";
        // The title Main_preview is the name the window's preview gets in the project.
        QTest::newRow("image titled as the window's preview")
            << "[Window]\nIndex=0\n[images]\ncount=1\nname1=P\nfile1=Main_preview\n" << "library/Main_preview.bmp";
        QTest::newRow("missing include file")
            << "[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\ncount=1\nfile1=gone.h\n" << "library/Main_preview.bmp";
        // Only a preview can be picked, not a window file.
        QTest::newRow("not a preview") << "[Window]\nIndex=0\n" << "library/Main.win";
        // A window named None is refused.
        QTest::newRow("window named None") << "[Window]\nIndex=0\n" << "library/None_preview.bmp";
        // A preview inside the project's own folder is refused.
        QTest::newRow("the project's own folder") << "[Window]\nIndex=0\n" << "target/Settings_preview.bmp";
    }
    void importRefusals()
    {
        QFETCH(QString, window);
        QFETCH(QString, preview);
        WriteImage(m_library, {QStringLiteral("Knob"), 0});
        // The row's text goes to both Main.win and None.win, each with a preview, so every picked
        // path exists.
        for (const QString &name : {QStringLiteral("Main"), QStringLiteral("None")}) {
            WriteTextFile(m_library + name + QStringLiteral(".win"), window);
            WriteBitmap(m_library + name + QStringLiteral("_preview.bmp"), {4, 4}, Qt::black);
        }
        // Files outside the library give the paths that leave it something to find.
        WriteBitmap(m_folders->path(QStringLiteral("x.bmp")), {4, 4}, Qt::red);
        TestFolders::writeFile(m_folders->path(QStringLiteral("y")), "outside");
        TestFolders::writeFile(m_library + QStringLiteral("project.ini"), "[Screen]\nWidth=1\n");
        TestFolders::writeFile(m_library + QStringLiteral("Settings.WIN"), "[Window]\nIndex=9\n");
        // Broken.bmp starts with BM but is no picture.
        TestFolders::writeFile(m_library + QStringLiteral("Broken.bmp"), "BM not a picture");
        WriteSampleProject(m_target);
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);
        // The snapshot covers every folder, so any write, copy or removal anywhere fails the
        // comparison.
        const auto before = Snapshot(m_folders->root.path());

        // Every row ends in an Error exception, not in a false or empty result.
        QVERIFY_THROWS_EXCEPTION(Error, ImportWindow(windows, m_folders->path(preview), importer));
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QVERIFY(m_dialogs->asked.isEmpty());
        QVERIFY(importer.added.isEmpty() && importer.removed.isEmpty());
        QCOMPARE(Captions(windows), (QStringList{"Main", "Settings"}));
    }

    // The imported window's preview would replace the picture of the
    // project's image Pop_preview: refused with the reason, nothing changed.
    void importWhosePreviewNameIsTaken()
    {
        WriteWindow(m_library, {QStringLiteral("Pop"), 0});
        // The project image pop_Preview matches Pop_preview.bmp without regard to case, so the
        // window's preview would overwrite its picture.
        WriteImage(m_target, {QStringLiteral("pop_Preview"), 0});
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);
        const auto before = Snapshot(m_folders->root.path());
        try {
            ImportWindow(windows, m_library + QStringLiteral("Pop_preview.bmp"), importer);
            QFAIL("not refused");
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("The preview of a window named Pop would replace pop_Preview.bmp, "
                                                 "the picture of image pop_Preview."));
        }
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QVERIFY(m_dialogs->asked.isEmpty());
        // The import stopped before the window list changed.
        QCOMPARE(windows.Count(), 0);
    }

    // The project's own keys.h is replaced only when the user says so; an
    // identical one is left alone without a question.
    void importAsksBeforeReplacingAnIncludeFile_data()
    {
        // The project's own keys.h, the answers queued for it, and the bytes keys.h must hold
        // afterwards.
        QTest::addColumn<QByteArray>("projects");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QByteArray>("after");
        // Same contents as the library's keys.h, so no question is asked and the file stays as it
        // is.
        QTest::newRow("identical") << QByteArray("#define KEYS 1\n") << QList<bool>{} << QByteArray("#define KEYS 1\n");
        QTest::newRow("different, No") << QByteArray("#define MINE\n") << QList<bool>{false} << QByteArray("#define MINE\n");
        QTest::newRow("different, Yes") << QByteArray("#define MINE\n") << QList<bool>{true} << QByteArray("#define KEYS 1\n");
    }
    void importAsksBeforeReplacingAnIncludeFile()
    {
        QFETCH(QByteArray, projects);
        QFETCH(QList<bool>, answers);
        QFETCH(QByteArray, after);
        WriteWindow(m_library, {QStringLiteral("Extra"), 0});
        IniFile(m_library + QStringLiteral("Extra.win")).update([](IniDocument &doc) {
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("count"), QStringLiteral("2"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file1"), QStringLiteral("keys.h"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file2"), QStringLiteral("new.h"));
        });
        TestFolders::writeFile(m_library + QStringLiteral("keys.h"), "#define KEYS 1\n");
        TestFolders::writeFile(m_library + QStringLiteral("new.h"), "#define NEW\n");
        TestFolders::writeFile(m_target + QStringLiteral("keys.h"), projects);
        ImageList images;
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);
        // Only as many answers as questions are queued, and the check on asked shows each was
        // used.
        for (const bool answer : answers)
            m_dialogs->confirmAnswers.enqueue(answer);

        QVERIFY(ImportWindow(windows, m_library + QStringLiteral("Extra_preview.bmp"), importer));
        QCOMPARE(m_dialogs->asked, answers.isEmpty() ? QStringList()
                                                     : QStringList{"File 'keys.h' already in project directory, replace? "});
        QCOMPARE(TestFolders::readFile(m_target + QStringLiteral("keys.h")), after);
        // new.h does not exist in the project, so it is copied without a question.
        QCOMPARE(TestFolders::readFile(m_target + QStringLiteral("new.h")), QByteArray("#define NEW\n"));
        // The imported window keeps both include entries, whatever the answer about keys.h.
        QCOMPARE(windows.ReadIncludeCount(0), 2);
    }

    // A file of the library window that is a link to a file outside the
    // library folder refuses the import; a link within the folder is read.
    void importThroughLinks_data()
    {
        // The named library file is moved to a copy, and a link to the copy is left in its place.
        QTest::addColumn<QString>("file");      // replaced by a link to a copy of itself
        QTest::addColumn<bool>("outside");      // where the copy lies
        QTest::newRow("picture") << "Knob.bmp" << true;
        QTest::newRow("image file") << "Knob.img" << true;
        QTest::newRow("include file") << "keys.h" << true;
        QTest::newRow("window file") << "Main.win" << true;
        QTest::newRow("preview") << "Main_preview.bmp" << true;
        QTest::newRow("include file within the folder") << "keys.h" << false;
    }
    void importThroughLinks()
    {
        QFETCH(QString, file);
        QFETCH(bool, outside);
        WriteImage(m_library, {QStringLiteral("Knob"), 0});
        WriteWindow(m_library, {QStringLiteral("Main"), 0, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0}}});
        IniFile(m_library + QStringLiteral("Main.win")).update([](IniDocument &doc) {
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("count"), QStringLiteral("1"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file1"), QStringLiteral("keys.h"));
        });
        TestFolders::writeFile(m_library + QStringLiteral("keys.h"), "#define KEYS\n");
        // The copy goes into the source folder, outside the library, or stays inside the library
        // under a real_ name.
        const QString copy = outside ? m_source + file : m_library + QStringLiteral("real_") + file;
        QVERIFY(QFile::rename(m_library + file, copy));
        QVERIFY(QFile::link(copy, m_library + file));
        ImageList images;
        WindowList windows;
        windows.LoadWindows(m_target);
        FakeImageImporter importer(images, m_target);
        // A link that stays inside the library is followed and its contents come in.
        if (!outside) {
            QVERIFY(ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer));
            QCOMPARE(TestFolders::readFile(m_target + file), QByteArray("#define KEYS\n"));
            return;
        }
        const auto before = Snapshot(m_folders->root.path());
        try {
            ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer);
            QFAIL("not refused");
        } catch (const Error &e) {
            // The error names the linked path inside the library.
            QVERIFY2(e.message().contains(m_library + file), qPrintable(e.message()));
        }
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        QVERIFY(importer.added.isEmpty());
        // The refused import added no window.
        QCOMPARE(windows.Count(), 0);
    }

    void importWithEveryWindowIdInUse()
    {
        WriteWindow(m_library, {QStringLiteral("Extra"), 0});
        WriteWindow(m_library, {QStringLiteral("Main"), 0});
        WriteSampleProject(m_target);
        ImageList images;
        images.LoadImages(m_target);
        WindowList windows;
        windows.LoadWindows(m_target);
        // Every window ID up to TIdSet::Capacity is marked as used, so a new window finds no free
        // Index.
        for (int id = 0; id < TIdSet::Capacity; ++id)
            windows.UsedWindowIds.add(id);
        FakeImageImporter importer(images, m_target);
        const auto before = Snapshot(m_target);
        try {
            ImportWindow(windows, m_library + QStringLiteral("Extra_preview.bmp"), importer);
            QFAIL("not refused");
        } catch (const Error &e) {
            QCOMPARE(e.message(), AllWindowIdsInUse);
        }
        // The refusal left the target's files as they were.
        QCOMPARE(Snapshot(m_target), before);

        // Replacing a window frees its ID for the import.
        m_dialogs->confirmAnswers.enqueue(true);
        QVERIFY(ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer));
        // The freed Index 0 goes to the imported Main.
        QCOMPARE(IniFile(m_target + QStringLiteral("Main.win")).readInteger(QStringLiteral("Window"),
                                                                            QStringLiteral("Index"), -1), 0);
    }

    // A window file that appears after LoadWindows and differs only in case from the import's name
    // is not in the list, yet the import is still refused.
    void importNextToAnUnlistedWindowFileIsRefused()
    {
        WriteWindow(m_library, {QStringLiteral("Main"), 0});
        WindowList windows;
        windows.LoadWindows(m_target);
        WriteWindow(m_target, {QStringLiteral("main"), 3});   // appeared after the load
        ImageList images;
        FakeImageImporter importer(images, m_target);
        const auto before = Snapshot(m_target);
        QVERIFY_THROWS_EXCEPTION(Error, ImportWindow(windows, m_library + QStringLiteral("Main_preview.bmp"), importer));
        QCOMPARE(Snapshot(m_target), before);
    }

    void exportRefusals_data()
    {
        QTest::addColumn<QString>("window");
        // Export refuses the same paths out of the folder that import does.
        QTest::newRow("file1 leaves the folder") << "[Window]\nIndex=0\n[images]\ncount=1\nname1=X\nfile1=../x\nid1=0\n";
        QTest::newRow("include leaves the folder") << "[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\ncount=1\nfile1=../../y\n";
        // An absolute include path is refused as well.
        QTest::newRow("absolute include") << "[Window]\nIndex=0\n[Include Files]\ncount=1\nfile1=/etc/hostname\n";
    }
    void exportRefusals()
    {
        QFETCH(QString, window);
        WriteTextFile(m_target + QStringLiteral("Main.win"), window);
        WriteBitmap(m_folders->path(QStringLiteral("x.bmp")), {4, 4}, Qt::red);
        TestFolders::writeFile(m_folders->path(QStringLiteral("y")), "outside");
        WindowList windows;
        windows.LoadWindows(m_target);
        const auto before = Snapshot(m_folders->root.path());
        QVERIFY_THROWS_EXCEPTION(Error, ExportWindow(windows, 0, m_library));
        QCOMPARE(Snapshot(m_folders->root.path()), before);
        // A refused export leaves the library empty.
        QVERIFY(FilesOf(m_library).isEmpty());
    }

    void exportReportsAFailedCopy()
    {
        WriteSampleProject(m_source);
        // Without Knob.bmp, the export cannot copy one of its files.
        QFile::remove(m_source + QStringLiteral("Knob.bmp"));
        WindowList windows;
        windows.LoadWindows(m_source);
        // A failed copy makes the export return false and show a message, instead of throwing.
        QVERIFY(!ExportWindow(windows, 0, m_library));
        QCOMPARE(m_dialogs->messages.size(), 1);
        // The message names the missing file and the system's reason.
        QCOMPARE(m_dialogs->messages[0],
                 QStringLiteral("Error: File write, ") + m_source + QStringLiteral("Knob.bmp: \"No such file or directory"));
        // The other files were copied and stay in the library; only Knob.bmp is missing.
        QCOMPARE(FilesOf(m_library), (QStringList{"Knob.img", "Logo.bmp", "Logo.img", "Main.win", "Main_preview.bmp"}));
    }

private:
    // Holds the source, target and library folders under one root; it is made in init and dropped
    // in cleanup.
    std::unique_ptr<TestFolders> m_folders;
    // Gives the queued answers to confirm questions and records each question and message.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QString m_source;
    QString m_target;
    QString m_library;
};

// Builds a main that runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWindowTransfer)
#include "tst_project_windowtransfer.moc"
