// Playing and recording WAV files through the chain, offline.
#include "OfflineSoundBackend.h"
#include "SignalRig.h"
#include "WavClip.h"
#include "support/SignalAnalysis.h"
#include "support/WavFixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tonescope;
using namespace signaltest;

class WavFilesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and cleanup after it, so each test starts with
    // a new temporary folder, backend and rig, and never sees the files or state of another test.
    void init();
    void cleanup();

    void playsAFileInALoop();
    void playingReplacesTheGeneratorAndBack();
    void samplesOfTheChainsFormatLoadUnchanged();
    void otherFormatsAreConverted_data();
    void otherFormatsAreConverted();
    void unplayableFilesGiveAMessage_data();
    void unplayableFilesGiveAMessage();
    void aToneAboveTheChainsNyquistIsFilteredOut();
    void absurdRatesAndLengthsAreRefused_data();
    void absurdRatesAndLengthsAreRefused();
    void aSecondFileReplacesTheFirst();

    void recordsWhatIsCaptured();
    void recordingStopsWithTheCaptureAndKeepsTheFileWhole();
    void recordingIsFinishedWhenTheProgramEnds();
    void anUnwritableRecordingGivesAMessage();
    void captureRunsOnlyWhileRecording();
    void aLongRecordingLosesNothing();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::vector<int16_t> ramp(int frames, int channels) const;

    // Declared in the order they are built; cleanup destroys them in reverse.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<OfflineSoundBackend> backend_;
    std::unique_ptr<SignalRig> rig_;
};

void WavFilesTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    backend_ = std::make_unique<OfflineSoundBackend>();
    rig_ = std::make_unique<SignalRig>(*backend_);
    // Several tests discard 111 frames, one generator block, after switching sources and before
    // measuring.
    rig_->generator().setBlockSize(111);
    rig_->generator().setFrequency(1000);
    // With this setting the generator's sine peaks at 10000 on the output, as
    // playingReplacesTheGeneratorAndBack checks.
    rig_->setAmplitudeMillivolts(1000);
    // startOutput reports success with an empty string; the rest of the tests pull output from
    // this running chain.
    QVERIFY(rig_->startOutput().isEmpty());
}

void WavFilesTest::cleanup()
{
    // The rig goes first because it was built over *backend_ and must not outlive it.
    rig_.reset();
    backend_.reset();
    dir_.reset();
}

// Distinct values on each channel, so a slip of a frame or a channel shows.
std::vector<int16_t> WavFilesTest::ramp(int frames, int channels) const
{
    std::vector<int16_t> out;
    // Frame i holds 7i+1 on channel 0 and its negative on every other channel: frame 2 of a stereo
    // ramp is 15, -15.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(int16_t((c ? -1 : 1) * (i * 7 + 1)));
    return out;
}

void WavFilesTest::playsAFileInALoop()
{
    const int fileFrames = 1000;
    const std::vector<int16_t> file = ramp(fileFrames, 2);
    // 11025 Hz is the chain's own rate, so playback needs no conversion and can be compared sample
    // by sample.
    QVERIFY(writeWav(path("ramp.wav"), 11025, 2, file));

    rig_->switchGeneratorOff();
    QCOMPARE(rig_->playFile(path("ramp.wav")), QString());
    QVERIFY(rig_->player().isEnabled());
    QCOMPARE(rig_->outputChain().connectedSource(), static_cast<const AudioSource*>(&rig_->player()));

    // 3500 frames play the 1000-frame file three and a half times; output is interleaved stereo,
    // so frame i sits at 2i and 2i+1.
    const std::vector<int16_t>& out = backend_->pullOutput(3500);
    for (int i = 0; i < 3500; ++i) {
        QCOMPARE(out[2 * i], file[2 * (i % fileFrames)]);
        QCOMPARE(out[2 * i + 1], file[2 * (i % fileFrames) + 1]);
    }
    // The output scope sees the file through the amplifier too.
    std::vector<float> scope(rig_->outputScopeFeed().available());
    rig_->outputScopeFeed().pop(scope.data(), scope.size());
    // The scope feed holds one value per frame: index 1500 is frame 500 of the second pass, the
    // file's left sample 1000, scaled by 0.1.
    QCOMPARE(scope[1500], file[2 * 500] * 0.1f);
}

void WavFilesTest::playingReplacesTheGeneratorAndBack()
{
    // 2000 samples of 5 make 1000 stereo frames, looped for the 2000 frames pulled below.
    QVERIFY(writeWav(path("quiet.wav"), 11025, 2, std::vector<int16_t>(2000, 5)));
    rig_->switchGeneratorOff();
    QCOMPARE(rig_->playFile(path("quiet.wav")), QString());
    backend_->pullOutput(111);
    // The file's samples reach the output unscaled, so its peak stays 5.
    QCOMPARE(peak(backend_->pullOutput(2000)), 5.0);

    // Switching back to a waveform disables the player; after one discarded block the sine's peak
    // of 10000 returns.
    rig_->playWaveform(Waveform::Sine);
    QVERIFY(!rig_->player().isEnabled());
    backend_->pullOutput(111);
    QCOMPARE(peak(backend_->pullOutput(2000)), 10000.0);
}

