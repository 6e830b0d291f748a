/*
 * Tests the folder and file helpers. These cover extension replacement, the program, user-data and
 * data folders worked out from the executable's place and from PROGRAMFILES, APPDATA and
 * XDG_DATA_HOME, the settings INI file, copying with an error dialog, trash copies, and writes
 * that meet a full disk. init gives each test a fresh TestFolders tree and a ScriptedDialogs that
 * records the messages shown. Some folders are kept for the run, so a test that changes the tree
 * or the environment after a first lookup calls ResetFolderCaches. The full-disk cases use
 * RLIMIT_FSIZE or test::FullDisk to make writes fail, then check that the old file is untouched
 * and no stray file is left.
 */
#include "Error.h"
#include "Folders.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace pw;
using pw::test::ScriptedDialogs;
using pw::test::TestFolders;

class FoldersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replaceExt_data();
    void replaceExt();

    void programFolderIsTheExeFolderOnlyWithDll();
    void userDataFolder_data();
    void userDataFolder();
    void userDataFolderFallsBackToXdgData();
    void dataFolderIsCreatedAndKeptForTheRun();
    void dataFolderFallsBackToTheProgramFolder();
    void workingFolders();
    void settingsFile();

    void copyReplacesTheDestination();
    void copyOntoItselfDoesNothing();
    void copyFailures_data();
    void copyFailures();

    void pathParts_data();
    void pathParts();
    void trashTakesTheFilesThatExist();
    void trashNamesTheFileItCouldNotTake();

    void writesOnAFullDisk_data();
    void writesOnAFullDisk();
    void trashOnAFullDiskTakesNothing();

private:
    std::unique_ptr<TestFolders> m_folders;
    // The tests read its messages list to see what was shown to the user.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void FoldersTest::init()
{
    // Cleared so that a value inherited from the environment cannot decide GetUserDataFolder when
    // APPDATA is missing; the XDG test sets it itself.
    qunsetenv("XDG_DATA_HOME");
    m_folders = std::make_unique<TestFolders>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void FoldersTest::cleanup()
{
    // The objects are dropped in the reverse order of init.
    m_dialogs.reset();
    m_folders.reset();
}

void FoldersTest::replaceExt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "x.bmp" << "img" << "x.img";
    QTest::newRow("ext with dot") << "x.bmp" << ".img" << "x.img";
    // Both an empty extension and a lone dot remove the old one: "x.bmp" becomes "x".
    QTest::newRow("empty ext strips") << "x.bmp" << "" << "x";
    QTest::newRow("lone dot strips") << "x.bmp" << "." << "x";
    QTest::newRow("no dot") << "Main" << "win" << "Main.win";
    QTest::newRow("only the last dot") << "/p/a.b.bmp" << "img" << "/p/a.b.img";
    // Only one leading dot is taken off "..img", so ".img" is appended, giving "x..img".
    QTest::newRow("only one leading dot of ext") << "x.bmp" << "..img" << "x..img";
    // A dot in a folder part is no extension, so ".img" is appended to "x".
    QTest::newRow("dotted folder is never cut") << "/home/u/.local/x" << "img" << "/home/u/.local/x.img";
    QTest::newRow("dotted folder, empty ext") << "/home/u/my.proj/Main" << "" << "/home/u/my.proj/Main";
    QTest::newRow("settings name") << "Panelwright" << "ini" << "Panelwright.ini";
    // An empty name still gets the extension, so the result is ".img".
    QTest::newRow("empty name") << "" << "img" << ".img";
}

void FoldersTest::replaceExt()
{
    QFETCH(QString, fileName);
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceExt(fileName, ext), expected);
}

void FoldersTest::programFolderIsTheExeFolderOnlyWithDll()
{
    const QString exe = m_folders->exeFolder;   // .../programs/Maker/Tool/bin/
    // Without a dll folder, the program folder is the parent of bin.
    QCOMPARE(GetExeFolder(), exe);
    QCOMPARE(GetProgramFolder(), m_folders->path(QStringLiteral("programs/Maker/Tool/")));

    QVERIFY(QDir().mkpath(exe + QStringLiteral("dll")));
    // The program folder is kept from the first lookup, so the cache must be reset before the new
    // dll folder counts.
    ResetFolderCaches();
    QCOMPARE(GetProgramFolder(), exe);

    // A file named dll is no folder.
    QVERIFY(QDir(exe + QStringLiteral("dll")).removeRecursively());
    // writeFile creates a plain file named dll.
    TestFolders::writeFile(exe + QStringLiteral("dll"), "x");
    ResetFolderCaches();
    QCOMPARE(GetProgramFolder(), m_folders->path(QStringLiteral("programs/Maker/Tool/")));
}

