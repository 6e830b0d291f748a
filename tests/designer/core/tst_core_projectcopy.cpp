/*
 * Tests ProjectFileNames, which picks the files that belong to a project from its folder, and
 * CopyProjectFiles, which copies them elsewhere and returns the names it could not copy. init and
 * cleanup give each test fresh temporary folders, and writeFiles fills a folder from
 * "name=content" strings. The data rows pin the rules. They select project.ini, each .img with its
 * same-titled .bmp, and each .win with its _preview.bmp. They also take the include files a window
 * lists, if they exist inside the folder, each only once and in listed order.
 */
#include "ProjectCopy.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QtTest>

using namespace pw;
using pw::test::TestFolders;

namespace {

// "name=content" lines become files in folder.
void writeFiles(const QString &folder, const QStringList &files)
{
    for (const QString &file : files) {
        // eq is the position of the first '='. The name is what comes before it and the content is
        // everything after, so the content may itself hold '=', as in "count=2". With no '=', eq
        // is -1, and left(-1) and mid(0) both give the whole string.
        const qsizetype eq = file.indexOf(u'=');
        QByteArray content = file.mid(eq + 1).toUtf8();
        // The rows spell a line break as backslash-n. It becomes CRLF, so the files read as INI
        // text with Windows line ends.
        content.replace("\\n", "\r\n");
        TestFolders::writeFile(folder + file.left(eq), content);
    }
}

} // namespace

class ProjectCopyTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_folders = std::make_unique<TestFolders>(); }
    void cleanup() { m_folders.reset(); }

    void projectFileNames_data();
    void projectFileNames();
    void copyReplacesAndReportsFailures();

private:
    // It is rebuilt in init and dropped in cleanup, so every data row starts with empty folders.
    std::unique_ptr<TestFolders> m_folders;
};

void ProjectCopyTest::projectFileNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty folder") << QStringList() << QStringList();
    QTest::newRow("settings only, other files stay behind")
        << QStringList{"project.ini=[Screen]", "notes.txt=x", "logo.png=x", "main.h=x"}
        << QStringList{"project.ini"};
    QTest::newRow("an image takes its bmp whatever picture it names")
        << QStringList{"logo.img=[Image]\\nExt=png", "logo.bmp=x", "logo.png=x"}
        << QStringList{"logo.img", "logo.bmp"};
    QTest::newRow("an image without its bitmap")
        << QStringList{"logo.img=[Image]"} << QStringList{"logo.img"};
    QTest::newRow("dotted title keeps its first part")
        << QStringList{"a.b.img=[Image]", "a.b.bmp=x", "a.bmp=x"} << QStringList{"a.b.img", "a.b.bmp"};
    // Names are sorted without regard to letter case, so "A" comes before "b".
    QTest::newRow("images in name order")
        << QStringList{"b.img=", "A.img=", "c.img="} << QStringList{"A.img", "b.img", "c.img"};
    QTest::newRow("a window with its preview and include files")
        << QStringList{"main.win=[Include Files]\\ncount=2\\nfile1=keys.h\\nfile2=io.h", "main_preview.bmp=x",
                       "main.bmp=x", "keys.h=x", "io.h=x"}
        << QStringList{"main.win", "main_preview.bmp", "keys.h", "io.h"};
    // Only ok.h survives. A parent path, an absolute path, a subfolder and a bare ".." are all
    // dropped.
    QTest::newRow("include files never reach outside the folder")
        << QStringList{"main.win=[Include Files]\\ncount=5\\nfile1=../up.h\\nfile2=/etc/passwd\\nfile3=sub/x.h"
                       "\\nfile4=..\\nfile5=ok.h",
                       "ok.h=x"}
        << QStringList{"main.win", "ok.h"};
    // A count of 9 with two entries reads those two, and gone.h, which does not exist, is skipped.
    QTest::newRow("missing include files and a count past the entries")
        << QStringList{"main.win=[Include Files]\\ncount=9\\nfile1=gone.h\\nfile2=here.h", "here.h=x"}
        << QStringList{"main.win", "here.h"};
    // k.h appears once, right after the first window that names it, and before b.win.
    QTest::newRow("a file named twice is listed once")
        << QStringList{"a.win=[Include Files]\\ncount=2\\nfile1=k.h\\nfile2=k.h",
                       "b.win=[Include Files]\\ncount=1\\nfile1=k.h", "k.h=x"}
        << QStringList{"a.win", "k.h", "b.win"};
    // A negative count reads no include files, so k.h is not picked.
    QTest::newRow("a damaged count")
        << QStringList{"main.win=[Include Files]\\ncount=-3\\nfile1=k.h", "k.h=x"} << QStringList{"main.win"};
}

void ProjectCopyTest::projectFileNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    const QString folder = m_folders->makeFolder(QStringLiteral("project"));
    writeFiles(folder, files);
    QCOMPARE(ProjectFileNames(folder), expected);
}

void ProjectCopyTest::copyReplacesAndReportsFailures()
{
    test::ScriptedDialogs answers;
    const QString from = m_folders->makeFolder(QStringLiteral("from"));
    writeFiles(from, {"project.ini=[Screen]\\nWidth=320", "logo.img=[Image]", "logo.bmp=new", "notes.txt=x"});

    const QString to = m_folders->makeFolder(QStringLiteral("to"));
    writeFiles(to, {"logo.bmp=old and longer", "other.img=[Image]"});
    // An empty list means every file was copied. The longer logo.bmp at the target is replaced
    // entirely by "new", other.img already there stays, and notes.txt is not a project file, so it
    // is not copied.
    QCOMPARE(CopyProjectFiles(from, to), QStringList());
    QCOMPARE(TestFolders::readFile(to + QStringLiteral("logo.bmp")), QByteArray("new"));
    QCOMPARE(QDir(to).entryList(QDir::Files, QDir::Name),
             (QStringList{"logo.bmp", "logo.img", "other.img", "project.ini"}));

    // A folder where a file must go: that one fails, the others are copied.
    const QString blocked = m_folders->makeFolder(QStringLiteral("blocked"));
    // A folder named logo.img makes the copy of that one file fail.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("logo.img")));
    QCOMPARE(CopyProjectFiles(from, blocked), QStringList{"logo.img"});
    QVERIFY(QFileInfo::exists(blocked + QStringLiteral("logo.bmp")));

    // A target folder that does not exist fails every file, listed in ProjectFileNames order.
    QCOMPARE(CopyProjectFiles(from, m_folders->path(QStringLiteral("missing/"))),
             (QStringList{"project.ini", "logo.img", "logo.bmp"}));
    // ScriptedDialogs collects any messages that would be shown. None may appear, because failures
    // are returned instead.
    QVERIFY(answers.messages.isEmpty());   // the caller reports
}

QTEST_GUILESS_MAIN(ProjectCopyTest)
#include "tst_core_projectcopy.moc"
