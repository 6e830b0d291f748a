#include "WavClip.h"

#include "ClipResampler.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

namespace tonescope {

namespace {

// Samples decoded per pass: the file is converted piece by piece, so only the
// finished clip is ever held whole.
constexpr sf_count_t kChunkSamples = 16384;

QString cannotPlay(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot play \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Keeps the first channels, or repeats the last one when the file has fewer.
void mapChannels(const float* in, std::size_t frames, int fromChannels, int toChannels, std::vector<float>& out)
{
    out.resize(frames * toChannels);
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < toChannels; ++channel)
            out[frame * toChannels + channel] = in[frame * fromChannels + std::min(channel, fromChannels - 1)];
}

// libsndfile reads 16-bit PCM as sample / 32768: scaling back by the same
// factor keeps every sample of a chain-format file exactly as it was.
void appendAsSamples(std::vector<float>& converted, std::vector<int16_t>& samples)
{
    constexpr float kFullScale = 32768.0f;
    for (float value : converted)
        samples.push_back(toInt16(value * kFullScale));
    converted.clear();
}

// Decodes the file piece by piece, converting each piece to the clip's
// channels and rate. Returns an empty text, or why the sound cannot be had.
QString convertInto(SNDFILE* file, const SF_INFO& info, AudioFormat target, WavClip& clip)
{
    ClipResampler resampler(info.samplerate, target.sampleRate, target.channels);
    const auto conversionFailed = [&] {
        return QStringLiteral("the sound cannot be converted (%1).").arg(resampler.error());
    };
    if (!resampler.error().isEmpty())
        return conversionFailed();

    clip.samples.reserve((resampler.outputFramesFor(info.frames) + 1) * target.channels);
    const sf_count_t chunkFrames = std::max<sf_count_t>(1, kChunkSamples / info.channels);
    std::vector<float> decoded(static_cast<std::size_t>(chunkFrames) * info.channels);
    std::vector<float> mapped;
    std::vector<float> converted;
    bool readAny = false;
    sf_count_t read;
    while ((read = sf_readf_float(file, decoded.data(), chunkFrames)) > 0) {
        readAny = true;
        mapChannels(decoded.data(), static_cast<std::size_t>(read), info.channels, target.channels, mapped);
        if (!resampler.process(mapped.data(), static_cast<std::size_t>(read), converted))
            return conversionFailed();
        appendAsSamples(converted, clip.samples);
    }
    if (!readAny)
        return QStringLiteral("the sound data cannot be read.");
    if (!resampler.finish(converted))
        return conversionFailed();
    appendAsSamples(converted, clip.samples);
    return {};
}

} // namespace

QString clipSizeProblem(long long frames, int rate)
{
    if (rate < kMinFileRate || rate > kMaxFileRate)
        return QStringLiteral("the sample rate of %1 Hz is not between %2 and %3 Hz.")
            .arg(rate)
            .arg(kMinFileRate)
            .arg(kMaxFileRate);
    // With the rate bounded this product is small, whatever the header claims.
    if (frames > kMaxClipMinutes * 60LL * rate)
        return QStringLiteral("the sound lasts longer than %1 minutes.").arg(kMaxClipMinutes);
    return {};
}

std::unique_ptr<WavClip> loadWavClip(const QString& path, AudioFormat target, QString* error)
{
    SF_INFO info{};
    const SndFilePtr file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file) {
        *error = cannotPlay(path, QString::fromLocal8Bit(sf_strerror(nullptr)));
        return nullptr;
    }
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        *error = cannotPlay(path, QStringLiteral("the file holds no sound."));
        return nullptr;
    }
    // Checked before anything is allocated for the clip.
    const QString sizeProblem = clipSizeProblem(info.frames, info.samplerate);
    if (!sizeProblem.isEmpty()) {
        *error = cannotPlay(path, sizeProblem);
        return nullptr;
    }

    auto clip = std::make_unique<WavClip>();
    clip->channels = target.channels;
    const QString problem = convertInto(file.get(), info, target, *clip);
    if (!problem.isEmpty()) {
        *error = cannotPlay(path, problem);
        return nullptr;
    }
    if (clip->frames() == 0) {
        *error = cannotPlay(path, QStringLiteral("the file holds no sound."));
        return nullptr;
    }
    return clip;
}

} // namespace tonescope
