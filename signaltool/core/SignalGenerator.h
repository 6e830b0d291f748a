#pragma once

#include "AudioFormat.h"
#include "AudioSource.h"

#include <atomic>

namespace tonescope {

enum class Waveform { Sine, Triangle, Square };

// A tone generator. Its settings change from the GUI thread at any time and
// take effect at the next block; its phase runs on without a jump, so a
// frequency change never clicks.
class SignalGenerator : public AudioSource {
public:
    explicit SignalGenerator(AudioFormat format = kChainFormat);

    AudioFormat format() const { return format_; }

    void setWaveform(Waveform waveform);
    Waveform waveform() const;

    void setFrequency(double hertz);
    double frequency() const;

    // In 16-bit sample units; peaks beyond the sample range clip.
    void setAmplitude(double sampleUnits);
    double amplitude() const;

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Frames per block; the chain asks for blocks of this size.
    void setBlockSize(int frames);
    int blockSize() const;

    bool isActive() const override { return isEnabled(); }
    void render(float* interleaved, int frames) override;

private:
    const AudioFormat format_;
    std::atomic<Waveform> waveform_{Waveform::Sine};
    std::atomic<double> frequency_{500.0};
    std::atomic<double> amplitude_{10000.0};
    std::atomic<bool> enabled_{true};
    std::atomic<int> blockSize_{2000};
    double phase_ = 0.0; // in cycles, [0, 1); audio thread only
};

} // namespace tonescope
