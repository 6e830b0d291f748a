#pragma once

#include "SoundBackend.h"

#include <vector>

typedef void PaStream;
struct PaStreamCallbackTimeInfo;

namespace tonescope {

// The sound card through PortAudio: the default output device plays the
// chain, capture devices are listed and chosen by their PortAudio names.
class PortAudioBackend : public SoundBackend {
public:
    PortAudioBackend();
    ~PortAudioBackend() override;

    PortAudioBackend(const PortAudioBackend&) = delete;
    PortAudioBackend& operator=(const PortAudioBackend&) = delete;

    QString startOutput(OutputRenderer& renderer, AudioFormat format) override;
    void stopOutput() override;

    QVector<CaptureDevice> captureDevices() override;
    int defaultCaptureDevice() override;
    QString startCapture(int deviceId, CaptureConsumer& consumer, AudioFormat format) override;
    void stopCapture() override;

private:
    struct CaptureContext {
        CaptureConsumer* consumer = nullptr;
        int deviceChannels = 0;
        std::vector<int16_t> widened; // for devices with fewer channels than the chain
    };

    static int outputCallback(const void* input, void* output, unsigned long frames,
                              const PaStreamCallbackTimeInfo* timeInfo, unsigned long statusFlags,
                              void* userData);
    static int captureCallback(const void* input, void* output, unsigned long frames,
                               const PaStreamCallbackTimeInfo* timeInfo, unsigned long statusFlags,
                              void* userData);
    static void closeStream(PaStream*& stream);

    QString initError_;
    PaStream* output_ = nullptr;
    PaStream* capture_ = nullptr;
    OutputRenderer* renderer_ = nullptr;
    CaptureContext captureContext_;
};

} // namespace tonescope
