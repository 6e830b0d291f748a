// Time and peak memory of the hostile JPEG 2000 files kept with the picture
// tests: each file imported into a 480 x 272 project (Import Image with the
// size left as proposed) and made into a browser thumbnail. Every run is a
// child process of its own, so its peak resident memory is its own. Prints
// the median time of the runs and the largest peak.
//
// Run by hand: bench_jpeg2000 [runs]

#include "BenchImport.h"
#include "BrowserRules.h"
#include "ImageCommands.h"
#include "ImageList.h"
#include "ThumbnailStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

double ThumbnailOnce(const QString &source)
{
    QElapsedTimer clock;
    clock.start();
    pw::ThumbnailStore store(pw::ThumbnailPictureRect.size());
    store.setFiles({source});
    store.makeNow(0);
    return clock.nsecsElapsed() / 1e6;
}

struct Measure {
    double ms = -1;
    long peakKb = 0;
};

// Runs one measurement in a child process.
Measure InChild(const std::function<double()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        alarm(120);
        const double ms = work();
        (void)!write(fds[1], &ms, sizeof ms);
        _exit(0);
    }
    close(fds[1]);
    Measure m;
    if (read(fds[0], &m.ms, sizeof m.ms) != sizeof m.ms)
        m.ms = -1;
    close(fds[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    m.peakKb = usage.ru_maxrss;
    return m;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir root;
    const QDir hostile(QStringLiteral(PW_HOSTILE_DIR));
    const QStringList files = hostile.entryList({QStringLiteral("*.jp2"), QStringLiteral("*.j2k")}, QDir::Files, QDir::Name);
    long baseline = 0;
    {
        const Measure idle = InChild([] { return 0.0; });
        baseline = idle.peakKb;
    }
    std::printf("median of %d runs; peak resident memory of the child (idle child: %ld MB)\n", runs, baseline / 1024);
    std::printf("%-26s %8s %10s   %8s %10s\n", "file", "import", "peak", "thumb", "peak");
    int serial = 0;
    for (const QString &name : files) {
        const QString path = hostile.filePath(name);
        QList<double> importMs, thumbMs;
        long importPeak = 0, thumbPeak = 0;
        for (int run = 0; run < runs; ++run) {
            const QString project = root.path() + QStringLiteral("/project%1/").arg(serial++);
            const Measure import = InChild([&] { return bench::ImportOnce(project, path); });
            const Measure thumb = InChild([&] { return ThumbnailOnce(path); });
            importMs.append(import.ms);
            thumbMs.append(thumb.ms);
            importPeak = std::max(importPeak, import.peakKb);
            thumbPeak = std::max(thumbPeak, thumb.peakKb);
        }
        std::printf("%-26s %6.0f ms %7ld MB   %6.0f ms %7ld MB\n", qPrintable(name), Median(importMs),
                    importPeak / 1024, Median(thumbMs), thumbPeak / 1024);
    }
    return 0;
}