void FoldersTest::userDataFolder_data()
{
    QTest::addColumn<QString>("programFiles");   // relative to the test root
    QTest::addColumn<QString>("appData");        // relative to the test root
    QTest::addColumn<QString>("exeFolder");      // relative to the test root
    QTest::addColumn<QString>("expected");       // relative to the test root; "<program>" is the program folder without its leading "/"

    // Traced: exe "programs/Maker/Tool/bin" gives program folder "programs/Maker/Tool/". That lies
    // below PROGRAMFILES, so "Maker/Tool/" is appended to APPDATA.
    QTest::newRow("below PROGRAMFILES") << "programs" << "appdata" << "programs/Maker/Tool/bin" << "appdata/Maker/Tool/";
    // The program folder is matched against PROGRAMFILES without regard to letter case.
    QTest::newRow("below PROGRAMFILES in another letter case") << "PROGRAMS" << "appdata" << "programs/Maker/Tool/bin" << "appdata/Maker/Tool/";
    QTest::newRow("trailing slashes in the variables") << "programs/" << "appdata/" << "programs/Maker/Tool/bin" << "appdata/Maker/Tool/";
    // "prog" is a prefix of "programs" as text but is no folder above it, so the whole program
    // path goes below APPDATA.
    QTest::newRow("a name that only starts like PROGRAMFILES") << "prog" << "appdata" << "programs/Maker/Tool/bin" << "appdata/<program>";
    QTest::newRow("elsewhere") << "programs" << "appdata" << "elsewhere/Tool/bin" << "appdata/<program>";
    // Exe folder "programs/Tool" gives program folder "programs/", which equals PROGRAMFILES.
    // Nothing is left to append, so the result is "appdata/".
    QTest::newRow("directly in PROGRAMFILES") << "programs" << "appdata" << "programs/Tool" << "appdata/";
}

void FoldersTest::userDataFolder()
{
    QFETCH(QString, programFiles);
    QFETCH(QString, appData);
    QFETCH(QString, exeFolder);
    QFETCH(QString, expected);
    qputenv("PROGRAMFILES", m_folders->path(programFiles).toUtf8());
    qputenv("APPDATA", m_folders->path(appData).toUtf8());
    SetExeFolderForTesting(m_folders->makeFolder(exeFolder));

    // mid(1) drops the leading "/" of the absolute program folder so it can sit below APPDATA.
    expected.replace(QStringLiteral("<program>"), GetProgramFolder().mid(1));
    QCOMPARE(GetUserDataFolder(), m_folders->path(expected));
    // Trailing slashes in the variables must not produce a doubled slash.
    QVERIFY2(!GetUserDataFolder().contains(QStringLiteral("//")), qPrintable(GetUserDataFolder()));
}

void FoldersTest::userDataFolderFallsBackToXdgData()
{
    qunsetenv("APPDATA");
    qputenv("XDG_DATA_HOME", m_folders->path(QStringLiteral("xdg")).toUtf8());
    // With APPDATA unset, XDG_DATA_HOME takes its place as the base.
    QCOMPARE(GetUserDataFolder(), m_folders->path(QStringLiteral("xdg/Maker/Tool/")));

    qunsetenv("PROGRAMFILES");   // then /opt, which the test tree is not below
    // With the program folder no longer below a program-files folder, its whole path goes below
    // the XDG folder.
    QCOMPARE(GetUserDataFolder(), m_folders->path(QStringLiteral("xdg/")) + GetProgramFolder().mid(1));
}

void FoldersTest::dataFolderIsCreatedAndKeptForTheRun()
{
    const QString expected = m_folders->path(QStringLiteral("appdata/Maker/Tool/"));
    // The folder does not exist before the first call; GetDataFolder creates it.
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(GetDataFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());

    // A new APPDATA changes GetUserDataFolder at once, but GetDataFolder keeps its first answer
    // for the run.
    qputenv("APPDATA", m_folders->path(QStringLiteral("other")).toUtf8());
    QCOMPARE(GetUserDataFolder(), m_folders->path(QStringLiteral("other/Maker/Tool/")));
    QCOMPARE(GetDataFolder(), expected);
}

