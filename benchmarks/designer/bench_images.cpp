// Times the picture browser and the import of a picture, from files on disk:
// opening the browser on a folder of 300 pictures (until the view's first
// paint, and until the thumbnails in view are made), and importing one
// 1920 x 1080 PNG into a 480 x 272 project (loading, sizing, the 24-bit
// bitmap and the image file). Prints medians.
//
// Run by hand: bench_images [runs]

#include "BenchImport.h"
#include "DialogRunner.h"
#include "ImageCommands.h"
#include "ImageList.h"
#include "PWfindimage.h"
#include "ThumbnailStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// 300 pictures in all: 200 PNGs of 800 x 600 and 100 JPEGs of 1920 x 1080.
constexpr int PngCount = 200;
constexpr int JpegCount = 100;

// A picture with some detail, so the encoders and decoders have work to do.
QImage Photo(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    // The seed sets the hues, so each file differs: seed 3 gives hues 111 and 273.
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    // Ellipse centres shift with the seed and wrap back inside the picture through the modulo.
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint((i * 97 + seed * 13) % size.width(), (i * 53 + seed * 7) % size.height()), 30, 20);
    return image;
}

void GenerateFolder(const QString &folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < PngCount; ++i)
        Photo({800, 600}, i).save(folder + QStringLiteral("picture%1.png").arg(i, 3, 10, QLatin1Char('0')));
    for (int i = 0; i < JpegCount; ++i)
        Photo({1920, 1080}, i).save(folder + QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "JPG", 90);
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notes when a widget is first painted.
class PaintWatch : public QObject {
public:
    // Keeps only a reference to the clock, which must outlive the watch and be started before the
    // paint it times.
    explicit PaintWatch(const QElapsedTimer &clock) : m_clock(clock) {}
    bool painted = false;
    double at = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Records only the first paint; later paints leave at unchanged.
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            at = m_clock.nsecsElapsed() / 1e6;
        }
        // Returns false, so the paint still reaches the widget.
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// Turns the event loop for at most 10 ms at a time until done holds. After limitMs, 30 s by
// default, it returns false; the callers here ignore that, so a timeout just records the time
// reached.
bool WaitFor(const std::function<bool()> &done, int limitMs = 30000)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// All times are milliseconds from just before BrowseForImage.
struct BrowserTimes {
    double firstPaint = 0;
    double thumbnailsInView = 0;
    int thumbnailsMade = 0;
};

BrowserTimes OpenBrowser(const QString &folder)
{
    BrowserTimes times;
    QElapsedTimer clock;
    // The measuring happens inside the dialog's run; returning Rejected ends it.
    pw::setDialogRunner([&](QDialog &d) {
        auto &dialog = static_cast<pw::TFfindimage &>(d);
        PaintWatch watch(clock);
        // The filter goes on the viewport, which receives the view's paint events.
        dialog.ImageEnMView1->viewport()->installEventFilter(&watch);
        dialog.show();
        WaitFor([&] { return watch.painted; });
        times.firstPaint = watch.at;
        pw::ThumbnailStore &store = dialog.Thumbnails();
        // The first row done and an empty queue are taken to mean that the thumbnails in view are
        // made.
        WaitFor([&] { return store.isDone(0) && store.pendingCount() == 0; });
        times.thumbnailsInView = clock.nsecsElapsed() / 1e6;
        for (int row = 0; row < store.files().size(); ++row)
            times.thumbnailsMade += store.isDone(row);
        // The filter is removed before watch is destroyed at the end of this lambda.
        dialog.ImageEnMView1->viewport()->removeEventFilter(&watch);
        return int(QDialog::Rejected);
    });
    // The clock starts after the runner is set, so firstPaint includes everything BrowseForImage
    // does before the view's first paint.
    clock.start();
    pw::BrowseForImage(folder);
    pw::setDialogRunner({});
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/pictures/");
    GenerateFolder(folder);
    const QString source = root.path() + QStringLiteral("/Full HD.png");
    // The import source lies outside the browsed folder, so the browser never lists it.
    Photo({1920, 1080}, 7).save(source);

    QList<double> firstPaint, inView, imports;
    int made = 0;
    for (int run = 0; run < runs; ++run) {
        const BrowserTimes times = OpenBrowser(folder);
        firstPaint.append(times.firstPaint);
        inView.append(times.thumbnailsInView);
        // The last run's count is what the summary prints.
        made = times.thumbnailsMade;
        // Each run imports into a project folder of its own, so no run finds the image of an
        // earlier one.
        imports.append(bench::ImportOnce(root.path() + QStringLiteral("/project%1/").arg(run), source));
    }

    std::printf("folder: %d PNG of 800 x 600 and %d JPEG of 1920 x 1080\n", PngCount, JpegCount);
    std::printf("median of %d runs, ms:\n", runs);
    std::printf("  browser: to the first paint of the view     %8.1f\n", Median(firstPaint));
    std::printf("  browser: until the %2d thumbnails in view    %8.1f\n", made, Median(inView));
    std::printf("  import 1920 x 1080 PNG into 480 x 272       %8.1f\n", Median(imports));
    return 0;
}
