/*
 * Tests RecentProjects, a list of ten recent project folders kept in the MRU section of the INI
 * file at GetSettingsIniPath, and the classic menu style flag in the same file. The helpers work
 * together. folders turns letters into /p/X/ paths padded to RecentProjects::Size, and storeMru
 * writes entries under keys 1..n. entriesOf reads positions 1..Size through at, and storedMru
 * reloads the list from disk into a new object. init creates a fresh TestFolders for each test,
 * and the tests expect the settings file to be absent at first.
 */
#include "Folders.h"
#include "IniFile.h"
#include "RecentProjects.h"
#include "TestFolders.h"

#include <QtTest>

using namespace pw;
using pw::test::TestFolders;

namespace {

// Folders A/ to J/ under /p/, or "" for an unused position.
QStringList folders(const QString &letters)
{
    QStringList list;
    for (QChar c : letters)
        list << (c == u'-' ? QString() : QStringLiteral("/p/") + c + u'/');
    // The padding makes every list exactly Size long, so it compares equal to the result of
    // entriesOf.
    while (list.size() < RecentProjects::Size)
        list << QString();
    return list;
}

void storeMru(const QStringList &entries)
{
    IniFile settings(GetSettingsIniPath());
    // Keys are 1-based, and padded empty entries are written too.
    for (int i = 0; i < entries.size(); ++i)
        settings.writeString(QStringLiteral("MRU"), QString::number(i + 1), entries[i]);
}

QStringList entriesOf(const RecentProjects &recent)
{
    QStringList list;
    for (int i = 1; i <= RecentProjects::Size; ++i)
        list << recent.at(i);
    return list;
}

QStringList storedMru()
{
    RecentProjects fromFile;
    fromFile.load();
    return entriesOf(fromFile);
}

} // namespace

class RecentProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadReadsTenPositions();
    void add_data();
    void add();
    void addWritesAllTenKeys();
    void foldersWithoutSlashChangeNothing_data();
    void foldersWithoutSlashChangeNothing();
    void caption_data();
    void caption();
    void menuStyle_data();
    void menuStyle();
    void writeMenuStyle();

private:
    std::unique_ptr<TestFolders> m_folders;
};

void RecentProjectsTest::init()
{
    m_folders = std::make_unique<TestFolders>();
}

void RecentProjectsTest::cleanup()
{
    m_folders.reset();
}

void RecentProjectsTest::loadReadsTenPositions()
{
    // The lower-case "mru" still matches. Keys out of order land by their number, key 11 is
    // ignored, and the quotes around the value of key 10 are removed.
    TestFolders::writeFile(GetSettingsIniPath(), "[mru]\r\n2=/p/B/\r\n1=/p/A/\r\n11=/p/K/\r\n10=\"/p/J/\"\r\n");
    RecentProjects recent;
    recent.load();
    QCOMPARE(entriesOf(recent), folders("AB-------J"));
    QCOMPARE(recent.at(0), QString());
    QCOMPARE(recent.at(11), QString());
}

void RecentProjectsTest::add_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("into an empty list") << folders("") << "/p/A/" << folders("A");
    QTest::newRow("new folder in front") << folders("ABC") << "/p/N/" << folders("NABC");
    // D moves to the front and A..C shift down one place, while E..J keep their positions.
    QTest::newRow("from position 4 to the front, 5..10 stay")
        << folders("ABCDEFGHIJ") << "/p/D/" << folders("DABCEFGHIJ");
    QTest::newRow("already first") << folders("ABC") << "/p/A/" << folders("ABC");
    QTest::newRow("full list drops the tenth") << folders("ABCDEFGHIJ") << "/p/N/" << folders("NABCDEFGHI");
    // The comparison is case-sensitive, so /p/b/ is new and /p/B/ stays.
    QTest::newRow("another letter case is another folder") << folders("ABC") << "/p/b/"
        << (QStringList{"/p/b/", "/p/A/", "/p/B/", "/p/C/"} + folders("").mid(4));
    // In A B A C, the A at position 3 is removed and the new A goes in front, giving A A B C.
    QTest::newRow("the last of two equal entries is the one dropped")
        << folders("ABAC") << "/p/A/" << folders("AABC");
    // The C at position 3 is removed, and A and the gap each move down one place, giving C A -.
    QTest::newRow("a gap shifts with the entries before the dropped one")
        << folders("A-C") << "/p/C/" << folders("CA-");
    // "/" ends with a slash, so unlike a bare name it is accepted.
    QTest::newRow("root folder") << folders("AB") << "/" << (QStringList{"/", "/p/A/", "/p/B/"} + folders("").mid(3));
}