void FoldersTest::dataFolderFallsBackToTheProgramFolder()
{
    // A file where a parent folder should be: the folder cannot be made.
    TestFolders::writeFile(m_folders->path(QStringLiteral("blocked")), "x");
    qputenv("APPDATA", m_folders->path(QStringLiteral("blocked/appdata")).toUtf8());
    // The fallback is silent: no message is shown.
    QCOMPARE(GetDataFolder(), GetProgramFolder());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void FoldersTest::workingFolders()
{
    const QString data = GetDataFolder();
    // The projects folder is only named, never created here.
    QCOMPARE(GetProjectsFolder(), data + QStringLiteral("Projects/"));
    QVERIFY(!QFileInfo::exists(GetProjectsFolder()));

    // The library and trash folders are created on every call, so removing one is repaired on the
    // next call.
    for (auto get : {&GetLibraryFolder, &GetTrashFolder}) {
        const QString folder = get();
        QVERIFY(folder.startsWith(data));
        QVERIFY(folder.endsWith(u'/'));
        QVERIFY(QFileInfo(folder).isDir());
        // Made again on the next call when someone removed it.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(get(), folder);
        QVERIFY(QFileInfo(folder).isDir());
    }
    QCOMPARE(GetLibraryFolder(), data + QStringLiteral("Library/"));
    QCOMPARE(GetTrashFolder(), data + QStringLiteral("Trash/"));
}

void FoldersTest::settingsFile()
{
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString path = GetSettingsIniPath();
    // The settings file is named after the executable plus ".ini", inside the data folder.
    QCOMPARE(path, GetDataFolder() + exeName + QStringLiteral(".ini"));

    // The folder comes back when it went away during the run.
    QVERIFY(QDir(GetDataFolder()).removeRecursively());
    QCOMPARE(GetSettingsIniPath(), path);
    QVERIFY(QFileInfo(GetDataFolder()).isDir());

    QCOMPARE(ReadSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir")), QString());
    WriteSettingsString(QStringLiteral("Recent"), QStringLiteral("ProjectDir"), QStringLiteral("/home/u/"));
    WriteSettingsString(QStringLiteral("Recent"), QStringLiteral("ImageDir"), QStringLiteral("/pics/"));
    // Section and key match without regard to case. This write replaces the ProjectDir value while
    // keeping the first spelling and place, and lines end in CRLF.
    WriteSettingsString(QStringLiteral("recent"), QStringLiteral("projectdir"), QStringLiteral("/work/"));
    QCOMPARE(TestFolders::readFile(path), QByteArray("[Recent]\r\nProjectDir=/work/\r\nImageDir=/pics/\r\n"));
    // Reads are case-blind as well.
    QCOMPARE(ReadSettingsString(QStringLiteral("RECENT"), QStringLiteral("imagedir")), QStringLiteral("/pics/"));

    // A settings file marked read-only ends the command that writes to it.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    // The refused write throws an Error that names the path, and the read afterwards shows that
    // nothing reached the file.
    try {
        WriteSettingsString(QStringLiteral("Menu"), QStringLiteral("Style"), QStringLiteral("1"));
        QFAIL("the write was not refused");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
    }
    QCOMPARE(ReadSettingsString(QStringLiteral("Menu"), QStringLiteral("Style")), QString());
}

void FoldersTest::copyReplacesTheDestination()
{
    const QString src = m_folders->path(QStringLiteral("a.bmp"));
    const QString dst = m_folders->path(QStringLiteral("b.bmp"));
    TestFolders::writeFile(src, "new picture");
    TestFolders::writeFile(dst, "an older and longer picture");
    // The destination comes first. The shorter new content replaces the longer old content whole,
    // with no old tail left behind.
    QVERIFY(CopyFileWithMessage(dst, src));
    QCOMPARE(TestFolders::readFile(dst), QByteArray("new picture"));
    QCOMPARE(TestFolders::readFile(src), QByteArray("new picture"));
    QVERIFY(m_dialogs->messages.isEmpty());

    const QString fresh = m_folders->path(QStringLiteral("c.bmp"));
    // A destination that did not exist is created.
    QVERIFY(CopyFileWithMessage(fresh, src));
    QCOMPARE(TestFolders::readFile(fresh), QByteArray("new picture"));
}

void FoldersTest::copyOntoItselfDoesNothing()
{
    const QString file = m_folders->path(QStringLiteral("a.img"));
    TestFolders::writeFile(file, "[Image]\r\n");
    QVERIFY(CopyFileWithMessage(file, file));
    // "./a.img" is the same file under another spelling, and it is also left alone.
    QVERIFY(CopyFileWithMessage(m_folders->path(QStringLiteral("./a.img")), file));
    QCOMPARE(TestFolders::readFile(file), QByteArray("[Image]\r\n"));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void FoldersTest::pathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::newRow("file in a folder") << "/p/Main.win" << "Main.win" << "/p/";
    QTest::newRow("dotted folder") << "/home/u/.local/x" << "x" << "/home/u/.local/";
    // A path that ends in a slash has an empty file name.
    QTest::newRow("folder itself") << "/p/" << "" << "/p/";
    // A bare name has an empty folder.
    QTest::newRow("bare name") << "Main.win" << "Main.win" << "";
}

void FoldersTest::pathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    QCOMPARE(FileNameOf(path), fileName);
    QCOMPARE(FolderOf(path), folder);
}

void FoldersTest::trashTakesTheFilesThatExist()
{
    const QString trash = GetTrashFolder();
    TestFolders::writeFile(trash + QStringLiteral("Logo.bmp"), "an older and longer picture");
    const QString picture = m_folders->path(QStringLiteral("Logo.bmp"));
    TestFolders::writeFile(picture, "picture");
    QString failed;
    // The missing Logo.img is skipped and is no failure. An empty reason and an empty failed path
    // mean every existing file was copied, replacing the older trash copy.
    QCOMPARE(CopyToTrash({picture, m_folders->path(QStringLiteral("Logo.img"))}, &failed), QString());
    QCOMPARE(failed, QString());
    QCOMPARE(TestFolders::readFile(trash + QStringLiteral("Logo.bmp")), QByteArray("picture"));
    QVERIFY(!QFileInfo::exists(trash + QStringLiteral("Logo.img")));
    // The original stays where it was; the trash gets a copy.
    QVERIFY(QFileInfo::exists(picture));
}

void FoldersTest::trashNamesTheFileItCouldNotTake()
{
    const QString trash = GetTrashFolder();
    TestFolders::writeFile(trash + QStringLiteral("Main.win"), "kept");
    // A read-only copy already in the trash makes the copy of Main.win fail.
    QVERIFY(QFile::setPermissions(trash + QStringLiteral("Main.win"), QFile::ReadOwner));
    const QString first = m_folders->path(QStringLiteral("Main_preview.bmp"));
    const QString second = m_folders->path(QStringLiteral("Main.win"));
    TestFolders::writeFile(first, "preview");
    TestFolders::writeFile(second, "[Window]\r\n");
    QString failed;
    QVERIFY(!CopyToTrash({first, second}, &failed).isEmpty());
    // failed names the source that could not be copied, and the reason comes back non-empty.
    QCOMPARE(failed, second);
    QCOMPARE(TestFolders::readFile(trash + QStringLiteral("Main.win")), QByteArray("kept"));
    // Gives write permission back to the file left in the temporary tree.
    QFile::setPermissions(trash + QStringLiteral("Main.win"), QFile::ReadOwner | QFile::WriteOwner);
}

void FoldersTest::copyFailures_data()
{
    QTest::addColumn<QString>("source");       // relative to the test root, or absolute
    QTest::addColumn<QString>("dest");         // relative to the test root
    QTest::addColumn<QString>("reason");       // expected text after the quote; empty: any
    QTest::addColumn<QString>("setup");        // "disk full": writes fail past 1 KiB

    QTest::newRow("missing source") << "missing.bmp" << "dest.bmp" << "No such file or directory" << "";
    QTest::newRow("source is a folder") << "folder" << "dest.bmp" << "" << "";
    QTest::newRow("destination folder missing") << "src.bmp" << "nowhere/dest.bmp" << "" << "";
    QTest::newRow("disk full part way") << "src.bmp" << "dest.bmp" << "" << "disk full";
    QTest::newRow("read-only destination") << "src.bmp" << "dest.bmp" << "Access is denied." << "read-only";
}

void FoldersTest::copyFailures()
{
    QFETCH(QString, source);
    QFETCH(QString, dest);
    QFETCH(QString, reason);
    QFETCH(QString, setup);
    // The source is 64 KiB, well past the 1 KiB limit of the disk-full row.
    TestFolders::writeFile(m_folders->path(QStringLiteral("src.bmp")), QByteArray(64 * 1024, 'p'));
    m_folders->makeFolder(QStringLiteral("folder"));
    const QString kept = m_folders->path(QStringLiteral("dest.bmp"));
    TestFolders::writeFile(kept, "keep me");
    if (setup == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup));

    // The file size limit stands in for a full disk, for root as well.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. The limit and the handler are both restored right after the copy.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (setup == QLatin1String("disk full")) {
        rlimit small = saved;
        small.rlim_cur = 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    // The message names the source when it cannot be read, else the copy.
    const QString named = m_folders->path(QFileInfo(m_folders->path(source)).isFile() ? dest : source);
    const bool copied = CopyFileWithMessage(m_folders->path(dest), m_folders->path(source));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    QVERIFY(!copied);

    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString prefix = QStringLiteral("Error: File write, ") + named + QStringLiteral(": \"");
    const QString shown = m_dialogs->messages.first();
    QVERIFY2(shown.startsWith(prefix), qPrintable(shown));
    // The reason after the quote must be non-empty and at most 100 characters.
    QVERIFY2(shown.size() > prefix.size() && shown.size() <= prefix.size() + 100, qPrintable(shown));
    if (!reason.isEmpty())
        QCOMPARE(shown.mid(prefix.size()), reason);
    // A failed copy never costs the file that was there.
    QCOMPARE(TestFolders::readFile(kept), QByteArray("keep me"));
    // Hidden and system entries are listed too, so any temporary file left by the copy would show
    // up here.
    QCOMPARE(QDir(m_folders->root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("dest.bmp"), QStringLiteral("src.bmp")}));
}

