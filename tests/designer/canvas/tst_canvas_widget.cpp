#include "CanvasContent.h"
#include "FixtureProjects.h"
#include "ImageCanvas.h"
#include "ImageList.h"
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
    canvas.resize(canvas.sizeHint());
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestCanvasWidget : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        WriteSampleProject(m_folder);
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    void clickSelectsTopmostSelectableBox()
    {
        ImageCanvas canvas;
        canvas.setBlankPicture({100, 100}, Qt::white);
        const int lower = canvas.boxes().addBox({10, 10, 40, 40}, 0);
        const int upper = canvas.boxes().addBox({30, 30, 40, 40}, 0);
        canvas.resize(canvas.sizeHint());
        canvas.show();
        QSignalSpy spy(&canvas, &ImageCanvas::selectionChanged);

        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {35, 35});
        QCOMPARE(canvas.boxes().selection(), QList<int>{upper});
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {15, 15});
        QCOMPARE(canvas.boxes().selection(), QList<int>{lower});
        QCOMPARE(spy.count(), 2);

        QTest::mouseClick(&canvas, Qt::RightButton, {}, {35, 35});
        QCOMPARE(canvas.boxes().selection(), QList<int>{lower});
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, {90, 90});   // empty canvas
        QVERIFY(canvas.boxes().selection().isEmpty());
        QCOMPARE(spy.count(), 3);
    }

    void zoomMapsPoints()
    {
        ImageCanvas canvas;
        canvas.setBlankPicture({50, 40}, Qt::white);
        canvas.setZoom(200);
        QCOMPARE(canvas.sizeHint(), QSize(100, 80));
        QCOMPARE(canvas.mapToBitmap({21, 9}), QPoint(10, 4));
        QCOMPARE(canvas.mapToBitmap({-1, 0}), QPoint(-1, 0));
        canvas.boxes().addBox({10, 10, 5, 5}, 0);
        canvas.resize(canvas.sizeHint());
        canvas.show();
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
        const QList<int> boxOfRow = ShowWindowOnCanvas(canvas, *window);
        QCOMPARE(canvas.picture().size(), QSize(320, 240));
        QCOMPARE(canvas.boxes().count(), 5);
        QCOMPARE(canvas.boxes().box(0).tag, quint32(1 << 16));
        QCOMPARE(canvas.boxes().box(3).tag, quint32(2 << 16));
        QCOMPARE(boxOfRow, (QList<int>{1, 2, 4}));

        canvas.boxes().applyMode(CanvasMode::WindowNoSelect);
        const QImage shown = Rendered(canvas);
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(40, 30), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(120, 60), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(101, 51), QColor(Qt::blue));   // area outline hidden

        canvas.boxes().applyMode(CanvasMode::WindowSelectAreas);
        QCOMPARE(Rendered(canvas).pixelColor(101, 51), QColor(Qt::black));
        canvas.show();
        QSignalSpy spy(&canvas, &ImageCanvas::selectionChanged);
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
        QCOMPARE(Rendered(canvas).pixelColor(2, 2), QColor(Qt::green));
        canvas.boxes().applyMode(CanvasMode::ImageSelectAreas);
        QCOMPARE(Rendered(canvas).pixelColor(2, 2), QColor(Qt::black));
        canvas.clear();
        QVERIFY(canvas.picture().isNull());
        QCOMPARE(canvas.boxes().count(), 0);
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

QTEST_MAIN(TestCanvasWidget)
#include "tst_canvas_widget.moc"
