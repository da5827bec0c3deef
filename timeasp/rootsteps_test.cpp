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

// The lanes of crossings on cubics p(t) = s u + c2 u^2 + c3 u^3, u = t - (k
// + root), sampled at 0 to 4 as the search's deviations are; s dominates,
// so the root is the only one in the interval. Lanes past the crossings
// copy the last, as the search fills them.
struct Lanes {
    std::size_t stride = 0, blocks = 0;
    std::vector<double> data;
    double x(std::size_t q) const { return data[rootX * stride + q]; }
};
Lanes crossingLanes(std::vector<Crossing>& crossings, std::size_t count) {
    std::mt19937_64 random(49);
    std::uniform_real_distribution<double> unit(0, 1);
    Lanes lanes;
    lanes.blocks = (count + rootLanes - 1) / rootLanes;
    lanes.stride = lanes.blocks * rootLanes;
    lanes.data.assign(rootFields * lanes.stride, 0);
    for (std::size_t q = 0; q < count; ++q) {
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
        putCrossing(lanes.data.data(), lanes.stride, q, v[k], v[k + 1], k, j, newtonCubic(v + j));
        crossings.push_back({k, root});
    }
    for (std::size_t q = count; q < lanes.stride; ++q)
        for (std::size_t f = 0; f < rootFields; ++f)
            lanes.data[f * lanes.stride + q] = lanes.data[f * lanes.stride + count - 1];
    return lanes;
}

TEST(RootSteps, EachCrossingLandsOnTheRootOfItsCubic) {
    std::vector<Crossing> crossings;
    Lanes lanes = crossingLanes(crossings, 1000);
    placeRootsNarrow(lanes.data.data(), lanes.stride, lanes.blocks);
    for (std::size_t q = 0; q < crossings.size(); ++q)
        ASSERT_NEAR(lanes.x(q), crossings[q].root, 1e-9) << "crossing " << q << " in interval " << crossings[q].k;
}

TEST(RootSteps, EightLanesToAVectorGiveTheSameBitsAsTwo) {
#ifdef TIMEASP_WIDE_ROOTS
    if (!wideRootsAvailable()) GTEST_SKIP() << "the processor has no AVX-512";
    std::vector<Crossing> crossings;
    // Not a whole number of blocks: the last block's copies take the steps too.
    Lanes narrow = crossingLanes(crossings, 1003);
    Lanes wide = narrow;
    placeRootsNarrow(narrow.data.data(), narrow.stride, narrow.blocks);
    placeRootsWide(wide.data.data(), wide.stride, wide.blocks);
    for (std::size_t q = 0; q < crossings.size(); ++q) {
        const double a = narrow.x(q), b = wide.x(q);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "crossing " << q << ": " << a << " against " << b;
    }
#else
    GTEST_SKIP() << "no wide steps on this platform";
#endif
}

}  // namespace
}  // namespace timeasp