void FoldersTest::writesOnAFullDisk_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("INI file") << "ini";
    QTest::newRow("whole file") << "file";
    QTest::newRow("copy") << "copy";
}

// Small writes stay in Qt's buffer until the file is committed: the old file
// must outlive a flush that finds no room.
void FoldersTest::writesOnAFullDisk()
{
    QFETCH(QString, writer);
    // The disk stays full only between fill and release.
    test::FullDisk disk(m_folders->path(QStringLiteral("disk")));
    const QString folder = m_folders->makeFolder(QStringLiteral("disk/project"));
    const QString target = folder + QStringLiteral("Main.win");
    // The images section lets a later read show that the old content still parses.
    const QByteArray old("[Window]\r\nWidth=320\r\n[images]\r\ncount=1\r\nname1=Knob\r\n");
    TestFolders::writeFile(target, old);
    const QString source = m_folders->path(QStringLiteral("source.win"));
    TestFolders::writeFile(source, "[Window]\r\nWidth=100\r\n");
    // Reading before the disk fills confirms the value the end of the test looks for.
    QCOMPARE(IniFile(target).readString(QStringLiteral("images"), QStringLiteral("name1")), QStringLiteral("Knob"));

    disk.fill();
    QString refusal;
    try {
        if (writer == QLatin1String("ini"))
            IniFile(target).writeString(QStringLiteral("images"), QStringLiteral("name1"), QStringLiteral("Key"));
        else if (writer == QLatin1String("file"))
            WriteFileReplacing(target, "[Window]\r\nWidth=100\r\n");
        else
            QVERIFY(!CopyFileWithMessage(target, source));
    } catch (const Error &e) {
        refusal = e.message();
    }
    disk.release();

    if (writer == QLatin1String("copy")) {
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().startsWith(QStringLiteral("Error: File write, ") + target + QStringLiteral(": \"")),
                 qPrintable(m_dialogs->messages.first()));
    } else {
        QCOMPARE(refusal, QStringLiteral("Unable to write to ") + target);
    }
    // The old file must be intact byte for byte, with no temporary file beside it.
    QCOMPARE(TestFolders::readFile(target), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Main.win")});
    QCOMPARE(IniFile(target).readString(QStringLiteral("images"), QStringLiteral("name1")), QStringLiteral("Knob"));
}

