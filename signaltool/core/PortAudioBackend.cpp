/*
 * Plays and records through PortAudio, with one output stream and one capture stream at a time,
 * each at a fixed 256 frames per callback. Pa_Initialize runs in the constructor. A failure there
 * is kept in initError_: every start then returns that error, and the device queries give empty
 * answers. Each start stops its old stream, then opens and starts a new one; on failure it closes
 * the new stream and clears its target. The output callback passes PortAudio's buffer to the
 * renderer. The capture callback hands stereo input straight on and widens mono input through a
 * preallocated scratch buffer.
 */
#include "PortAudioBackend.h"

#include <portaudio.h>

#include <algorithm>

namespace tonescope {

namespace {

// Fixed callback size, so scratch buffers can be sized once.
constexpr unsigned long kFramesPerCallback = 256;

QString paText(PaError error)
{
    return QString::fromLocal8Bit(Pa_GetErrorText(error));
}

} // namespace

PortAudioBackend::PortAudioBackend()
{
    const PaError error = Pa_Initialize();
    if (error != paNoError)
        initError_ = QStringLiteral("The sound system cannot be started: %1").arg(paText(error));
}

PortAudioBackend::~PortAudioBackend()
{
    stopOutput();
    stopCapture();
    // Pa_Terminate is called only to balance a Pa_Initialize that succeeded.
    if (initError_.isEmpty())
        Pa_Terminate();
}

QString PortAudioBackend::startOutput(OutputRenderer& renderer, AudioFormat format)
{
    // Replaces any running output stream instead of opening a second one.
    stopOutput();
    if (!initError_.isEmpty())
        return initError_;
    const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    if (device == paNoDevice)
        return QStringLiteral("No sound output device was found. The generator runs, but nothing is heard or shown.");

    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = format.channels;
    parameters.sampleFormat = paInt16;
    // Asks for the device's high default latency, which favours steady playback over short delay.
    parameters.suggestedLatency = Pa_GetDeviceInfo(device)->defaultHighOutputLatency;

    // Set before the stream opens, because the callback reads renderer_ as soon as the stream
    // starts.
    renderer_ = &renderer;
    PaError error = Pa_OpenStream(&output_, nullptr, &parameters, format.sampleRate,
                                  kFramesPerCallback, paNoFlag,
                                  &outputCallback, this);
    if (error == paNoError)
        error = Pa_StartStream(output_);
    if (error != paNoError) {
        closeStream(output_);
        renderer_ = nullptr;
        return QStringLiteral("The sound output \"%1\" cannot be opened: %2")
            .arg(QString::fromLocal8Bit(Pa_GetDeviceInfo(device)->name), paText(error));
    }
    return {};
}

void PortAudioBackend::stopOutput()
{
    closeStream(output_);
    renderer_ = nullptr;
}

QVector<CaptureDevice> PortAudioBackend::captureDevices()
{
    QVector<CaptureDevice> devices;
    if (!initError_.isEmpty())
        return devices;
    for (PaDeviceIndex i = 0, count = Pa_GetDeviceCount(); i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxInputChannels > 0)
            devices.push_back({i, QString::fromLocal8Bit(info->name)});
    }
    return devices;
}

int PortAudioBackend::defaultCaptureDevice()
{
    if (!initError_.isEmpty())
        return -1;
    const PaDeviceIndex device = Pa_GetDefaultInputDevice();
    return device == paNoDevice ? -1 : device;
}

QString PortAudioBackend::startCapture(int deviceId, CaptureConsumer& consumer, AudioFormat format)
{
    stopCapture();
    if (!initError_.isEmpty())
        return initError_;
    // An out-of-range ID, such as the -1 that defaultCaptureDevice gives when there is no input,
    // finds no info and leads to the error below.
    const PaDeviceInfo* info = deviceId >= 0 && deviceId < Pa_GetDeviceCount() ? Pa_GetDeviceInfo(deviceId) : nullptr;
    if (!info || info->maxInputChannels <= 0)
        return QStringLiteral("No sound input device was found to record from.");

    PaStreamParameters parameters{};
    parameters.device = deviceId;
    // A device with fewer inputs than the chain, such as 1 against 2, is opened with what it has,
    // and the callback widens its input.
    parameters.channelCount = std::min(format.channels, info->maxInputChannels);
    parameters.sampleFormat = paInt16;
    parameters.suggestedLatency = info->defaultHighInputLatency;

    captureContext_.consumer = &consumer;
    captureContext_.deviceChannels = parameters.channelCount;
    // Sized for one full callback in chain channels, 256 frames × 2 = 512 samples, so the callback
    // never allocates.
    captureContext_.widened.assign(kFramesPerCallback * format.channels, 0);

    PaError error = Pa_OpenStream(&capture_, &parameters, nullptr, format.sampleRate,
                                  kFramesPerCallback, paNoFlag,
                                  &captureCallback, &captureContext_);
    if (error == paNoError)
        error = Pa_StartStream(capture_);
    if (error != paNoError) {
        closeStream(capture_);
        captureContext_.consumer = nullptr;
        return QStringLiteral("The sound input \"%1\" cannot be opened: %2")
            .arg(QString::fromLocal8Bit(info->name), paText(error));
    }
    return {};
}

void PortAudioBackend::stopCapture()
{
    closeStream(capture_);
    captureContext_.consumer = nullptr;
}

void PortAudioBackend::closeStream(PaStream*& stream)
{
    if (!stream)
        return;
    Pa_StopStream(stream); // waits for a running callback to return
    Pa_CloseStream(stream);
    stream = nullptr;
}

int PortAudioBackend::outputCallback(const void*, void* output, unsigned long frames,
                                     const PaStreamCallbackTimeInfo*, unsigned long, void* userData)
{
    auto* self = static_cast<PortAudioBackend*>(userData);
    // renderer_ is set before the stream starts and is cleared only after closeStream has stopped
    // it, so it is non-null here.
    self->renderer_->renderOutput(static_cast<int16_t*>(output), static_cast<int>(frames));
    return paContinue;
}

int PortAudioBackend::captureCallback(const void* input, void*, unsigned long frames,
                                      const PaStreamCallbackTimeInfo*, unsigned long, void* userData)
{
    auto* context = static_cast<CaptureContext*>(userData);
    // A callback that delivers no input data forwards nothing.
    if (!input)
        return paContinue;
    const auto* samples = static_cast<const int16_t*>(input);
    const int chainChannels = kChainFormat.channels;
    if (context->deviceChannels == chainChannels) {
        context->consumer->consumeCapture(samples, static_cast<int>(frames));
        return paContinue;
    }
    // A mono device: repeat its channel so the chain always sees stereo.
    const unsigned long chunk = context->widened.size() / chainChannels;
    for (unsigned long done = 0; done < frames;) {
        const unsigned long n = std::min(chunk, frames - done);
        for (unsigned long frame = 0; frame < n; ++frame)
            for (int channel = 0; channel < chainChannels; ++channel)
                context->widened[frame * chainChannels + channel] =
                    samples[(done + frame) * context->deviceChannels];
        context->consumer->consumeCapture(context->widened.data(), static_cast<int>(n));
        done += n;
    }
    return paContinue;
}

} // namespace tonescope