void WavFilesTest::samplesOfTheChainsFormatLoadUnchanged()
{
    // Full scale both ways and values above half scale, where a scaling slip shows.
    const std::vector<int16_t> file{32767, -32768, 32766, -32767, 20000, -20000, 16385, -16385, 1, -1, 0, 0};
    QVERIFY(writeWav(path("loud.wav"), 11025, 2, file));
    QString error;
    // Loading straight into the chain's format must copy the samples as they are, extremes
    // included.
    const std::unique_ptr<WavClip> clip = loadWavClip(path("loud.wav"), kChainFormat, &error);
    QVERIFY2(clip, qPrintable(error));
    QCOMPARE(clip->samples, file);
}

void WavFilesTest::otherFormatsAreConverted_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("11025 Hz stereo") << 11025 << 2;
    QTest::newRow("22050 Hz mono") << 22050 << 1;
    QTest::newRow("44100 Hz stereo") << 44100 << 2;
    QTest::newRow("8000 Hz mono") << 8000 << 1;
    QTest::newRow("48000 Hz, 4 channels") << 48000 << 4;
}

void WavFilesTest::otherFormatsAreConverted()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    // Two seconds of 441 Hz.
    QVERIFY(writeWav(path("tone.wav"), rate, channels, sineFrames(441, rate, channels, 2 * rate, 12000)));

    QString error;
    const std::unique_ptr<WavClip> clip = loadWavClip(path("tone.wav"), kChainFormat, &error);
    QVERIFY2(clip, qPrintable(error));
    // Every source format comes out as stereo at 11025 Hz: two seconds is 22050 frames, give or
    // take one.
    QCOMPARE(clip->channels, 2);
    QVERIFY(std::abs(clip->frames() - 2 * 11025) <= 1);

    const std::vector<int16_t> left = channel(clip->samples, 2, 0);
    // Both channels must match, whether the source was mono or had four channels.
    QCOMPARE(channel(clip->samples, 2, 1), left);
    // The 441 Hz pitch must survive resampling to within two zero crossings, and the level to
    // within 2%, that is 240.
    QVERIFY(std::abs(zeroCrossings(left) - expectedCrossings(441, clip->frames(), 11025)) <= 2);
    QVERIFY(std::abs(peak(left) - 12000) < 12000 * 0.02);
}

void WavFilesTest::unplayableFilesGiveAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("missing") << "missing.wav" << QByteArray();
    QTest::newRow("text") << "notes.wav" << QByteArray("this is not a sound file\n");
    QTest::newRow("empty") << "empty.wav" << QByteArray("");
    // The explicit length of 16 keeps the embedded zero bytes, which a plain C string would cut
    // short.
    QTest::newRow("truncated header") << "cut.wav" << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
}

void WavFilesTest::unplayableFilesGiveAMessage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    // The missing row writes nothing, so the file does not exist.
    if (name != QLatin1String("missing.wav")) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    rig_->switchGeneratorOff();
    const QString error = rig_->playFile(path(name));
    // The message names the file by its bare name, not its full path.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot play \"%1\": ").arg(name)), qPrintable(error));
    QVERIFY(!rig_->player().isEnabled());
    backend_->pullOutput(111);
    // With the generator off and the player disabled, the chain plays silence.
    QCOMPARE(peak(backend_->pullOutput(1000)), 0.0);
}

