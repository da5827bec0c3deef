// Two tests that go wrong on purpose, for the check of the test runner
// (shuffled_tests_test.py): one never ends, the other aborts while a child
// it forked is at work. The executable is built with the tests but never
// registered with CTest, so no ordinary run starts it; the check picks one
// test with GTEST_FILTER.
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
