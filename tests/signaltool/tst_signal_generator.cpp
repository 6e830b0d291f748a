// The tone generator on its own: shapes, frequency, amplitude, phase.
#include "SignalGenerator.h"
#include "support/SignalAnalysis.h"

#include <QtTest>

#include <vector>

using namespace tonescope;
using namespace signaltest;

Q_DECLARE_METATYPE(tonescope::Waveform)

namespace {

// Every expected value below is computed at this rate; 11025 is used in the worked numbers.
constexpr int kRate = kChainFormat.sampleRate;

// Left channel of `frames` frames rendered in blocks of `blockFrames`.
std::vector<float> renderLeft(SignalGenerator& generator, int frames, int blockFrames = 512)
{
    // Interleaved stereo scratch buffer; only the left sample of each frame is kept.
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * 2);
    std::vector<float> left;
    for (int done = 0; done < frames;) {
        // The last block can be shorter, so exactly `frames` samples come back even when
        // blockFrames does not divide it.
        const int n = std::min(blockFrames, frames - done);
        generator.render(block.data(), n);
        for (int i = 0; i < n; ++i)
            left.push_back(block[2 * i]);
        done += n;
    }
    return left;
}

void configure(SignalGenerator& generator, Waveform waveform, double hertz, double amplitude)
{
    // Only shape, frequency and amplitude are set. Block size and everything else stay at the
    // generator's defaults.
    generator.setWaveform(waveform);
    generator.setFrequency(hertz);
    generator.setAmplitude(amplitude);
}

void addWaveformRows(const char* suffix, double hertz)
{
    // Three rows per frequency, named by shape plus suffix, for example "sine 1 kHz".
    QTest::newRow(qPrintable(QStringLiteral("sine %1").arg(suffix))) << Waveform::Sine << hertz;
    QTest::newRow(qPrintable(QStringLiteral("triangle %1").arg(suffix))) << Waveform::Triangle << hertz;
    QTest::newRow(qPrintable(QStringLiteral("square %1").arg(suffix))) << Waveform::Square << hertz;
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void bothChannelsCarryTheSameSignal();

    void sineFollowsTheSineFunction();
    void triangleRisesAndFallsAtOneSlope();
    void squareHoldsEachLevelHalfAPeriod();

    void frequencyByZeroCrossings_data();
    void frequencyByZeroCrossings();

    void amplitudeScalesThePeak_data();
    void amplitudeScalesThePeak();
    void samplesBeyondSixteenBitsSaturate_data();
    void samplesBeyondSixteenBitsSaturate();

    void blockSizeDoesNotChangeTheSignal_data();
    void blockSizeDoesNotChangeTheSignal();
    void frequencyChangeKeepsThePhase_data();
    void frequencyChangeKeepsThePhase();

    void blockSizeStaysWithinTheLargestTimeBase();
};

void GeneratorTest::bothChannelsCarryTheSameSignal()
{
    SignalGenerator generator;
    configure(generator, Waveform::Triangle, 700, 12345);
    std::vector<float> block(2 * 300);
    generator.render(block.data(), 300);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(block[2 * i + 1], block[2 * i]);
}

void GeneratorTest::sineFollowsTheSineFunction()
{
    const double amplitude = 10000;
    SignalGenerator generator;
    configure(generator, Waveform::Sine, 1000, amplitude);
    const std::vector<float> left = renderLeft(generator, 2000);
    for (int n = 0; n < 2000; ++n) {
        // Phase starts at zero with no offset. The 0.5 tolerance allows for samples landing on
        // whole units, plus a little float slack.
        const double expected = amplitude * std::sin(2 * M_PI * 1000.0 * n / kRate);
        QVERIFY2(std::abs(left[n] - expected) <= 0.5 + 1e-6,
                 qPrintable(QStringLiteral("sample %1: %2, expected %3").arg(n).arg(left[n]).arg(expected)));
    }
}

void GeneratorTest::triangleRisesAndFallsAtOneSlope()
{
    // 110.25 Hz: exactly 100 samples per period at 11025 Hz, so the peaks fall on samples.
    const double amplitude = 10000;
    SignalGenerator generator;
    configure(generator, Waveform::Triangle, 110.25, amplitude);
    const std::vector<float> left = renderLeft(generator, 400);
    QCOMPARE(left[0], 0.0f);
    // With 100 samples a period, the crest falls at sample 25 and the trough at 75.
    QCOMPARE(left[25], float(amplitude));
    QCOMPARE(left[75], float(-amplitude));
    // The triangle covers 4 × amplitude per period (0 up to +A, down to -A, back to 0), so each
    // sample steps 4 × 10000 / 100 = 400.
    const double slope = 4 * amplitude / 100;
    for (int n = 1; n < 400; ++n) {
        const int inPeriod = n % 100;
        // Steps into samples 26 to 75 of each period fall, and all others rise. Sample 100 starts
        // the next rise from 0.
        const double expectedStep = (inPeriod > 25 && inPeriod <= 75) ? -slope : slope;
        QVERIFY2(std::abs((left[n] - left[n - 1]) - expectedStep) <= 1.0,
                 qPrintable(QStringLiteral("step into sample %1 is %2").arg(n).arg(left[n] - left[n - 1])));
    }
}