// 9 kHz lies above the chain's 5512.5 Hz Nyquist; without filtering it would alias to 11025 - 9000
// = 2025 Hz.
void WavFilesTest::aToneAboveTheChainsNyquistIsFilteredOut()
{
    // Two seconds at 44.1 kHz: 1 kHz, which the chain can carry, and 9 kHz,
    // which it cannot; taken sample by sample it would fold back to 2025 Hz.
    constexpr int kFileRate = 44100;
    std::vector<int16_t> file;
    for (int i = 0; i < 2 * kFileRate; ++i) {
        const double t = double(i) / kFileRate;
        const auto value =
            int16_t(std::lrint(8000 * std::sin(2 * M_PI * 1000 * t) + 12000 * std::sin(2 * M_PI * 9000 * t)));
        file.insert(file.end(), {value, value});
    }
    QVERIFY(writeWav(path("bright.wav"), kFileRate, 2, file));
    const double fileTone = toneAmplitude(channel(file, 2, 0), 9000, kFileRate);
    // Checks that the file itself carries the 9 kHz tone at about 12000, the level the folded tone
    // is measured against.
    QVERIFY(std::abs(fileTone - 12000) < 10);

    rig_->switchGeneratorOff();
    QCOMPARE(rig_->playFile(path("bright.wav")), QString());
    // 1000 skipped frames plus one second of 11025 frames need 12025; 13025 leaves a margin.
    const std::vector<int16_t>& out = backend_->pullOutput(13025);
    // One second from well past the clip's start, where the filter has settled.
    const std::vector<int16_t> left = channel(out, 2, 0);
    const std::vector<int16_t> second(left.begin() + 1000, left.begin() + 1000 + kChainFormat.sampleRate);

    // The 1 kHz tone must pass within 1%, that is within 80 of 8000.
    QVERIFY(std::abs(toneAmplitude(second, 1000, kChainFormat.sampleRate) - 8000) < 8000 * 0.01);
    const double folded = toneAmplitude(second, 2025, kChainFormat.sampleRate);
    // The alias must be at least 1000 times weaker than the file's 9 kHz tone, roughly 12 or less.
    QVERIFY2(folded < fileTone / 1000,
             qPrintable(QStringLiteral("2025 Hz at %1, the file's 9 kHz at %2").arg(folded).arg(fileTone)));
}

void WavFilesTest::absurdRatesAndLengthsAreRefused_data()
{
    QTest::addColumn<uint>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<uint>("dataBytes");
    QTest::addColumn<QString>("reason"); // empty: the file plays

    const QString tooLong = QStringLiteral("the sound lasts longer than 10 minutes.");
    // 9 KB at 1 Hz would be a clip of 25 million frames.
    QTest::newRow("1 Hz") << 1u << 2 << 16 << 9000u
                          << QStringLiteral("the sample rate of 1 Hz is not between 1000 and 768000 Hz.");
    QTest::newRow("huge rate") << 2000000000u << 2 << 16 << 9000u
                               << QStringLiteral("the sample rate of 2000000000 Hz is not between 1000 and 768000 Hz.");
    // 4 GB of 8-bit frames (a sparse file): more than an int counts, far more than memory holds.
    QTest::newRow("length that overflows") << 8000u << 1 << 8 << 0xFFFFFFF0u << tooLong;
    // 660000 one-byte frames at 1000 Hz last 660 s, eleven minutes.
    QTest::newRow("eleven minutes") << 1000u << 1 << 8 << 660000u << tooLong;
    // 600000 frames at 1000 Hz is exactly 600 s, so ten minutes itself is accepted.
    QTest::newRow("ten minutes") << 1000u << 1 << 8 << 600000u << QString();
    // 352800 bytes at 44100 Hz, two channels of two bytes, is two seconds.
    QTest::newRow("ordinary file") << 44100u << 2 << 16 << 352800u << QString();
}

void WavFilesTest::absurdRatesAndLengthsAreRefused()
{
    QFETCH(uint, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(uint, dataBytes);
    QFETCH(QString, reason);
    // Only a header is written, declaring dataBytes of sound, so huge lengths cost no disk space.
    QVERIFY(writeWavHeader(path("odd.wav"), rate, quint16(channels), quint16(bits), dataBytes));

    rig_->switchGeneratorOff();
    const QString error = rig_->playFile(path("odd.wav"));
    if (reason.isEmpty()) {
        QCOMPARE(error, QString());
        QVERIFY(rig_->player().isEnabled());
        // Length in seconds is bytes over bytes per second: 352800 / 176400 = 2 s, which the chain
        // holds as 22050 frames.
        const double seconds = double(dataBytes) / (rate * channels * bits / 8);
        QVERIFY(std::abs(rig_->player().clip()->frames() - seconds * kChainFormat.sampleRate) <= 1);
        return;
    }
    QCOMPARE(error, QStringLiteral("Cannot play \"odd.wav\": ") + reason);
    QVERIFY(!rig_->player().isEnabled());
    backend_->pullOutput(111);
    QCOMPARE(peak(backend_->pullOutput(1000)), 0.0);
}

void WavFilesTest::aSecondFileReplacesTheFirst()
{
    // a.wav is 200 stereo frames, so after 150 pulled frames it is still mid-play when b.wav
    // replaces it.
    QVERIFY(writeWav(path("a.wav"), 11025, 2, std::vector<int16_t>(400, 100)));
    QVERIFY(writeWav(path("b.wav"), 11025, 2, std::vector<int16_t>(600, -200)));
    QCOMPARE(rig_->playFile(path("a.wav")), QString());
    backend_->pullOutput(150);
    QCOMPARE(rig_->playFile(path("b.wav")), QString());
    backend_->pullOutput(111);
    const std::vector<int16_t>& out = backend_->pullOutput(1000);
    // b.wav loops its 300 frames of -200, so no sample of a.wav may remain after the discarded
    // block.
    QVERIFY(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == -200; }));
}

