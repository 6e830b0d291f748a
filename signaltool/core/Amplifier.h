/*
 * Scales blocks of samples by a gain held in an atomic, so one thread can change the gain while
 * another processes audio.
 */
#pragma once

#include <atomic>

namespace tonescope {

// Multiplies every sample by a coefficient.
class Amplifier {
public:
    explicit Amplifier(float coefficient = 1.0f)
        : coefficient_(coefficient)
    {
    }

    void setCoefficient(float coefficient) { coefficient_.store(coefficient); }
    float coefficient() const { return coefficient_.load(); }

    void process(const float* in, float* out, int samples) const
    {
        // Read once per block, so a whole block uses one coefficient even if it changes midway.
        const float k = coefficient_.load(std::memory_order_relaxed);
        for (int i = 0; i < samples; ++i)
            out[i] = in[i] * k;
    }

private:
    std::atomic<float> coefficient_;
};

} // namespace tonescope