void GeneratorTest::squareHoldsEachLevelHalfAPeriod()
{
    SignalGenerator generator;
    configure(generator, Waveform::Square, 110.25, 7000);
    const std::vector<float> left = renderLeft(generator, 400);
    for (int n = 0; n < 400; ++n)
        QCOMPARE(left[n], (n % 100) < 50 ? 7000.0f : -7000.0f);
}

void GeneratorTest::frequencyByZeroCrossings_data()
{
    QTest::addColumn<Waveform>("waveform");
    QTest::addColumn<double>("hertz");
    addWaveformRows("1 kHz", 1000);
    addWaveformRows("440 Hz", 440);
    // 20 Hz over four seconds is only 80 periods, the lowest rate checked.
    addWaveformRows("20 Hz", 20);
    addWaveformRows("3.3 kHz", 3300);
}

void GeneratorTest::frequencyByZeroCrossings()
{
    QFETCH(Waveform, waveform);
    QFETCH(double, hertz);
    SignalGenerator generator;
    configure(generator, waveform, hertz, 10000);
    // Four seconds, so the ±2 tolerance is small against the count. For 1 kHz that is about 8000
    // crossings.
    const int samples = 4 * kRate;
    const std::vector<float> left = renderLeft(generator, samples);
    const double expected = expectedCrossings(hertz, samples, kRate);
    const int counted = zeroCrossings(left);
    QVERIFY2(std::abs(counted - expected) <= 2,
             qPrintable(QStringLiteral("%1 crossings, expected %2").arg(counted).arg(expected)));
}

void GeneratorTest::amplitudeScalesThePeak_data()
{
    QTest::addColumn<Waveform>("waveform");
    QTest::addColumn<double>("amplitude");
    // The rows run from a tiny amplitude up to 32760, just inside the 16-bit range, which must not
    // clip.
    for (double amplitude : {10.0, 10000.0, 32760.0}) {
        const QByteArray suffix = QByteArray::number(amplitude);
        QTest::newRow("sine " + suffix) << Waveform::Sine << amplitude;
        QTest::newRow("triangle " + suffix) << Waveform::Triangle << amplitude;
        QTest::newRow("square " + suffix) << Waveform::Square << amplitude;
    }
}

void GeneratorTest::amplitudeScalesThePeak()
{
    QFETCH(Waveform, waveform);
    QFETCH(double, amplitude);
    // 110.25 Hz puts a sample on every peak of every shape.
    SignalGenerator generator;
    configure(generator, waveform, 110.25, amplitude);
    // 1000 samples are ten full periods at 110.25 Hz, so every crest and trough is sampled.
    const std::vector<float> left = renderLeft(generator, 1000);
    QCOMPARE(*std::max_element(left.begin(), left.end()), float(amplitude));
    QCOMPARE(*std::min_element(left.begin(), left.end()), float(-amplitude));
}

void GeneratorTest::samplesBeyondSixteenBitsSaturate_data()
{
    QTest::addColumn<Waveform>("waveform");
    QTest::addColumn<double>("amplitude");
    // All three amplitudes exceed 32767, up to about six times, so all three shapes must clip.
    QTest::newRow("sine 5000 mV") << Waveform::Sine << 50000.0;
    QTest::newRow("triangle 20000 mV") << Waveform::Triangle << 200000.0;
    QTest::newRow("square 3300 mV") << Waveform::Square << 33000.0;
}

void GeneratorTest::samplesBeyondSixteenBitsSaturate()
{
    QFETCH(Waveform, waveform);
    QFETCH(double, amplitude);
    SignalGenerator generator;
    configure(generator, waveform, 110.25, amplitude);
    const std::vector<float> left = renderLeft(generator, 100);
    // The positive half stays positive and the negative half negative: nothing wraps round.
    for (int n = 1; n < 50; ++n)
        QVERIFY2(left[n] > 0, qPrintable(QStringLiteral("sample %1 is %2").arg(n).arg(left[n])));
    for (int n = 51; n < 100; ++n)
        QVERIFY2(left[n] < 0, qPrintable(QStringLiteral("sample %1 is %2").arg(n).arg(left[n])));
    // The float output is clamped to the int16 range: 32767 on top, -32768 below.
    QCOMPARE(*std::max_element(left.begin(), left.end()), 32767.0f);
    QCOMPARE(*std::min_element(left.begin(), left.end()), -32768.0f);
}