void WavFilesTest::recordsWhatIsCaptured()
{
    const std::vector<int16_t> input = ramp(5000, 2);
    QCOMPARE(rig_->startRecording(path("take.wav")), QString());
    QVERIFY(backend_->isCaptureRunning());
    // Input arrives in 250-frame callbacks; the pointer moves 2 samples per frame because the
    // input is stereo.
    for (int done = 0; done < 5000; done += 250)
        QVERIFY(backend_->pushCapture(input.data() + 2 * done, 250));
    rig_->stopRecording();

    WavContents recorded;
    QVERIFY(readWav(path("take.wav"), &recorded));
    QCOMPARE(recorded.rate, 11025);
    QCOMPARE(recorded.channels, 2);
    // The recording must be a 16-bit PCM WAV, as libsndfile reports it.
    QCOMPARE(recorded.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QCOMPARE(recorded.samples, input);
    QCOMPARE(rig_->recorder().framesDropped(), quint64(0));
}

void WavFilesTest::recordingStopsWithTheCaptureAndKeepsTheFileWhole()
{
    const std::vector<int16_t> input = ramp(300, 2);
    QCOMPARE(rig_->startRecording(path("short.wav")), QString());
    backend_->pushCapture(input.data(), 300);
    rig_->stopRecording();
    // Stopping the recording also stops capture, so a later push is refused.
    QVERIFY(!backend_->isCaptureRunning());
    QVERIFY(!backend_->pushCapture(input.data(), 300));

    WavContents recorded;
    QVERIFY(readWav(path("short.wav"), &recorded));
    QCOMPARE(recorded.samples.size(), std::size_t(600));
}

void WavFilesTest::recordingIsFinishedWhenTheProgramEnds()
{
    const std::vector<int16_t> input = ramp(2000, 2);
    QCOMPARE(rig_->startRecording(path("atexit.wav")), QString());
    backend_->pushCapture(input.data(), 2000);
    // Destroying the rig while it records must still finish the file so it reads back whole; the
    // backend stays alive until cleanup.
    rig_.reset(); // the window closes while recording

    WavContents recorded;
    QVERIFY(readWav(path("atexit.wav"), &recorded));
    QCOMPARE(recorded.samples, input);
}

void WavFilesTest::anUnwritableRecordingGivesAMessage()
{
    // The folders do not exist, so the file cannot be created.
    const QString target = path("no/such/folder/take.wav");
    const QString error = rig_->startRecording(target);
    QVERIFY2(error.startsWith(QStringLiteral("Cannot record to \"%1\"").arg(target)), qPrintable(error));
    QVERIFY(!rig_->isRecording());
    // A failed start must leave capture off as well as recording.
    QVERIFY(!backend_->isCaptureRunning());
}

void WavFilesTest::captureRunsOnlyWhileRecording()
{
    QVERIFY(!backend_->isCaptureRunning());
    // The next capture start fails with this message, which startRecording passes on unchanged and
    // without leaving a file.
    backend_->failNextCaptureStart(QStringLiteral("No sound input device was found to record from."));
    QCOMPARE(rig_->startRecording(path("x.wav")), QStringLiteral("No sound input device was found to record from."));
    QVERIFY(!rig_->isRecording());
    QVERIFY(!QFile::exists(path("x.wav")));
}

void WavFilesTest::aLongRecordingLosesNothing()
{
    // A minute of input in the sound card's usual callbacks. The card may run
    // up to two seconds ahead of the file, well inside the recorder's ring.
    constexpr int kFrames = 60 * kChainFormat.sampleRate;
    constexpr int kCallbackFrames = 256;
    constexpr quint64 kLead = 2 * kChainFormat.sampleRate;
    const std::vector<int16_t> input = ramp(kFrames, 2);
    QCOMPARE(rig_->startRecording(path("minute.wav")), QString());
    for (int done = 0; done < kFrames; done += kCallbackFrames) {
        // Waits up to ten seconds for the recorder to come within kLead frames of the input, so
        // pushes never outrun its writing by more than two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(quint64(done) - rig_->recorder().framesWritten() <= kLead, 10000);
        // 661500 is not a multiple of 256, so the last callback carries 661500 - 2583 * 256 = 252
        // frames.
        QVERIFY(backend_->pushCapture(input.data() + 2 * done, std::min(kCallbackFrames, kFrames - done)));
    }
    rig_->stopRecording();

    QCOMPARE(rig_->recorder().framesDropped(), quint64(0));
    WavContents recorded;
    QVERIFY(readWav(path("minute.wav"), &recorded));
    QVERIFY(recorded.samples == input);
}

// Runs the tests with a core application and no GUI, which offline sound needs.
QTEST_GUILESS_MAIN(WavFilesTest)
#include "tst_wav_files.moc"
