// Turns through whole multiples of an angle, for series whose arguments are
// sums of small multiples of a few fundamental arguments (the Moon's theory,
// the nutation): one sine and cosine per fundamental argument instead of one
// per term. Internal to the library.
#pragma once

#include <cmath>

namespace astro {

// A turn through an angle, as its cosine and sine.
struct Turn {
    double c = 1.0, s = 0.0;
};
inline Turn operator*(const Turn& a, const Turn& b) { return {a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

// The turns through n x, n = -Max..Max, of one angle x, by repeated products
// of the turn through x. After ten products the error is a few units of
// 1e-16, below that of the sine of a summed argument of 1e5 radians.
template <int Max>
struct Multiples {
    static constexpr int maxMultiple = Max;
    Turn w[2 * Max + 1];
    // x in radians.
    explicit Multiples(double x) {
        const Turn one{std::cos(x), std::sin(x)};
        w[Max] = Turn{};
        w[Max + 1] = one;
        for (int n = 2; n <= Max; ++n) w[Max + n] = w[Max + n - 1] * one;
        for (int n = 1; n <= Max; ++n) w[Max - n] = {w[Max + n].c, -w[Max + n].s};
    }
    const Turn& operator[](int n) const { return w[n + Max]; }
};

// Whether every multiple a table uses lies within Max.
template <int Max, typename Terms, typename... Fields>
constexpr bool multiplesFit(const Terms& terms, Fields... fields) {
    for (const auto& t : terms)
        for (int k : {static_cast<int>(t.*fields)...})
            if (k < -Max || k > Max) return false;
    return true;
}

}  // namespace astro
