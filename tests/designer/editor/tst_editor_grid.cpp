// The snap-to-grid rounding and how the panels apply it per axis.
#include "Grid.h"

#include <QtTest>

using namespace pw;

class TestEditorGrid : public QObject {
    Q_OBJECT
private slots:
    // Values of zero or more go up when their remainder reaches the step halved by integer
    // division: remainder 4 with step 8, remainder 2 with step 5 (7 to 10), remainder 1 with step
    // 2 (5 to 6). 6 with step 5 has remainder 1 and goes down to 5.
    void roundToGrid_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("result");
        QTest::newRow("3 down to 0") << 3 << 8 << 0;
        QTest::newRow("4, the half, up") << 4 << 8 << 8;
        QTest::newRow("12 up") << 12 << 8 << 16;
        QTest::newRow("11 down") << 11 << 8 << 8;
        QTest::newRow("on the grid") << 16 << 8 << 16;
        // In these rows, negatives end at the multiple nearer zero: -3 and -4 go to 0, and -13
        // goes to -8.
        QTest::newRow("negative toward 0") << -3 << 8 << 0;
        QTest::newRow("negative -13") << -13 << 8 << -8;
        QTest::newRow("negative half") << -4 << 8 << 0;
        QTest::newRow("step 1 keeps") << 13 << 1 << 13;
        QTest::newRow("step 2, odd goes up") << 5 << 2 << 6;
        QTest::newRow("odd step 5 down") << 6 << 5 << 5;
        QTest::newRow("odd step 5, the half, up") << 7 << 5 << 10;
        // A step of 0 or less returns the value unchanged.
        QTest::newRow("step 0 keeps") << 7 << 0 << 7;
        QTest::newRow("negative step keeps") << 7 << -4 << 7;
    }
    void roundToGrid()
    {
        QFETCH(int, value);
        QFETCH(int, step);
        QFETCH(int, result);
        QCOMPARE(RoundToGrid(value, step), result);
    }

    void snapsOnlyItsAxes()
    {
        GridSnap grid;
        grid.step = 8;
        grid.vertical = true;
        // The horizontal axis does not snap, so 13 is kept there and rounded to 16 only on the
        // vertical axis.
        QCOMPARE(grid.position(Axis::Horizontal, 13), 13);
        QCOMPARE(grid.position(Axis::Vertical, 13), 16);
        // offGrid is true only on a snapping axis, and only for a value that rounding would
        // change.
        QVERIFY(grid.offGrid(Axis::Vertical, 13));
        QVERIFY(!grid.offGrid(Axis::Vertical, 16));
        QVERIFY(!grid.offGrid(Axis::Horizontal, 13));
    }

    void sizesStayAtLeastOne()
    {
        GridSnap grid;
        grid.step = 8;
        grid.horizontal = true;
        // 5 is past the half, so it rounds to 8.
        QCOMPARE(grid.size(Axis::Horizontal, 3), 1);    // rounding alone would give 0
        QCOMPARE(grid.size(Axis::Horizontal, 5), 8);
        QCOMPARE(grid.size(Axis::Vertical, 0), 1);      // not snapping, still at least 1
        grid.step = 0;
        // With step 0, nothing is rounded even on a snapping axis.
        QCOMPARE(grid.size(Axis::Horizontal, 3), 3);
    }
};

// Needs no application object.
QTEST_APPLESS_MAIN(TestEditorGrid)
#include "tst_editor_grid.moc"
