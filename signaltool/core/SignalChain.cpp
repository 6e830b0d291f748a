#include "SignalChain.h"

#include <algorithm>
#include <thread>

namespace tonescope {

namespace {
constexpr int kChannels = kChainFormat.channels;
}

SignalChain::SignalChain(const SignalGenerator& blockClock, const Amplifier& amplifier,
                         SpscRing<float>& scopeFeed)
    : blockClock_(blockClock)
    , amplifier_(amplifier)
    , scopeFeed_(scopeFeed)
    , block_(static_cast<std::size_t>(kMaxBlockFrames) * kChannels)
    , amplified_(static_cast<std::size_t>(kMaxBlockFrames) * kChannels)
    , scopeChannel_(kMaxBlockFrames)
{
}

void SignalChain::connect(AudioSource* source)
{
    source_.store(source, std::memory_order_release);
}

void SignalChain::renderOutput(int16_t* interleaved, int frames)
{
    renderSequence_.fetch_add(1);
    for (int done = 0; done < frames;) {
        if (blockPlayed_ == blockFrames_)
            pullBlock();
        const int n = std::min(frames - done, blockFrames_ - blockPlayed_);
        const float* from = block_.data() + static_cast<std::size_t>(blockPlayed_) * kChannels;
        int16_t* to = interleaved + static_cast<std::size_t>(done) * kChannels;
        for (int i = 0; i < n * kChannels; ++i)
            to[i] = toInt16(from[i]);
        blockPlayed_ += n;
        done += n;
    }
    framesRendered_.fetch_add(static_cast<quint64>(frames), std::memory_order_relaxed);
    renderSequence_.fetch_add(1);
}

void SignalChain::pullBlock()
{
    blockFrames_ = blockClock_.blockSize();
    blockPlayed_ = 0;
    const std::size_t samples = static_cast<std::size_t>(blockFrames_) * kChannels;

    AudioSource* source = source_.load(std::memory_order_acquire);
    if (!source || !source->isActive()) {
        // Nothing flows: the speaker gets silence and the scope keeps its last trace.
        std::fill_n(block_.begin(), samples, 0.0f);
        return;
    }
    source->render(block_.data(), blockFrames_);

    amplifier_.process(block_.data(), amplified_.data(), static_cast<int>(samples));
    for (int frame = 0; frame < blockFrames_; ++frame)
        scopeChannel_[frame] = amplified_[static_cast<std::size_t>(frame) * kChannels];
    scopeFeed_.push(scopeChannel_.data(), static_cast<std::size_t>(blockFrames_));
}

void SignalChain::waitUntilIdle() const
{
    // Sequentially consistent on both sides: a switch-off stored before this
    // load is seen by every render that starts after it.
    const quint64 seen = renderSequence_.load();
    if (seen % 2 == 0)
        return;
    // A render lasts a few blocks at most: spinning briefly beats a lock the audio thread would take.
    while (renderSequence_.load() == seen)
        std::this_thread::yield();
}

} // namespace tonescope
