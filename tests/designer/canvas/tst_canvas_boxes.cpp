/*
 * Checks BoxModel, the list of boxes shown on the canvas, together with CanvasModeOfUiState, which
 * turns a numeric UI state into a CanvasMode. Boxes enter the model through addBox or addPicture
 * with a tag. applyMode then gives each box its BoxStyles from that tag. Those styles decide what
 * select, addToSelection and boxAt accept, and boxesDrawn tells whether boxes are drawn at all.
 * The selection is an ordered list of box indices: a change to it is reported by selectionChanged,
 * and a rect change by changed.
 */
#include "BoxModel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pw;

// Declaring these types lets them serve as QTest data columns and travel in QVariant.
Q_DECLARE_METATYPE(pw::CanvasMode)
Q_DECLARE_METATYPE(pw::BoxStyles)

namespace {

// Instance1 has only the upper 16 bits set, while Area1 also sets low bits; the data rows expect
// different styles for the two kinds.
constexpr quint32 Instance1 = 1u << 16;
constexpr quint32 Area1 = (1u << 16) + 2;

// The flags are taken in the order visible, selectable, movable, resizable.
BoxStyles Styles(bool visible, bool selectable, bool movable, bool resizable)
{
    BoxStyles s;
    s.setFlag(BoxStyle::Visible, visible);
    s.setFlag(BoxStyle::Selectable, selectable);
    s.setFlag(BoxStyle::Movable, movable);
    s.setFlag(BoxStyle::Resizable, resizable);
    return s;
}

} // namespace

class TestCanvasBoxes : public QObject {
    Q_OBJECT
private slots:
    void stylesPerTag_data()
    {
        QTest::addColumn<int>("uiState");
        QTest::addColumn<quint32>("tag");
        QTest::addColumn<BoxStyles>("styles");
        // States 2 and 3 give every style even to tag 0, although state 2 does not draw boxes (see
        // the boxesDrawn check below).
        QTest::newRow("2 area") << 2 << 0u << AllBoxStyles;
        QTest::newRow("3 area") << 3 << 0u << AllBoxStyles;
        // In state 4 instances are only visible and areas are hidden entirely.
        QTest::newRow("4 instance") << 4 << Instance1 << Styles(true, false, false, false);
        QTest::newRow("4 area") << 4 << Area1 << Styles(false, false, false, false);
        // State 5 lets instances be selected and moved but not resized.
        QTest::newRow("5 instance") << 5 << Instance1 << Styles(true, true, true, false);
        QTest::newRow("5 area") << 5 << Area1 << Styles(false, false, false, false);
        QTest::newRow("6 instance") << 6 << Instance1 << Styles(true, false, false, false);
        // State 6 makes areas selectable, while instances stay merely visible.
        QTest::newRow("6 area") << 6 << Area1 << Styles(true, true, false, false);
        // An instance tag with a large upper part (1023 << 16) is still classed like Instance1.
        QTest::newRow("6 high instance") << 6 << (1023u << 16) << Styles(true, false, false, false);
    }
    void stylesPerTag()
    {
        QFETCH(int, uiState);
        QFETCH(quint32, tag);
        QFETCH(BoxStyles, styles);
        CanvasMode mode;
        QVERIFY(CanvasModeOfUiState(uiState, &mode));
        BoxModel model;
        const int i = model.addBox({0, 0, 10, 10}, tag);
        model.applyMode(mode);
        QCOMPARE(model.box(i).styles, styles);
        // Of these rows, only state 2 leaves the boxes undrawn.
        QCOMPARE(model.boxesDrawn(), uiState != 2);
    }

    void statesWithoutCanvasMode()
    {
        CanvasMode mode;
        // States 0, 1 and 7 have no canvas mode, so the call returns false.
        QVERIFY(!CanvasModeOfUiState(0, &mode));
        QVERIFY(!CanvasModeOfUiState(1, &mode));
        QVERIFY(!CanvasModeOfUiState(7, &mode));
    }

    void selectionFollowsStyles()
    {
        BoxModel model;
        QSignalSpy spy(&model, &BoxModel::selectionChanged);
        const int instance = model.addPicture({0, 0, 50, 50}, Instance1, QImage());
        const int area = model.addBox({5, 5, 10, 10}, Area1);
        model.applyMode(CanvasMode::WindowSelectImages);
        // The area has no styles in Select Images, so select refuses it and nothing is emitted.
        QVERIFY(!model.select(area));   // hidden
        QVERIFY(model.select(instance));
        QCOMPARE(spy.count(), 1);
        // Selecting the box that is already selected succeeds without a second signal.
        QVERIFY(model.select(instance));   // again: no new signal
        QCOMPARE(spy.count(), 1);

        // Areas become selectable and the instance does not: its selection goes.
        model.applyMode(CanvasMode::WindowSelectAreas);
        // Switching modes drops a selected box that is no longer selectable, and reports this with
        // one signal.
        QVERIFY(model.selection().isEmpty());
        QCOMPARE(spy.count(), 2);
        QVERIFY(model.select(area));
        QCOMPARE(model.selection(), QList<int>{area});

        // A mode without selection drops it.
        model.applyMode(CanvasMode::WindowNoSelect);
        QVERIFY(model.selection().isEmpty());
        QVERIFY(!model.select(instance));
    }

