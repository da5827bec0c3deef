// The sanitizer build (KEB32_SANITIZE) reports what plain builds let pass
// silently: here a double converted to an integer it does not fit, which the
// readers of numbers from files must never do.
#include <gtest/gtest.h>

namespace {

TEST(SanitizerBuild, StopsAtADoubleConvertedToAnIntegerItDoesNotFit) {
#ifndef KEB32_SANITIZED
    GTEST_SKIP() << "not the sanitizer build";
#else
    volatile double fromFile = 1e30;
    EXPECT_DEATH(
        {
            volatile long long count = static_cast<long long>(fromFile);
            (void)count;
        },
        "outside the range of representable values");
#endif
}

}  // namespace
