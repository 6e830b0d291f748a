/*
 * Drives ImageCanvas as a widget: it shows a picture at a zoom, draws the boxes of its BoxModel
 * over it, and turns mouse and wheel input into selecting, moving, resizing and drawing boxes.
 * Input is sent with QTest clicks and the Drag and Hover helpers in widget coordinates, which
 * mapToBitmap divides by zoom / 100 and rounds down, so at zoom 200 the widget point 21,9 is
 * bitmap 10,4. init writes a sample project into a temporary folder. The window and image tests
 * load it through WindowList and ImageList, and then put it on the canvas with ShowWindowOnCanvas
 * or ShowImageOnCanvas. cleanup removes the project again.
 */
#include "CanvasContent.h"
#include "FixtureProjects.h"
#include "ImageCanvas.h"
#include "ImageList.h"
#include "MouseDrags.h"
#include "WindowList.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// The widget's pixels as painted at zoom 100.
QImage Rendered(ImageCanvas &canvas)
{
    // Sizing to the hint makes the grab cover the whole picture, and RGB32 removes alpha so pixels
    // compare with opaque Qt colours.
    canvas.resize(canvas.sizeHint());
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A shown canvas of 100 x 100 white pixels at the given zoom.
void Prepare(ImageCanvas &canvas, int zoom = 100)
{
    canvas.setBlankPicture({100, 100}, Qt::white);
    canvas.setZoom(zoom);
    canvas.show();
}

} // namespace

