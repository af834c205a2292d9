#pragma once
#include <atomic>
#include <cstddef>
#include <memory>

/// A fixed-size single-producer single-consumer queue: one thread pushes, one thread pops, neither
/// blocks nor allocates after construction. Used to hand mixer commands to the audio thread.
template <class T>
class SpscRing {
public:
    /// Makes a ring holding up to `capacity` items (rounded up to a power of two).
    explicit SpscRing(size_t capacity) {
        size_t n = 2;
        while (n < capacity) n *= 2;
        mask_ = n - 1;
        items_ = std::make_unique<T[]>(n);
    }

    /// Producer side: appends an item; false (nothing changes) when the ring is full.
    bool Push(const T& item) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t tail = tail_.load(std::memory_order_acquire);
        if (head - tail > mask_) return false;
        items_[head & mask_] = item;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Consumer side: takes the oldest item into `out`; false when the ring is empty.
    bool Pop(T& out) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t head = head_.load(std::memory_order_acquire);
        if (tail == head) return false;
        out = items_[tail & mask_];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    /// Number of items the ring can hold.
    size_t capacity() const { return mask_ + 1; }

private:
    std::unique_ptr<T[]> items_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};
