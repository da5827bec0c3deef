// Conversions of a Double to a whole number, with the semantics of the
// suite's original run time. Every routine of the suite that truncates,
// rounds or floors goes through one of these four, so that the rule is the
// same everywhere:
//
//   Trunc  toward zero, as a 64-bit integer      Trunc(-2.7) = -2
//   Int    the fraction dropped, kept as Double  Int(-2.7)   = -2.0
//   Floor  toward minus infinity, 32-bit integer Floor(-2.3) = -3
//   Round  to the nearest, halves to even        Round(2.5)  = 2, Round(3.5) = 4
//
// Notes:
//  1. A value outside the integer range of the result saturates at the
//     nearest representable value and NaN gives 0; the original run time
//     raised an error there. No caller comes near these limits (day
//     numbers, years and angles of a few thousand), but the saturation
//     keeps such an input from being undefined behaviour.
//  2. Round does not depend on the floating-point rounding mode in force.
//  3. Rounding halves up (as the angle helper Marume does) is not one of
//     these: it is Floor(x + 0.5), written out where it is meant.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace astro {

namespace rounding_detail {

// A whole-valued double w converted to an integer of type T, saturating.
template <typename T>
constexpr T saturate(double w) {
    if (w != w) return 0;  // NaN
    // The bounds are powers of two, so both are exact doubles.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = -lo;  // one past the largest value of T
    if (w < lo) return std::numeric_limits<T>::min();
    if (w >= hi) return std::numeric_limits<T>::max();
    return static_cast<T>(w);
}

}  // namespace rounding_detail

// x truncated toward zero, as a signed 64-bit integer.
inline std::int64_t Trunc(double x) { return rounding_detail::saturate<std::int64_t>(std::trunc(x)); }

// x with its fraction dropped (toward zero), kept as a Double.
inline double Int(double x) { return std::trunc(x); }

// x rounded toward minus infinity, as a signed 32-bit integer. Written out
// rather than through std::floor, which is a library call on the baseline
// x86-64 target and these routines run in the inner loops of the calendar.
inline std::int32_t Floor(double x) {
    if (!(x >= -2147483648.0)) return x != x ? 0 : std::numeric_limits<std::int32_t>::min();
    if (x >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    std::int64_t i = static_cast<std::int64_t>(x);  // toward zero; in range here
    if (static_cast<double>(i) > x) --i;
    return i < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                        : static_cast<std::int32_t>(i);
}

// x rounded to the nearest whole number, a half going to the even
// neighbour (banker's rounding), as a signed 64-bit integer.
inline std::int64_t Round(double x) {
    double f = std::floor(x);
    double rest = x - f;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return rounding_detail::saturate<std::int64_t>(f);
}

}  // namespace astro
