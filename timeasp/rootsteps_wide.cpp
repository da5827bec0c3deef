// The crossings' lanes and steps of rootsteps.h on eight lanes to a vector
// (AVX-512). The whole file is compiled for those registers, so that the
// vectors' comparisons are made in them too; search.cpp calls in only where
// the processor has them. The headers below come first, so that their inline
// functions are made for every processor as elsewhere.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "shared/astro/helpers.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("avx512f,avx512dq")
// The same operations as on narrower registers: no fused multiply-adds.
#pragma GCC optimize("fp-contract=off")
#include <immintrin.h>
#endif

#include "rootsteps.h"

namespace timeasp {

#ifdef TIMEASP_WIDE_ROOTS
namespace {

__m512d lanesOf(double v) { return _mm512_set1_pd(v); }

// The search's dc180 on eight lanes, by the same operations: x itself, x -
// 360 or x + 360 where x + 180 lies in [0, 360), [360, 720) or [-360, 0),
// then -180 for 180; other values by the general rule.
[[gnu::always_inline]] inline __m512d dc180Lanes(__m512d x) {
    const __m512d a = _mm512_add_pd(x, lanesOf(180.0));
    const auto within = [&](double from, double to) {
        return static_cast<__mmask8>(_mm512_cmp_pd_mask(a, lanesOf(from), _CMP_GE_OQ) &
                                     _mm512_cmp_pd_mask(a, lanesOf(to), _CMP_LT_OQ));
    };
    const __mmask8 same = within(0, 360.0), down = within(360.0, 720.0), up = within(-360.0, 0);
    __m512d y = _mm512_mask_sub_pd(x, down, x, lanesOf(360.0));
    y = _mm512_mask_add_pd(y, up, x, lanesOf(360.0));
    y = _mm512_mask_mov_pd(y, _mm512_cmp_pd_mask(y, lanesOf(180.0), _CMP_GE_OQ), lanesOf(-180.0));
    const __mmask8 other = static_cast<__mmask8>(~(same | down | up));
    if (other != 0) {
        alignas(64) double lanes[8];
        _mm512_store_pd(lanes, x);
        for (int l = 0; l < 8; ++l)
            if ((other >> l) & 1) lanes[l] = astro::DC180(lanes[l]);
        y = _mm512_mask_mov_pd(y, other, _mm512_load_pd(lanes));
    }
    return y;
}

__m512d pickLanes(__mmask8 m, __m512d yes, __m512d no) { return _mm512_mask_mov_pd(no, m, yes); }

}  // namespace

void placeRootsWide(double* data, std::size_t stride, std::size_t blocks) {
    for (std::size_t b = 0; b < blocks; ++b) rootSteps<8, rootLanes / 8>(data + b * rootLanes, stride);
}

std::size_t gatherRootsWide(const void* series, std::size_t eventBytes, const std::int8_t* intervals, std::size_t count,
                            double* data, std::size_t stride, std::int32_t* order) {
    std::size_t used = 0;
    const __m512i laneNumbers = {0, 1, 2, 3, 4, 5, 6, 7};
    for (std::size_t i = 0; i < count; i += 8) {
        std::int64_t eight;
        std::memcpy(&eight, intervals + i, sizeof eight);
        const __m512i k = _mm512_maskz_cvtepi8_epi64(0xFF, _mm_cvtsi64_si128(eight));
        const __mmask8 onCubic = _mm512_cmpge_epi64_mask(k, _mm512_setzero_si512());
        if (onCubic == 0) continue;
        // The cubic's first sample j (k - 1 moved inwards: 0, 0, 1, 1) and
        // sample k's place m among the four from j on.
        const __m512i j = k >> 1;
        const __m512i m = k - j;
        const __m512i event = static_cast<long long>(i) + laneNumbers;
        const __m512i first = event * static_cast<long long>(eventBytes) + j * 8;
        __m512d s[4];
        for (int t = 0; t < 4; ++t)
            s[t] = _mm512_mask_i64gather_pd(_mm512_setzero_pd(), onCubic, first + 8 * t, series, 1);
        // unwrap from sample k on: the steps chained outwards from sample m.
        const __m512d up1 = dc180Lanes(_mm512_sub_pd(s[1], s[0])), up2 = dc180Lanes(_mm512_sub_pd(s[2], s[1]));
        const __m512d up3 = dc180Lanes(_mm512_sub_pd(s[3], s[2]));
        const __m512d down0 = dc180Lanes(_mm512_sub_pd(s[0], s[1])), down1 = dc180Lanes(_mm512_sub_pd(s[1], s[2]));
        const __mmask8 m0 = _mm512_cmpeq_epi64_mask(m, _mm512_setzero_si512());
        const __mmask8 m1 = _mm512_cmpeq_epi64_mask(m, _mm512_set1_epi64(1));
        const __mmask8 m2 = _mm512_cmpeq_epi64_mask(m, _mm512_set1_epi64(2));
        __m512d w[4];
        w[1] = pickLanes(m0, _mm512_add_pd(s[0], up1), pickLanes(m1, s[1], _mm512_add_pd(s[2], down1)));
        w[2] = pickLanes(m2, s[2], _mm512_add_pd(w[1], up2));
        w[0] = pickLanes(m0, s[0], _mm512_add_pd(w[1], down0));
        w[3] = _mm512_add_pd(w[2], up3);
        const __m512d f0 = pickLanes(m0, w[0], pickLanes(m1, w[1], w[2]));
        const __m512d f1 = pickLanes(m0, w[1], pickLanes(m1, w[2], w[3]));
        using Lanes = LaneVectors<8>::Values;
        const Lanes values[4] = {w[0], w[1], w[2], w[3]};
        const NewtonCubic<Lanes> cubic = newtonCubic(values);
        const __m512d zero = _mm512_setzero_pd();
        const __mmask8 take =
            onCubic & static_cast<__mmask8>(
                          (_mm512_cmp_pd_mask(f0, zero, _CMP_GT_OQ) & _mm512_cmp_pd_mask(f1, zero, _CMP_LT_OQ)) |
                          (_mm512_cmp_pd_mask(f0, zero, _CMP_LT_OQ) & _mm512_cmp_pd_mask(f1, zero, _CMP_GT_OQ)));
        if (take == 0) continue;
        // Those taken, side by side from lane used on.
        const __mmask8 lanes = static_cast<__mmask8>((1u << __builtin_popcount(take)) - 1);
        const auto put = [&](RootField f, __m512d v) {
            _mm512_mask_storeu_pd(data + f * stride + used, lanes, _mm512_maskz_compress_pd(take, v));
        };
        put(rootFa, f0);
        put(rootFb, f1);
        put(rootAt, _mm512_cvtepi64_pd(k));
        put(rootFrom, _mm512_cvtepi64_pd(j));
        put(rootC0, cubic.first);
        put(rootC1, cubic.d1);
        put(rootC2, cubic.d2);
        put(rootC3, cubic.d3);
        _mm512_mask_cvtepi64_storeu_epi32(order + used, lanes, _mm512_maskz_compress_epi64(take, event));
        used += static_cast<std::size_t>(__builtin_popcount(take));
    }
    return used;
}
#endif

}  // namespace timeasp
