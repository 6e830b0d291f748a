/*
 * Checks three generator lookup tables: image IDs found by pairs of their added columns, window
 * backgrounds with their 16-bit color, and images found by ID, including misses.
 */
#include "GeneratorLists.h"

#include <QtTest>

using namespace pw;

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void imageIdLookups();
    void imageIdFirstRowWins();
    void windowBackgrounds();
    void imageListRows();
};

void TestLists::imageIdLookups()
{
    TImageIdList list;
    list.Add("IMG_ID_MAIN_OK", 7, 2, 0, 1);
    list.Add("IMG_ID_MAIN_BACK", 9, 3, 0, 3);
    list.Add("IMG_ID_SETUP_OK", 11, 2, 2, 1);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Ids.size(), 3);
    QCOMPARE(list.InstanceNos.size(), 3);
    // NameOf and IdOf match the fourth and fifth Add arguments; the second row, (0, 3), matches
    // here.
    QCOMPARE(list.NameOf(0, 3), QString("IMG_ID_MAIN_BACK"));
    QCOMPARE(list.IdOf(2, 1), 11);
    // InstanceNoOf matches the fourth argument and the ID and returns the fifth: (0, 9) gives 3.
    QCOMPARE(list.InstanceNoOf(0, 9), 3);
    // A miss gives an empty name or -1.
    QCOMPARE(list.NameOf(1, 1), QString());
    QCOMPARE(list.NameOf(0, 2), QString());
    QCOMPARE(list.IdOf(2, 2), -1);
    QCOMPARE(list.InstanceNoOf(2, 7), -1);
}

void TestLists::imageIdFirstRowWins()
{
    TImageIdList list;
    list.Add("FIRST", 1, 0, 4, 2);
    list.Add("SECOND", 5, 0, 4, 2);
    list.Add("THIRD", 1, 0, 4, 3);
    // With equal keys the row added first answers.
    QCOMPARE(list.NameOf(4, 2), QString("FIRST"));
    QCOMPARE(list.IdOf(4, 2), 1);
    QCOMPARE(list.InstanceNoOf(4, 1), 2);
}

void TestLists::windowBackgrounds()
{
    TWindowBGList list;
    list.Add(true, 0xFFFFFF);
    list.Add(false, 0x0000FF);
    QCOMPARE(list.Count, 2);
    QVERIFY(list.GetClearFirst(0));
    QVERIFY(!list.GetClearFirst(1));
    QVERIFY(!list.GetClearFirst(-1));
    QVERIFY(!list.GetClearFirst(2));
    QCOMPARE(int(list.Color565(0)), 0xFFFF);
    // The low byte 0xFF keeps its top five bits, 11111, as the low field 0x001F.
    QCOMPARE(int(list.Color565(1)), 0x001F);
    QCOMPARE(int(list.Color565(-1)), 0);
    QCOMPARE(int(list.Color565(list.Count)), 0);
}

void TestLists::imageListRows()
{
    TImageList list;
    list.Add("A.img", "IMG_A", 0);
    list.Add(QString(), QString(), -1);
    list.Add("C.img", "IMG_C", 2);
    QCOMPARE(list.Count, 3);
    QCOMPARE(list.GetEnumName(2), QString("IMG_C"));
    QCOMPARE(list.GetFileName(0), QString("A.img"));
    QCOMPARE(list.RowOfId(2), 2);
    QCOMPARE(list.RowOfId(1), -1);
    // The blank row stores -1, yet asking for -1 finds no row.
    QCOMPARE(list.RowOfId(-1), -1);
}

QTEST_APPLESS_MAIN(TestLists)
#include "tst_lists.moc"