void RecentProjectsTest::add()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    storeMru(before);
    RecentProjects recent;
    recent.load();
    recent.add(added);
    QCOMPARE(entriesOf(recent), after);
    // add also writes the list, and reading the file back gives the same ten entries.
    QCOMPARE(storedMru(), after);
}

void RecentProjectsTest::addWritesAllTenKeys()
{
    TestFolders::writeFile(GetSettingsIniPath(), "[Recent]\r\nProjectDir=/p/\r\n[MRU]\r\n1=/p/A/\r\n[Menu]\r\nStyle=1\r\n");
    RecentProjects recent;
    recent.load();
    recent.add(QStringLiteral("/p/B/"));
    // All ten keys are written, empty ones included. The MRU section stays between Recent and
    // Menu, and those sections are unchanged.
    QCOMPARE(TestFolders::readFile(GetSettingsIniPath()),
             QByteArray("[Recent]\r\nProjectDir=/p/\r\n"
                        "[MRU]\r\n1=/p/B/\r\n2=/p/A/\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n9=\r\n10=\r\n"
                        "[Menu]\r\nStyle=1\r\n"));
}

void RecentProjectsTest::foldersWithoutSlashChangeNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    QTest::newRow("bare name") << QStringLiteral("Project");
}

// Entries without a slash are ignored. Nothing changes in memory, no file is created, and a stored
// list keeps its bytes.
void RecentProjectsTest::foldersWithoutSlashChangeNothing()
{
    QFETCH(QString, folder);
    const QString path = GetSettingsIniPath();
    RecentProjects recent;
    recent.load();
    recent.add(folder);
    QCOMPARE(entriesOf(recent), folders(""));
    QVERIFY(!QFile::exists(path));

    storeMru(folders("AB"));
    const QByteArray before = TestFolders::readFile(path);
    // Reloading picks up the list that storeMru wrote around the object.
    recent.load();
    recent.add(folder);
    QCOMPARE(entriesOf(recent), folders("AB"));
    QCOMPARE(TestFolders::readFile(path), before);
}

void RecentProjectsTest::caption_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("last folder name") << "/home/u/Projects/Demo/" << "Demo";
    QTest::newRow("blanks kept") << "/home/u/My Panel/" << "My Panel";
    // The caption is the last path component, taken before the trailing slash.
    QTest::newRow("a colon is part of a Linux name") << "/home/u/Panel: v2/" << "Panel: v2";
    QTest::newRow("root") << "/" << "";
    QTest::newRow("empty") << "" << "";
}

void RecentProjectsTest::caption()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QCOMPARE(RecentProjects::caption(entry), caption);
}

void RecentProjectsTest::menuStyle_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("classic");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("no key") << QByteArray("[Menu]\r\n") << false;
    QTest::newRow("0") << QByteArray("[Menu]\r\nStyle=0\r\n") << false;
    QTest::newRow("1") << QByteArray("[Menu]\r\nStyle=1\r\n") << true;
    // Only the value 1 means classic. Section and key match in any case and hex is accepted, while
    // 2 and words do not count.
    QTest::newRow("hex 1") << QByteArray("[menu]\r\nstyle=0x1\r\n") << true;
    QTest::newRow("2") << QByteArray("[Menu]\r\nStyle=2\r\n") << false;
    QTest::newRow("word") << QByteArray("[Menu]\r\nStyle=Classic\r\n") << false;
}

void RecentProjectsTest::menuStyle()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, classic);
    // A null QByteArray marks the "no file" row, so nothing is written.
    if (!file.isNull())
        TestFolders::writeFile(GetSettingsIniPath(), file);
    QCOMPARE(ReadClassicMenuStyle(), classic);
}

void RecentProjectsTest::writeMenuStyle()
{
    WriteClassicMenuStyle(true);
    // Writing into a missing file creates it with only the Menu section, holding 1 or 0.
    QCOMPARE(TestFolders::readFile(GetSettingsIniPath()), QByteArray("[Menu]\r\nStyle=1\r\n"));
    QVERIFY(ReadClassicMenuStyle());
    WriteClassicMenuStyle(false);
    QCOMPARE(TestFolders::readFile(GetSettingsIniPath()), QByteArray("[Menu]\r\nStyle=0\r\n"));
    QVERIFY(!ReadClassicMenuStyle());
}

QTEST_GUILESS_MAIN(RecentProjectsTest)
#include "tst_core_recentprojects.moc"
