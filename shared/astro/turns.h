// Turns through whole multiples of an angle, for series whose arguments are
// sums of small multiples of a few fundamental arguments (the Moon's theory,
// the nutation): one sine and cosine per fundamental argument instead of one
// per term. Internal to the library.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "constants.h"

namespace astro {

// A turn through an angle, as its cosine and sine.
struct Turn {
    double c = 1.0, s = 0.0;
};
inline Turn operator*(const Turn& a, const Turn& b) { return {a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

namespace turns_detail {

constexpr int circleSteps = 256;

// The turns through the circle's 256 steps.
inline const std::array<Turn, circleSteps>& stepTurns() {
    static const std::array<Turn, circleSteps> table = [] {
        std::array<Turn, circleSteps> t{};
        for (int k = 0; k < circleSteps; ++k) {
            const double x = k * (2.0 * pi / circleSteps);
            t[static_cast<std::size_t>(k)] = {std::cos(x), std::sin(x)};
        }
        return t;
    }();
    return table;
}

}  // namespace turns_detail

// The turn through an angle in degrees, of any size a series' argument
// takes (to some millions of degrees): the nearest of 256 steps of the
// circle (1.40625 degrees each) turned on by the rest, whose sine and cosine
// are short polynomials. Within a few units of 1e-16 of std::cos and
// std::sin of the angle reduced to the circle, at a fraction of their cost.
inline Turn turnOfDegrees(double degrees) {
    using namespace turns_detail;
    constexpr double stepDegrees = 360.0 / circleSteps;
    // The nearest step (a floor written out: the conversion truncates); a
    // rounded product may take the one beside it, half a step away.
    const double steps = degrees * (1.0 / stepDegrees) + 0.5;
    std::int64_t k = static_cast<std::int64_t>(steps);
    k -= static_cast<double>(k) > steps ? 1 : 0;
    // The rest is exact: the step's angle is, and lies within a step of
    // the angle.
    const double r = (degrees - static_cast<double>(k) * stepDegrees) * (pi / 180.0);
    // |r| <= pi / 256 and a little: the terms left out are below 1e-17.
    const double r2 = r * r;
    const double s = r + r * r2 * (-1.0 / 6.0 + r2 * (1.0 / 120.0));
    const double c = 1.0 + r2 * (-0.5 + r2 * (1.0 / 24.0 - r2 * (1.0 / 720.0)));
    const Turn& step = stepTurns()[static_cast<std::size_t>(k & (circleSteps - 1))];
    return {step.c * c - step.s * s, step.s * c + step.c * s};
}

// The turns through n x, n = -Max..Max, of one angle x, by repeated products
// of the turn through x. After ten products the error is a few units of
// 1e-16, below that of the sine of a summed argument of 1e5 radians.
template <int Max>
struct Multiples {
    static constexpr int maxMultiple = Max;
    Turn w[2 * Max + 1];
    // x in radians.
    explicit Multiples(double x) : Multiples(Turn{std::cos(x), std::sin(x)}) {}
    // The turn through x.
    explicit Multiples(const Turn& one) {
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
