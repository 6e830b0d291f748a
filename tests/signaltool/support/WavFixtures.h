/*
 * Helpers for building and checking WAV files in tests. Real audio is written and read back
 * through libsndfile. writeWavHeader instead assembles a bare RIFF header by hand, so a test can
 * describe any size or layout it likes. readWav always yields 16-bit interleaved samples, and
 * sineFrames produces the interleaved input for writeWav.
 */
#pragma once

#include <QDataStream>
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
    // Frames are the sample count divided by channels, so a trailing partial frame is dropped. The
    // result is true only when every frame was written.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
    const bool ok = sf_writef_short(file, interleaved.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// A 16- or 8-bit PCM WAV file whose header says what the test wants:
// `dataBytes` of silence, made by growing the file, so a huge one costs no disk.
inline bool writeWavHeader(const QString& path, quint32 rate, quint16 channels, quint16 bits, quint32 dataBytes)
{
    // The block alignment is the bytes per frame. For example, 2 channels at 16 bits give 4.
    const quint16 blockAlign = quint16(channels * bits / 8);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size, 36 header bytes plus the data, saturates at 0xFFFFFFFF instead of wrapping
    // when dataBytes is near the 32-bit limit.
    out << (dataBytes > 0xFFFFFFFFu - 36 ? 0xFFFFFFFFu : 36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The fmt chunk is 16 bytes with format 1. The byte rate is computed in 64 bits before it is
    // narrowed; for example, 44100 × 4 gives 176400.
    out << quint32(16) << quint16(1) /* PCM */ << channels << rate << quint32(quint64(rate) * blockAlign)
        << blockAlign << bits;
    out.writeRawData("data", 4);
    out << dataBytes;
    // Extending the file after the header supplies the dataBytes of zero samples. The call fails
    // if the stream or the resize failed.
    return out.status() == QDataStream::Ok && file.resize(file.size() + qint64(dataBytes));
}

struct WavContents {
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<int16_t> samples;
};

inline bool readWav(const QString& path, WavContents* contents)
{
    // Whatever the file's own format is, the samples are converted to 16-bit. The raw sndfile
    // format code is kept in contents->format.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return false;
    contents->rate = info.samplerate;
    contents->channels = info.channels;
    contents->format = info.format;
    // The buffer is sized to frames × channels. On a short read the call returns false, with the
    // buffer only partly filled.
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
        // Values are rounded to the nearest integer, then repeated on each channel of the frame.
        const auto value = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
        for (int c = 0; c < channels; ++c)
            out.push_back(value);
    }
    return out;
}

} // namespace signaltest
