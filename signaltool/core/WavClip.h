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

// Reads any file libsndfile understands and converts it to the given format
// (channels are duplicated or dropped, the rate is resampled linearly).
// Returns null and sets *error to a text for the user when it cannot.
std::unique_ptr<WavClip> loadWavClip(const QString& path, AudioFormat target, QString* error);

// Linear-interpolation resampling of interleaved float frames.
std::vector<float> resampleLinear(const std::vector<float>& interleaved, int channels,
                                  int fromRate, int toRate);

} // namespace tonescope