void GeneratorTest::blockSizeDoesNotChangeTheSignal_data()
{
    QTest::addColumn<int>("blockFrames");
    QTest::newRow("1") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("111 (1 ms/div)") << 111;
    QTest::newRow("1103 (10 ms/div)") << 1103;
}

void GeneratorTest::blockSizeDoesNotChangeTheSignal()
{
    QFETCH(int, blockFrames);
    // Two generators with the same settings. One renders 5000 frames in one call, the other in
    // pieces; the results must match exactly, sample for sample.
    SignalGenerator whole;
    configure(whole, Waveform::Sine, 997, 10000);
    SignalGenerator pieces;
    configure(pieces, Waveform::Sine, 997, 10000);
    QCOMPARE(renderLeft(pieces, 5000, blockFrames), renderLeft(whole, 5000, 5000));
}

void GeneratorTest::frequencyChangeKeepsThePhase_data()
{
    QTest::addColumn<Waveform>("waveform");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // The rows raise and lower the frequency by large factors so a phase restart would show up
    // clearly.
    QTest::newRow("sine up") << Waveform::Sine << 1000.0 << 2500.0;
    QTest::newRow("sine down") << Waveform::Sine << 3000.0 << 200.0;
    QTest::newRow("triangle up") << Waveform::Triangle << 440.0 << 1760.0;
}

void GeneratorTest::frequencyChangeKeepsThePhase()
{
    QFETCH(Waveform, waveform);
    QFETCH(double, before);
    QFETCH(double, after);
    const double amplitude = 10000;
    SignalGenerator generator;
    configure(generator, waveform, before, amplitude);
    // 333 is no whole number of periods of either frequency: the change lands mid-wave.
    std::vector<float> left = renderLeft(generator, 333);
    generator.setFrequency(after);
    const std::vector<float> later = renderLeft(generator, 2 * kRate);
    left.insert(left.end(), later.begin(), later.end());

    // No step anywhere exceeds what the faster of the two slopes allows: a
    // restarted phase would jump.
    const double slopePerCycle = waveform == Waveform::Sine ? 2 * M_PI : 4.0;
    const double largestStep = amplitude * slopePerCycle * std::max(before, after) / kRate + 1.0;
    for (std::size_t n = 1; n < left.size(); ++n)
        QVERIFY2(std::abs(left[n] - left[n - 1]) <= largestStep,
                 qPrintable(QStringLiteral("jump of %1 into sample %2").arg(left[n] - left[n - 1]).arg(n)));

    if (waveform == Waveform::Sine) {
        // The new frequency starts from the phase the old one reached.
        const double phaseAtChange = before * 333 / kRate;
        for (int k = 0; k < 200; ++k) {
            // Continuing from that phase at the new rate: k samples later the phase is
            // phaseAtChange + after × k / rate cycles.
            const double expected = amplitude * std::sin(2 * M_PI * (phaseAtChange + after * k / kRate));
            QVERIFY2(std::abs(later[k] - expected) <= 0.5 + 1e-3,
                     qPrintable(QStringLiteral("sample %1 after the change: %2, expected %3")
                                    .arg(k).arg(later[k]).arg(expected)));
        }
    }

    // Only the two seconds after the change are counted, so they must match the new frequency
    // alone.
    const int counted = zeroCrossings(later);
    QVERIFY(std::abs(counted - expectedCrossings(after, 2 * kRate, kRate)) <= 2);
}

void GeneratorTest::blockSizeStaysWithinTheLargestTimeBase()
{
    SignalGenerator generator;
    // Zero is raised to the smallest block of 1 frame.
    generator.setBlockSize(0);
    QCOMPARE(generator.blockSize(), 1);
    // Anything above kMaxBlockFrames is cut to it, and an in-range value such as 552 is kept as
    // given.
    generator.setBlockSize(kMaxBlockFrames + 5000);
    QCOMPARE(generator.blockSize(), kMaxBlockFrames);
    generator.setBlockSize(552);
    QCOMPARE(generator.blockSize(), 552);
}

QTEST_GUILESS_MAIN(GeneratorTest)
#include "tst_signal_generator.moc"
