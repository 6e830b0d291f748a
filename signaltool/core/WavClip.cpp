#include "WavClip.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <cmath>

namespace tonescope {

namespace {

QString cannotPlay(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot play \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}

// Keeps the first channels, or repeats the last one when the file has fewer.
std::vector<float> mapChannels(const std::vector<float>& in, int fromChannels, int toChannels)
{
    const std::size_t frames = in.size() / fromChannels;
    std::vector<float> out(frames * toChannels);
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < toChannels; ++channel)
            out[frame * toChannels + channel] =
                in[frame * fromChannels + std::min(channel, fromChannels - 1)];
    return out;
}

} // namespace

std::vector<float> resampleLinear(const std::vector<float>& interleaved, int channels,
                                  int fromRate, int toRate)
{
    const std::size_t inFrames = interleaved.size() / channels;
    if (fromRate == toRate || inFrames == 0)
        return interleaved;
    const std::size_t outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * channels);
    const double step = static_cast<double>(fromRate) / toRate;
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double position = frame * step;
        const std::size_t left = std::min(static_cast<std::size_t>(position), inFrames - 1);
        const std::size_t right = std::min(left + 1, inFrames - 1);
        const float weight = static_cast<float>(position - left);
        for (int channel = 0; channel < channels; ++channel) {
            const float a = interleaved[left * channels + channel];
            const float b = interleaved[right * channels + channel];
            out[frame * channels + channel] = a + (b - a) * weight;
        }
    }
    return out;
}

std::unique_ptr<WavClip> loadWavClip(const QString& path, AudioFormat target, QString* error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        *error = cannotPlay(path, QString::fromLocal8Bit(sf_strerror(nullptr)));
        return nullptr;
    }
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        *error = cannotPlay(path, QStringLiteral("the file holds no sound."));
        return nullptr;
    }

    std::vector<float> decoded(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_float(file, decoded.data(), info.frames);
    sf_close(file);
    if (read <= 0) {
        *error = cannotPlay(path, QStringLiteral("the sound data cannot be read."));
        return nullptr;
    }
    decoded.resize(static_cast<std::size_t>(read) * info.channels);

    std::vector<float> converted = resampleLinear(mapChannels(decoded, info.channels, target.channels),
                                                  target.channels, info.samplerate, target.sampleRate);

    auto clip = std::make_unique<WavClip>();
    clip->channels = target.channels;
    clip->samples.reserve(converted.size());
    // libsndfile reads 16-bit PCM as sample / 32768: scaling back by the same
    // factor keeps every sample of a chain-format file exactly as it was.
    constexpr float kFullScale = 32768.0f;
    for (float value : converted)
        clip->samples.push_back(toInt16(value * kFullScale));
    if (clip->frames() == 0) {
        *error = cannotPlay(path, QStringLiteral("the file holds no sound."));
        return nullptr;
    }
    return clip;
}

} // namespace tonescope
