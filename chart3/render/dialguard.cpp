/*
 * Clamps the dial's harmonic to at least 1, NaN included, before folding positions.
 */
#include "dialguard.h"

#include "shared/astro/helpers.h"

namespace chart3 {

double DialHarmonic(double hmn) { return hmn >= 1.0 ? hmn : 1.0; }

double DialPosition(double hmn, double x) { return astro::DCx(x, DialHarmonic(hmn)); }

}  // namespace chart3
