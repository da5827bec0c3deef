// An array indexed from a fixed lower bound to a fixed upper bound (both
// inclusive), such as the chart tabs -1 to 100. Every index is checked: one
// outside the bounds throws std::out_of_range naming the index and the
// bounds, as the run-time range check of the chart program does.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace runtime {

template <typename T, long Low, long High>
class CheckedArray {
    static_assert(Low <= High, "empty bounds");

public:
    static constexpr long low = Low;
    static constexpr long high = High;
    static constexpr std::size_t count = static_cast<std::size_t>(High - Low + 1);

    T& operator[](long i) { return items_[slot(i)]; }
    const T& operator[](long i) const { return items_[slot(i)]; }

    // Every element, lowest index first.
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count; }
    static constexpr std::size_t size() { return count; }

    bool operator==(const CheckedArray&) const = default;

private:
    static std::size_t slot(long i) {
        if (i < Low || i > High)
            throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(Low) + ".." +
                                    std::to_string(High));
        return static_cast<std::size_t>(i - Low);
    }

    std::array<T, count> items_{};
};

}  // namespace runtime
