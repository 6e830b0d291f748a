// The output and input paths pulled offline, the way a sound card would.
#include "OfflineSoundBackend.h"
#include "ScopeModel.h"
#include "SignalRig.h"
#include "support/SignalAnalysis.h"

#include <QtTest>

using namespace tonescope;
using namespace signaltest;

namespace {

// Pops everything the feed holds at the moment of the call. The vector is sized from available()
// and then cut to the count pop() actually returned, so it never holds unfilled slots. An empty
// feed gives an empty vector.
std::vector<float> drainFeed(SpscRing<float>& feed)
{
    std::vector<float> out(feed.available());
    out.resize(feed.pop(out.data(), out.size()));
    return out;
}

} // namespace

class SignalChainTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void outputPlaysTheGeneratorAndTheScopeSeesItInMillivolts();
    void scopeReceivesWholeBlocksOfTheGeneratorsSize_data();
    void scopeReceivesWholeBlocksOfTheGeneratorsSize();
    void switchedOffTheOutputIsSilentAndTheScopeGetsNothing();
    void waveformCommandSwitchesTheGeneratorBackOn();
    void outputSaturatesAtSixteenBits();
    void captureFeedsTheInputScopeFromTheLeftChannel();
    void aFullScopeFeedDropsInsteadOfBlocking();

private:
    // The rig holds a reference to this backend, so the backend is created first and destroyed
    // last.
    std::unique_ptr<OfflineSoundBackend> backend_;
    std::unique_ptr<SignalRig> rig_;
};

void SignalChainTest::init()
{
    // Each test gets a fresh backend and rig, so no samples or counters carry over between tests.
    backend_ = std::make_unique<OfflineSoundBackend>();
    // The rig is set up as 1 kHz at 1000 mV in blocks of 111 frames. startOutput() returns an
    // empty string on success.
    rig_ = std::make_unique<SignalRig>(*backend_);
    rig_->generator().setFrequency(1000);
    rig_->setAmplitudeMillivolts(1000);
    rig_->generator().setBlockSize(111);
    rig_->playWaveform(Waveform::Sine);
    QVERIFY(rig_->startOutput().isEmpty());
}

void SignalChainTest::cleanup()
{
    // The rig goes first because it refers to the backend.
    rig_.reset();
    backend_.reset();
}

void SignalChainTest::outputPlaysTheGeneratorAndTheScopeSeesItInMillivolts()
{
    // The output is interleaved stereo, so 11025 frames (one second at 11025 Hz) give 22050
    // values.
    const std::vector<int16_t>& out = backend_->pullOutput(11025);
    QCOMPARE(out.size(), std::size_t(2 * 11025));
    QCOMPARE(rig_->outputChain().framesRendered(), quint64(11025));

    const std::vector<int16_t> left = channel(out, 2, 0);
    // 1000 mV comes out as a peak of 10000 in the 16-bit output. One second of 1 kHz crosses zero
    // about 2 × 1000 = 2000 times.
    QCOMPARE(peak(left), 10000.0);
    QVERIFY(std::abs(zeroCrossings(left) - 2000) <= 2);

    const std::vector<float> scope = drainFeed(rig_->outputScopeFeed());
    // The scope gets whole blocks: 11025 frames start the 100th block of 111, so up to 11100
    // samples arrive.
    QVERIFY(scope.size() >= 11025);
    QCOMPARE(peak(scope), 1000.0);
    // The scope shows millivolts: each output sample times 0.1, so 10000 maps to 1000 mV.
    for (std::size_t i = 0; i < 11025; ++i)
        QCOMPARE(scope[i], left[i] * 0.1f);
}

void SignalChainTest::scopeReceivesWholeBlocksOfTheGeneratorsSize_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("callbackFrames");
    // The rows cover blocks shorter than a callback (111, 552), a block spanning many callbacks
    // (11026), and several blocks within one callback.
    QTest::newRow("1 ms/div, 256-frame callbacks") << 111 << 256;
    QTest::newRow("100 ms/div, 256-frame callbacks") << 11026 << 256;
    QTest::newRow("5 ms/div, 4096-frame callbacks") << 552 << 4096;
}

