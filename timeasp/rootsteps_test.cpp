// The crossings' places on their cubics, as the search lays them out: each
// crossing is made from a cubic with a known root inside its interval, and
// both widths of the steps must find that root and give the same bits. The
// lanes laid out eight events at a time must hold what the definition of
// the unwrapped series gives, bit for bit.
#include "rootsteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "shared/astro/helpers.h"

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

// An event's deviation samples as the search keeps them, with room after
// them as in its events.
struct Event {
    double series[5];
    double more[5];
};

// The lanes of one event by the definition: the series made continuous
// from sample k on (each step reduced by the general rule), the cubic from
// sample j, taken where the values at the interval's ends differ in sign.
struct Expected {
    std::int32_t event;
    double fields[rootC3 + 1];
};
[[maybe_unused]] std::vector<Expected> byDefinition(const std::vector<Event>& events,
                                                    const std::vector<std::int8_t>& intervals) {
    std::vector<Expected> lanes;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int k = intervals[i];
        if (k < 0) continue;
        const double* raw = events[i].series;
        double v[5];
        v[k] = raw[k];
        for (int q = k + 1; q < 5; ++q) v[q] = v[q - 1] + astro::DC180(raw[q] - raw[q - 1]);
        for (int q = k - 1; q >= 0; --q) v[q] = v[q + 1] + astro::DC180(raw[q] - raw[q + 1]);
        if (!((v[k] > 0 && v[k + 1] < 0) || (v[k] < 0 && v[k + 1] > 0))) continue;
        const int j = std::clamp(k - 1, 0, 1);
        const NewtonCubic<double> c = newtonCubic(v + j);
        lanes.push_back(
            {static_cast<std::int32_t>(i), {v[k], v[k + 1], double(k), double(j), c.first, c.d1, c.d2, c.d3}});
    }
    return lanes;
}

TEST(RootSteps, LanesLaidOutEightAtATimeHoldTheUnwrappedSeries) {
#ifdef TIMEASP_WIDE_ROOTS
    if (!wideRootsAvailable()) GTEST_SKIP() << "the processor has no AVX-512";
    // Deviations as the crossing tests make them, crossing 0 in the
    // interval, slow to a third of a turn a step, the other samples a turn
    // up or down at random; some with steps of exactly half a turn, jumps
    // the fast reduction does not take (over 540 degrees), a value of 0 or
    // a NaN; events not on a cubic between them; a count that is no
    // multiple of eight.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Event> events(2001);
    std::vector<std::int8_t> intervals(events.size() + 8, -1);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int k = static_cast<int>(random() % 4);
        const double place = unit(random);
        const double step = (unit(random) < 0.5 ? -1 : 1) * std::pow(10.0, 3 * unit(random) - 1.1);
        double* raw = events[i].series;
        for (int q = 0; q < 5; ++q)
            raw[q] = (q - k - place) * step + (q == k ? 0 : 360.0 * (static_cast<int>(random() % 3) - 1));
        switch (i % 40) {
            case 7:
                raw[2] = raw[1] + 180;
                break;
            case 8:
                raw[3] = raw[2] - 180;
                break;
            case 9:
                raw[1] = raw[0] + 700;
                break;
            case 10:
                raw[4] = raw[3] - 900;
                break;
            case 11:
                raw[k] = 0;
                break;
            case 12:
                raw[(k + 1) % 5] = std::numeric_limits<double>::quiet_NaN();
                break;
            default:
                break;
        }
        intervals[i] = static_cast<std::int8_t>(i % 9 == 4 ? -1 : k);
    }
    const std::vector<Expected> expected = byDefinition(events, intervals);
    const std::size_t stride = (events.size() / rootLanes + 1) * rootLanes;
    std::vector<double> data(rootFields * stride);
    std::vector<std::int32_t> order(events.size() + 8);
    const std::size_t used = gatherRootsWide(events.data(), sizeof(Event), intervals.data(), events.size(), data.data(),
                                             stride, order.data());
    ASSERT_EQ(used, expected.size());
    EXPECT_GT(used, events.size() / 2);
    for (std::size_t q = 0; q < used; ++q) {
        ASSERT_EQ(order[q], expected[q].event) << "lane " << q;
        for (int f = rootFa; f <= rootC3; ++f) {
            const double got = data[f * stride + q], want = expected[q].fields[f];
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "event " << order[q] << " field " << f << ": " << got << " against " << want;
        }
    }
#else
    GTEST_SKIP() << "no wide steps on this platform";
#endif
}

}  // namespace
}  // namespace timeasp
