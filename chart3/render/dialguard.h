// The harmonic number of the Ebertin dial. A tab file can carry a harmonic
// number below 1 (0 included); the dial takes it as 1 wherever it folds a
// position into its sector, so that nothing divides by zero and no scale
// loop runs without bound.
#pragma once

namespace chart3 {

// hmn, or 1 when hmn is below 1 (or not a number).
double DialHarmonic(double hmn);

// x folded into the dial's sector [0, 360 / DialHarmonic(hmn)).
double DialPosition(double hmn, double x);

}  // namespace chart3
