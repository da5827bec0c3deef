#include "largeblock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace timeasp {

LargeBlock::LargeBlock(std::size_t bytes) {
    const std::size_t size = bytes == 0 ? unit : (bytes + unit - 1) / unit * unit;
    if (size < bytes) throw std::bad_alloc();
    // A unit more than asked, then the parts before the first boundary and
    // after the block given back.
    void* got = ::mmap(nullptr, size + unit, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (got == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(got);
    const std::uintptr_t start = (base + unit - 1) / unit * unit;
    if (start > base) ::munmap(got, start - base);
    if (const std::uintptr_t tail = base + size + unit - (start + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(start + size), tail);
    data_ = reinterpret_cast<char*>(start);
    size_ = size;
#ifdef MADV_HUGEPAGE
    ::madvise(data_, size_, MADV_HUGEPAGE);  // a request: refused, the block is ordinary memory
#endif
}

LargeBlock::~LargeBlock() {
    if (data_) ::munmap(data_, size_);
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace timeasp
