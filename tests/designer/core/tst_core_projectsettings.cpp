/*
 * Tests the project.ini accessors. Each Read function returns a setting from the folder in the
 * global ProjectIniFolder, or its default, and each Write function stores it there. The settings()
 * table wraps every accessor pair as int functions, so the accessor test runs one body per
 * setting. init points ProjectIniFolder at a fresh Project/ folder and cleanup clears it, since
 * all accessors share that global. Other tests cover the range rules of two settings, a screen
 * size read and written by explicit folder, refused writes into a missing folder, and reads and
 * writes with no project loaded.
 */
#include "Error.h"
#include "IniFile.h"
#include "ProjectSettings.h"
#include "TestFolders.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>

using namespace pw;
using pw::test::TestFolders;

namespace {

// One project.ini accessor pair, booleans seen as 0 and 1.
struct Setting {
    const char *section;
    const char *key;
    int defaultValue;
    // For booleans, read gives 0 or 1 and write takes any int.
    std::function<int()> read;
    std::function<void(int)> write;
    bool isBool;
    // A value read back is expected to lie in this range. The defaults let any value through.
    int lowest = INT_MIN;   // what a read gives is held to lowest..highest
    int highest = INT_MAX;

    // held gives what a read should return after writing a value. For example, Count has the range
    // 1..10, so writing 115200 reads back as 10.
    int held(int value) const { return std::clamp(value, lowest, highest); }
};

template <typename R, typename W> Setting boolSetting(const char *section, const char *key, R read, W write)
{
    // Every boolean defaults to 0, meaning false. Reads map true to 1, and writes treat any
    // non-zero value as true. The positional initializer leaves lowest and highest at their
    // full-range defaults.
    return {section, key, 0, [read] { return read() ? 1 : 0; }, [write](int v) { write(v != 0); }, true};
}

template <typename R, typename W>
Setting intSetting(const char *section, const char *key, int def, R read, W write, int lowest = INT_MIN,
                   int highest = INT_MAX)
{
    return {section, key, def, read, write, false, lowest, highest};
}

const QList<Setting> &settings()
{
    // The table is static, so it is built once and the row indices stored by accessor_data keep
    // pointing at the same entries.
    static const QList<Setting> all{
        intSetting("SnapToGrid", "Pixels", 8, ReadSnapPixels, WriteSnapPixels),
        boolSetting("SnapToGrid", "Horizontal", ReadSnapHorizontal, WriteSnapHorizontal),
        boolSetting("SnapToGrid", "Vertical", ReadSnapVertical, WriteSnapVertical),
        boolSetting("Orientation", "Horizontal", ReadOrientationHorizontal, WriteOrientationHorizontal),
        boolSetting("Orientation", "Vertical", ReadOrientationVertical, WriteOrientationVertical),
        boolSetting("Orientation", "FastDraw", ReadFastDraw, WriteFastDraw),
        boolSetting("TouchSettings", "Debounce", ReadDebounce, WriteDebounce),
        intSetting("TouchSettings", "Count", 3, ReadTouchCount, WriteTouchCount, 1, 10),
        intSetting("COM", "Port", -1, ReadComPort, WriteComPort),
        intSetting("COM", "Baud", -1, ReadComBaud, WriteComBaud),
    };
    return all;
}

} // namespace

class ProjectSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void accessor_data();
    void accessor();
    void accessorsFollowTheLastLoadedFolder();
    void snapStepBelowOneReadsAsTheDefault_data();
    void snapStepBelowOneReadsAsTheDefault();
    void touchCountIsHeldToOneToTen_data();
    void touchCountIsHeldToOneToTen();
    void screenSize();
    void writesIntoAMissingFolderAreRefused();
    void noProjectReadsDefaultsAndWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void ProjectSettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path() + QStringLiteral("/Project/");
    QVERIFY(QDir().mkpath(m_folder));
    // The accessors build their path by appending "project.ini" to this value, which is why the
    // folder ends with a slash.
    ProjectIniFolder = m_folder;
}

void ProjectSettingsTest::cleanup()
{
    ProjectIniFolder.clear();
}

