// The places of the timing-table search's crossings on their cubics, many
// side by side in vector lanes: for each crossing the same steps as
// TimingSearch::eventFraction takes for it alone (regula falsi, Illinois
// form), its steps chosen by masks rather than branches.
//
// Included by search.cpp (two lanes to a vector) and by rootsteps_wide.cpp,
// which compiles the same steps for eight lanes to a vector. The helpers
// have internal linkage, so that no copy made for the wide registers can
// stand in for a call from elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace timeasp {
namespace {

// The cubic through four samples v[0] to v[3], in Newton's form: the first
// value and the differences, each over its factorial, taken at n samples
// from the first by nested products. For doubles and for vectors of them.
template <class T>
struct NewtonCubic {
    T first, d1, d2, d3;
    [[gnu::always_inline]] T at(T n) const { return first + n * (d1 + (n - 1.0) * (d2 + (n - 2.0) * d3)); }
};
template <class T>
[[gnu::always_inline]] inline NewtonCubic<T> newtonCubic(const T* v) {
    const T a = v[1] - v[0], b = v[2] - v[1], c = v[3] - v[2];
    const T second = b - a;
    return {v[0], a, second / 2.0, ((c - b) - second) / 6.0};
}

// The crossings lie field by field, each field's lanes side by side, a
// field stride apart: the values at the interval's ends (fa, fb), the
// interval k and the cubic's first sample j, the cubic's Newton form, and
// the place found (x). The steps take them in blocks of rootLanes lanes;
// the stride is a whole number of blocks.
enum RootField { rootFa, rootFb, rootAt, rootFrom, rootC0, rootC1, rootC2, rootC3, rootX, rootFields };
// Four vectors of eight lanes to a block: each step of a vector waits on its
// division and its cubic, and four such chains side by side keep the
// processor busy meanwhile.
constexpr std::size_t rootLanes = 32;
// Crossing q of interval k on the cubic from sample j, its values at the
// interval's ends fa and fb.
inline void putCrossing(double* data, std::size_t stride, std::size_t q, double fa, double fb, int k, int j,
                        const NewtonCubic<double>& cubic) {
    double* const lane = data + q;
    lane[rootFa * stride] = fa;
    lane[rootFb * stride] = fb;
    lane[rootAt * stride] = k;
    lane[rootFrom * stride] = j;
    lane[rootC0 * stride] = cubic.first;
    lane[rootC1 * stride] = cubic.d1;
    lane[rootC2 * stride] = cubic.d2;
    lane[rootC3 * stride] = cubic.d3;
}

template <int W>
struct LaneVectors;
template <>
struct LaneVectors<2> {
    using Values = double __attribute__((vector_size(16)));
    using Masks = std::int64_t __attribute__((vector_size(16)));
};
template <>
struct LaneVectors<8> {
    using Values = double __attribute__((vector_size(64)));
    using Masks = std::int64_t __attribute__((vector_size(64)));
};

template <class V>
[[gnu::always_inline]] inline V loadLanes(const double* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// yes where m is set, else no.
template <class V, class M>
[[gnu::always_inline]] inline V pick(M m, V yes, V no) {
    return reinterpret_cast<V>((reinterpret_cast<M>(yes) & m) | (reinterpret_cast<M>(no) & ~m));
}

// The steps for the G * W lanes of a block from lane 0 of block on: G
// vectors of W lanes, their state held in registers through the steps.
// Lanes done take the steps too, and keep nothing.
template <int W, int G>
[[gnu::always_inline]] inline void rootSteps(double* block, std::size_t stride) {
    using V = typename LaneVectors<W>::Values;
    using M = typename LaneVectors<W>::Masks;
    M magnitude;
    for (int l = 0; l < W; ++l) magnitude[l] = std::numeric_limits<std::int64_t>::max();
    V a[G], b[G], fa[G], fb[G], x[G], at[G], from[G], c0[G], c1[G], c2[G], c3[G];
    M live[G], halveA[G], halveB[G];
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
        const double* const lanes = block + g * W;
        a[g] = V{} + 0.0;
        b[g] = V{} + 1.0;
        fa[g] = loadLanes<V>(lanes + rootFa * stride);
        fb[g] = loadLanes<V>(lanes + rootFb * stride);
        at[g] = loadLanes<V>(lanes + rootAt * stride);
        from[g] = loadLanes<V>(lanes + rootFrom * stride);
        c0[g] = loadLanes<V>(lanes + rootC0 * stride);
        c1[g] = loadLanes<V>(lanes + rootC1 * stride);
        c2[g] = loadLanes<V>(lanes + rootC2 * stride);
        c3[g] = loadLanes<V>(lanes + rootC3 * stride);
        x[g] = V{};
        live[g] = M{} - 1;
        halveA[g] = halveB[g] = M{};
    }
    for (int i = 0; i < 40; ++i) {
        M any{};
#pragma GCC unroll 8
        for (int g = 0; g < G; ++g) {
            const M on = live[g];
            const V xn = (a[g] * fb[g] - b[g] * fa[g]) / (fb[g] - fa[g]);
            // The cubic at k + x: n = (k + x) - j, as eventFraction takes it.
            const V n = (at[g] + xn) - from[g];
            const V fx = NewtonCubic<V>{c0[g], c1[g], c2[g], c3[g]}.at(n);
            const M done = (reinterpret_cast<V>(reinterpret_cast<M>(fx) & magnitude) < 1e-10) | (b[g] - a[g] < 1e-12);
            x[g] = pick(on, xn, x[g]);
            const M step = on & ~done;
            live[g] = step;
            any |= step;
            const M right = ~((fx > 0.0) ^ (fb[g] > 0.0));
            const V halfA = pick(halveA[g], fa[g] / 2.0, fa[g]);
            const V halfB = pick(halveB[g], fb[g] / 2.0, fb[g]);
            a[g] = pick(step, pick(right, a[g], xn), a[g]);
            b[g] = pick(step, pick(right, xn, b[g]), b[g]);
            fa[g] = pick(step, pick(right, halfA, fx), fa[g]);
            fb[g] = pick(step, pick(right, fx, halfB), fb[g]);
            // The next halving: of fa after a step to the right (side -1),
            // of fb after one to the left (side 1).
            halveA[g] = (step & right) | (~step & halveA[g]);
            halveB[g] = (step & ~right) | (~step & halveB[g]);
        }
        std::int64_t anyLane = 0;
        for (int l = 0; l < W; ++l) anyLane |= any[l];
        if (anyLane == 0) break;
    }
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) std::memcpy(block + rootX * stride + g * W, &x[g], sizeof(V));
}

