/*
 * Loops a decoded clip: isActive requires it to be enabled and non-empty, and render copies whole
 * frames onward from the saved position.
 */
#include "WavPlayer.h"

namespace tonescope {

void WavPlayer::replaceClip(std::unique_ptr<WavClip> clip)
{
    clip_ = std::move(clip);
    position_ = 0;
}

bool WavPlayer::isActive() const
{
    return enabled_.load() && clip_ && clip_->frames() > 0;
}

void WavPlayer::render(float* interleaved, int frames)
{
    const int channels = clip_->channels;
    const int clipFrames = clip_->frames();
    const int16_t* samples = clip_->samples.data();
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel)
            interleaved[frame * channels + channel] = samples[position_ * channels + channel];
        // Wrapping at the clip's end makes the loop seamless across render calls.
        if (++position_ == clipFrames)
            position_ = 0;
    }
}

} // namespace tonescope
