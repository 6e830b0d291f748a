#include "SignalRig.h"

#include "WavClip.h"

#include <QFile>

namespace tonescope {

namespace {
// About three seconds of scope samples: far more than arrive between two repaints.
constexpr std::size_t kScopeFeedCapacity = 1 << 15;
}

SignalRig::SignalRig(SoundBackend& backend)
    : backend_(backend)
    , outputScopeFeed_(kScopeFeedCapacity)
    , inputScopeFeed_(kScopeFeedCapacity)
    , outputChain_(generator_, amplifier_, outputScopeFeed_)
    , captureChain_(inputScopeFeed_, recorder_)
    , captureDevice_(backend.defaultCaptureDevice())
{
    outputChain_.connect(&generator_);
}

SignalRig::~SignalRig()
{
    backend_.stopCapture();
    backend_.stopOutput();
    recorder_.stop();
}

QString SignalRig::startOutput()
{
    return backend_.startOutput(outputChain_, generator_.format());
}

void SignalRig::playWaveform(Waveform waveform)
{
    player_.setEnabled(false);
    outputChain_.connect(&generator_);
    generator_.setEnabled(true);
    generator_.setWaveform(waveform);
}

void SignalRig::switchGeneratorOff()
{
    generator_.setEnabled(false);
}

void SignalRig::switchOff()
{
    player_.setEnabled(false);
    generator_.setEnabled(false);
}

QString SignalRig::playFile(const QString& path)
{
    QString error;
    std::unique_ptr<WavClip> clip = loadWavClip(path, generator_.format(), &error);
    player_.setEnabled(false);
    if (!clip)
        return error;
    // The audio thread may still be reading the old clip: let it leave first.
    outputChain_.waitUntilIdle();
    player_.replaceClip(std::move(clip));
    outputChain_.connect(&player_);
    player_.setEnabled(true);
    return {};
}

void SignalRig::setAmplitudeMillivolts(int millivolts)
{
    generator_.setAmplitude(millivolts * kSampleUnitsPerMillivolt);
}

QString SignalRig::startRecording(const QString& fileName)
{
    stopRecording();
    // The recorder is ready before capture starts, so the first frames are kept.
    recorder_.setFileName(fileName);
    QString error = recorder_.start();
    if (!error.isEmpty())
        return error;
    inputScopeFeed_.clear();
    error = backend_.startCapture(captureDevice_, captureChain_, generator_.format());
    if (!error.isEmpty()) {
        recorder_.stop();
        QFile::remove(fileName); // nothing was recorded: leave no empty file behind
    }
    return error;
}

void SignalRig::stopRecording()
{
    // Capture first, so everything captured is in the file when it closes.
    backend_.stopCapture();
    recorder_.stop();
}

QString SignalRig::setCaptureDevice(int deviceId)
{
    captureDevice_ = deviceId;
    if (!recorder_.isRecording())
        return {};
    backend_.stopCapture();
    const QString error = backend_.startCapture(captureDevice_, captureChain_, generator_.format());
    if (!error.isEmpty())
        recorder_.stop();
    return error;
}

} // namespace tonescope
