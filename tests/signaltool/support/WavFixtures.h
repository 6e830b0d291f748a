#pragma once

#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <vector>

// WAV files made by the tests themselves.
namespace signaltest {

inline bool writeWav(const QString& path, int rate, int channels, const std::vector<int16_t>& interleaved)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
    const bool ok = sf_writef_short(file, interleaved.data(), frames) == frames;
    sf_close(file);
    return ok;
}

struct WavContents {
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<int16_t> samples;
};

inline bool readWav(const QString& path, WavContents* contents)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return false;
    contents->rate = info.samplerate;
    contents->channels = info.channels;
    contents->format = info.format;
    contents->samples.assign(static_cast<std::size_t>(info.frames) * info.channels, 0);
    const sf_count_t read = sf_readf_short(file, contents->samples.data(), info.frames);
    sf_close(file);
    return read == info.frames;
}

// `frames` frames of a sine of `hertz`, the same value on every channel.
inline std::vector<int16_t> sineFrames(double hertz, int rate, int channels, int frames, double amplitude)
{
    std::vector<int16_t> out;
    out.reserve(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
        for (int c = 0; c < channels; ++c)
            out.push_back(value);
    }
    return out;
}

} // namespace signaltest
