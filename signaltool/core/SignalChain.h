#pragma once

#include "Amplifier.h"
#include "AudioSource.h"
#include "SignalGenerator.h"
#include "SoundBackend.h"
#include "SpscRing.h"

#include <atomic>
#include <vector>

namespace tonescope {

// The output path: one source (the generator or the WAV player) feeds both
// the sound-card output and, through the amplifier, the output scope.
// The sound card pulls; the chain answers in blocks of the generator's block
// size, so the scope sees the same blocks the speaker plays.
class SignalChain : public OutputRenderer {
public:
    SignalChain(const SignalGenerator& blockClock, const Amplifier& amplifier,
                SpscRing<float>& scopeFeed);

    // Connects the amplifier's and the output's inputs to `source`
    // (or to nothing), replacing any earlier source.
    void connect(AudioSource* source);
    AudioSource* connectedSource() const { return source_.load(); }

    void renderOutput(int16_t* interleaved, int frames) override;

    // Returns once the audio thread is outside renderOutput, so whatever it
    // read before (a disconnected source, a player's old clip) is free to change.
    void waitUntilIdle() const;

    quint64 framesRendered() const { return framesRendered_.load(); }

private:
    void pullBlock();

    const SignalGenerator& blockClock_;
    const Amplifier& amplifier_;
    SpscRing<float>& scopeFeed_;
    std::atomic<AudioSource*> source_{nullptr};

    // Audio thread only: the current block and how far it has been played.
    std::vector<float> block_;
    std::vector<float> amplified_;
    std::vector<float> scopeChannel_;
    int blockFrames_ = 0;
    int blockPlayed_ = 0;

    // Odd while the audio thread is inside renderOutput.
    std::atomic<quint64> renderSequence_{0};
    std::atomic<quint64> framesRendered_{0};
};

} // namespace tonescope
