/*
 * Produces sine, triangle or square tones from settings held in atomics. The GUI thread writes
 * these settings, and render reads them once per call on the audio thread. render carries the
 * phase across calls in phase_, so consecutive blocks join without a jump. It writes each rounded
 * sample to every channel of a frame.
 */
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace tonescope {

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// One period of each shape over a phase of [0, 1), between -1 and 1, all
// starting at zero and rising so that switching shape keeps the phase.
double shapeAt(Waveform waveform, double phase)
{
    switch (waveform) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Triangle:
        // Rises to 1 at phase 0.25, falls to -1 at 0.75, then climbs back toward 0.
        if (phase < 0.25)
            return 4.0 * phase;
        if (phase < 0.75)
            return 2.0 - 4.0 * phase;
        return 4.0 * phase - 4.0;
    case Waveform::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    }
    return 0.0;
}

} // namespace

SignalGenerator::SignalGenerator(AudioFormat format)
    : format_(format)
{
}

void SignalGenerator::setWaveform(Waveform waveform) { waveform_.store(waveform); }
Waveform SignalGenerator::waveform() const { return waveform_.load(); }

// A negative frequency becomes 0, which holds the phase still and gives a constant output.
void SignalGenerator::setFrequency(double hertz) { frequency_.store(std::max(0.0, hertz)); }
double SignalGenerator::frequency() const { return frequency_.load(); }

void SignalGenerator::setAmplitude(double sampleUnits) { amplitude_.store(sampleUnits); }
double SignalGenerator::amplitude() const { return amplitude_.load(); }

void SignalGenerator::setEnabled(bool enabled) { enabled_.store(enabled); }
bool SignalGenerator::isEnabled() const { return enabled_.load(); }

void SignalGenerator::setBlockSize(int frames)
{
    blockSize_.store(std::clamp(frames, 1, kMaxBlockFrames));
}
int SignalGenerator::blockSize() const { return blockSize_.load(); }

void SignalGenerator::render(float* interleaved, int frames)
{
    const Waveform waveform = waveform_.load(std::memory_order_relaxed);
    const double amplitude = amplitude_.load(std::memory_order_relaxed);
    // Cycles per sample: 500 Hz at 44100 Hz advances about 0.0113, one period every 88.2 frames.
    const double step = frequency_.load(std::memory_order_relaxed) / format_.sampleRate;
    const int channels = format_.channels;

    double phase = phase_;
    for (int frame = 0; frame < frames; ++frame) {
        // Whole 16-bit values, as a 16-bit generator would deliver them.
        const float value =
            clampToSampleRange(static_cast<float>(std::nearbyint(amplitude * shapeAt(waveform, phase))));
        for (int channel = 0; channel < channels; ++channel)
            interleaved[frame * channels + channel] = value;
        phase += step;
        // Subtracting the floor keeps the phase in [0, 1), even when one step exceeds a whole
        // cycle.
        phase -= std::floor(phase);
    }
    phase_ = phase;
}

} // namespace tonescope
