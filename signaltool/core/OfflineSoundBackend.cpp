/*
 * Stands in for a sound card. It remembers the renderer and consumer given to the start calls and
 * calls them only when the caller pulls or pushes frames. A staged failure message is returned by
 * the next start, which then registers nothing, and the message is cleared.
 */
#include "OfflineSoundBackend.h"

#include <algorithm>
#include <utility>

namespace tonescope {

OfflineSoundBackend::OfflineSoundBackend(QVector<CaptureDevice> devices)
    : devices_(std::move(devices))
{
}

QString OfflineSoundBackend::startOutput(OutputRenderer& renderer, AudioFormat format)
{
    // std::exchange returns the message and empties it, so only the next start fails.
    if (!outputFailure_.isEmpty())
        return std::exchange(outputFailure_, QString());
    renderer_ = &renderer;
    outputFormat_ = format;
    return {};
}

void OfflineSoundBackend::stopOutput()
{
    renderer_ = nullptr;
}

QString OfflineSoundBackend::startCapture(int deviceId, CaptureConsumer& consumer, AudioFormat)
{
    if (!captureFailure_.isEmpty())
        return std::exchange(captureFailure_, QString());
    captureDevice_ = deviceId;
    consumer_ = &consumer;
    return {};
}

void OfflineSoundBackend::stopCapture()
{
    consumer_ = nullptr;
}

const std::vector<int16_t>& OfflineSoundBackend::pullOutput(int frames, int callbackFrames)
{
    // The buffer is reused on each call, so the returned reference stays valid only until the next
    // pull.
    pulled_.clear();
    if (!renderer_)
        return pulled_;
    const int channels = outputFormat_.channels;
    pulled_.resize(static_cast<std::size_t>(frames) * channels);
    for (int done = 0; done < frames;) {
        // With 1000 frames and callbacks of 256, the renderer is called for 256, 256, 256 and 232
        // frames, each piece written right after the last.
        const int n = std::min(callbackFrames, frames - done);
        renderer_->renderOutput(pulled_.data() + static_cast<std::size_t>(done) * channels, n);
        done += n;
    }
    return pulled_;
}

bool OfflineSoundBackend::pushCapture(const int16_t* interleaved, int frames)
{
    if (!consumer_)
        return false;
    consumer_->consumeCapture(interleaved, frames);
    return true;
}

} // namespace tonescope