void SignalChainTest::scopeReceivesWholeBlocksOfTheGeneratorsSize()
{
    QFETCH(int, blockSize);
    QFETCH(int, callbackFrames);
    rig_->generator().setBlockSize(blockSize);
    // Emptied first so the count below covers only this pull.
    drainFeed(rig_->outputScopeFeed());
    backend_->pullOutput(blockSize + 1, callbackFrames);
    // The whole second block was made to play its first frame.
    QCOMPARE(rig_->outputScopeFeed().available(), std::size_t(2 * blockSize));
}

void SignalChainTest::switchedOffTheOutputIsSilentAndTheScopeGetsNothing()
{
    // 1000 frames in blocks of 111 leave a block begun at frame 999 when the generator is switched
    // off.
    backend_->pullOutput(1000);
    rig_->switchOff();
    backend_->pullOutput(111); // the block already begun plays out
    drainFeed(rig_->outputScopeFeed());

    const std::vector<int16_t>& out = backend_->pullOutput(5000);
    QCOMPARE(peak(out), 0.0);
    QCOMPARE(rig_->outputScopeFeed().available(), std::size_t(0));
    // The frame counter keeps running through silence: 1000 + 111 + 5000 = 6111.
    QCOMPARE(rig_->outputChain().framesRendered(), quint64(6111));
}

void SignalChainTest::waveformCommandSwitchesTheGeneratorBackOn()
{
    rig_->switchOff();
    rig_->generator().setFrequency(440); // while off
    rig_->playWaveform(Waveform::Square);
    // This pull lets the output move past the current block, so the next pull holds only the new
    // square.
    backend_->pullOutput(111);
    const std::vector<int16_t> left = channel(backend_->pullOutput(11025), 2, 0);
    QCOMPARE(peak(left), 10000.0);
    // 440 Hz over one second gives about 880 zero crossings.
    QVERIFY(std::abs(zeroCrossings(left) - 880) <= 2);
}

void SignalChainTest::outputSaturatesAtSixteenBits()
{
    // 20000 mV means a peak of 200000, far beyond 16 bits, so samples must clip to the int16
    // limits.
    rig_->setAmplitudeMillivolts(20000);
    backend_->pullOutput(111);
    const std::vector<int16_t> left = channel(backend_->pullOutput(11025), 2, 0);
    QCOMPARE(*std::max_element(left.begin(), left.end()), int16_t(32767));
    QCOMPARE(*std::min_element(left.begin(), left.end()), int16_t(-32768));
    QVERIFY(std::abs(zeroCrossings(left) - 2000) <= 2); // a wrapped sine would cross far more often
}

void SignalChainTest::captureFeedsTheInputScopeFromTheLeftChannel()
{
    // Capture only runs while recording; the input path itself is a plain consumer.
    std::vector<int16_t> stereo;
    for (int i = 0; i < 500; ++i) {
        // The left channel counts up from 0 and the right channel is a constant -7, so any
        // right-channel sample reaching the scope would stand out.
        stereo.push_back(int16_t(i));
        stereo.push_back(int16_t(-7));
    }
    rig_->captureChain().consumeCapture(stereo.data(), 500);
    const std::vector<float> scope = drainFeed(rig_->inputScopeFeed());
    QCOMPARE(scope.size(), std::size_t(500));
    for (int i = 0; i < 500; ++i)
        QCOMPARE(scope[i], float(i));
    QCOMPARE(rig_->captureChain().framesCaptured(), quint64(500));
}

void SignalChainTest::aFullScopeFeedDropsInsteadOfBlocking()
{
    // Nobody drains the feed: the output keeps playing regardless.
    const std::size_t capacity = rig_->outputScopeFeed().capacity();
    // capacity + 20000 frames is more than the feed can hold. The excess is dropped, and output
    // still plays at full level.
    const std::vector<int16_t>& out = backend_->pullOutput(int(capacity) + 20000);
    QCOMPARE(rig_->outputScopeFeed().available(), capacity);
    QCOMPARE(peak(channel(out, 2, 0)), 10000.0);
}

QTEST_GUILESS_MAIN(SignalChainTest)
#include "tst_signal_chain.moc"
