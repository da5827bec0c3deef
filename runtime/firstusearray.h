// A fixed-size array of records made when it is first used, for the large
// stores that live for the whole program (ten thousand birth records or
// places) but that most runs never open: until then they cost the start
// neither the time to make them nor memory.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace runtime {

template <typename T, std::size_t N>
class FirstUseArray {
public:
    using Array = std::array<T, N>;

    constexpr FirstUseArray() = default;

    T& operator[](std::size_t i) { return array()[i]; }
    const T& operator[](std::size_t i) const { return array()[i]; }
    T* data() { return array().data(); }
    typename Array::iterator begin() { return array().begin(); }
    typename Array::iterator end() { return array().end(); }
    static constexpr std::size_t size() { return N; }

    // The records, made now if they were not yet (reading makes them too:
    // they read as made).
    Array& array() const {
        if (!items_) items_ = std::make_unique<Array>();
        return *items_;
    }
    operator Array&() { return array(); }

private:
    mutable std::unique_ptr<Array> items_;
};

}  // namespace runtime
