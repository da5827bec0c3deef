#include "largeblock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace timeasp {
namespace {

// A block starts on a boundary of its unit, so that the system can give
// each unit one large page, and holds whole units: every byte asked for,
// zero-filled, can be written, up to the block's last.
TEST(LargeBlock, HoldsWholeUnitsOnAUnitBoundary) {
    struct Case {
        std::size_t asked, size;
    };
    const Case cases[] = {
        {0, LargeBlock::unit},
        {1, LargeBlock::unit},
        {LargeBlock::unit, LargeBlock::unit},
        {LargeBlock::unit + 1, 2 * LargeBlock::unit},
        {3 * LargeBlock::unit - 7, 3 * LargeBlock::unit},
    };
    for (const Case& c : cases) {
        LargeBlock b(c.asked);
        ASSERT_NE(b.data(), nullptr) << c.asked;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % LargeBlock::unit, 0u) << c.asked;
        EXPECT_EQ(b.size(), c.size) << c.asked;
        for (std::size_t at : {std::size_t{0}, b.size() / 2, b.size() - 1}) {
            EXPECT_EQ(b.data()[at], 0) << c.asked << " " << at;
            b.data()[at] = 'x';
        }
    }
}

// A block handed on keeps its bytes; the one it came from holds nothing.
TEST(LargeBlock, MovesWithItsBytes) {
    LargeBlock a(10);
    a.data()[5] = 'k';
    char* const bytes = a.data();
    LargeBlock b(std::move(a));
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(b.data(), bytes);
    LargeBlock c(1);
    c = std::move(b);
    EXPECT_EQ(c.data(), bytes);
    EXPECT_EQ(c.data()[5], 'k');
    EXPECT_EQ(b.data(), nullptr);
}

}  // namespace
}  // namespace timeasp
