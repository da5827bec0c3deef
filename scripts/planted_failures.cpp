// Tests that go wrong on purpose, for the check of the test runner
// (shuffled_tests_test.py): one never ends, one aborts while a child it
// forked is at work, one ends its process with status 0 before the tests
// after it have run, one fails in a process that then ends with status 0,
// and one loses an allocation among tests whose names hold "Failure" (a
// leak report in the sanitizer tree); one passes after printing without a
// line end. With KEB32_PLANTED_ABORT_AT_START in the environment the
// executable aborts before its main, as one whose static initialisation
// fails does when CTest lists its tests. The executable is built with the
// tests but never registered with CTest, so no ordinary run starts it; the
// check picks tests with GTEST_FILTER.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/testchild.h"

namespace {

[[maybe_unused]] const bool abortedAtStart = [] {
    if (std::getenv("KEB32_PLANTED_ABORT_AT_START")) std::abort();
    return false;
}();

}  // namespace

TEST(Planted, NeverEnds) {
    for (;;) ::pause();
}

TEST(Planted, AbortsWithAChildAtWork) {
    runtime::testing::ChildAtWork child([](const runtime::testing::ChildAtWork::Ready& ready) { ready(); });
    ASSERT_TRUE(child.ready());
    std::abort();
}

TEST(Planted, EndsItsProcessWithStatusZero) { std::exit(0); }

TEST(Planted, FailsAndItsProcessEndsWithStatusZero) {
    // Its destructor runs after main has returned GoogleTest's status.
    static const struct EndsWithStatusZero {
        ~EndsWithStatusZero() { ::_exit(0); }
    } endsWithStatusZero;
    ADD_FAILURE() << "a planted failure";
}

TEST(Planted, PrintsWithoutALineEnd) { std::printf("a line without its end"); }

TEST(Planted, PassesFirst) {}
TEST(Planted, PassesLast) {}

namespace {

// 4321 bytes: a size no library allocation of the run is likely to share.
char* volatile kept = nullptr;

}  // namespace

TEST(Planted, LosesAnAllocation) {
    kept = new char[4321];
    std::memset(kept, 1, 4321);
    kept = nullptr;
}

class NamedAfterAFailure : public ::testing::TestWithParam<int> {};

TEST_P(NamedAfterAFailure, Passes) {}

INSTANTIATE_TEST_SUITE_P(Planted, NamedAfterAFailure, ::testing::Range(0, 30));