class TestCanvasWidget : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Each test gets a fresh project below the same temporary folder, which lives as long as
        // the test object.
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        WriteSampleProject(m_folder);
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    void clickSelectsTopmostSelectableBox()
    {
        ImageCanvas canvas;
        canvas.setBlankPicture({100, 100}, Qt::white);
        const int lower = canvas.boxes().addBox({10, 10, 40, 40}, 0);
        // The two boxes overlap on 30..49, and the one added later is the one hit there.
        const int upper = canvas.boxes().addBox({30, 30, 40, 40}, 0);
        canvas.resize(canvas.sizeHint());
        canvas.show();
        QSignalSpy spy(&canvas, &ImageCanvas::selectionChanged);

        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {35, 35});
        QCOMPARE(canvas.boxes().selection(), QList<int>{upper});
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {15, 15});
        QCOMPARE(canvas.boxes().selection(), QList<int>{lower});
        QCOMPARE(spy.count(), 2);

        // A right click leaves the selection and the signal count unchanged.
        QTest::mouseClick(&canvas, Qt::RightButton, {}, {35, 35});
        QCOMPARE(canvas.boxes().selection(), QList<int>{lower});
        // A left click on empty canvas clears the selection, which is the third change.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {90, 90});   // empty canvas
        QVERIFY(canvas.boxes().selection().isEmpty());
        QCOMPARE(spy.count(), 3);
    }

    void zoomMapsPoints()
    {
        ImageCanvas canvas;
        canvas.setBlankPicture({50, 40}, Qt::white);
        canvas.setZoom(200);
        // A 50 x 40 picture at zoom 200 needs a widget of 100 x 80.
        QCOMPARE(canvas.sizeHint(), QSize(100, 80));
        // 21 / 2 = 10.5 and 9 / 2 = 4.5, both rounded down.
        QCOMPARE(canvas.mapToBitmap({21, 9}), QPoint(10, 4));
        // -1 stays -1 rather than 0, so points left of the picture remain outside it.
        QCOMPARE(canvas.mapToBitmap({-1, 0}), QPoint(-1, 0));
        canvas.boxes().addBox({10, 10, 5, 5}, 0);
        canvas.resize(canvas.sizeHint());
        canvas.show();
        // Widget point 29,29 is bitmap 14,14, which is the last pixel of the box at 10..14.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {29, 29});
        QCOMPARE(canvas.boxes().selection(), QList<int>{0});
    }

    // The sample window Main clears to red and shows Logo (green) at 10,10 and
    // Knob (blue) at 100,50; clicking Knob's text box in Select Areas selects it.
    void showsOpenWindow()
    {
        WindowList windows;
        windows.LoadWindows(m_folder);
        const auto window = windows.OpenWindow(1);
        QVERIFY(window);
        ImageCanvas canvas;
        // The returned list gives, for each list row, the index of its box on the canvas.
        const QList<int> boxOfRow = ShowWindowOnCanvas(canvas, *window);
        QCOMPARE(canvas.picture().size(), QSize(320, 240));
        QCOMPARE(canvas.boxes().count(), 5);
        QCOMPARE(canvas.boxes().box(0).tag, quint32(1 << 16));
        QCOMPARE(canvas.boxes().box(3).tag, quint32(2 << 16));
        // Boxes 0 and 3 carry instance tags (1 << 16 and 2 << 16), and the three rows map to the
        // remaining boxes 1, 2 and 4.
        QCOMPARE(boxOfRow, (QList<int>{1, 2, 4}));

        canvas.boxes().applyMode(CanvasMode::WindowNoSelect);
        const QImage shown = Rendered(canvas);
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(40, 30), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(120, 60), QColor(Qt::blue));
        // 101,51 is just inside Knob at 100,50, where an area outline would be drawn.
        QCOMPARE(shown.pixelColor(101, 51), QColor(Qt::blue));   // area outline hidden

        canvas.boxes().applyMode(CanvasMode::WindowSelectAreas);
        // In Select Areas the outline is drawn in black over Knob's pixel.
        QCOMPARE(Rendered(canvas).pixelColor(101, 51), QColor(Qt::black));
        canvas.show();
        QSignalSpy spy(&canvas, &ImageCanvas::selectionChanged);
        // 110,55 lies inside Knob's text box, which is the third row.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {110, 55});
        QCOMPARE(canvas.boxes().selection(), QList<int>{boxOfRow[2]});
        QCOMPARE(spy.count(), 1);
    }

    void showsOpenImage()
    {
        ImageList images;
        images.LoadImages(m_folder);
        const auto image = images.OpenImage(images.FindImage(QStringLiteral("Logo")));
        QVERIFY(image);
        ImageCanvas canvas;
        ShowImageOnCanvas(canvas, *image);
        QCOMPARE(canvas.boxes().count(), 2);
        QCOMPARE(canvas.boxes().box(1).rect, QRect(30, 2, 25, 10));
        canvas.boxes().applyMode(CanvasMode::ImageNoSelect);
        // 2,2 is green while boxes are hidden and turns black once outlines are drawn, so a box
        // edge passes through it.
        QCOMPARE(Rendered(canvas).pixelColor(2, 2), QColor(Qt::green));
        canvas.boxes().applyMode(CanvasMode::ImageSelectAreas);
        QCOMPARE(Rendered(canvas).pixelColor(2, 2), QColor(Qt::black));
        canvas.clear();
        QVERIFY(canvas.picture().isNull());
        QCOMPARE(canvas.boxes().count(), 0);
    }

    // Put-box mode draws one box from the press to the release, both
    // included, then selects again; the box is not selected.
    void putBoxModeDrawsOneBox()
    {
        ImageCanvas canvas;
        Prepare(canvas, 200);
        canvas.setPutBoxMode(true);
        QCOMPARE(canvas.cursor().shape(), Qt::CrossCursor);
        QSignalSpy drawn(&canvas, &ImageCanvas::boxDrawn);
        QSignalSpy selection(&canvas, &ImageCanvas::selectionChanged);
        // At zoom 200 the widget point 6,10 is bitmap 3,5 and 41,61 is 20,30; with both included
        // that gives 18 x 26.
        Drag(&canvas, {6, 10}, {41, 61});   // bitmap 3,5 .. 20,30
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(drawn.first().first().toInt(), 0);
        QCOMPARE(canvas.boxes().box(0).rect, QRect(3, 5, 18, 26));
        QCOMPARE(canvas.boxes().box(0).tag, 0u);
        // Put-box mode ends after drawing one box.
        QVERIFY(!canvas.putBoxMode());
        QCOMPARE(selection.count(), 0);

        // Back in object-select mode, a drag over empty canvas adds nothing.
        Drag(&canvas, {100, 100}, {120, 120});   // object-select mode: no new box
        QCOMPARE(canvas.boxes().count(), 1);
    }

    void putBoxClickAndEdges()
    {
        ImageCanvas canvas;
        Prepare(canvas);
        canvas.setPutBoxMode(true);
        QSignalSpy drawn(&canvas, &ImageCanvas::boxDrawn);
        // A press and release at the same point draws nothing and leaves put-box mode on.
        Drag(&canvas, {30, 30}, {30, 30});   // a click draws nothing
        QCOMPARE(canvas.boxes().count(), 0);
        QCOMPARE(drawn.count(), 0);
        QVERIFY(canvas.putBoxMode());
        // Moving one pixel already gives 2 x 1, because both ends are included.
        Drag(&canvas, {30, 30}, {31, 30});
        QCOMPARE(canvas.boxes().box(0).rect, QRect(30, 30, 2, 1));
        // The previous box ended put-box mode, so it is switched on again.
        canvas.setPutBoxMode(true);
        // The end point is held inside the 100 x 100 picture at 99,99, so 90..99 by 95..99 gives
        // 10 x 5.
        Drag(&canvas, {90, 95}, {150, 130});   // ends beyond the picture
        QCOMPARE(canvas.boxes().box(1).rect, QRect(90, 95, 10, 5));
    }

    void dragMovesAMovableBox()
    {
        ImageCanvas canvas;
        Prepare(canvas, 200);
        canvas.boxes().addBox({10, 10, 20, 10}, 0);
        QSignalSpy moved(&canvas, &ImageCanvas::boxMovedOrResized);
        // At zoom 200, 40,30 is bitmap 20,15, inside the body of the box at 10..29 by 10..19.
        Hover(&canvas, {40, 30});
        QCOMPARE(canvas.cursor().shape(), Qt::SizeAllCursor);
        QVERIFY(canvas.showsMoveOrResizeShape());
        // The widget movement of 10,-14 halves to 5,-7, which moves the corner from 10,10 to 15,3.
        Drag(&canvas, {40, 30}, {50, 16});   // 5 right, 7 up in bitmap pixels
        QCOMPARE(canvas.boxes().box(0).rect, QRect(15, 3, 20, 10));
        QCOMPARE(canvas.boxes().selection(), QList<int>{0});
        // The signal may fire several times during the drag; the last one names box 0.
        QVERIFY(moved.count() >= 1);
        QCOMPARE(moved.last().first().toInt(), 0);
    }

    void gripResizesASelectedBox()
    {
        ImageCanvas canvas;
        Prepare(canvas);
        canvas.boxes().addBox({10, 10, 40, 20}, 0);
        canvas.boxes().select(0);
        // 49,29 is the box's bottom-right pixel, which shows a diagonal grip because the box is
        // selected; 29,10 is the middle of the top edge.
        Hover(&canvas, {49, 29});
        QCOMPARE(canvas.cursor().shape(), Qt::SizeFDiagCursor);
        Hover(&canvas, {29, 10});
        QCOMPARE(canvas.cursor().shape(), Qt::SizeVerCursor);
        // The corner moves by 6,6, so the size becomes 46 x 26.
        Drag(&canvas, {49, 29}, {55, 35});
        QCOMPARE(canvas.boxes().box(0).rect, QRect(10, 10, 46, 26));
        // The left edge moves from 10 to 14 while the right edge stays at 55 (width 42); the
        // vertical movement is ignored.
        Drag(&canvas, {10, 19}, {14, 50});   // left grip: only the left edge follows
        QCOMPARE(canvas.boxes().box(0).rect, QRect(14, 10, 42, 26));
    }

    // Only a click on empty canvas that drops a selection reports it.
    void emptyClickReportsADroppedSelection()
    {
        ImageCanvas canvas;
        Prepare(canvas);
        canvas.boxes().addBox({10, 10, 20, 10}, 0);
        QSignalSpy dropped(&canvas, &ImageCanvas::selectionDropped);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {60, 60});
        // A click on empty canvas with nothing selected drops nothing.
        QCOMPARE(dropped.count(), 0);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {15, 15});
        // A click that selects a box is not a drop.
        QCOMPARE(dropped.count(), 0);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {60, 60});
        QCOMPARE(dropped.count(), 1);
        QVERIFY(canvas.boxes().selection().isEmpty());
        canvas.boxes().select(0);
        canvas.boxes().deselectAll();   // the program's own: not reported
        QCOMPARE(dropped.count(), 1);
    }

    // Styles decide: in Select Images an instance moves but has no grips;
    // in Select Areas an area box is picked but stays where it is.
    void stylesDecideWhatADragDoes()
    {
        ImageCanvas canvas;
        Prepare(canvas);
        canvas.boxes().addPicture({10, 10, 40, 20}, 1u << 16, QImage());
        canvas.boxes().addBox({60, 60, 20, 20}, (1u << 16) + 1);
        canvas.boxes().applyMode(CanvasMode::WindowSelectImages);
        canvas.boxes().select(0);
        Hover(&canvas, {49, 29});
        // In Select Images the instance is movable but not resizable, so its corner counts as
        // body.
        QCOMPARE(canvas.cursor().shape(), Qt::SizeAllCursor);   // the body, not a grip
        Drag(&canvas, {49, 29}, {59, 39});
        // At zoom 100 the drag of 10,10 moves the box by exactly that much.
        QCOMPARE(canvas.boxes().box(0).rect, QRect(20, 20, 40, 20));

        canvas.boxes().applyMode(CanvasMode::WindowSelectAreas);
        Hover(&canvas, {70, 70});
        QVERIFY(!canvas.showsMoveOrResizeShape());
        // The area becomes selected by the drag but is not movable, so it stays where it was.
        Drag(&canvas, {70, 70}, {90, 90});
        QCOMPARE(canvas.boxes().selection(), QList<int>{1});
        QCOMPARE(canvas.boxes().box(1).rect, QRect(60, 60, 20, 20));
    }

    void mouseEventsCarryTheBitmapPoint()
    {
        ImageCanvas canvas;
        Prepare(canvas, 200);
        QSignalSpy down(&canvas, &ImageCanvas::mouseDown);
        QSignalSpy move(&canvas, &ImageCanvas::mouseMove);
        QSignalSpy up(&canvas, &ImageCanvas::mouseUp);
        Drag(&canvas, {21, 9}, {41, 29});
        QCOMPARE(down.count(), 1);
        // Argument 2 of the mouse signals is the bitmap point and argument 0 holds the buttons.
        QCOMPARE(down.first().at(2).toPoint(), QPoint(10, 4));
        // At zoom 200 the widget point 41,29 is bitmap 20,14.
        QCOMPARE(move.last().at(2).toPoint(), QPoint(20, 14));
        QCOMPARE(move.last().at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(up.first().at(2).toPoint(), QPoint(20, 14));
    }

    void wheelZoomsByEightPercent()
    {
        ImageCanvas canvas;
        Prepare(canvas);
        QSignalSpy down(&canvas, &ImageCanvas::wheelDown);
        QSignalSpy up(&canvas, &ImageCanvas::wheelUp);
        auto turn = [&](int angle) {
            QWheelEvent event(QPointF(10, 10), canvas.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&canvas, &event);
        };
        // A negative angle zooms in and is reported through wheelDown.
        turn(-120);   // towards the user
        QCOMPARE(canvas.zoom(), 108);
        // Two notches each step from the current zoom: 8 % of 108 is 8.6, so 117, then 8 % of 117
        // is 9.4, so 126.
        turn(-240);
        QCOMPARE(canvas.zoom(), 126);   // 108 + 9, then 117 + 9
        turn(120);
        // 8 % of 126 is 10.1, so zooming out gives 116.
        QCOMPARE(canvas.zoom(), 116);
        turn(60);     // half a notch waits for the other half
        QCOMPARE(canvas.zoom(), 116);
        turn(60);
        // The two halves together make one notch: 8 % of 116 is 9.3, giving 107.
        QCOMPARE(canvas.zoom(), 107);
        // Signals count notches, not events: 1 + 2 down, and 1 + 1 up.
        QCOMPARE(down.count(), 3);
        QCOMPARE(up.count(), 2);
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// A full QApplication is created, which widgets need.
QTEST_MAIN(TestCanvasWidget)
#include "tst_canvas_widget.moc"
