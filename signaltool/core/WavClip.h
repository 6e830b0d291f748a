#pragma once

#include "AudioFormat.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace tonescope {

// A whole sound file decoded into the chain's format, ready to loop.
struct WavClip {
    std::vector<int16_t> samples; // interleaved
    int channels = kChainFormat.channels;

    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

// The files a clip is made from. Beyond these a header, honest or not,
// would ask for a clip of absurd size or a resampling ratio of no use.
inline constexpr int kMinFileRate = 1000;
inline constexpr int kMaxFileRate = 768000;
inline constexpr int kMaxClipMinutes = 10;

// Why a file of `frames` frames at `rate` cannot become a clip, or an empty text.
QString clipSizeProblem(long long frames, int rate);

// Reads any file libsndfile understands and converts it to the given format
// (channels are duplicated or dropped, the rate is converted band-limited).
// Returns null and sets *error to a text for the user when it cannot.
std::unique_ptr<WavClip> loadWavClip(const QString& path, AudioFormat target, QString* error);

} // namespace tonescope
