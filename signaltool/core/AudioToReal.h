#pragma once

#include <cstdint>
#include <vector>

namespace tonescope {

// Splits interleaved 16-bit audio into one buffer of real numbers per
// channel: output pin n carries channel n. Buffers are sized once.
class AudioToReal {
public:
    AudioToReal(int channels, int maxFrames);

    int channels() const { return channels_; }
    int maxFrames() const { return maxFrames_; }

    // frames must not exceed maxFrames().
    void convert(const int16_t* interleaved, int frames);

    const float* pin(int channel) const { return pins_[channel].data(); }
    int frames() const { return frames_; }

private:
    int channels_;
    int maxFrames_;
    int frames_ = 0;
    std::vector<std::vector<float>> pins_;
};

} // namespace tonescope
