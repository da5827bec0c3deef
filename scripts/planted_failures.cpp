// Tests that go wrong on purpose, for the check of the test runner
// (shuffled_tests_test.py): one never ends, one aborts while a child it
// forked is at work, and one ends its process with status 0 before the
// tests after it have run. The executable is built with the tests but never
// registered with CTest, so no ordinary run starts it; the check picks
// tests with GTEST_FILTER.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "runtime/testchild.h"

TEST(Planted, NeverEnds) {
    for (;;) ::pause();
}

TEST(Planted, AbortsWithAChildAtWork) {
    runtime::testing::ChildAtWork child([](const runtime::testing::ChildAtWork::Ready& ready) { ready(); });
    ASSERT_TRUE(child.ready());
    std::abort();
}

TEST(Planted, EndsItsProcessWithStatusZero) { std::exit(0); }

TEST(Planted, PassesFirst) {}
TEST(Planted, PassesLast) {}
