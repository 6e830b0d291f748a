/*
 * Tests TIdSet, a set of ids from 0 to Capacity - 1 (1024, as the count check shows). The tests
 * treat it as four 256-id quarters. They check that ids in different quarters never share a member
 * bit, that add, contains and remove ignore out-of-range ids, and that firstFree gives the lowest
 * absent id, or -1 when the set is full. Equality, remove and clear are checked at the end.
 */
#include "IdSet.h"

#include <QtTest>

using namespace pw;

class IdSetTest : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void membersStayInTheirOwnQuarter();
    void outOfRangeIdsAreNeverMembers_data();
    void outOfRangeIdsAreNeverMembers();
    void firstFree_data();
    void firstFree();
    void fullSetHasNoFreeId();
    void removeAndClear();
};

void IdSetTest::startsEmpty()
{
    const TIdSet ids;
    QVERIFY(ids.isEmpty());
    QCOMPARE(ids.count(), 0);
    // An empty set gives 0 as its first free id.
    QCOMPARE(ids.firstFree(), 0);
}

void IdSetTest::membersStayInTheirOwnQuarter()
{
    // 5, 261, 517 and 773 share the bit position in each of the four sets.
    TIdSet ids;
    ids.add(261);
    QVERIFY(ids.contains(261));
    // 260 and 262 check that adding 261 does not spill into the neighbouring ids.
    for (int other : {5, 517, 773, 260, 262})
        QVERIFY2(!ids.contains(other), qPrintable(QString::number(other)));
    ids.add(1023);
    ids.add(0);
    QCOMPARE(ids.count(), 3);
    QVERIFY(ids.contains(1023));
    QVERIFY(ids.contains(0));
}

void IdSetTest::outOfRangeIdsAreNeverMembers_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("-1") << -1;
    QTest::newRow("1024") << 1024;
    QTest::newRow("1024 + 5 (would alias 5)") << 1029;
    QTest::newRow("int min") << std::numeric_limits<int>::min();
    QTest::newRow("int max") << std::numeric_limits<int>::max();
}

void IdSetTest::outOfRangeIdsAreNeverMembers()
{
    QFETCH(int, id);
    TIdSet ids;
    ids.add(id);
    // add ignores the out-of-range id, and the remove below leaves the member 5 in place.
    QVERIFY(!ids.contains(id));
    QVERIFY(ids.isEmpty());
    ids.add(5);
    ids.remove(id);
    QVERIFY(ids.contains(5));
}

void IdSetTest::firstFree_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("expected");
    QTest::newRow("gap at 0") << QList<int>{1, 2, 3} << 0;
    QTest::newRow("gap in the middle") << QList<int>{0, 1, 3} << 2;
    QTest::newRow("first quarter full") << [] {
        QList<int> l;
        for (int i = 0; i < 256; ++i)
            l << i;
        return l;
    }() << 256;
    QTest::newRow("three quarters full") << [] {
        QList<int> l;
        for (int i = 0; i < 768; ++i)
            l << i;
        return l;
    }() << 768;
}

void IdSetTest::firstFree()
{
    QFETCH(QList<int>, members);
    QFETCH(int, expected);
    TIdSet ids;
    for (int id : members)
        ids.add(id);
    QCOMPARE(ids.firstFree(), expected);
}

void IdSetTest::fullSetHasNoFreeId()
{
    TIdSet ids;
    for (int i = 0; i < TIdSet::Capacity; ++i)
        ids.add(i);
    QCOMPARE(ids.count(), 1024);
    QCOMPARE(ids.firstFree(), -1);
    // Removing 700 from the full set makes 700 the only free id, so firstFree finds it.
    ids.remove(700);
    QCOMPARE(ids.firstFree(), 700);
}

void IdSetTest::removeAndClear()
{
    TIdSet a, b;
    a.add(3);
    a.add(300);
    b.add(300);
    QVERIFY(!(a == b));
    a.remove(3);
    // Equality compares membership: after removing 3, both sets hold only 300.
    QVERIFY(a == b);
    a.clear();
    QVERIFY(a.isEmpty());
    // After clear, the set is empty again and 0 is free.
    QCOMPARE(a.firstFree(), 0);
}

QTEST_APPLESS_MAIN(IdSetTest)
#include "tst_core_idset.moc"
