// The C boundary of the shared library: whatever the code under a routine
// raises is told once and the routine returns its fallback; nothing raised
// leaves the result as it was and tells nothing.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/cboundary.h"
#include "runtime/exceptions.h"

namespace {

std::vector<std::string> told;

void tell(const std::exception& error) { told.push_back(error.what()); }

class CBoundary : public ::testing::Test {
protected:
    void SetUp() override {
        told.clear();
        runtime::setCBoundaryReport(&tell);
    }
    void TearDown() override {
        runtime::setCBoundaryReport(nullptr);
        told.clear();
    }
};

TEST_F(CBoundary, WhatARoutineRaisesIsToldAndItsFallbackReturned) {
    const runtime::EInOutError io("/tmp/keb32-none/a.nat", ENOENT);
    const runtime::EConvertError convert("「12a」は数値として読めません。");
    const std::out_of_range range("index 600 outside 0..500");
    const std::bad_alloc memory;
    struct Case {
        std::function<void()> raise;
        std::string text;  // what is told; empty for an exception without text
    };
    const Case cases[] = {
        {[&] { throw io; }, io.what()},
        {[&] { throw convert; }, convert.what()},
        {[&] { throw range; }, range.what()},
        {[&] { throw memory; }, memory.what()},
        {[] { throw 7; }, ""},
    };
    for (const Case& c : cases) {
        told.clear();
        EXPECT_EQ(runtime::guardedExport(-1,
                                         [&] {
                                             c.raise();
                                             return 1;
                                         }),
                  -1)
            << c.text;
        ASSERT_EQ(told.size(), 1u) << c.text;
        if (!c.text.empty()) {
            EXPECT_EQ(told[0], c.text);
        }
        EXPECT_FALSE(told[0].empty());

        told.clear();
        bool after = false;
        runtime::guardedExport([&] {
            c.raise();
            after = true;
        });
        EXPECT_FALSE(after);
        EXPECT_EQ(told.size(), 1u) << c.text;
    }
    // The I/O error's text names the failing file by its full path.
    EXPECT_NE(std::string(io.what()).find("/tmp/keb32-none/a.nat"), std::string::npos);
}

TEST_F(CBoundary, ARoutineThatRaisesNothingGivesItsOwnResult) {
    EXPECT_EQ(runtime::guardedExport(-1, [] { return 0; }), 0);
    EXPECT_STREQ(runtime::guardedExport("", [] { return "鑑定"; }), "鑑定");
    int calls = 0;
    runtime::guardedExport([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(told.empty());
}

// Without a report, or when the report itself fails, the error's text goes
// to the standard error stream.
TEST(CBoundaryStandardError, AnErrorWithNoBoxToShowItIsWrittenToStandardError) {
    EXPECT_EXIT(
        {
            runtime::setCBoundaryReport(nullptr);
            const int none = runtime::guardedExport(
                -1, []() -> int { throw runtime::EInOutError("/tmp/keb32-none/b.nat", ENOENT); });
            runtime::setCBoundaryReport([](const std::exception&) { throw std::runtime_error("no display"); });
            const int failed = runtime::guardedExport(
                -1, []() -> int { throw runtime::EInOutError("/tmp/keb32-none/c.nat", ENOENT); });
            std::exit(none == -1 && failed == -1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "/tmp/keb32-none/b\\.nat(.|\n)*/tmp/keb32-none/c\\.nat");
}

// A thread of the caller cancelled inside a routine unwinds through the
// boundary to its end, as it would through the caller's own code; caught
// there, the C library would end the process.
TEST(CBoundaryCancel, AThreadCancelledInsideARoutineEndsCancelled) {
    EXPECT_EXIT(
        {
            pthread_t thread;
            pthread_create(
                &thread, nullptr,
                [](void*) -> void* {
                    runtime::guardedExport([] {
                        for (;;) {
                            pthread_testcancel();
                            ::usleep(1000);
                        }
                    });
                    return nullptr;
                },
                nullptr);
            pthread_cancel(thread);
            void* result = nullptr;
            pthread_join(thread, &result);
            std::exit(result == PTHREAD_CANCELED ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
