#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace tonescope {

// Single-producer single-consumer ring of plain values. The audio thread
// pushes, another thread pops; neither side locks or allocates after
// construction. A full ring drops what does not fit: a view or a recorder
// that falls behind must never stall the sound card.
template <typename T>
class SpscRing {
public:
    // The capacity is rounded up to a power of two.
    explicit SpscRing(std::size_t minimumCapacity)
    {
        std::size_t capacity = 1;
        while (capacity < minimumCapacity)
            capacity <<= 1;
        buffer_.resize(capacity);
        mask_ = capacity - 1;
    }

    std::size_t capacity() const { return buffer_.size(); }

    // Producer side. Returns how many values were stored.
    std::size_t push(const T* values, std::size_t count)
    {
        const std::size_t write = write_.load(std::memory_order_relaxed);
        const std::size_t read = read_.load(std::memory_order_acquire);
        const std::size_t room = capacity() - (write - read);
        const std::size_t n = count < room ? count : room;
        for (std::size_t i = 0; i < n; ++i)
            buffer_[(write + i) & mask_] = values[i];
        write_.store(write + n, std::memory_order_release);
        return n;
    }

    // Consumer side. Returns how many values were taken.
    std::size_t pop(T* out, std::size_t maxCount)
    {
        const std::size_t read = read_.load(std::memory_order_relaxed);
        const std::size_t write = write_.load(std::memory_order_acquire);
        const std::size_t ready = write - read;
        const std::size_t n = maxCount < ready ? maxCount : ready;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = buffer_[(read + i) & mask_];
        read_.store(read + n, std::memory_order_release);
        return n;
    }

    // Consumer side: forget everything pushed so far.
    void clear()
    {
        read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
    }

    // Producer side: room left for push().
    std::size_t freeSpace() const
    {
        return capacity() - (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
    }

    std::size_t available() const
    {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }

private:
    std::vector<T> buffer_;
    std::size_t mask_ = 0;
    alignas(64) std::atomic<std::size_t> write_{0};
    alignas(64) std::atomic<std::size_t> read_{0};
};

} // namespace tonescope
