/*
 * Keeps one channel's newest samples in a fixed-size ring and maps scope axis positions onto it.
 * drain feeds append, which advances newest_ and caps count_ at the capacity. sampleAt counts back
 * from newest_, starting at the rounded home X maximum. yRange scans the visible X range through
 * sampleAt, while zoomTo, resetZoom and isZoomed move the shown ranges inside the home range.
 */
#include "ScopeModel.h"

#include <algorithm>
#include <cmath>

namespace tonescope {

ScopeModel::ScopeModel(QString title, int capacity)
    : title_(std::move(title))
    , history_(std::max(1, capacity))
    , drainBuffer_(4096)
{
}

void ScopeModel::append(const float* samples, int count)
{
    const int size = capacity();
    // Only the newest `size` samples can be kept.
    if (count > size) {
        // With capacity 5 and 8 incoming samples, the first 3 are dropped.
        samples += count - size;
        count = size;
    }
    for (int i = 0; i < count; ++i) {
        newest_ = (newest_ + 1) % size;
        history_[newest_] = samples[i];
    }
    count_ = std::min(size, count_ + count);
}

bool ScopeModel::drain(SpscRing<float>& feed)
{
    bool any = false;
    std::size_t taken;
    // Pops in chunks of the 4096-value buffer until the feed is empty.
    while ((taken = feed.pop(drainBuffer_.data(), drainBuffer_.size())) > 0) {
        append(drainBuffer_.data(), static_cast<int>(taken));
        any = true;
    }
    return any;
}

void ScopeModel::clear()
{
    newest_ = -1;
    count_ = 0;
}

bool ScopeModel::sampleAt(long long x, float* value) const
{
    const long long back = static_cast<long long>(std::llround(homeXMax_)) - x;
    if (back < 0 || back >= count_)
        return false;
    // The double modulo keeps the index non-negative: size 10, newest_ 2 and back 5 give (-3 % 10
    // + 10) % 10 = 7.
    const int size = capacity();
    *value = history_[static_cast<std::size_t>(((newest_ - back) % size + size) % size)];
    return true;
}

void ScopeModel::setXAxisMax(double max)
{
    homeXMax_ = max;
    x_ = {0.0, max};
}

ScopeModel::Range ScopeModel::yRange() const
{
    if (!yAutoScale_ || count_ == 0)
        return yAxis_;
    float low = 0.0f;
    float high = 0.0f;
    bool first = true;
    for (long long x = static_cast<long long>(std::ceil(x_.min)); x <= static_cast<long long>(x_.max); ++x) {
        float value;
        if (!sampleAt(x, &value))
            continue;
        low = first ? value : std::min(low, value);
        high = first ? value : std::max(high, value);
        first = false;
    }
    if (first)
        return yAxis_;
    // A flat line still gets a band around it; otherwise keep a small margin.
    const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.1);
    return {low - margin, high + margin};
}

void ScopeModel::zoomTo(Range x, Range y)
{
    if (x.min > x.max)
        std::swap(x.min, x.max);
    if (y.min > y.max)
        std::swap(y.min, y.max);
    x.min = std::max(0.0, x.min);
    x.max = std::min(homeXMax_, x.max);
    // A span that is too small is ignored, leaving both ranges as they were.
    if (x.max - x.min < kMinXSpan || y.max - y.min < kMinYSpan)
        return;
    x_ = x;
    yAxis_ = y;
}

void ScopeModel::resetZoom()
{
    x_ = {0.0, homeXMax_};
    yAxis_ = yHome_;
}

bool ScopeModel::isZoomed() const
{
    return x_.min != 0.0 || x_.max != homeXMax_ || yAxis_.min != yHome_.min || yAxis_.max != yHome_.max;
}

} // namespace tonescope
