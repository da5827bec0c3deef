/*
 * Checks that CheckedArray indexing is shifted by its lower bound and that indexes past either
 * bound throw, for const and non-const access.
 */
#include "checkedarray.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace runtime {
namespace {

TEST(CheckedArray, IndexesFromItsLowerBoundToItsUpperBound) {
    CheckedArray<int, -1, 100> tabs;
    // -1 to 100 inclusive is 102 elements.
    EXPECT_EQ(tabs.size(), 102u);
    tabs[-1] = 7;
    tabs[100] = 9;
    EXPECT_EQ(*tabs.begin(), 7);
    EXPECT_EQ(*(tabs.end() - 1), 9);
}

TEST(CheckedArray, AnIndexOutsideTheBoundsThrows) {
    CheckedArray<int, -1, 100> tabs;
    const auto& constTabs = tabs;
    EXPECT_THROW(tabs[-2], std::out_of_range);
    EXPECT_THROW(tabs[101], std::out_of_range);
    EXPECT_THROW(constTabs[101], std::out_of_range);
    EXPECT_NO_THROW(tabs[0]);
}

}  // namespace
}  // namespace runtime