void ProjectSettingsTest::accessor_data()
{
    QTest::addColumn<int>("index");
    // There is one data row per table entry, named like "[SnapToGrid] Pixels".
    for (int i = 0; i < settings().size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("[%1] %2").arg(settings()[i].section, settings()[i].key))) << i;
}

void ProjectSettingsTest::accessor()
{
    QFETCH(int, index);
    const Setting &s = settings()[index];
    const QString path = m_folder + QStringLiteral("project.ini");
    const QString section = QString::fromLatin1(s.section);
    const QString key = QString::fromLatin1(s.key);

    // Missing file, then a file that lacks the key: the default.
    QCOMPARE(s.read(), s.defaultValue);
    // The file holds the setting's section with another key, plus a Screen section, so the write
    // can be seen to keep both.
    TestFolders::writeFile(path, "[Screen]\r\nWidth=320\r\n[" + QByteArray(s.section) + "]\r\nOther=5\r\n");
    QCOMPARE(s.read(), s.defaultValue);

    // Written into its own section and key, beside what was there.
    const int value = s.isBool ? 1 : 115200;
    s.write(value);
    QCOMPARE(s.read(), s.held(value));
    // The same IniFile object is read again after the later write, so its reads are expected to
    // reflect the file at each call.
    const IniFile ini(path);
    QCOMPARE(ini.readString(section, key), QString::number(value));
    QCOMPARE(ini.readString(section, QStringLiteral("Other")), QStringLiteral("5"));
    QCOMPARE(ini.readString(QStringLiteral("Screen"), QStringLiteral("Width")), QStringLiteral("320"));

    // 2 lies inside every int setting's range, Count included, so it reads back unchanged.
    s.write(s.isBool ? 0 : 2);
    QCOMPARE(s.read(), s.isBool ? 0 : 2);
    QCOMPARE(ini.readString(section, key), QString::number(s.isBool ? 0 : 2));

    // Names in the file in any letter case; booleans true for any non-zero
    // number; text that is no number gives the default.
    TestFolders::writeFile(path, "[" + QByteArray(s.section).toUpper() + "]\r\n" + QByteArray(s.key).toLower() + "=0x10\r\n");
    QCOMPARE(s.read(), s.isBool ? 1 : s.held(16));
    TestFolders::writeFile(path, "[" + QByteArray(s.section) + "]\r\n" + QByteArray(s.key) + "=yes\r\n");
    QCOMPARE(s.read(), s.defaultValue);
}

void ProjectSettingsTest::accessorsFollowTheLastLoadedFolder()
{
    const QString other = m_dir->path() + QStringLiteral("/Other/");
    QVERIFY(QDir().mkpath(other));
    TestFolders::writeFile(other + QStringLiteral("project.ini"), "[TouchSettings]\r\nCount=7\r\n");
    // init's folder has no project.ini, so Count reads its default of 3 even though Other/ holds
    // 7.
    QCOMPARE(ReadTouchCount(), 3);
    ProjectIniFolder = other;
    QCOMPARE(ProjectIniPath(), other + QStringLiteral("project.ini"));
    QCOMPARE(ReadTouchCount(), 7);
    WriteTouchCount(9);
    // The write replaces only the value and keeps the file's CRLF layout byte for byte.
    QCOMPARE(TestFolders::readFile(other + QStringLiteral("project.ini")), QByteArray("[TouchSettings]\r\nCount=9\r\n"));
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("project.ini")));
}

void ProjectSettingsTest::snapStepBelowOneReadsAsTheDefault_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("16") << QByteArray("16") << 16;
    // Values below 1 give the default 8 rather than being raised to 1.
    QTest::newRow("0") << QByteArray("0") << 8;
    QTest::newRow("negative") << QByteArray("-4") << 8;
}

void ProjectSettingsTest::snapStepBelowOneReadsAsTheDefault()
{
    // The step divides positions on the grid.
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    TestFolders::writeFile(m_folder + QStringLiteral("project.ini"), "[SnapToGrid]\r\nPixels=" + stored + "\r\n");
    QCOMPARE(ReadSnapPixels(), expected);
}