    void selectionKeepsItsOrder()
    {
        BoxModel model;
        model.addBox({0, 0, 5, 5}, 0);
        model.addBox({10, 0, 5, 5}, 0);
        model.addBox({20, 0, 5, 5}, 0);
        // addToSelection appends in call order and ignores an index already present, which gives
        // 2, 0.
        model.addToSelection(2);
        model.addToSelection(0);
        model.addToSelection(2);
        QCOMPARE(model.selection(), (QList<int>{2, 0}));
        // select replaces the whole selection with the one box.
        model.select(1);
        QCOMPARE(model.selection(), QList<int>{1});
        // Indices past the end or below zero are refused.
        QVERIFY(!model.select(3));
        QVERIFY(!model.select(-1));
        model.clear();
        QVERIFY(model.selection().isEmpty());
    }

    void hitTesting_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("selectableOnly");
        QTest::addColumn<int>("hit");
        // Box 0: 0,0 100x100 instance; box 1: 10,10 20x20 area; box 2: 15,15 20x20
        // area, hidden; box 3: 62,62 5x5 area under box 4: 60,60 30x30 instance.
        QTest::newRow("topmost shown wins") << QPoint(20, 20) << false << 1;
        // At 32,32 only the hidden box 2 and box 0 contain the point, because box 1 covers 10..29,
        // so the hit falls through to box 0.
        QTest::newRow("hidden box not hit") << QPoint(32, 32) << false << 0;
        QTest::newRow("left edge inside") << QPoint(10, 10) << false << 1;
        QTest::newRow("last pixel inside") << QPoint(29, 29) << false << 1;
        // A 20-wide box at 10 ends at pixel 29, so 30 lies outside it.
        QTest::newRow("one past the box") << QPoint(30, 20) << false << 0;
        QTest::newRow("outside all") << QPoint(150, 5) << false << -1;
        QTest::newRow("unselectable on top is hit") << QPoint(63, 63) << false << 4;
        // Asking only for selectable boxes skips the instance on top, which this mode leaves
        // unselectable, and finds the small area beneath it.
        QTest::newRow("selectable under unselectable") << QPoint(63, 63) << true << 3;
        // Only box 0 and box 4 cover 80,80, and neither is selectable here.
        QTest::newRow("nothing selectable") << QPoint(80, 80) << true << -1;
    }
    void hitTesting()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, selectableOnly);
        QFETCH(int, hit);
        BoxModel model;
        model.addPicture({0, 0, 100, 100}, Instance1, QImage());
        model.addBox({10, 10, 20, 20}, Area1);
        model.addBox({15, 15, 20, 20}, Area1 + 1);
        model.addBox({62, 62, 5, 5}, Area1 + 2);
        model.addPicture({60, 60, 30, 30}, 2u << 16, QImage());
        model.applyMode(CanvasMode::WindowSelectAreas);
        // This comes after applyMode, which sets styles from the tags, so the empty style set
        // stays on box 2.
        model.setStyles(2, {});
        QCOMPARE(model.boxAt(point, selectableOnly), hit);
    }

    void undrawnBoxesAreNotHit()
    {
        BoxModel model;
        model.addBox({0, 0, 10, 10}, 0);
        model.applyMode(CanvasMode::ImageSelectAreas);
        QVERIFY(model.select(0));
        // Changing to a mode in which boxes are not selectable drops the selection, and the box
        // can then neither be hit nor selected.
        model.applyMode(CanvasMode::ImageNoSelect);
        QVERIFY(model.selection().isEmpty());
        QCOMPARE(model.boxAt({5, 5}), -1);
        QVERIFY(!model.select(0));
    }

    void findTagAndRects()
    {
        BoxModel model;
        model.addPicture({0, 0, 10, 10}, 1u << 16, QImage());
        model.addBox({0, 0, 1, 1}, (1u << 16) + 2);
        model.addPicture({0, 0, 10, 10}, 2u << 16, QImage());
        // findTag needs an exact match of the tag and gives -1 when no box has it.
        QCOMPARE(model.findTag(2u << 16), 2);
        QCOMPARE(model.findTag(3u << 16), -1);
        QSignalSpy changed(&model, &BoxModel::changed);
        model.setRect(1, {4, 4, 2, 2});
        QCOMPARE(model.box(1).rect, QRect(4, 4, 2, 2));
        QCOMPARE(changed.count(), 1);
        // Index 7 is beyond the three boxes, so nothing changes and no signal is sent.
        model.setRect(7, {1, 1, 1, 1});
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCanvasBoxes)
#include "tst_canvas_boxes.moc"
