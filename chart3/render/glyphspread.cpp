#include "glyphspread.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace chart3 {

namespace {

// The closing entry above the last one: far enough from every position
// that the top crowd never reaches it.
constexpr double kSentinel = 500.0;
// Neighbours this much farther apart than the spacing still count as close:
// a respaced crowd is exactly one spacing apart only up to rounding, and
// must stay one crowd, or its members are respaced in pairs pass after pass
// without end.
constexpr double kCloseSlack = 1e-9;

void clampPositions(std::int32_t n, double d) {
    for (std::int32_t k = 0; k <= n; ++k) {
        SpreadPosition[k] = std::max(SpreadPosition[k], k * d);
    }
    for (std::int32_t k = n; k >= 1; --k) {
        SpreadPosition[k] = std::min(SpreadPosition[k], 360.0 - (n - k + 1) * d);
    }
}

void writeBack(std::int32_t n) {
    for (std::int32_t k = 0; k <= n; ++k) {
        SpreadLongitude.at(static_cast<std::size_t>(SpreadOrder[k])) = SpreadPosition[k];
    }
}

}  // namespace

void GlyphSpread(std::int32_t n, double d) {
    if (n >= kSpreadEntries) throw std::out_of_range("GlyphSpread: more than 48 entries");
    if (n < 1) {
        SpreadPosition[0] = SpreadLongitude[0];
        writeBack(n);
        return;
    }
    for (int k = 0; k < 24; ++k) {
        SpreadFlag[k] = 0;
        SpreadPosition[k] = 0.0;
    }
    // Selection sort, the first of equal longitudes taken.
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t least = i;
        for (std::int32_t k = i + 1; k <= n; ++k) {
            if (SpreadLongitude[k] < SpreadLongitude[least]) least = k;
        }
        std::swap(SpreadLongitude[i], SpreadLongitude[least]);
        std::swap(SpreadOrder[i], SpreadOrder[least]);
    }
    SpreadLongitude[n + 1] = kSentinel;
    for (std::int32_t k = 0; k <= n + 1; ++k) {
        SpreadPosition[k] = SpreadLongitude[k];
        SpreadFlag[k] = 0;
    }
    clampPositions(n, d);

    // Each pass respaces every chain of neighbours closer than d to exactly
    // d about its mean; chains that then come within d of each other merge
    // in the next pass, so there are at most n + 1 passes. The bound on the
    // passes only guards that argument.
    const double close = d + kCloseSlack;
    for (std::int32_t pass = 0; pass < 4 * (n + 1); ++pass) {
        for (std::int32_t k = 1; k <= n - 1; ++k) {
            std::int32_t flag = 0;
            if (SpreadPosition[k + 1] - SpreadPosition[k] <= close) flag += 1;
            if (SpreadPosition[k] - SpreadPosition[k - 1] <= close) flag += 2;
            SpreadFlag[k] = flag;
        }
        SpreadFlag[0] = SpreadPosition[1] - SpreadPosition[0] <= close ? 1 : 0;
        SpreadFlag[n] = SpreadPosition[n] - SpreadPosition[n - 1] <= close ? 2 : 0;

        for (std::int32_t k = 0; k <= n; ++k) {
            if (SpreadFlag[k] != 1 && SpreadFlag[k] != 3) continue;
            std::int32_t j = k + 1;
            while (j <= n && SpreadFlag[j] != 2) ++j;
            if (j > n) continue;
            const std::int32_t m = j - k + 1;
            double sum = 0.0;
            for (std::int32_t t = k; t <= j; ++t) sum += SpreadPosition[t];
            const double mean = sum / m;
            for (std::int32_t t = k; t <= j; ++t) {
                SpreadPosition[t] = mean - (m - 1) * d / 2.0 + (t - k) * d;
            }
        }

        bool crowded = false;
        for (std::int32_t k = 0; k <= n && !crowded; ++k) {
            crowded = SpreadPosition[k + 1] - SpreadPosition[k] + 0.001 < d;
        }
        if (!crowded) break;
    }

    clampPositions(n, d);
    writeBack(n);
}

}  // namespace chart3
