/*
 * Deinterleaves 16-bit frames into per-channel float buffers that are allocated once in the
 * constructor, so convert does no allocation.
 */
#include "AudioToReal.h"

namespace tonescope {

AudioToReal::AudioToReal(int channels, int maxFrames)
    : channels_(channels)
    , maxFrames_(maxFrames)
    , pins_(channels, std::vector<float>(maxFrames))
{
}

void AudioToReal::convert(const int16_t* interleaved, int frames)
{
    frames_ = frames;
    for (int channel = 0; channel < channels_; ++channel) {
        float* out = pins_[channel].data();
        for (int frame = 0; frame < frames; ++frame)
            out[frame] = interleaved[frame * channels_ + channel];
    }
}

} // namespace tonescope
