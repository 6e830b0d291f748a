#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tonescope {

// The one format the whole chain runs in: the generator's 11025 samples per
// second, 16 bits, 2 channels. Sound cards and WAV files are converted to it.
struct AudioFormat {
    int sampleRate;
    int channels;
};

inline constexpr AudioFormat kChainFormat{11025, 2};

// Ten divisions at the longest time base (100 ms/div) plus one sample: the
// largest block the generator is ever asked for, so buffers can be sized once.
inline constexpr int kMaxBlockFrames = 11026;

inline constexpr float kSampleMax = 32767.0f;
inline constexpr float kSampleMin = -32768.0f;

// Samples beyond 16 bits clip rather than wrap round to the other sign.
inline float clampToSampleRange(float value)
{
    return std::clamp(value, kSampleMin, kSampleMax);
}

inline int16_t toInt16(float value)
{
    return static_cast<int16_t>(std::lrint(clampToSampleRange(value)));
}

} // namespace tonescope
