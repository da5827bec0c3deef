/*
 * Finds the house of a coordinate by testing each house's pair of bounding cusp rows. A pair
 * brackets g when the wrapped differences from g to its two cusps have opposite signs and each is
 * under 90 degrees. Campanus and Egypt step through the odd rows two at a time, and Egypt counts
 * rows modulo 16 so that its eighth pair closes on row 1.
 */
#include "pointhouse.h"

#include <cmath>

#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr std::int32_t kCampanus = 1;
constexpr std::int32_t kEgypt = 3;

}  // namespace

std::int32_t HouseOfCoordinate(double g, const CuspColumn& cusps, std::int32_t houseSystem) {
    const std::int32_t k = houseSystem == kCampanus || houseSystem == kEgypt ? 1 : 0;
    const std::int32_t houses = houseSystem == kEgypt ? 8 : 12;
    // The rows a house system writes: 12, 24, or Egypt's 16 (row 17 is
    // never written, so its last house wraps back to row 1).
    const std::int32_t rows = houseSystem == kEgypt ? 16 : 12 + 12 * k;
    std::int32_t result = -1;
    for (std::int32_t i = 0; i < houses; ++i) {
        // Rows for house i: a and the row k + 1 past it. For example, Campanus with i = 11 gives a
        // = 23 and b = 1 after wrapping; the result 13 folds to house 1.
        const std::int32_t a = astro::DCint(i * (1 + k) + k, rows);
        const std::int32_t b = astro::DCint(a + k + 1, rows);
        const double d1 = astro::DC180(cusps[static_cast<std::size_t>(a)] - g);
        const double d2 = astro::DC180(cusps[static_cast<std::size_t>(b)] - g);
        // A coordinate exactly on a cusp gives a zero difference and fails both strict tests. The
        // 90-degree limit rejects a pair that brackets g only from the far side of the circle.
        if (std::fabs(d1) < 90.0 && std::fabs(d2) < 90.0 && ((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)))
            result = i + 1 + k;
    }
    if (result < 0) return -1;
    if (houseSystem == kEgypt) return result > 8 ? result - 8 : result;
    return result >= 13 ? result - 12 : result;
}

}  // namespace chart3
