#pragma once

#include "AudioSource.h"
#include "WavClip.h"

#include <atomic>
#include <memory>

namespace tonescope {

// Plays a decoded file in a loop. The clip may only be replaced while the
// player is off and the audio thread has left the chain (SignalChain::waitUntilIdle).
class WavPlayer : public AudioSource {
public:
    void setEnabled(bool enabled) { enabled_.store(enabled); }
    bool isEnabled() const { return enabled_.load(); }

    void replaceClip(std::unique_ptr<WavClip> clip);
    const WavClip* clip() const { return clip_.get(); }

    bool isActive() const override;
    void render(float* interleaved, int frames) override;

private:
    std::atomic<bool> enabled_{false};
    std::unique_ptr<WavClip> clip_;
    int position_ = 0; // next frame to play; audio thread only while enabled
};

} // namespace tonescope
