// Editing the open window's file: placing and deleting instances, writing
// back the editor's state, the area boxes' places and the preview bitmap.

#include "Error.h"
#include "FixtureProjects.h"
#include "IdSet.h"
#include "IniFile.h"
#include "WindowList.h"
#include "WindowPreview.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Reads key n of the [images] section, for example name3, through InstanceKey.
QString Images(const QString &path, const char *key, int n)
{
    return IniFile(path).readString(QStringLiteral("images"), InstanceKey(key, n));
}

// Lists the instance names of an opened window in the order its instances are held.
QStringList InstanceNames(const OpenedWindow &w)
{
    QStringList names;
    for (const WindowInstanceView &view : w.instances)
        names.append(view.instance.name);
    return names;
}

// The section text of a file from its header to the next one.
QString SectionText(const QString &path, const QString &section)
{
    // The next header is found by searching for CRLF followed by [, matching the line endings the
    // code writes. A missing section gives an empty string, and the last section runs to the end
    // of the file. For example, [A]\r\nx=1\r\n[B] gives [A]\r\nx=1.
    const QString text = ReadTextFile(path);
    const qsizetype start = text.indexOf(u'[' + section + u']');
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\r\n["), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QByteArray Bytes(const QString &path)
{
    // Returns an empty array when the file cannot be opened, so a missing file compares as no
    // bytes.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Knob: text box Text at 1,1 and button Press at 5,5.
FixtureImage Knob()
{
    // Knob uses image index 5 and is 40 x 20. Its two areas give every placed Knob two action
    // sections.
    return {QStringLiteral("Knob"), 5, {40, 20},
            {{QStringLiteral("Text"), 1, 1, 1, 30, 12}, {QStringLiteral("Press"), 0, 5, 5, 10, 10}}};
}

} // namespace

class TestWindowEdits : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Each test starts with an empty proj folder inside the temporary directory that lives as
        // long as the test object.
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        QDir().mkpath(m_folder);
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    // Knob three times, then the first deleted and two more: a name is never
    // one the window already has, the freed ID is taken again.
    void placingNamesInstances()
    {
        WriteImage(m_folder, Knob());
        WriteWindow(m_folder, {QStringLiteral("W"), 0});
        const QString win = m_folder + QStringLiteral("W.win");
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        QStringList shown;
        // place adds each new name to shown, so later placements treat it as taken.
        auto place = [&](QPoint at) {
            const PlacedInstance placed = list.AddWindowImage(QStringLiteral("Knob"), {at, QSize(40, 20)}, shown);
            shown.append(placed.view.instance.name);
            return placed;
        };
        place({0, 0});
        place({0, 0});
        const PlacedInstance third = place({100, 50});
        QCOMPARE(shown, (QStringList{"Knob", "Knob_1", "Knob_2"}));

        // The third instance's view tag is InstanceTag(3), and its picture has the image's 40 x 20
        // size.
        QCOMPARE(third.view.tag, InstanceTag(3));
        QCOMPARE(third.view.picture.size(), QSize(40, 20));
        QCOMPARE(third.actionRows.size(), 2);
        QCOMPARE(third.actionRows[0].section, QStringLiteral("Knob_2/Text"));
        // Area Text at 1,1 inside an instance placed at 100,50 lands at 101,51 and keeps its 30 x
        // 12 size.
        QCOMPARE(third.actionRows[0].area.rect, QRect(101, 51, 30, 12));
        QCOMPARE(third.actionRows[1].boxTag, InstanceTag(3) + 3);   // [Press] is the file's fourth section
        // The first two instances give four sections (Knob/Text, Knob/Press, Knob_1/Text,
        // Knob_1/Press), so the third instance's sections start at offset 4.
        QCOMPARE(list.ActionSections.mid(4), (QStringList{"Knob_2/Text", "Knob_2/Press"}));

        // IDs 0 and 1 belong to the first two instances, so the third gets 2. Its index 5 and
        // height 20 come from the image.
        QCOMPARE(IniFile(win).readInteger(QStringLiteral("images"), QStringLiteral("count"), 0), 3);
        QCOMPARE(Images(win, "name", 3), QStringLiteral("Knob_2"));
        QCOMPARE(Images(win, "file", 3), QStringLiteral("Knob"));
        QCOMPARE(Images(win, "index", 3), QStringLiteral("5"));
        QCOMPARE(Images(win, "id", 3), QStringLiteral("2"));
        QCOMPARE(Images(win, "x", 3), QStringLiteral("100"));
        QCOMPARE(Images(win, "height", 3), QStringLiteral("20"));
        // A new action starts with kind 0, window and area None, char code -1, and a user key
        // present.
        const ActionInfo action = ReadActionOf(win, QStringLiteral("Knob_2/Press"));
        QCOMPARE(action.name, QStringLiteral("Press"));
        QCOMPARE(action.kind, 0);
        QCOMPARE(action.window, QStringLiteral("None"));
        QCOMPARE(action.area, QStringLiteral("None"));
        QCOMPARE(action.charCode, -1);
        QVERIFY(IniFile(win).valueExists(QStringLiteral("Knob_2/Press"), QStringLiteral("user")));

        // Deleting instance 1 frees ID 0 and returns the reopened window, whose names then replace
        // shown.
        const auto reopened = list.DeleteWindowImage(1);
        QVERIFY(reopened);
        shown = InstanceNames(*reopened);
        QCOMPARE(shown, (QStringList{"Knob_1", "Knob_2"}));
        QVERIFY(!list.UsedInstanceIds.contains(0));
        // The next placement reuses the freed name Knob and ID 0 as instance 3. The one after
        // skips Knob_1 and Knob_2 to reach Knob_3, with ID 3.
        place({0, 0});
        place({0, 0});
        QCOMPARE(shown, (QStringList{"Knob_1", "Knob_2", "Knob", "Knob_3"}));
        QCOMPARE(Images(win, "name", 4), QStringLiteral("Knob_3"));
        QCOMPARE(Images(win, "id", 3), QStringLiteral("0"));
        QCOMPARE(Images(win, "id", 4), QStringLiteral("3"));
        // Reopening the window lists the same names that shown tracked.
        QCOMPARE(InstanceNames(*list.OpenWindow(-1)), shown);
    }

    void placingComparesNamesWithoutCase()
    {
        WriteImage(m_folder, Knob());
        WriteWindow(m_folder, {QStringLiteral("W"), 0, {{QStringLiteral("knob"), QStringLiteral("Knob"), 5, 0}}});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        // The window already shows knob, which blocks Knob because names compare without case, so
        // Knob_1 is chosen.
        const PlacedInstance placed = list.AddWindowImage(QStringLiteral("Knob"), {0, 0, 40, 20}, {"knob"});
        QCOMPARE(placed.view.instance.name, QStringLiteral("Knob_1"));
    }

    void placingWithAllInstanceIdsTakenWritesNoId()
    {
        WriteImage(m_folder, Knob());
        WriteWindow(m_folder, {QStringLiteral("W"), 0});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        // With every instance ID taken, placing still goes ahead and writes id -1 instead of
        // throwing.
        for (int id = 0; id < TIdSet::Capacity; ++id)
            list.UsedInstanceIds.add(id);
        list.AddWindowImage(QStringLiteral("Knob"), {0, 0, 40, 20}, {});
        QCOMPARE(Images(m_folder + QStringLiteral("W.win"), "id", 1), QStringLiteral("-1"));
    }

    void placingAnImageWithoutAreasWritesNoActions()
    {
        FixtureImage plain(QStringLiteral("Plain"), 1, {16, 16}, {{QStringLiteral("Hidden")}});
        // areaCount 0 hides the Hidden area, so no action rows or sections are written.
        plain.areaCount = 0;
        WriteImage(m_folder, plain);
        WriteWindow(m_folder, {QStringLiteral("W"), 0});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        const PlacedInstance placed = list.AddWindowImage(QStringLiteral("Plain"), {0, 0, 16, 16}, {});
        QVERIFY(placed.actionRows.isEmpty());
        QVERIFY(list.GetActionSections(0).isEmpty());
    }

    void placingIsRefusedWithoutWindowOrWithAPathTitle()
    {
        WriteImage(m_folder, Knob());
        WriteWindow(m_folder, {QStringLiteral("W"), 0});
        WindowList list;
        list.LoadWindows(m_folder);
        // With no window open the call throws. With W open, a title holding ../ throws before the
        // file changes or an ID is taken.
        QVERIFY_THROWS_EXCEPTION(Error, list.AddWindowImage(QStringLiteral("Knob"), {0, 0, 4, 4}, {}));
        QVERIFY(list.OpenWindow(1));
        const QByteArray before = Bytes(m_folder + QStringLiteral("W.win"));
        QVERIFY_THROWS_EXCEPTION(Error, list.AddWindowImage(QStringLiteral("../Knob"), {0, 0, 4, 4}, {}));
        QCOMPARE(Bytes(m_folder + QStringLiteral("W.win")), before);
        QVERIFY(list.UsedInstanceIds.isEmpty());
    }

    // The image an instance shows when opened: file<n> of the first instance
    // of that name, or the name when that is empty.
    void openingTakesTheFirstInstanceOfANamesImage()
    {
        WriteImage(m_folder, Knob());
        WriteImage(m_folder, {QStringLiteral("Dial"), 6, {8, 8}});
        // Instance 2 is named A, so it shows Knob, taken from the first A, rather than its own
        // file Dial. Instance 3 has an empty file key and shows its own name.
        WriteWindow(m_folder, {QStringLiteral("W"), 0,
                               {{QStringLiteral("A"), QStringLiteral("Knob"), 5, 0},
                                {QStringLiteral("A"), QStringLiteral("Dial"), 6, 1},
                                {QStringLiteral("Dial"), QString(), 6, 2}}});
        WindowList list;
        list.LoadWindows(m_folder);
        const auto w = list.OpenWindow(1);
        QVERIFY(w);
        QCOMPARE(w->instances[1].instance.imageTitle(), QStringLiteral("Knob"));
        QCOMPARE(w->instances[2].instance.imageTitle(), QStringLiteral("Dial"));
    }

    void deletingRenumbers_data()
    {
        // Knob, Knob_1, Knob_2 and Dial hold IDs 10 to 13. Deleting one moves each later instance
        // down a number and frees the deleted one's ID. Deleting Knob must keep Knob_1/Text, even
        // though that section's name starts with Knob.
        QTest::addColumn<int>("instance");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<int>("freedId");
        QTest::newRow("second of four") << 2 << QStringList{"Knob", "Knob_2", "Dial"}
                                        << QStringList{"Knob/Text", "Knob_2/Text", "Dial/Text"} << 11;
        QTest::newRow("Knob, not Knob_1") << 1 << QStringList{"Knob_1", "Knob_2", "Dial"}
                                          << QStringList{"Knob_1/Text", "Knob_2/Text", "Dial/Text"} << 10;
        QTest::newRow("last") << 4 << QStringList{"Knob", "Knob_1", "Knob_2"}
                              << QStringList{"Knob/Text", "Knob_1/Text", "Knob_2/Text"} << 13;
    }
    void deletingRenumbers()
    {
        QFETCH(int, instance);
        QFETCH(QStringList, names);
        QFETCH(QStringList, sections);
        QFETCH(int, freedId);
        // Each image has one area, Text, so each instance owns exactly one action section, written
        // in instance order.
        WriteImage(m_folder, {QStringLiteral("Knob"), 5, {40, 20}, {{QStringLiteral("Text"), 1}}});
        WriteImage(m_folder, {QStringLiteral("Dial"), 6, {8, 8}, {{QStringLiteral("Text"), 1}}});
        QString actions;
        for (const char *name : {"Knob", "Knob_1", "Knob_2", "Dial"})
            actions += ActionText(QLatin1String(name) + QStringLiteral("/Text"), 0);
        WriteWindow(m_folder, {QStringLiteral("W"), 0,
                               {{QStringLiteral("Knob"), QStringLiteral("Knob"), 5, 10, 1, 2, 40, 20},
                                {QStringLiteral("Knob_1"), QStringLiteral("Knob"), 5, 11, 3, 4, 40, 20},
                                {QStringLiteral("Knob_2"), QStringLiteral("Knob"), 5, 12, 5, 6, 40, 20},
                                {QStringLiteral("Dial"), QStringLiteral("Dial"), 6, 13, 7, 8, 8, 8}},
                               actions});
        const QString win = m_folder + QStringLiteral("W.win");
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        // The table is read before deleting, so each surviving instance can be compared with its
        // old keys, apart from its number.
        QMap<QString, InstanceInfo> before;
        {
            const InstanceTable table{IniFile(win)};
            for (int n = 1; n <= 4; ++n)
                before.insert(table.instance(n).name, table.instance(n));
        }

        const auto reopened = list.DeleteWindowImage(instance);
        QVERIFY(reopened);
        QCOMPARE(InstanceNames(*reopened), names);
        QCOMPARE(list.GetActionSections(0), sections);
        QCOMPARE(list.ActionSections, sections);
        QVERIFY(!list.UsedInstanceIds.contains(freedId));
        // Three IDs remain, one for each surviving instance.
        QCOMPARE(list.UsedInstanceIds.count(), 3);

        const InstanceTable table{IniFile(win)};
        QCOMPARE(table.count(), 3);
        for (int n = 1; n <= 3; ++n) {
            InstanceInfo expected = before.value(names[n - 1]);
            expected.number = n;
            const InstanceInfo moved = table.instance(n);
            QCOMPARE(moved.name, expected.name);
            QCOMPARE(moved.file, expected.file);
            QCOMPARE(moved.imageIndex, expected.imageIndex);
            QCOMPARE(moved.id, expected.id);
            QCOMPARE(moved.rect, expected.rect);
        }
        // Number 4 must have no key left once the instances have shifted down.
        for (const char *key : {"name", "file", "index", "id", "x", "y", "width", "height"})
            QVERIFY(!table.has(key, 4));
    }

    void deletingTheOnlyInstanceErasesItsActionsAndFreesItsId()
    {
        WriteImage(m_folder, Knob());
        // The one instance holds ID 7, and its action section goes with it.
        WriteWindow(m_folder, {QStringLiteral("W"), 0, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 5, 7}},
                               ActionText(QStringLiteral("Knob/Text"), 8, QStringLiteral("area=Knob/Text\n"))});
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        const auto reopened = list.DeleteWindowImage(1);
        QVERIFY(reopened->instances.isEmpty());
        const IniFile win(m_folder + QStringLiteral("W.win"));
        // Deleting the last instance drops the images section but keeps Include Files.
        QVERIFY(!win.sectionExists(QStringLiteral("images")));
        QVERIFY(list.GetActionSections(0).isEmpty());
        QVERIFY(list.UsedInstanceIds.isEmpty());
        QVERIFY(win.sectionExists(QStringLiteral("Include Files")));
    }

    // A moved instance that lacks a key must not inherit the key of the
    // instance whose number it takes.
    void deletingLeavesNoKeyOfTheInstanceBefore()
    {
        const QString win = m_folder + QStringLiteral("W.win");
        // C, the third instance, has no file3 or id3 key.
        WriteTextFile(win, QStringLiteral("[Window]\nIndex=0\n[images]\ncount=3\n"
                                          "name1=A\nfile1=A\nid1=1\nx1=1\n"
                                          "name2=B\nfile2=B\nid2=2\nx2=2\n"
                                          "name3=C\nx3=3\n"));
        TIdSet used;
        // Only ID 2, which belonged to the deleted B, is marked used, and deleting B frees it.
        used.add(2);
        QVERIFY(DeleteInstance(win, 2, used));
        QVERIFY(!used.contains(2));
        const InstanceTable table{IniFile(win)};
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.text("name", 2), QStringLiteral("C"));
        QCOMPARE(table.text("file", 2), QStringLiteral("C"));   // a missing file<n> moves as the name
        // C has no id, so number 2 gets none rather than keeping B's id 2.
        QVERIFY(!table.has("id", 2));
        QCOMPARE(table.text("x", 2), QStringLiteral("3"));
        QVERIFY(!table.has("name", 3));
    }

    void deletingWhatIsNoInstanceChangesNothing_data()
    {
        QTest::addColumn<QString>("images");
        QTest::addColumn<int>("instance");
        // Each case returns false and leaves the file byte-identical: a number past count, number
        // 0, or no count key at all.
        QTest::newRow("beyond count") << "count=1\nname1=A\n" << 2;
        QTest::newRow("zero") << "count=1\nname1=A\n" << 0;
        QTest::newRow("no count") << "name1=A\n" << 1;
    }
    void deletingWhatIsNoInstanceChangesNothing()
    {
        QFETCH(QString, images);
        QFETCH(int, instance);
        const QString win = m_folder + QStringLiteral("W.win");
        WriteTextFile(win, QStringLiteral("[Window]\nIndex=0\n[images]\n") + images);
        const QByteArray before = Bytes(win);
        TIdSet used;
        QVERIFY(!DeleteInstance(win, instance, used));
        QCOMPARE(Bytes(win), before);
    }

    // A hand-edited count of two billion: only the instances there are moved.
    void deletingWithADamagedCountStaysCheap()
    {
        const QString win = m_folder + QStringLiteral("W.win");
        // Name keys exist only at 1, 2 and 5, far below the stored count.
        WriteTextFile(win, QStringLiteral("[Window]\nIndex=0\n[images]\ncount=2000000000\n"
                                          "name1=A\nname2=B\nname5=E\n"));
        TIdSet used;
        QElapsedTimer timer;
        timer.start();
        // Deleting 1 moves B to 1 and E from 5 to 4 and lowers count by one. The time limit checks
        // that only the keys present are walked, not the stored count.
        QVERIFY(DeleteInstance(win, 1, used));
        QVERIFY2(timer.elapsed() < 5000, "walked the stored count");
        const InstanceTable table{IniFile(win)};
        QCOMPARE(table.text("name", 1), QStringLiteral("B"));
        QCOMPARE(table.text("name", 4), QStringLiteral("E"));
        QVERIFY(!table.has("name", 5));
        QVERIFY(!table.has("name", 2));
        QCOMPARE(table.count(), 1999999999);
    }

    void savingWritesPlacesAndKeepsAnEqualIncludeList()
    {
        // The sample Main holds Logo and Knob. SaveWindow takes each instance's place by name, a
        // display function name and the include list.
        WriteSampleProject(m_folder);
        const QString win = m_folder + QStringLiteral("Main.win");
        IniFile(win).update([](IniDocument &doc) {
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file1"), QStringLiteral("a.h"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("file2"), QStringLiteral("b.h"));
            doc.setValue(QStringLiteral("Include Files"), QStringLiteral("count"), QStringLiteral("2"));
        });
        // The section text is captured before saving, so an equal list can be shown to leave it
        // byte-identical.
        const QString includes = SectionText(win, QStringLiteral("Include Files"));
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));

        list.SaveWindow({{{QStringLiteral("Logo"), {16, 24}}, {QStringLiteral("Knob"), {-8, 200}}},
                         QStringLiteral("drawClock"), {"a.h", "b.h"}});
        QCOMPARE(list.ReadInstanceX(0, 1), 16);
        QCOMPARE(list.ReadInstanceY(0, 1), 24);
        QCOMPARE(list.ReadInstanceX(0, 2), -8);
        QCOMPARE(list.ReadInstanceY(0, 2), 200);
        QCOMPARE(list.ReadWindowDisplay(0), QStringLiteral("drawClock"));
        QCOMPARE(SectionText(win, QStringLiteral("Include Files")), includes);
        // Saving places leaves other keys, such as file and id, as they were.
        QCOMPARE(list.ReadInstanceFile(0, 2), QStringLiteral("Knob"));
        QCOMPARE(list.ReadInstanceId(0, 2), 1);

        // A different list rewrites count and entries in the given order. A null display name
        // stores an empty value.
        list.SaveWindow({{{QStringLiteral("Logo"), {16, 24}}, {QStringLiteral("Knob"), {-8, 200}}},
                         QString(), {"a.h", "c.h", "b.h"}});
        QCOMPARE(list.ReadIncludeCount(0), 3);
        QCOMPARE(list.ReadIncludeFile(0, 1), QStringLiteral("a.h"));
        QCOMPARE(list.ReadIncludeFile(0, 2), QStringLiteral("c.h"));
        QCOMPARE(list.ReadIncludeFile(0, 3), QStringLiteral("b.h"));
        QCOMPARE(list.ReadWindowDisplay(0), QString());
    }

    void savingAnEmptyIncludeList_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("expected");
        // An empty list leaves a missing section missing, keeps count=0, and drops any entries,
        // leaving count=0. The rewritten text uses CRLF.
        QTest::newRow("missing stays missing") << "" << "";
        QTest::newRow("count 0 stays") << "[Include Files]\ncount=0\n" << "[Include Files]\r\ncount=0\r\n";
        QTest::newRow("entries are dropped") << "[Include Files]\ncount=1\nfile1=a.h\n" << "[Include Files]\r\ncount=0\r\n";
    }
    void savingAnEmptyIncludeList()
    {
        QFETCH(QString, section);
        QFETCH(QString, expected);
        const QString win = m_folder + QStringLiteral("W.win");
        WriteTextFile(win, QStringLiteral("[Window]\nIndex=0\n[images]\ncount=0\n") + section);
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(1));
        // An empty editor state is saved.
        list.SaveWindow({});
        QCOMPARE(SectionText(win, QStringLiteral("Include Files")), expected);
    }

    void areaBoxesFollowTheirInstance()
    {
        FixtureImage knob = Knob();
        WriteImage(m_folder, knob);
        // Removing Press's y key leaves that box at the instance's own y.
        IniFile(m_folder + QStringLiteral("Knob.img")).deleteKey(QStringLiteral("Press"), QStringLiteral("y"));
        WriteWindow(m_folder, {QStringLiteral("W"), 0,
                               {{QStringLiteral("Other"), QStringLiteral("Nothing"), 1, 0},
                                {QStringLiteral("K"), QStringLiteral("Knob"), 5, 1, 100, 50}}});
        WindowList list;
        list.LoadWindows(m_folder);
        // No window is open yet, so no points come back.
        QCOMPARE(list.MoveInstanceAreas(2, {120, 60}), QList<QPoint>{});   // no window open
        QVERIFY(list.OpenWindow(1));
        // K moves to 120,60, which puts Text at 121,61 and Press at 125,60: x offset 5, and no y
        // offset. Instance 1's image Nothing has no file written here, so it has no areas.
        QCOMPARE(list.MoveInstanceAreas(2, {120, 60}), (QList<QPoint>{{121, 61}, {125, 60}}));
        QCOMPARE(list.MoveInstanceAreas(1, {0, 0}), QList<QPoint>{});     // image without areas
    }

    void previewOfOneInstance()
    {
        const QString win = m_folder + QStringLiteral("W.win");
        // The window is 320 x 240, so the 50 x 20 green picture drawn at 10,10 covers x 10 to 59
        // and y 10 to 29, and the rest stays black.
        WriteTextFile(win, QStringLiteral("[Window]\nWidth=320\nHeight=240\nIndex=0\n"));
        QImage picture(50, 20, QImage::Format_RGB888);
        picture.fill(Qt::green);
        SaveWindowPreview(win, {{picture, {10, 10, 50, 20}}});

        const QString path = m_folder + QStringLiteral("W_preview.bmp");
        const QByteArray bytes = Bytes(path);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Bytes 28 and 29 of a BMP hold the bits-per-pixel field of the info header,
        // little-endian; 24 means three bytes per pixel.
        QCOMPARE(int(quint8(bytes[28])) | int(quint8(bytes[29])) << 8, 24);   // bits per pixel
        const QImage preview(path);
        QCOMPARE(preview.size(), QSize(320, 240));
        QCOMPARE(preview.pixelColor(10, 10), QColor(Qt::green));
        QCOMPARE(preview.pixelColor(59, 29), QColor(Qt::green));
        QCOMPARE(preview.pixelColor(9, 10), QColor(Qt::black));
        QCOMPARE(preview.pixelColor(60, 29), QColor(Qt::black));
        QCOMPARE(preview.pixelColor(59, 30), QColor(Qt::black));
        QCOMPARE(preview.pixelColor(319, 239), QColor(Qt::black));
    }

    void previewDrawsLaterInstancesOverEarlierOnesScaled()
    {
        QImage red(10, 10, QImage::Format_RGB888);
        red.fill(Qt::red);
        QImage stripes(2, 1, QImage::Format_RGB888);
        stripes.setPixelColor(0, 0, Qt::white);
        stripes.setPixelColor(1, 0, Qt::blue);
        // Pictures are drawn in list order, each scaled to its rectangle. The 2 x 1 stripes
        // stretched to 40 x 10 at x 20 give white near 20 and blue near 59, and smooth scaling
        // blends them near 40.
        const QImage preview = RenderWindowPreview({100, 50}, {{red, {0, 0, 40, 40}}, {QImage(), {0, 0, 100, 50}},
                                                               {stripes, {20, 0, 40, 10}}});
        QCOMPARE(preview.pixelColor(21, 5), QColor(Qt::white));  // over the red one
        QCOMPARE(preview.pixelColor(10, 20), QColor(Qt::red));   // scaled to 40 x 40
        QCOMPARE(preview.pixelColor(45, 20), QColor(Qt::black)); // the null picture draws nothing
        QCOMPARE(preview.pixelColor(58, 5), QColor(Qt::blue));
        const QColor middle = preview.pixelColor(40, 5);         // smoothed between white and blue
        QVERIFY(middle != QColor(Qt::white) && middle != QColor(Qt::blue));
    }

    void previewSizeComesFromTheWindowFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        // Missing Width and Height give 1 x 1. Width 90000 is cut to 2047, and height -3 is raised
        // to 1.
        QTest::newRow("missing keys") << "Index=0\n" << QSize(1, 1);
        QTest::newRow("damaged") << "Width=90000\nHeight=-3\n" << QSize(2047, 1);
    }
    void previewSizeComesFromTheWindowFile()
    {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        const QString win = m_folder + QStringLiteral("W.win");
        WriteTextFile(win, QStringLiteral("[Window]\n") + window);
        SaveWindowPreview(win, {});
        QCOMPARE(QImage(m_folder + QStringLiteral("W_preview.bmp")).size(), size);
    }

    // The preview of a window the editor does not show, from its files.
    void previewOfAWindowReadFromItsFiles()
    {
        // Window 2, Settings, is open. ReadWindow(0) reads Main from its files without changing
        // CurrentWindow or ActionSections, and a position past the two windows gives nothing.
        WriteSampleProject(m_folder);
        WindowList list;
        list.LoadWindows(m_folder);
        QVERIFY(list.OpenWindow(2));
        const auto w = list.ReadWindow(0);
        QVERIFY(w);
        QCOMPARE(list.CurrentWindow, 2);
        QCOMPARE(list.ActionSections, (QStringList{"Knob/Text", "Knob_1/Text"}));
        QVERIFY(!list.ReadWindow(2));
        // PreviewPictures turns the read window into the picture list that SaveWindowPreview draws
        // into Main_preview.bmp.
        SaveWindowPreview(w->path, PreviewPictures(*w));
        const QImage preview(m_folder + QStringLiteral("Main_preview.bmp"));
        QCOMPARE(preview.pixelColor(10, 10), QColor(Qt::green));    // Logo
        QCOMPARE(preview.pixelColor(139, 69), QColor(Qt::blue));    // Knob
    }

    void previewThatCannotBeWrittenIsAnError()
    {
        const QString win = m_folder + QStringLiteral("W.win");
        WriteTextFile(win, QStringLiteral("[Window]\nWidth=8\nHeight=8\n"));
        // A folder sitting at the preview path makes the write fail, which must throw Error.
        QDir().mkpath(m_folder + QStringLiteral("W_preview.bmp"));
        QVERIFY_THROWS_EXCEPTION(Error, SaveWindowPreview(win, {}));
    }

private:
    // Created once with the test object; init and cleanup make and remove proj inside it.
    QTemporaryDir m_dir;
    QString m_folder;
};

// Runs the slots under a QCoreApplication; QImage drawing and file I/O need no GUI application
// object.
QTEST_GUILESS_MAIN(TestWindowEdits)
#include "tst_project_windowedits.moc"
