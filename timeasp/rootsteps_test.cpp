// The crossings' places on their cubics, as the search lays them out: each
// crossing is made from a cubic with a known root inside its interval, and
// both widths of the steps must find that root and give the same bits.
#include "rootsteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace timeasp {
namespace {

struct Crossing {
    int k;
    double root;  // in the interval, from sample k
};

// Blocks of crossings on cubics p(t) = s u + c2 u^2 + c3 u^3, u = t - (k +
// root), sampled at 0 to 4 as the search's deviations are; s dominates, so
// the root is the only one in the interval. Lanes past the crossings copy
// the last, as the search fills them.
std::vector<double> crossingBlocks(std::vector<Crossing>& crossings, std::size_t count) {
    std::mt19937_64 random(49);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::size_t blocks = (count + rootLanes - 1) / rootLanes;
    std::vector<double> data(blocks * rootBlock);
    for (std::size_t q = 0; q < blocks * rootLanes; ++q) {
        if (q < count) {
            const int k = static_cast<int>(random() % 4);
            const double root = 0.01 + 0.98 * unit(random);
            const double s = (unit(random) < 0.5 ? -1 : 1) * (1 + 39 * unit(random));
            const double c2 = s * 0.4 * (unit(random) - 0.5), c3 = s * 0.4 * (unit(random) - 0.5);
            double v[5];
            for (int t = 0; t < 5; ++t) {
                const double u = t - (k + root);
                v[t] = s * u + c2 * u * u + c3 * u * u * u;
            }
            const int j = std::clamp(k - 1, 0, 1);
            putCrossing(data.data(), q, v[k], v[k + 1], k, j, newtonCubic(v + j));
            crossings.push_back({k, root});
        } else {
            for (int f = 0; f < rootFields; ++f)
                rootLane(data.data(), q)[f * rootLanes] = rootLane(data.data(), count - 1)[f * rootLanes];
        }
    }
    return data;
}

void placeNarrow(std::vector<double>& data) { placeRootsNarrow(data.data(), data.size() / rootBlock); }

TEST(RootSteps, EachCrossingLandsOnTheRootOfItsCubic) {
    std::vector<Crossing> crossings;
    std::vector<double> data = crossingBlocks(crossings, 1000);
    placeNarrow(data);
    for (std::size_t q = 0; q < crossings.size(); ++q)
        ASSERT_NEAR(rootLane(data.data(), q)[rootX * rootLanes], crossings[q].root, 1e-9)
            << "crossing " << q << " in interval " << crossings[q].k;
}

TEST(RootSteps, EightLanesToAVectorGiveTheSameBitsAsTwo) {
#ifdef TIMEASP_WIDE_ROOTS
    if (!wideRootsAvailable()) GTEST_SKIP() << "the processor has no AVX-512";
    std::vector<Crossing> crossings;
    // Not a whole number of blocks: the last block's copies take the steps too.
    std::vector<double> narrow = crossingBlocks(crossings, 1003);
    std::vector<double> wide = narrow;
    placeNarrow(narrow);
    placeRootsWide(wide.data(), wide.size() / rootBlock);
    for (std::size_t q = 0; q < crossings.size(); ++q) {
        const double a = rootLane(narrow.data(), q)[rootX * rootLanes], b = rootLane(wide.data(), q)[rootX * rootLanes];
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "crossing " << q << ": " << a << " against " << b;
    }
#else
    GTEST_SKIP() << "no wide steps on this platform";
#endif
}

}  // namespace
}  // namespace timeasp
