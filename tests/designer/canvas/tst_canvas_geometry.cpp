// The canvas geometry without a widget: grips, what a drag does to a box,
// the box a put-box drag spans, the wheel's zoom step and the pointer
// read-out of status panel 0.
#include "BoxGeometry.h"
#include "PointerReadout.h"

#include <QtTest>

using namespace pw;

// Registering Grip lets it serve as a data column.
Q_DECLARE_METATYPE(pw::Grip)

class TestCanvasGeometry : public QObject {
    Q_OBJECT
private slots:
    void gripUnderPointer_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Grip>("grip");
        // A box shown at 10,10 .. 49,29 (40 x 20), grips of 7 pixels.
        QTest::newRow("top-left corner") << QPoint(10, 10) << Grip::TopLeft;
        // 7,7 lies three pixels outside the corner, yet within reach 7, so the grip also reaches
        // outside the box.
        QTest::newRow("just outside top-left") << QPoint(7, 7) << Grip::TopLeft;
        // 50,30 is one past the last pixel, 49,29, and still counts as the corner grip.
        QTest::newRow("bottom-right") << QPoint(50, 30) << Grip::BottomRight;
        QTest::newRow("top middle") << QPoint(29, 11) << Grip::Top;
        QTest::newRow("left middle") << QPoint(10, 19) << Grip::Left;
        QTest::newRow("body") << QPoint(25, 20) << Grip::None;
        // On the top edge, 18 is 8 pixels from the left corner and 11 from the middle, so it is
        // beyond reach 7 of both grips.
        QTest::newRow("edge away from a grip") << QPoint(18, 10) << Grip::None;
    }
    void gripUnderPointer()
    {
        QFETCH(QPoint, point);
        QFETCH(Grip, grip);
        QCOMPARE(GripAt(QRect(10, 10, 40, 20), point, 7), grip);
    }

    // Grips shrink on a small box so that its middle is never one of them.
    void gripReachShrinksWithTheBox_data()
    {
        QTest::addColumn<QRect>("shown");
        QTest::addColumn<int>("reach");
        // In every row the reach equals the shorter side minus one, halved and rounded down,
        // capped at 7: 16 x 8 gives 3, 11 x 11 gives 5, 2 x 20 gives 0.
        QTest::newRow("40 x 20") << QRect(10, 10, 40, 20) << 7;
        QTest::newRow("16 x 16") << QRect(0, 0, 16, 16) << 7;
        QTest::newRow("16 x 8") << QRect(0, 0, 16, 8) << 3;
        QTest::newRow("8 x 30") << QRect(5, 5, 8, 30) << 3;
        QTest::newRow("11 x 11") << QRect(0, 0, 11, 11) << 5;
        QTest::newRow("3 x 3") << QRect(0, 0, 3, 3) << 1;
        QTest::newRow("2 x 20: no grips") << QRect(0, 0, 2, 20) << 0;
    }
    void gripReachShrinksWithTheBox()
    {
        QFETCH(QRect, shown);
        QFETCH(int, reach);
        QCOMPARE(GripReachFor(shown, 7), reach);
        // With a wanted reach of 3 the result is the smaller of 3 and the box's own limit.
        QCOMPARE(GripReachFor(shown, 3), std::min(reach, 3));
        // Whatever the size, the centre is never inside a grip.
        QCOMPARE(GripAt(shown, shown.center(), reach), Grip::None);
        if (reach > 0)
            QCOMPARE(GripAt(shown, shown.topLeft(), reach), Grip::TopLeft);
    }

    void resizeByGrip_data()
    {
        QTest::addColumn<Grip>("grip");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("result");
        // Box 10,10 40 x 20 (right edge 49, bottom edge 29).
        QTest::newRow("right grows") << Grip::Right << QPoint(5, 9) << QRect(10, 10, 45, 20);
        // The left edge moves from 10 to 6 while the right edge stays at 49, so the width becomes
        // 44.
        QTest::newRow("left keeps the right edge") << Grip::Left << QPoint(-4, 0) << QRect(6, 10, 44, 20);
        QTest::newRow("bottom-right") << Grip::BottomRight << QPoint(2, 3) << QRect(10, 10, 42, 23);
        // The top-left corner moves to 13,14 and the bottom-right stays at 49,29, giving 37 x 16.
        QTest::newRow("top-left") << Grip::TopLeft << QPoint(3, 4) << QRect(13, 14, 37, 16);
        // A top grip uses only the vertical part of the drag and ignores the 7 pixels of
        // horizontal movement.
        QTest::newRow("top only moves the top") << Grip::Top << QPoint(7, -2) << QRect(10, 8, 40, 22);
        // Shrinking by 100 pixels would give a negative width, so the width stops at one pixel.
        QTest::newRow("never below one pixel") << Grip::Right << QPoint(-100, 0) << QRect(10, 10, 1, 20);
        // Dragging the left edge past the right edge leaves a one-pixel box at column 49.
        QTest::newRow("left past the right edge") << Grip::Left << QPoint(60, 0) << QRect(49, 10, 1, 20);
        QTest::newRow("bottom past the top") << Grip::Bottom << QPoint(0, -50) << QRect(10, 10, 40, 1);
    }
    void resizeByGrip()
    {
        QFETCH(Grip, grip);
        QFETCH(QPoint, delta);
        QFETCH(QRect, result);
        QCOMPARE(ResizedBox(QRect(10, 10, 40, 20), grip, delta), result);
    }

    void spannedBoxIncludesBothPoints()
    {
        // Both points are included: 3..20 is 18 wide and 5..30 is 26 high, in whichever order the
        // points come.
        QCOMPARE(SpannedBox({3, 5}, {20, 30}), QRect(3, 5, 18, 26));
        QCOMPARE(SpannedBox({20, 30}, {3, 5}), QRect(3, 5, 18, 26));
        QCOMPARE(SpannedBox({7, 7}, {7, 7}), QRect(7, 7, 1, 1));   // a click
    }

    void wheelZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("in");
        QTest::addColumn<int>("result");
        // The rows step by about 8 % of the zoom, rounded: 150 gives 12 and so 162, and 400 gives
        // 32 and so 432.
        QTest::newRow("100 in") << 100 << true << 108;
        QTest::newRow("100 out") << 100 << false << 92;
        QTest::newRow("400 in") << 400 << true << 432;
        // 8 % of 5 is 0.4, yet each step moves at least one point.
        QTest::newRow("at least one point in") << 5 << true << 6;
        QTest::newRow("at least one point out") << 12 << false << 11;
        // Zooming out stops at 10, and a zoom already at or below 10 is left as it is.
        QTest::newRow("out stops at 10") << 11 << false << 10;
        QTest::newRow("10 out stays") << 10 << false << 10;
        QTest::newRow("below 10 out stays") << 5 << false << 5;
        QTest::newRow("rounded step") << 150 << true << 162;
    }
    void wheelZoom()
    {
        QFETCH(int, zoom);
        QFETCH(bool, in);
        QFETCH(int, result);
        QCOMPARE(WheelZoom(zoom, in), result);
    }

    void pointerReadout_data()
    {
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("leftHeld");
        QTest::addColumn<bool>("overBox");
        QTest::addColumn<QString>("text");
        // A 41 x 41 bitmap has valid points 0..40 on both axes.
        const QSize picture(41, 41);
        QTest::newRow("hover") << picture << QPoint() << QPoint(12, 7) << false << false << "(12,7)";
        // Column 41 is one past the last pixel, so nothing is shown.
        QTest::newRow("hover outside") << picture << QPoint() << QPoint(41, 7) << false << false << "";
        QTest::newRow("hover left of it") << picture << QPoint() << QPoint(-1, 7) << false << false << "";
        // The text shows the press point, then the spanned size: 3..10 is 8 wide and 10..40 is 31
        // high.
        QTest::newRow("drag over empty canvas") << picture << QPoint(10, 10) << QPoint(3, 40) << true << false
                                                << "(10,10) 8 x 31";
        // The pointer at 60 is held at column 40, so 10..40 gives a width of 31 and the single row
        // gives 1.
        QTest::newRow("drag beyond the right edge") << picture << QPoint(10, 10) << QPoint(60, 10) << true << false
                                                    << "(10,10) 31 x 1";
        // The press at -5,50 is clamped to 0,40, so with the pointer at 2,38 the span is 0..2 by
        // 38..40, which is 3 x 3.
        QTest::newRow("drag from outside") << picture << QPoint(-5, 50) << QPoint(2, 38) << true << false
                                           << "(0,40) 3 x 3";
        // While a box is being dragged, only the current point is shown.
        QTest::newRow("dragging a box shows the point") << picture << QPoint(10, 10) << QPoint(3, 40) << true << true
                                                         << "(3,40)";
        // A 1 x 1 bitmap counts as no picture, yet 5 x 1 is a real one.
        QTest::newRow("no picture") << QSize(1, 1) << QPoint() << QPoint(0, 0) << false << false << "";
        QTest::newRow("one pixel high picture") << QSize(5, 1) << QPoint() << QPoint(3, 0) << false << false << "(3,0)";
    }
    void pointerReadout()
    {
        QFETCH(QSize, bitmap);
        QFETCH(QPoint, press);
        QFETCH(QPoint, point);
        QFETCH(bool, leftHeld);
        QFETCH(bool, overBox);
        QFETCH(QString, text);
        PointerReadout readout;
        readout.press(press);
        QCOMPARE(readout.move(bitmap, point, leftHeld, overBox), text);
    }

    void dragStartKeepsItsClampedValue()
    {
        PointerReadout readout;
        readout.press({-5, 50});
        readout.move({41, 41}, {2, 38}, true, false);
        // The press is stored clamped, as 0,40, and it keeps that value after the move.
        QCOMPARE(QPoint(readout.DragStartX, readout.DragStartY), QPoint(0, 40));
    }
};

// No application object is created; these functions need none.
QTEST_APPLESS_MAIN(TestCanvasGeometry)
#include "tst_canvas_geometry.moc"
