#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Measurements the tests make on sample sequences.
namespace signaltest {

// Sign changes, ignoring samples that are exactly zero.
template <typename Sample>
int zeroCrossings(const std::vector<Sample>& samples)
{
    int crossings = 0;
    int lastSign = 0;
    for (Sample value : samples) {
        const int sign = value > 0 ? 1 : value < 0 ? -1 : 0;
        if (sign == 0)
            continue;
        if (lastSign != 0 && sign != lastSign)
            ++crossings;
        lastSign = sign;
    }
    return crossings;
}

template <typename Sample>
std::vector<Sample> channel(const std::vector<Sample>& interleaved, int channels, int which)
{
    std::vector<Sample> out;
    out.reserve(interleaved.size() / channels);
    for (std::size_t i = which; i < interleaved.size(); i += channels)
        out.push_back(interleaved[i]);
    return out;
}

template <typename Sample>
double peak(const std::vector<Sample>& samples)
{
    double best = 0;
    for (Sample value : samples)
        best = std::max(best, std::abs(static_cast<double>(value)));
    return best;
}

// Amplitude of the `hertz` component of `samples` taken at `rate` (Goertzel);
// exact for tones that run whole periods over the samples.
template <typename Sample>
double toneAmplitude(const std::vector<Sample>& samples, double hertz, int rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * hertz / rate);
    double previous = 0;
    double beforePrevious = 0;
    for (Sample value : samples) {
        const double current = value + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious
                         - coefficient * previous * beforePrevious;
    return 2.0 * std::sqrt(std::max(0.0, power)) / samples.size();
}

// Zero crossings expected from `hertz` over `samples` at `rate`: two per period.
inline double expectedCrossings(double hertz, int samples, int rate)
{
    return 2.0 * hertz * samples / rate;
}

} // namespace signaltest
