// Sines and cosines of many arguments at once, for the series whose terms
// have arguments of their own (the planets' light-time series, the Moon's
// additional terms). Internal to the library.
#pragma once

#include <cstddef>

namespace astro {

// out[i] = cos(x[i]) (sin(x[i])), i < n, radians. out may be x. Where the
// C library offers vector forms they are used, two arguments at a time;
// they differ from the scalar ones by a few units of 1e-16 at most.
void batchCos(const double* x, double* out, std::size_t n);
void batchSin(const double* x, double* out, std::size_t n);

}  // namespace astro
