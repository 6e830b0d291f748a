#pragma once

#include "AudioToReal.h"
#include "SoundBackend.h"
#include "SpscRing.h"
#include "WavRecorder.h"

namespace tonescope {

// The input path: the sound-card capture feeds the recorder and, through an
// audio-to-real converter, the input scope (channel 0; channel 1 is unconnected).
class CaptureChain : public CaptureConsumer {
public:
    CaptureChain(SpscRing<float>& scopeFeed, WavRecorder& recorder);

    void consumeCapture(const int16_t* interleaved, int frames) override;

    quint64 framesCaptured() const { return framesCaptured_.load(); }

private:
    SpscRing<float>& scopeFeed_;
    WavRecorder& recorder_;
    AudioToReal toReal_;
    std::atomic<quint64> framesCaptured_{0};
};

} // namespace tonescope
