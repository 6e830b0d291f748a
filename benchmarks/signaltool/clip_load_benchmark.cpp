// How long the play command holds the window while it loads a file: an
// ordinary song-length WAV (44.1 kHz stereo) decoded and converted to the
// chain's rate, five times, median and range. Run by hand:
//   tonescope_clip_load_benchmark [seconds of sound]
#include "WavClip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace tonescope;

namespace {

// Writes a 16-bit stereo WAV holding a 440 Hz sine; returns false if the file cannot be opened or
// any write falls short.
bool writeTone(const QString& path, int rate, int seconds)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // One second of interleaved frames, with left and right equal, reused for every second of the
    // file.
    std::vector<int16_t> second(2 * static_cast<std::size_t>(rate));
    for (int i = 0; i < rate; ++i)
        second[2 * i] = second[2 * i + 1] = int16_t(std::lrint(12000 * std::sin(2 * M_PI * 440 * i / rate)));
    bool ok = true;
    for (int s = 0; s < seconds && ok; ++s)
        ok = sf_writef_short(file, second.data(), rate) == rate;
    sf_close(file);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Defaults to 180 s, a song-length file.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 180;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.wav"));
    if (!writeTone(path, 44100, seconds)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    std::vector<double> runs;
    int frames = 0;
    // Each of the five runs loads the whole file afresh, decoding and converting to kChainFormat.
    // The timer stops before the result is checked, so only the load is timed.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        const std::unique_ptr<WavClip> clip = loadWavClip(path, kChainFormat, &error);
        runs.push_back(timer.nsecsElapsed() / 1e6);
        if (!clip) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Every run loads the same file, so the last run's frame count stands for all of them.
        frames = clip->frames();
    }
    std::sort(runs.begin(), runs.end());
    // With five sorted runs, index 2 is the median.
    std::printf("%d s of 44.1 kHz stereo -> %d frames at %d Hz: median %.1f ms (%.1f to %.1f)\n", seconds,
                frames, kChainFormat.sampleRate, runs[runs.size() / 2], runs.front(), runs.back());
    return 0;
}