// The Trash folder on a full disk: no copy is taken for whole, and the copy
// there before stays.
void FoldersTest::trashOnAFullDiskTakesNothing()
{
    test::FullDisk disk(m_folders->path(QStringLiteral("disk")));
    qputenv("APPDATA", m_folders->path(QStringLiteral("disk/appdata")).toUtf8());
    // The caches are reset so the trash folder is worked out again below the full disk.
    ResetFolderCaches();
    const QString trash = GetTrashFolder();
    QVERIFY(trash.startsWith(m_folders->path(QStringLiteral("disk/"))));
    TestFolders::writeFile(trash + QStringLiteral("Logo.bmp"), "older picture");
    const QString picture = m_folders->path(QStringLiteral("Logo.bmp"));
    const QString imageFile = m_folders->path(QStringLiteral("Logo.img"));
    TestFolders::writeFile(picture, "picture");
    TestFolders::writeFile(imageFile, "[Image]\r\n");

    disk.fill();
    QString failed;
    // imageFile is listed first, so failed names it. The trash keeps only the older Logo.bmp,
    // which shows that picture was not copied either.
    const QString reason = CopyToTrash({imageFile, picture}, &failed);
    disk.release();

    QVERIFY(!reason.isEmpty());
    QCOMPARE(failed, imageFile);
    QCOMPARE(QDir(trash).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Logo.bmp")});
    QCOMPARE(TestFolders::readFile(trash + QStringLiteral("Logo.bmp")), QByteArray("older picture"));
}

QTEST_GUILESS_MAIN(FoldersTest)
#include "tst_core_folders.moc"
