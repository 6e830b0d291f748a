#pragma once

#include "AudioFormat.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace tonescope {

// What the sound-card output pulls from: fill `frames` interleaved frames.
// Called on the audio thread; must not lock or allocate.
class OutputRenderer {
public:
    virtual ~OutputRenderer() = default;
    virtual void renderOutput(int16_t* interleaved, int frames) = 0;
};

// What the sound-card capture pushes into. Same rules as OutputRenderer.
class CaptureConsumer {
public:
    virtual ~CaptureConsumer() = default;
    virtual void consumeCapture(const int16_t* interleaved, int frames) = 0;
};

struct CaptureDevice {
    int id = -1;
    QString name;
};

// The sound card, behind one seam so tests and the benchmark can drive the
// chain without a device. Start functions return an empty text on success,
// else a message for the user.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    virtual QString startOutput(OutputRenderer& renderer, AudioFormat format) = 0;
    virtual void stopOutput() = 0;

    virtual QVector<CaptureDevice> captureDevices() = 0;
    virtual int defaultCaptureDevice() = 0; // -1 when there is none
    virtual QString startCapture(int deviceId, CaptureConsumer& consumer, AudioFormat format) = 0;
    virtual void stopCapture() = 0;
};

} // namespace tonescope
