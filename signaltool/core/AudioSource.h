#pragma once

namespace tonescope {

// An output pin that the chain pulls blocks of interleaved stereo samples
// from, in 16-bit sample units held as floats. Called on the audio thread.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    // A source that is switched off delivers nothing: the chain stays silent.
    virtual bool isActive() const = 0;
    virtual void render(float* interleaved, int frames) = 0;
};

} // namespace tonescope
