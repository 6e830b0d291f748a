#pragma once

#include "SoundBackend.h"

#include <vector>

namespace tonescope {

// A sound "card" that nobody clocks: the caller pulls output and pushes
// capture input by hand, so a test or a benchmark decides how many frames
// pass and sees every sample.
class OfflineSoundBackend : public SoundBackend {
public:
    explicit OfflineSoundBackend(QVector<CaptureDevice> devices = {{0, QStringLiteral("Offline input")}});

    QString startOutput(OutputRenderer& renderer, AudioFormat format) override;
    void stopOutput() override;
    QVector<CaptureDevice> captureDevices() override { return devices_; }
    int defaultCaptureDevice() override { return devices_.isEmpty() ? -1 : devices_.first().id; }
    QString startCapture(int deviceId, CaptureConsumer& consumer, AudioFormat format) override;
    void stopCapture() override;

    bool isOutputRunning() const { return renderer_ != nullptr; }
    bool isCaptureRunning() const { return consumer_ != nullptr; }
    int captureDeviceInUse() const { return captureDevice_; }

    // Pulls `frames` frames through the output in callbacks of `callbackFrames`
    // and returns them interleaved; empty when the output is not running.
    const std::vector<int16_t>& pullOutput(int frames, int callbackFrames = 256);
    // Hands frames to the capture consumer when capture runs; returns whether it did.
    bool pushCapture(const int16_t* interleaved, int frames);

    // Makes the next startOutput / startCapture fail with this text.
    void failNextOutputStart(const QString& message) { outputFailure_ = message; }
    void failNextCaptureStart(const QString& message) { captureFailure_ = message; }

private:
    QVector<CaptureDevice> devices_;
    OutputRenderer* renderer_ = nullptr;
    CaptureConsumer* consumer_ = nullptr;
    AudioFormat outputFormat_ = kChainFormat;
    int captureDevice_ = -1;
    std::vector<int16_t> pulled_;
    QString outputFailure_;
    QString captureFailure_;
};

} // namespace tonescope
