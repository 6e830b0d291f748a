#pragma once

#include <QString>

#include <cstddef>
#include <vector>

typedef struct soxr* soxr_t;

namespace tonescope {

// Converts a stream of interleaved float frames from one sample rate to
// another with libsoxr's high-quality band-limited filter, so content above
// the new Nyquist frequency is removed instead of folding back as a false
// tone. Equal rates pass through untouched.
class ClipResampler {
public:
    ClipResampler(int fromRate, int toRate, int channels);
    ~ClipResampler();

    ClipResampler(const ClipResampler&) = delete;
    ClipResampler& operator=(const ClipResampler&) = delete;

    // Empty when the resampler is ready, else why it is not.
    QString error() const { return error_; }

    // Converts `frames` frames and appends what comes out to `out`; the
    // filter holds back a little, which finish() hands over.
    bool process(const float* interleaved, std::size_t frames, std::vector<float>& out);
    // Ends the input and appends the filter's remaining frames.
    bool finish(std::vector<float>& out);

    // Output frames for `frames` input frames, rounded up.
    std::size_t outputFramesFor(long long frames) const;

private:
    bool run(const float* interleaved, std::size_t frames, std::vector<float>& out);

    const int channels_;
    const double ratio_;
    soxr_t soxr_ = nullptr;
    QString error_;
};

} // namespace tonescope
