/*
 * Hands each captured block unchanged to the recorder. It then converts the block to floats in
 * pieces no larger than the converter holds, pushes channel 0 of each piece into the scope ring,
 * and counts the frames.
 */
#include "CaptureChain.h"

#include <algorithm>

namespace tonescope {

CaptureChain::CaptureChain(SpscRing<float>& scopeFeed, WavRecorder& recorder)
    : scopeFeed_(scopeFeed)
    , recorder_(recorder)
    , toReal_(kChainFormat.channels, kMaxBlockFrames)
{
}

void CaptureChain::consumeCapture(const int16_t* interleaved, int frames)
{
    recorder_.write(interleaved, frames);
    for (int done = 0; done < frames;) {
        // A 25000-frame block goes through as 11026, 11026 and 2948 frames, because the
        // converter's buffers hold no more than that.
        const int n = std::min(frames - done, toReal_.maxFrames());
        toReal_.convert(interleaved + static_cast<std::size_t>(done) * toReal_.channels(), n);
        scopeFeed_.push(toReal_.pin(0), static_cast<std::size_t>(n));
        done += n;
    }
    framesCaptured_.fetch_add(static_cast<quint64>(frames), std::memory_order_relaxed);
}

} // namespace tonescope
