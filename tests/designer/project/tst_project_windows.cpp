/*
 * Tests for the window list of a project folder. They cover loading the window files, ordering
 * them by their Index key, giving each instance a distinct ID and writing it back, and leaving out
 * files that link outside the folder. They also cover holding coordinates and sizes to their
 * ranges, the position and name lookups, and opening a window with its instances, actions and
 * include files. Each test writes fixture windows and images into a fresh proj folder and calls
 * LoadWindows before any reader or OpenWindow. Readers take a 0-based window position and a
 * 1-based instance number; OpenWindow takes a 1-based position and -1 for the open one.
 */
#include "FixtureProjects.h"
#include "Actions.h"
#include "ImageList.h"
#include "IniFile.h"
#include "WindowFile.h"
#include "WindowList.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Builds a fixture instance whose file defaults to its name when none is given, with image index
// 0. An id of std::nullopt writes the instance without any id key, which loading treats as a
// missing ID.
FixtureInstance Instance(const QString &name, std::optional<int> id, const QString &file = {})
{
    return {name, file.isEmpty() ? name : file, 0, id};
}

} // namespace

// One QTemporaryDir serves the whole test object, while init and cleanup make and remove the proj
// folder inside it, so every test starts from an empty project folder.
class TestProjectWindows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The trailing slash lets the tests build file paths by plain concatenation, as in
        // m_folder + "a.win".
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        QDir().mkpath(m_folder);
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    // With no window files, both a real position and -1 fail to open, and CurrentWindow keeps -1,
    // meaning that no window is open.
    void emptyFolderHasNoWindows()
    {
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.WindowFiles.isEmpty());
        QVERIFY(list.Thumbnails().isEmpty());
        QVERIFY(!list.OpenWindow(1));
        QVERIFY(!list.OpenWindow(-1));
        QCOMPARE(list.CurrentWindow, -1);
    }

    void loadOrdersByIndex_data()
    {
        // Window k of the row gets letter 'a' + k and the k-th value as its Index key.
        QTest::addColumn<QList<int>>("indexes");   // windows a, b, c...; -1: no Index key
        QTest::addColumn<QString>("expected");
        // a=5, b=0, c=2 sort by Index to b (0), c (2), a (5).
        QTest::newRow("5,0,2") << QList<int>{5, 0, 2} << "b,c,a";
        // Two windows with Index 4 keep their load order, a before b.
        QTest::newRow("same ID: later one after") << QList<int>{4, 4} << "a,b";
        // c has no Index key, so it comes before a (1) and b (3).
        QTest::newRow("no Index goes before placed ones") << QList<int>{1, 3, -1} << "c,a,b";
        // Index 1024 counts as no ID, so b moves in front of a (2), as in the row above.
        QTest::newRow("out of range is no ID") << QList<int>{2, 1024} << "b,a";
    }
    void loadOrdersByIndex()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QString, expected);
        for (int i = 0; i < indexes.size(); ++i) {
            // The caption comes from the file name, so the expected string can be written in
            // letters.
            FixtureWindow w{QString(QChar(u'a' + i))};
            if (indexes[i] != -1)
                w.index = indexes[i];
            WriteWindow(m_folder, w);
        }
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(Captions(list).join(u','), expected);
        // The thumbnail picture of a window is its caption plus "_preview.bmp" in the same folder.
        QCOMPARE(list.Thumbnails().first().picturePath,
                 m_folder + Captions(list).first() + QStringLiteral("_preview.bmp"));
        for (int id : indexes)
            QCOMPARE(list.UsedWindowIds.contains(id), id >= 0 && id < 1024);
    }

    // Duplicate and missing instance IDs are rewritten with the first free ID;
    // the instance met first keeps its ID; out-of-range values stay as they are.
    void loadGivesInstancesDistinctIds()
    {
        // Window a: P and Q both claim 7, R has no id, S holds 5000 and T holds -9. P keeps 7, Q
        // gets 0 and R gets 1. The out-of-range S and T are written back unchanged.
        WriteWindow(m_folder, {QStringLiteral("a"), 0, {Instance(QStringLiteral("P"), 7), Instance(QStringLiteral("Q"), 7),
                                Instance(QStringLiteral("R"), std::nullopt), Instance(QStringLiteral("S"), 5000),
                                Instance(QStringLiteral("T"), -9)}});
        // Window b is loaded after a: U wants 0 (taken) and gets 2, V wants 7 (taken) and gets 3,
        // and W has -1, which counts as no ID and gets 4.
        WriteWindow(m_folder, {QStringLiteral("b"), 1, {Instance(QStringLiteral("U"), 0), Instance(QStringLiteral("V"), 7),
                                Instance(QStringLiteral("W"), -1)}});
        WindowList list;
        list.LoadWindows(m_folder);
        const IniFile a(m_folder + QStringLiteral("a.win"));
        const IniFile b(m_folder + QStringLiteral("b.win"));
        // A missing idN key reads as -99, so an ID that was never written back would show up in
        // the comparisons.
        auto id = [](const IniFile &f, int n) { return f.readInteger(QStringLiteral("images"), InstanceKey("id", n), -99); };
        QCOMPARE(id(a, 1), 7);
        QCOMPARE(id(a, 2), 0);
        QCOMPARE(id(a, 3), 1);
        QCOMPARE(id(a, 4), 5000);
        QCOMPARE(id(a, 5), -9);
        QCOMPARE(id(b, 1), 2);   // 0 was taken by a's second instance
        QCOMPARE(id(b, 2), 3);
        QCOMPARE(id(b, 3), 4);
        // Six IDs are in use: 7, 0 and 1 from a, and 2, 3 and 4 from b. The kept values 5000 and
        // -9 are not counted.
        QCOMPARE(list.UsedInstanceIds.count(), 6);
        // Window 0 here is a, and instance 4 is S, whose stored 5000 is outside the range.
        QCOMPARE(list.ReadInstanceId(0, 4), -1);   // out of range reads as no ID

        // A second load changes nothing more.
        const QByteArray before = ReadTextFile(a.path()).toLatin1();
        // Every ID is now distinct, so this load rewrites nothing and the bytes of a.win stay the
        // same.
        list.LoadWindows(m_folder);
        QCOMPARE(ReadTextFile(a.path()).toLatin1(), before);
    }

    // A stored count larger than the instances present must not write id keys for instances that
    // do not exist.
    void damagedCountWritesNoPhantomIds()
    {
        FixtureWindow damaged(QStringLiteral("a"), 0, {Instance(QStringLiteral("P"), std::nullopt)});
        // The count key claims 100000 instances while only name1 is written.
        damaged.instanceCount = 100000;
        WriteWindow(m_folder, damaged);
        WindowList list;
        list.LoadWindows(m_folder);
        const IniFile a(m_folder + QStringLiteral("a.win"));
        // The single instance gets ID 0 written back, and no id2 key appears.
        QCOMPARE(a.readInteger(QStringLiteral("images"), QStringLiteral("id1"), -1), 0);
        QVERIFY(!a.valueExists(QStringLiteral("images"), QStringLiteral("id2")));
        const auto opened = list.OpenWindow(1);
        QVERIFY(opened);
        QCOMPARE(opened->instances.size(), 1);
    }

    // Evil.win is a link out of the folder. Shown.win is a real copy, but its preview is a link
    // out. Only Main lies wholly inside.
    void windowsLinkingOutOfTheFolderAreLeftOut()
    {
        const QString outside = m_dir.path() + QStringLiteral("/outside/");
        QDir().mkpath(outside);
        WriteWindow(outside, FixtureWindow(QStringLiteral("Evil"), 0, {Instance(QStringLiteral("Logo"), std::nullopt)}));
        WriteWindow(outside, FixtureWindow(QStringLiteral("Shown"), 1, {Instance(QStringLiteral("Logo"), std::nullopt)}));
        WriteWindow(m_folder, FixtureWindow(QStringLiteral("Main"), 2, {Instance(QStringLiteral("Logo"), std::nullopt)}));
        QVERIFY(QFile::link(outside + QStringLiteral("Evil.win"), m_folder + QStringLiteral("Evil.win")));
        QVERIFY(QFile::copy(outside + QStringLiteral("Shown.win"), m_folder + QStringLiteral("Shown.win")));
        QVERIFY(QFile::link(outside + QStringLiteral("Shown_preview.bmp"), m_folder + QStringLiteral("Shown_preview.bmp")));
        // The outside windows also hold instances without IDs, so an ID write reaching them would
        // change this snapshot.
        const auto before = Snapshot(outside);

        // Loading gives instances without IDs an ID and writes it back: only
        // into the project's own file.
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(list.WindowFiles, QStringList{m_folder + QStringLiteral("Main.win")});
        // Shown is left out because of its linked preview, and LeftOut names the preview file
        // rather than Shown.win.
        QCOMPARE(list.LeftOut, (QStringList{m_folder + QStringLiteral("Evil.win"),
                                            m_folder + QStringLiteral("Shown_preview.bmp")}));
        // Main's only instance got ID 0, the first free one, in the project's own file.
        QCOMPARE(list.ReadInstanceId(0, 1), 0);
        QCOMPARE(Snapshot(outside), before);
    }

    // Coordinates and sizes are held to -32767..32767, symmetric, so int min also reads as -32767.
    void coordinatesAreHeldToTheRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("ordinary") << "100" << 100;
        QTest::newRow("above") << "40000" << 32767;
        QTest::newRow("below") << "-40000" << -32767;
        QTest::newRow("int max") << "2147483647" << 32767;
        QTest::newRow("int min") << "-2147483648" << -32767;
    }
    void coordinatesAreHeldToTheRange()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        // The instance ID 40000 lies outside the coordinate range, to show that the limit touches
        // only coordinates.
        FixtureInstance logo = Instance(QStringLiteral("Logo"), 40000);
        FixtureWindow window(QStringLiteral("Main"), 0, {logo},
                             ActionText(QStringLiteral("Logo/Ok"), 4, QStringLiteral("x=%1\ny=%1\n").arg(stored)));
        WriteWindow(m_folder, window);
        const QString path = m_folder + QStringLiteral("Main.win");
        // x1, y1, width1 and height1 are overwritten after WriteWindow, so all four hold the raw
        // stored text.
        IniFile(path).update([&](IniDocument &doc) {
            for (const char *key : {"x1", "y1", "width1", "height1"})
                doc.setValue(QStringLiteral("images"), QString::fromLatin1(key), stored);
        });
        // InstanceTable applies the limit to all four rect fields, so "40000" gives QRect(32767,
        // 32767, 32767, 32767).
        const InstanceTable table{IniFile(path)};
        QCOMPARE(table.instance(1).rect, QRect(read, read, read, read));
        QCOMPARE(table.integer("id", 1, -1), 40000);   // no coordinate: read as it is
        // The static readers take a file path instead of a position and apply the same limit.
        QCOMPARE(WindowList::ReadInstanceXOf(path, 1), read);
        QCOMPARE(WindowList::ReadInstanceYOf(path, 1), read);
        const ActionInfo action = ReadActionOf(path, QStringLiteral("Logo/Ok"));
        QCOMPARE(action.x, read);
        QCOMPARE(action.y, read);
    }

    // The lookup matches the whole caption exactly and is case-sensitive. It only accepts the name
    // without ".win", and it gives -1 when nothing matches.
    void findWindowFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pos");
        // "Main" is found at 1, not inside "SubMain" at 0.
        QTest::newRow("exact after a longer name") << "Main" << 1;
        QTest::newRow("longer name") << "SubMain" << 0;
        QTest::newRow("case counts") << "main" << -1;
        QTest::newRow("with extension") << "Main.win" << -1;
        QTest::newRow("empty") << "" << -1;
        // Only the ".win" extension is cut from file names, so "v1.2" keeps its dot and is found
        // at 2.
        QTest::newRow("dotted name") << "v1.2" << 2;
    }
    void findWindowFile()
    {
        QFETCH(QString, name);
        QFETCH(int, pos);
        // The Index values 0, 1 and 2 fix the load positions that the data rows expect.
        WriteWindow(m_folder, {QStringLiteral("SubMain"), 0});
        WriteWindow(m_folder, {QStringLiteral("Main"), 1});
        WriteWindow(m_folder, {QStringLiteral("v1.2"), 2});
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(list.FindWindowFile(name), pos);
    }

    // Text boxes are numbered across the window's named instances in order, skipping buttons; an
    // unknown section gives the total count.
    void textAreaNumber_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("number");
        // Knob's Value is 0 and its Name is 1 (Press is a button), and the Dial instance Knob_1
        // has Label 2 and Text 3.
        QTest::newRow("second instance's second box") << "Knob_1/Text" << 3;
        QTest::newRow("first box") << "Knob/Value" << 0;
        // A button has no text-box number, so it falls through to the total of 4, like a missing
        // section.
        QTest::newRow("button is no text box") << "Knob/Press" << 4;
        QTest::newRow("no match counts all") << "Nothing/Here" << 4;
        // A section without a slash matches no area and also gives the total.
        QTest::newRow("no slash") << "Knob" << 4;
        // Instance and area names match without regard to case, so KNOB_1/label finds Knob_1's
        // Label at 2.
        QTest::newRow("case of section names") << "KNOB_1/label" << 2;
    }
    void textAreaNumber()
    {
        QFETCH(QString, section);
        QFETCH(int, number);
        // Knob: text boxes Value and Label around a button; Dial: text boxes Label and Text.
        WriteImage(m_folder, {QStringLiteral("Knob"), 0, {40, 20},
                              {{QStringLiteral("Value"), 1}, {QStringLiteral("Press"), 0}, {QStringLiteral("Name"), 1}}});
        WriteImage(m_folder, {QStringLiteral("Dial"), 1, {40, 20},
                              {{QStringLiteral("Label"), 1}, {QStringLiteral("Text"), 1}}});
        WriteWindow(m_folder, {QStringLiteral("W"), 0, {Instance(QStringLiteral("Knob"), 0),
                                {QString(), QStringLiteral("Knob"), 0, 1},   // nameless: skipped
                                Instance(QStringLiteral("Knob_1"), 2, QStringLiteral("Dial"))}});
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(list.TextAreaNumber(0, section), number);
        // Position 1 has no window, which gives 0 rather than an error.
        QCOMPARE(list.TextAreaNumber(1, section), 0);
    }

    void readersCheckPositionsAndNumbers()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        // Positions outside the list give -1 or an empty string rather than failing, for windows
        // (0-based) and for instances (1-based) alike.
        QCOMPARE(list.ReadWindowIndex(-1), -1);
        QCOMPARE(list.ReadWindowIndex(2), -1);
        QCOMPARE(list.ReadWindowIndex(1), 1);
        QCOMPARE(list.GetWindowFile(5), QString());
        QCOMPARE(list.ReadInstanceCount(7), 0);
        QCOMPARE(list.ReadInstanceName(0, 2), QStringLiteral("Knob"));
        QCOMPARE(list.ReadInstanceName(0, 3), QString());
        // Instance number 0 is outside the 1-based range.
        QCOMPARE(list.ReadInstanceName(0, 0), QString());
        QCOMPARE(list.ReadInstanceX(0, 2), 100);
        QCOMPARE(list.ReadInstanceX(0, 3), -1);
        QCOMPARE(list.ReadInstanceY(9, 1), -1);
        QCOMPARE(list.ReadInstanceImageIndex(0, 2), 5);
        // An empty path gives -1.
        QCOMPARE(list.ReadInstanceImageIndexOf(QString(), 1), -1);
        QCOMPARE(list.FindInstanceImage(1, QStringLiteral("Knob_1")), QStringLiteral("Knob"));
        QCOMPARE(list.FindInstanceImage(1, QStringLiteral("Nope")), QString());
        QCOMPARE(list.ReadIncludeFile(0, 1), QString());
        // ReadCurInstanceId reads from the open window only, and none has been opened yet.
        QCOMPARE(list.ReadCurInstanceId(1), -1);   // no window open
    }

    // The clear settings act only on an open window: before OpenWindow the readers give false and
    // 0, and the writers change no file.
    void clearSettingsNeedAnOpenWindow()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        const QByteArray before = ReadTextFile(list.WindowFiles[0]).toLatin1();
        QCOMPARE(list.ReadClearFirst(-1), false);
        QCOMPARE(list.ReadClearColor(-1), 0);
        list.WriteClearFirst(-1, true);
        list.WriteClearColor(-1, 123);
        QCOMPARE(ReadTextFile(list.WindowFiles[0]).toLatin1(), before);

        // After OpenWindow(1), position -1 stands for the open window, which is position 0, Main.
        QVERIFY(list.OpenWindow(1));
        QCOMPARE(list.ReadClearFirst(-1), true);
        QCOMPARE(list.ReadClearColor(-1), 0x0000FF);
        list.WriteClearColor(-1, 0x00FF00);
        // The write through -1 shows when reading position 0, so both refer to the same window.
        QCOMPARE(list.ReadClearColor(0), 0x00FF00);
        list.CloseCurrentWindow();
        // Closing the window makes -1 read as no window again.
        QCOMPARE(list.ReadClearFirst(-1), false);
    }

    void openWindowShowsInstancesAndActions()
    {
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(Captions(list), (QStringList{QStringLiteral("Main"), QStringLiteral("Settings")}));
        const auto w = list.OpenWindow(1);
        QVERIFY(w);
        QCOMPARE(list.CurrentWindow, 1);
        QCOMPARE(w->name, QStringLiteral("Main"));
        // The window enum and the canvas colour come from the sample project's Main window file.
        QCOMPARE(w->windowEnum, QStringLiteral("WINDOW_MAIN"));
        QCOMPARE(w->size, QSize(320, 240));
        QCOMPARE(w->canvasColor(), QColor(Qt::red));
        QCOMPARE(w->instances.size(), 2);
        // An instance's tag holds its 1-based number shifted left by 16, so instance 2 has 131072.
        QCOMPARE(w->instances[1].tag, quint32(2 << 16));
        QCOMPARE(w->instances[1].instance.rect, QRect(100, 50, 40, 20));
        QCOMPARE(w->instances[1].picture.size(), QSize(40, 20));
        // ActionSections lists the "instance/area" sections of the open window in file order.
        QCOMPARE(list.ActionSections,
                 (QStringList{QStringLiteral("Logo/Ok"), QStringLiteral("Logo/Label"), QStringLiteral("Knob/Text")}));
        const ActionRow &knobText = w->actionRows[2];
        QCOMPARE(knobText.area.rect, QRect(101, 51, 30, 12));
        // A text box's tag adds the box number (2) to the tag of its instance, so it is not an
        // instance tag but still maps back to instance 2.
        QCOMPARE(knobText.boxTag, quint32((2 << 16) + 2));
        QVERIFY(!IsInstanceTag(knobText.boxTag));
        QCOMPARE(InstanceOfTag(knobText.boxTag), 2);

        const auto settings = list.OpenWindow(2);
        QCOMPARE(settings->canvasColor(), QColor(Qt::black));
        // ActionSections now follows Settings, the last window opened, and a position past its end
        // gives an empty string.
        QCOMPARE(list.GetActionSection(1), QStringLiteral("Knob_1/Text"));
        QCOMPARE(list.GetActionSection(2), QString());
        // A failed open leaves CurrentWindow on the window opened before.
        QVERIFY(!list.OpenWindow(3));
        QCOMPARE(list.CurrentWindow, 2);
        QCOMPARE(list.OpenWindow(-1)->name, QStringLiteral("Settings"));
    }

    // Width 100000 is held to 2047 and Height -5 to 1. Reading instances stops at the first number
    // without a name, so C (name3) is never read.
    void openWindowClampsSizeAndStopsAtMissingName()
    {
        WriteTextFile(m_folder + QStringLiteral("w.win"),
                      QStringLiteral("[Window]\nWidth=100000\nHeight=-5\nIndex=0\n[images]\ncount=3\n"
                                     "name1=A\nname3=C\nx1=4\n"));
        WindowList list;
        list.LoadWindows(m_folder);
        const auto w = list.OpenWindow(1);
        QVERIFY(w);
        QCOMPARE(w->size, QSize(2047, 1));
        QCOMPARE(w->instances.size(), 1);
        // Only x1 was given; y, width and height come out as 1.
        QCOMPARE(w->instances[0].instance.rect, QRect(4, 1, 1, 1));
        // No image file exists for A, so its picture stays null.
        QVERIFY(w->instances[0].picture.isNull());
    }

    // The title "../secret" points at an existing bitmap outside the folder, yet no picture path
    // is set and nothing is loaded.
    void openWindowKeepsInstanceTitlesInsideProject()
    {
        const QString outside = m_dir.path() + QStringLiteral("/secret");
        WriteBitmap(outside + QStringLiteral(".bmp"), {4, 4}, Qt::red);
        WriteTextFile(m_folder + QStringLiteral("w.win"),
                      QStringLiteral("[Window]\nIndex=0\n[images]\ncount=1\nname1=X\nfile1=../secret\nid1=0\n"));
        WindowList list;
        list.LoadWindows(m_folder);
        const auto w = list.OpenWindow(1);
        QVERIFY(w);
        QVERIFY(w->instances[0].picturePath.isEmpty());
        QVERIFY(w->instances[0].picture.isNull());
    }

    void includeFiles_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("files");
        // Include files are read from [Include Files] as file1..fileN, with N from the count key.
        QTest::newRow("in order") << "count=2\nfile1=a.h\nfile2=b.h\n" << QStringList{"a.h", "b.h"};
        // Reading follows the key numbers, not the order of lines in the file.
        QTest::newRow("number order, not file order") << "count=2\nfile2=b.h\nfile1=a.h\n" << QStringList{"a.h", "b.h"};
        // An empty file2 and a missing file3 are skipped without stopping the walk.
        QTest::newRow("empty and missing skipped") << "count=4\nfile1=a.h\nfile2=\nfile4=d.h\n" << QStringList{"a.h", "d.h"};
        QTest::newRow("beyond count ignored") << "count=1\nfile1=a.h\nfile2=b.h\n" << QStringList{"a.h"};
        // Without a count key, no file is read.
        QTest::newRow("no count") << "file1=a.h\n" << QStringList{};
        QTest::newRow("keys without case") << "COUNT=1\nFile1=a.h\n" << QStringList{"a.h"};
        // Only keys of the exact form file<N> count; file01, filex and file are ignored.
        QTest::newRow("other keys") << "count=3\nfile01=a.h\nfilex=b.h\nfile=c.h\nfile3=d.h\n" << QStringList{"d.h"};
        // A count of two billion still gives both files, the one at key 1999999999 included.
        QTest::newRow("damaged count") << "count=2000000000\nfile1=a.h\nfile1999999999=z.h\n"
                                       << QStringList{"a.h", "z.h"};
    }
    void includeFiles()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, files);
        WriteTextFile(m_folder + QStringLiteral("w.win"),
                      QStringLiteral("[Window]\nIndex=0\n[images]\ncount=0\n[Include Files]\n") + section);
        WindowList list;
        list.LoadWindows(m_folder);
        const auto w = list.OpenWindow(1);
        QVERIFY(w);
        QCOMPARE(w->includeFiles, files);
    }

    // A count of two billion instances in a hand-edited file: every walk over
    // the instances looks only at the two that are there.
    void damagedInstanceCountStaysCheap()
    {
        WriteImage(m_folder, {QStringLiteral("Knob"), 0, {40, 20}, {{QStringLiteral("Text"), 1}}});
        FixtureWindow damaged(QStringLiteral("W"), 0, {Instance(QStringLiteral("Knob"), 0),
                                                       Instance(QStringLiteral("Knob_1"), 1, QStringLiteral("Knob"))},
                              ActionText(QStringLiteral("Knob/Text"), 0) + ActionText(QStringLiteral("Knob_1/Text"), 0));
        damaged.instanceCount = 2000000000;
        WriteWindow(m_folder, damaged);
        QElapsedTimer timer;
        timer.start();
        WindowList list;
        list.LoadWindows(m_folder);
        QCOMPARE(list.OpenWindow(1)->instances.size(), 2);
        // Knob's Text box is 0 and Knob_1's is 1; an unknown section gives the total, 2.
        QCOMPARE(list.TextAreaNumber(0, QStringLiteral("Knob_1/Text")), 1);
        QCOMPARE(list.TextAreaNumber(0, QStringLiteral("None/Here")), 2);
        QCOMPARE(list.FindInstanceImage(0, QStringLiteral("Knob_1")), QStringLiteral("Knob"));
        QCOMPARE(list.FindInstanceImage(0, QStringLiteral("Nope")), QString());
        QCOMPARE(list.ReadActionInstanceId(0, QStringLiteral("Knob_1/Text")), 1);
        QCOMPARE(list.ReadActionInstanceId(0, QStringLiteral("Nope/Text")), -1);
        // Adds actions for a new area New of image Knob to the windows that show Knob.
        list.AddAreaActions(QStringLiteral("Knob"), QStringLiteral("New"));

        ImageList images;
        images.LoadImages(m_folder);
        QList<AreaInfo> rows = images.OpenImage(0)->areas;
        // OldAreaName and RenamedArea tell SaveAreas which area was renamed, so it can rename the
        // matching action sections in the given window files.
        images.OldAreaName = QStringLiteral("Text");
        images.RenamedArea = 0;
        rows[0].name = QStringLiteral("Label");
        images.SaveAreas(rows, list.WindowFiles);
        // Removes area New, which the call above added, together with its action sections in those
        // windows.
        images.DeleteArea(QStringLiteral("New"), 1, list.WindowFiles);
        // Both instances' Text sections now read Label, and no New section remains.
        QCOMPARE(list.GetActionSections(0), (QStringList{QStringLiteral("Knob/Label"), QStringLiteral("Knob_1/Label")}));
        // The time limit catches a walk over the stored count instead of over the instances
        // present.
        QVERIFY2(timer.elapsed() < 10000, "walked the stored count instead of the instances");
    }

private:
    // Lives as long as the test object; each test uses the proj folder inside it, and the outside
    // folder also goes here.
    QTemporaryDir m_dir;
    QString m_folder;
};

// Builds a main that runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProjectWindows)
#include "tst_project_windows.moc"
