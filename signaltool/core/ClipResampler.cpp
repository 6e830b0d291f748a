/*
 * Wraps a libsoxr stream, which the constructor creates only when the two rates differ; a creation
 * error is kept. Without a stream, process copies input straight through, and its result tells
 * whether an error was recorded. run calls soxr_process in a loop: it grows the caller's vector by
 * the expected output plus slack, then trims it to what soxr wrote.
 */
#include "ClipResampler.h"

#include <soxr.h>

#include <cmath>

namespace tonescope {

namespace {
// Room beyond the exact ratio for each call, so soxr never waits for space.
constexpr std::size_t kSlackFrames = 64;
}

ClipResampler::ClipResampler(int fromRate, int toRate, int channels)
    : channels_(channels)
    , ratio_(static_cast<double>(toRate) / fromRate)
{
    if (fromRate == toRate)
        return;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t failure = nullptr;
    soxr_ = soxr_create(fromRate, toRate, static_cast<unsigned>(channels), &failure, &io, &quality, nullptr);
    if (failure || !soxr_) {
        // The error text is kept and the stream pointer cleared, so later calls copy input through
        // and return false.
        error_ = QString::fromLatin1(soxr_strerror(failure));
        soxr_delete(soxr_);
        soxr_ = nullptr;
    }
}

ClipResampler::~ClipResampler()
{
    soxr_delete(soxr_);
}

std::size_t ClipResampler::outputFramesFor(long long frames) const
{
    // For example, 1001 frames at ratio 0.25 give 250.25, which rounds up to 251.
    return static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * ratio_));
}

bool ClipResampler::process(const float* interleaved, std::size_t frames, std::vector<float>& out)
{
    if (!soxr_) {
        out.insert(out.end(), interleaved, interleaved + frames * channels_);
        return error_.isEmpty();
    }
    return run(interleaved, frames, out);
}

bool ClipResampler::finish(std::vector<float>& out)
{
    return soxr_ ? run(nullptr, 0, out) : error_.isEmpty();
}

// Null input tells soxr the stream has ended, so it flushes its filter.
bool ClipResampler::run(const float* interleaved, std::size_t frames, std::vector<float>& out)
{
    std::size_t consumed = 0;
    for (;;) {
        // Room is sized from the input not yet consumed. At the end of the stream that is zero, so
        // each pass offers only kSlackFrames while the filter drains.
        const std::size_t room = outputFramesFor(static_cast<long long>(frames - consumed)) + kSlackFrames;
        const std::size_t start = out.size();
        out.resize(start + room * channels_);
        std::size_t used = 0;
        std::size_t made = 0;
        const soxr_error_t failure =
            soxr_process(soxr_, interleaved ? interleaved + consumed * channels_ : nullptr,
                         frames - consumed, &used, out.data() + start, room, &made);
        // Shrinks out back to the frames soxr actually wrote, so no unwritten room is left in it.
        out.resize(start + made * channels_);
        if (failure) {
            error_ = QString::fromLatin1(soxr_strerror(failure));
            return false;
        }
        consumed += used;
        // Done once the input is taken and soxr no longer fills all the room it was given.
        if (consumed == frames && made < room)
            return true;
        // A pass that neither takes input nor makes output has nothing further to do, so the loop
        // stops instead of spinning.
        if (used == 0 && made == 0)
            return true;
    }
}

} // namespace tonescope