void ProjectSettingsTest::touchCountIsHeldToOneToTen_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("10") << QByteArray("10") << 10;
    // Unlike the snap step, out-of-range numbers go to the nearest bound here, and only text that
    // is not a number gives the default 3.
    QTest::newRow("0 would switch debouncing off") << QByteArray("0") << 1;
    QTest::newRow("negative") << QByteArray("-3") << 1;
    QTest::newRow("300 would never end a touch") << QByteArray("300") << 10;
    QTest::newRow("no number") << QByteArray("many") << 3;
}

void ProjectSettingsTest::touchCountIsHeldToOneToTen()
{
    // The spin edit, the generator and the live run all read it here.
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    TestFolders::writeFile(m_folder + QStringLiteral("project.ini"), "[TouchSettings]\r\nCount=" + stored + "\r\n");
    QCOMPARE(ReadTouchCount(), expected);
}

void ProjectSettingsTest::screenSize()
{
    const QString path = m_folder + QStringLiteral("project.ini");
    // The folder is passed in rather than taken from ProjectIniFolder. A missing file gives 200 by
    // 200, and reading does not create it.
    ScreenSize size = ReadScreenSize(m_folder);
    QCOMPARE(size.width, 200);
    QCOMPARE(size.height, 200);
    QVERIFY(!QFile::exists(path));

    // Section and key match in any letter case. The missing width keeps 200 while height reads
    // 240.
    TestFolders::writeFile(path, "[COM]\r\nPort=3\r\n[screen]\r\nheight=240\r\n");
    size = ReadScreenSize(m_folder);
    QCOMPARE(size.width, 200);
    QCOMPARE(size.height, 240);

    WriteScreenSize(m_folder, {320, 480});
    // height is updated in place under its lower-case name, Width is appended at the end of the
    // section, and [COM] is untouched.
    QCOMPARE(TestFolders::readFile(path), QByteArray("[COM]\r\nPort=3\r\n[screen]\r\nheight=480\r\nWidth=320\r\n"));
    size = ReadScreenSize(m_folder);
    QCOMPARE(size.width, 320);
    QCOMPARE(size.height, 480);
}

void ProjectSettingsTest::writesIntoAMissingFolderAreRefused()
{
    // A recent project that was moved away: reads give defaults, the first
    // write ends the command with the INI layer's message.
    const QString gone = m_dir->path() + QStringLiteral("/Moved/");
    ProjectIniFolder = gone;
    // Reads in a missing folder give defaults without an error.
    QCOMPARE(ReadOrientationHorizontal(), false);
    QCOMPARE(ReadScreenSize(gone).width, 200);
    try {
        WriteOrientationHorizontal(true);
        QFAIL("the write was not refused");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + gone + QStringLiteral("project.ini"));
    }
    QVERIFY_THROWS_EXCEPTION(Error, WriteScreenSize(gone, {100, 100}));
    // Neither refused write created the folder.
    QVERIFY(!QFileInfo::exists(gone));
}

void ProjectSettingsTest::noProjectReadsDefaultsAndWritesNothing()
{
    // With no project loaded, a project.ini in the working folder is no
    // project's: it is neither read nor written.
    const QString before = QDir::currentPath();
    // With the working folder set here, a relative "project.ini" would name this very file.
    QVERIFY(QDir::setCurrent(m_folder));
    TestFolders::writeFile(m_folder + QStringLiteral("project.ini"), "[COM]\r\nPort=3\r\n[TouchSettings]\r\nDebounce=1\r\n");
    ProjectIniFolder.clear();
    const QByteArray stored = TestFolders::readFile(m_folder + QStringLiteral("project.ini"));
    for (const Setting &s : settings()) {
        QCOMPARE(s.read(), s.defaultValue);
        // With no project loaded, every write must be dropped. Ints write 5 and booleans write
        // true.
        s.write(s.isBool ? 1 : 5);
    }
    // The working folder is restored before the final comparison.
    QDir::setCurrent(before);
    QCOMPARE(TestFolders::readFile(m_folder + QStringLiteral("project.ini")), stored);
}

QTEST_GUILESS_MAIN(ProjectSettingsTest)
#include "tst_core_projectsettings.moc"
