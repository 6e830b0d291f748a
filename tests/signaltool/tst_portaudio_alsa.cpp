// The real sound path: PortAudio over ALSA, with an ALSA configuration of
// the test's own whose default device is a file plugin over the null
// device. What is played lands in a file; capture reads from another. The
// file plugin is not clocked, so everything here counts frames, not time.
#include "PortAudioBackend.h"
#include "SignalRig.h"
#include "support/SignalAnalysis.h"
#include "support/WavFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tonescope;
using namespace signaltest;

namespace {

constexpr int kRate = kChainFormat.sampleRate;
// A safety net only: the unclocked device delivers these frames in milliseconds.
constexpr int kGiveUpMs = 20000;

// Waits, pumping events, until `done` holds; false when the safety net ran out.
template <typename Condition>
bool waitFor(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kGiveUpMs)
            return false;
        QTest::qWait(1);
    }
    return true;
}

std::vector<int16_t> readRaw(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<int16_t> samples(bytes.size() / 2);
    memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

} // namespace

class PortAudioAlsaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playedSineArrivesInTheOutputFile();
    void captureFromTheInputFileReachesTheRecorder();

private:
    QString outputFile() const { return dir_.filePath(QStringLiteral("played.raw")); }
    QString inputFile() const { return dir_.filePath(QStringLiteral("captured.raw")); }

    QTemporaryDir dir_;
    std::vector<int16_t> input_;
    std::unique_ptr<PortAudioBackend> backend_;
};

void PortAudioAlsaTest::initTestCase()
{
    QVERIFY(dir_.isValid());

    // One second of 440 Hz, raw 16-bit stereo, for the capture side.
    input_ = sineFrames(440, kRate, 2, kRate, 8000);
    QFile in(inputFile());
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(reinterpret_cast<const char*>(input_.data()), qint64(input_.size() * 2));
    in.close();

    // ALSA_CONFIG_PATH replaces the system's alsa.conf, so this file is all
    // ALSA knows: the file and null plugins are built into libasound and
    // need no further definitions.
    const QString config = dir_.filePath(QStringLiteral("asound.conf"));
    QFile conf(config);
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Text));
    conf.write(QStringLiteral("pcm.!default {\n"
                              "    type file\n"
                              "    slave.pcm \"silence\"\n"
                              "    file \"%1\"\n"
                              "    infile \"%2\"\n"
                              "    format \"raw\"\n"
                              "}\n"
                              "pcm.silence {\n"
                              "    type null\n"
                              "}\n")
                   .arg(outputFile(), inputFile())
                   .toUtf8());
    conf.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config));
    qputenv("JACK_NO_START_SERVER", "1");

    backend_ = std::make_unique<PortAudioBackend>();
}

void PortAudioAlsaTest::cleanupTestCase()
{
    backend_.reset();
}

void PortAudioAlsaTest::playedSineArrivesInTheOutputFile()
{
    SignalRig rig(*backend_);
    rig.generator().setFrequency(1000);
    rig.setAmplitudeMillivolts(1000);
    rig.generator().setBlockSize(111);
    rig.playWaveform(Waveform::Sine);

    const QString error = rig.startOutput();
    if (!error.isEmpty())
        QFAIL(qPrintable(QStringLiteral("PortAudio could not open the ALSA file device (%1). "
                                        "Is libasound's file plugin available and ALSA_CONFIG_PATH honoured?")
                             .arg(error)));
    const quint64 wanted = 3 * kRate;
    const bool played = waitFor([&] { return rig.outputChain().framesRendered() >= wanted; });
    backend_->stopOutput();
    QVERIFY2(played, "the output device pulled too few frames before the safety limit");

    const std::vector<int16_t> written = readRaw(outputFile());
    QVERIFY2(written.size() >= 2 * std::size_t(2 * kRate),
             qPrintable(QStringLiteral("only %1 samples reached the ALSA file").arg(written.size())));

    // PortAudio may lead with silence while it primes the device.
    std::size_t start = 0;
    while (start + 1 < written.size() && written[start] == 0 && written[start + 1] == 0)
        start += 2;
    QVERIFY(written.size() - start >= 2 * std::size_t(kRate));
    const std::vector<int16_t> second(written.begin() + long(start), written.begin() + long(start + 2 * kRate));
    const std::vector<int16_t> left = channel(second, 2, 0);
    QCOMPARE(channel(second, 2, 1), left);
    QCOMPARE(peak(left), 10000.0);
    const int crossings = zeroCrossings(left);
    QVERIFY2(std::abs(crossings - 2000) <= 2,
             qPrintable(QStringLiteral("%1 zero crossings in one second, expected 2000").arg(crossings)));
}

void PortAudioAlsaTest::captureFromTheInputFileReachesTheRecorder()
{
    SignalRig rig(*backend_);
    const QVector<CaptureDevice> devices = rig.captureDevices();
    QVERIFY2(!devices.isEmpty(), "PortAudio lists no capture device");
    QVERIFY2(rig.captureDevice() >= 0, "PortAudio has no default capture device");

    const QString recording = dir_.filePath(QStringLiteral("recorded.wav"));
    const QString error = rig.startRecording(recording);
    if (!error.isEmpty())
        QFAIL(qPrintable(QStringLiteral("capture from the ALSA file device failed: %1").arg(error)));
    const quint64 wanted = quint64(kRate);
    const bool captured = waitFor([&] { return rig.recorder().framesWritten() >= wanted; });
    rig.stopRecording();
    QVERIFY2(captured, "the recorder got too few frames before the safety limit");

    WavContents recorded;
    QVERIFY(readWav(recording, &recorded));
    QCOMPARE(recorded.rate, kRate);
    QCOMPARE(recorded.channels, 2);
    QVERIFY(recorded.samples.size() >= input_.size());

    // The input file's second arrives whole and in order (past its end the
    // plugin repeats stale data, which is not looked at).
    const auto found = std::search(recorded.samples.begin(), recorded.samples.end(), input_.begin() + 2,
                                   input_.begin() + 2 + 200);
    QVERIFY2(found != recorded.samples.end(), "the input file's samples are not in the recording");
    QVERIFY(found - recorded.samples.begin() >= 2);
    const std::size_t offset = std::size_t(found - recorded.samples.begin()) - 2;
    QVERIFY(offset + input_.size() <= recorded.samples.size());
    QVERIFY(std::equal(input_.begin(), input_.end(), recorded.samples.begin() + long(offset)));
}

QTEST_GUILESS_MAIN(PortAudioAlsaTest)
#include "tst_portaudio_alsa.moc"
