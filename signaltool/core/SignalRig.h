#pragma once

#include "Amplifier.h"
#include "CaptureChain.h"
#include "SignalChain.h"
#include "SignalGenerator.h"
#include "SoundBackend.h"
#include "SpscRing.h"
#include "WavPlayer.h"
#include "WavRecorder.h"

namespace tonescope {

// The signal components of the window, wired pin to pin:
//
//   generator ─┬─> sound-card output          (the output pulls the chain)
//   (or player)└─> amplifier ×0.1 ─> output scope feed
//   capture ─┬─> audio-to-real pin 0 ─> input scope feed
//            └─> WAV recorder
//
// The window only switches components and changes settings; everything here
// is safe to call from the GUI thread while the sound card runs.
class SignalRig {
public:
    explicit SignalRig(SoundBackend& backend);
    ~SignalRig();

    SignalRig(const SignalRig&) = delete;
    SignalRig& operator=(const SignalRig&) = delete;

    SignalGenerator& generator() { return generator_; }
    const WavPlayer& player() const { return player_; }
    const Amplifier& amplifier() const { return amplifier_; }
    WavRecorder& recorder() { return recorder_; }
    const SignalChain& outputChain() const { return outputChain_; }
    CaptureChain& captureChain() { return captureChain_; }
    SpscRing<float>& outputScopeFeed() { return outputScopeFeed_; }
    SpscRing<float>& inputScopeFeed() { return inputScopeFeed_; }

    // Starts the sound-card output; returns an empty text or why it failed.
    QString startOutput();

    // Player off, generator connected, switched on and set to `waveform`.
    void playWaveform(Waveform waveform);
    // Generator off, the player left as it is (the play command's first step).
    void switchGeneratorOff();
    // Generator and player off: the output path carries nothing.
    void switchOff();
    // Plays a file in a loop through the output path. On failure nothing
    // plays and the message is returned.
    QString playFile(const QString& path);

    // Millivolts on the output scope; the generator works in sample units, ×10.
    void setAmplitudeMillivolts(int millivolts);
    static constexpr double kSampleUnitsPerMillivolt = 10.0;
    static constexpr float kScopeCoefficient = 0.1f;

    // Recording captures from the chosen device while it runs.
    QString startRecording(const QString& fileName);
    void stopRecording();
    bool isRecording() const { return recorder_.isRecording(); }

    QVector<CaptureDevice> captureDevices() { return backend_.captureDevices(); }
    int captureDevice() const { return captureDevice_; }
    // While recording, capture moves to the new device at once.
    QString setCaptureDevice(int deviceId);

private:
    SoundBackend& backend_;
    SignalGenerator generator_;
    Amplifier amplifier_{kScopeCoefficient};
    WavPlayer player_;
    WavRecorder recorder_;
    SpscRing<float> outputScopeFeed_;
    SpscRing<float> inputScopeFeed_;
    SignalChain outputChain_;
    CaptureChain captureChain_;
    int captureDevice_ = -1;
};

} // namespace tonescope