// The steps on two lanes to a vector for blocks 0 to blocks - 1 of data,
// eight lanes at a time.
inline void placeRootsNarrow(double* data, std::size_t stride, std::size_t blocks) {
    for (std::size_t l = 0; l < blocks * rootLanes; l += 8) rootSteps<2, 4>(data + l, stride);
}

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TIMEASP_WIDE_ROOTS 1
// The same steps on eight lanes to a vector (AVX-512) for blocks 0 to
// blocks - 1 of data, where wideRootsAvailable().
void placeRootsWide(double* data, std::size_t stride, std::size_t blocks);
// The crossings of events 0 to count - 1 laid out in lanes 0 on as the
// search lays them out one by one (unwrapped around their interval, on the
// cubic from sample j, those whose values change sign over the interval),
// eight events at a time: event i's five deviation samples lie at bytes
// from series + i * eventBytes, its interval is intervals[i] (-1: not on a
// cubic; eight more -1 follow the last). Each lane's event into order;
// returns the lanes taken.
std::size_t gatherRootsWide(const void* series, std::size_t eventBytes, const std::int8_t* intervals, std::size_t count,
                            double* data, std::size_t stride, std::int32_t* order);
// Whether the processor has the registers placeRootsWide takes.
inline bool wideRootsAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0;
}
// Whether the search lays out and places its crossings eight lanes to a
// vector: where the processor has the registers. A test turns it off to
// take the steps of other processors.
extern bool wideRootsOn;
#endif

}  // namespace timeasp
