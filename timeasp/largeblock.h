// Memory for data that grows to tens of megabytes in one go and stays, such
// as the result list of a search.
#pragma once

#include <cstddef>

namespace timeasp {

// A block of whole 2 MB units starting on a 2 MB boundary, zero-filled,
// which the system is asked to back with large pages where it offers them
// on request (Linux's transparent huge pages). A large page is one fault
// where small ones are 512; on a virtual machine each first touch of a
// small page can cost tens of microseconds, so a list of 20 MB in small
// pages took a tenth of a second in faults alone. Where large pages are
// not to be had, the block is ordinary memory.
class LargeBlock {
public:
    static constexpr std::size_t unit = std::size_t{2} << 20;

    LargeBlock() = default;
    // At least `bytes` (a whole number of units, one at least). Throws
    // std::bad_alloc when the system has no room.
    explicit LargeBlock(std::size_t bytes);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace timeasp
