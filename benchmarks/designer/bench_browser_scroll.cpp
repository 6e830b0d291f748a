// The picture browser scrolled through a folder of 50 photos of
// 4000 x 3000 pixels (PNG), from the top to the bottom in steps of 40 pixels
// every 20 ms, until every thumbnail that came into view is made. Measures
// the longest time the event loop went unserviced meanwhile: the largest gap
// between two ticks of a 1 ms timer. Prints the median of the runs.
//
// Run by hand: bench_browser_scroll [runs]

#include "DialogRunner.h"
#include "PWfindimage.h"
#include "ThumbnailStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Fifty files of one 12-megapixel picture, so each thumbnail means decoding a large PNG.
constexpr int PhotoCount = 50;
const QSize PhotoSize(4000, 3000);

// A gradient under 400 outlined ellipses, giving the PNG encoder and decoder real detail.
QImage Photo(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(200, 120, 40));
    gradient.setColorAt(1, QColor(20, 60, 160));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int i = 0; i < 400; ++i)
        painter.drawEllipse(QPoint((i * 97) % size.width(), (i * 53) % size.height()), 40 + i % 30, 20 + i % 17);
    return image;
}

// An even count of runs averages the two middle values.
double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Results of one pass; made counts the rows whose thumbnail is done when the pass ends.
struct Scroll {
    double longestStall = 0;   // ms
    double total = 0;          // ms, until the last thumbnail in view is made
    int made = 0;
};

Scroll ScrollOnce(const QString &folder)
{
    Scroll result;
    // BrowseForImage runs its dialog through this runner, so the whole measurement happens inside
    // it; the returned value stands as the dialog's result.
    pw::setDialogRunner([&](QDialog &d) {
        auto &dialog = static_cast<pw::TFfindimage &>(d);
        dialog.show();
        // Lets the shown dialog lay itself out before the scroll bar's range is read.
        QCoreApplication::processEvents();
        QScrollBar *bar = dialog.ImageEnMView1->verticalScrollBar();
        pw::ThumbnailStore &store = dialog.Thumbnails();

        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = clock.nsecsElapsed();
        qint64 lastScroll = lastTick;
        QTimer ticker;
        // A precise 1 ms timer: a tick that arrives late means the event loop was busy, and the
        // gap since the previous tick is the stall.
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QEventLoop loop;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            result.longestStall = std::max(result.longestStall, (now - lastTick) / 1e6);
            lastTick = now;
            // Steps 40 pixels once at least 20 ms have passed since the last step, and only while
            // the bar is not yet at the bottom.
            if (now - lastScroll >= 20'000'000 && bar->value() < bar->maximum()) {
                // Clamped so the last step lands exactly on the maximum, which the exit test below
                // compares against.
                bar->setValue(std::min(bar->maximum(), bar->value() + 40));
                lastScroll = now;
            }
            // Quits only at the bottom with nothing pending and 100 ms after the last step, so
            // late thumbnail work still shows up as a stall.
            if (bar->value() == bar->maximum() && store.pendingCount() == 0 && now - lastScroll > 100'000'000)
                loop.quit();
        });
        ticker.start();
        loop.exec();
        // The total includes that final quiet 100 ms.
        result.total = clock.nsecsElapsed() / 1e6;
        // Counts every done row, not only those that came into view.
        for (int row = 0; row < store.files().size(); ++row)
            result.made += store.isDone(row);
        return int(QDialog::Rejected);
    });
    pw::BrowseForImage(folder);
    pw::setDialogRunner({});
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display server, Qt runs offscreen and its platform logging is silenced.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    }
    QApplication app(argc, argv);
    // Number of runs from the first argument, 5 by default; atoi yields 0 for text that is not a
    // number, and max raises that to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/photos/");
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("photo00.png");
    Photo(PhotoSize).save(first);
    // The other 49 files are copies of the first, so the picture is encoded only once; names are
    // padded to two digits, photo01 to photo49.
    for (int i = 1; i < PhotoCount; ++i)
        QFile::copy(first, folder + QStringLiteral("photo%1.png").arg(i, 2, 10, QLatin1Char('0')));

    QList<double> stalls, totals;
    int made = 0;
    for (int run = 0; run < runs; ++run) {
        const Scroll scroll = ScrollOnce(folder);
        stalls.append(scroll.longestStall);
        totals.append(scroll.total);
        // Only the last run's count is kept, and the summary prints that one.
        made = scroll.made;
        std::printf("run %d: longest stall %.1f ms, %d thumbnails in %.0f ms\n", run + 1, scroll.longestStall,
                    scroll.made, scroll.total);
    }
    std::printf("folder: %d PNG of %d x %d; median of %d runs:\n", PhotoCount, PhotoSize.width(),
                PhotoSize.height(), runs);
    std::printf("  longest event-loop stall while scrolling   %8.1f ms\n", Median(stalls));
    std::printf("  until the %2d thumbnails that came into view %8.0f ms\n", made, Median(totals));
    return 0;
}
