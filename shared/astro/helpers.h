// Angle and text helpers used throughout the suite: angles brought into
// range, split into degrees, minutes and seconds for display, rounded and
// folded into sectors; texts cut by byte position and converted to numbers.
//
// Angles are degrees in Doubles. Every Floor here is astro::Floor (toward
// minus infinity, 32-bit), so each quotient that is floored must stay
// within +-2^31; callers pass angles, house cusps and harmonic numbers of a
// few hundred degrees. None of these routines keeps state, reports an
// error or shows a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rounding.h"

namespace astro {

// DC360: x reduced into [0, 360): x - 360 Floor(x / 360). Inline: the
// reader and the series call it many times a point.
inline double DC360(double x) {
    if (x >= 0.0 && x < 360.0) return x;  // the quotient's Floor is 0: x itself
    const double y = x - 360.0 * Floor(x / 360.0);
    return y >= 360.0 ? 0.0 : y;
}

// DC180: x reduced into [-180, 180): x - 360 Floor((x + 180) / 360); 180
// gives -180.
inline double DC180(double x) {
    const double a = x + 180.0;
    if (a >= 0.0 && a < 360.0) return x;  // the quotient's Floor is 0: x itself
    const double y = x - 360.0 * Floor(a / 360.0);
    return y >= 180.0 ? -180.0 : y;
}

// DC30: degrees within a sign, y = x - 30 Floor(x / 30); a y below 0 (from
// rounding) is 0; capped at 29.9999 with capFlag 1 and at 29.99 with any
// other flag.
double DC30(double x, std::int32_t capFlag);

// signC: Floor(DC360(x / 30)), the sign number 0 (Aries) to 11 (Pisces) of a
// longitude in [0, 360). The longitude is not reduced first (390 gives 13,
// -10 gives 359).
std::int32_t signC(double x);

// DEGREED: degrees = Floor(x), then the whole minutes and seconds of the
// remainder, cut (-1.5 gives -2, 30, 0; 10.1 gives 10, 5, 59 because 10.1
// is held as a little less).
void DEGREED(double x, double& degrees, double& minutes, double& seconds);

// DEGREEL: DEGREED of |x|, with sign "+" for x > 0, "-" for x < 0 and " "
// for 0.
void DEGREEL(double x, double& degrees, double& minutes, double& seconds, std::string& sign);

// DEGREEH: an angle as hours, minutes and seconds of time (15 degrees an
// hour, 240 seconds of time a degree), cut.
void DEGREEH(double x, double& hours, double& minutes, double& seconds);

// Marume: x rounded half up to a multiple of 1/n: Floor(x n + 0.5) / n.
double Marume(double x, double n);

// DCint: a - Floor(a / b) b, the remainder with the sign of b (-7, 3 gives
// 2; 7, -3 gives -2). b must not be 0.
std::int32_t DCint(std::int32_t a, std::int32_t b);

// DCx: x reduced into [0, 360 / n), one of n equal sectors of the circle.
double DCx(double x, double n);

// DCxc: x reduced into [-180 / n, 180 / n), a sector centred on 0.
double DCxc(double x, double n);

// copys: the bytes start (from 1) to start + count - 1 of the text's
// Shift-JIS (CP932) form, as text again. A start below 1 counts as 1; the
// range stops at the end of the text; a start past the end, or a count of
// 0 or less, gives "". A double-byte character cut in two leaves a lone
// byte that comes back as U+FFFD.
std::string copys(std::string_view text, std::int32_t start, std::int32_t count);

// Extract34: every double quote replaced by a blank, then blanks and
// control characters (U+0020 and below) removed from both ends.
std::string Extract34(std::string_view text);

// StringToFloatN: the text, trimmed of blanks and control characters, as a
// decimal number with "." as decimal separator whatever the locale; an
// empty text is 0 and a text that is not a number gives 0.
double StringToFloatN(std::string_view text);

// StringToIntegerN: the text, trimmed, as a signed 32-bit decimal integer;
// an empty text, a text that is not an integer or a value outside the
// 32-bit range gives 0.
std::int32_t StringToIntegerN(std::string_view text);

}  // namespace astro
