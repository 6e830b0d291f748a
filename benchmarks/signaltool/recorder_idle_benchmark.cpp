// What the recorder's writer thread costs in wake-ups alone: a recording
// left open for some seconds of wall time while this thread sleeps, and the
// process's CPU time over that span (the file work for the sound itself is
// the same however often the writer wakes). Run by hand:
//   tonescope_recorder_benchmark [seconds]
#include "CpuClock.h"
#include "WavRecorder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace tonescope;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    QTemporaryDir dir;
    WavRecorder recorder;
    recorder.setFileName(dir.filePath(QStringLiteral("idle.wav")));
    const QString error = recorder.start();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double start = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = cpuSeconds() - start;
    recorder.stop();
    std::printf("%d s recording: %.2f ms CPU (%.3f ms per second)\n", seconds, cpu * 1000, cpu * 1000 / seconds);
    return 0;
}
