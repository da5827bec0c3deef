// Sines and cosines of many arguments at once.
#include "batchtrig.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GLIBC__) && defined(KEB32_HAVE_LIBMVEC)
#include <immintrin.h>
// The C library's vector forms (libmvec): two doubles in SSE registers, four
// in AVX2 registers.
extern "C" __m128d _ZGVbN2v_cos(__m128d);
extern "C" __m128d _ZGVbN2v_sin(__m128d);
extern "C" __m256d _ZGVdN4v_cos(__m256d);
extern "C" __m256d _ZGVdN4v_sin(__m256d);
#define KEB32_VECTOR_TRIG 1
#endif

namespace astro {

namespace {

#ifdef KEB32_VECTOR_TRIG
// Taken when the library is loaded; the CPU's features are read first, as
// this may run before the compiler's own start-up code has read them.
const bool haveAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// Four at a time; returns how many were done.
template <__m256d (*Vector)(__m256d)>
__attribute__((target("avx2"))) std::size_t applyFour(const double* x, double* out, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) _mm256_storeu_pd(out + i, Vector(_mm256_loadu_pd(x + i)));
    return i;
}

template <__m256d (*Four)(__m256d), __m128d (*Two)(__m128d), double (*Scalar)(double)>
void apply(const double* x, double* out, std::size_t n) {
    std::size_t i = haveAvx2 ? applyFour<Four>(x, out, n) : 0;
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(out + i, Two(_mm_loadu_pd(x + i)));
    for (; i < n; ++i) out[i] = Scalar(x[i]);
}
double scalarCos(double v) { return std::cos(v); }
double scalarSin(double v) { return std::sin(v); }
#endif

}  // namespace

void batchCos(const double* x, double* out, std::size_t n) {
#ifdef KEB32_VECTOR_TRIG
    apply<_ZGVdN4v_cos, _ZGVbN2v_cos, scalarCos>(x, out, n);
#else
    for (std::size_t i = 0; i < n; ++i) out[i] = std::cos(x[i]);
#endif
}

void batchSin(const double* x, double* out, std::size_t n) {
#ifdef KEB32_VECTOR_TRIG
    apply<_ZGVdN4v_sin, _ZGVbN2v_sin, scalarSin>(x, out, n);
#else
    for (std::size_t i = 0; i < n; ++i) out[i] = std::sin(x[i]);
#endif
}

}  // namespace astro
