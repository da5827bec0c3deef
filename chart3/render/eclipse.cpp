/*
 * Decides whether a new- or full-moon chart is an eclipse. Charts whose longitudes are neither
 * close nor nearly opposite are rejected at once. Otherwise the angle between the Sun's and Moon's
 * directions is compared with the Moon's apparent radius plus an angle taken from the shadow cone
 * at the Moon's distance. At an opposition the Moon's direction is turned round, so one formula
 * serves both kinds.
 */
#include "eclipse.h"

#include <cmath>

#include "shared/astro/constants.h"
#include "shared/astro/helpers.h"
#include "shared/astro/moon.h"

namespace chart3 {

EclipseKind eclipseKindOf(const astro::PlanetPointData& sun, const astro::PlanetPointData& moon,
                          astro::EphmerisTime moonMoment, double sunMoment) {
    const double r = astro::pi / 180.0;
    const double e = std::fabs(astro::DC180(sun.LP - moon.LP));
    // Outside both windows no distance is read or computed.
    const bool conjunction = e < 1.614;
    const bool opposition = e > 178.4;
    if (!conjunction && !opposition) return EclipseKind::none;

    const double ls = sun.LP * r, bs = sun.BP * r;
    double lm = moon.LP * r, bm = moon.BP * r;
    // The Moon's opposite direction (longitude less 180, latitude negated) stands near the Sun at
    // an opposition, so d below is small in both cases.
    if (opposition) {
        lm = (moon.LP - 180.0) * r;
        bm = -moon.BP * r;
    }
    // c is the dot product of the two unit direction vectors. It is clamped because rounding can
    // push it past ±1, and acos would then return NaN. Equal directions give c = 1 and d = 0.
    double c = std::cos(bs) * std::cos(ls) * std::cos(bm) * std::cos(lm) +
               std::cos(bs) * std::sin(ls) * std::cos(bm) * std::sin(lm) + std::sin(bs) * std::sin(bm);
    c = std::fmin(1.0, std::fmax(-1.0, c));
    const double d = std::acos(c) / r;

    const double moonDistance = astro::TrueMoonPositionRR(moonMoment);
    // sunMoment / 86400 less 51544.5 gives days from J2000, and dividing by 36525 gives centuries;
    // a sunMoment of 51544.5 × 86400 gives t = 0.
    const double t = (sunMoment / 86400.0 - 51544.5) / 36525.0;
    const double sunDistance =
        149597870.0 *
        (1.00014 + 0.016706 * std::cos(628.302 * t + 3.09848) + 0.000139 * std::cos(1256.6 * t + 3.05433) -
         0.000042 * t * std::cos(628.301 * t + 3.10669) + 0.000031 * std::cos(7771.38 * t + 5.20108) +
         0.000016 * std::cos(575.33 * t + 1.18682) + 0.000016 * std::cos(786.061 * t + 2.86234) +
         0.000005 * std::cos(393.031 * t + 4.06662) + 0.000005 * std::cos(588.49 * t + 3.94444));
    const double a = std::atan(1738.0 / moonDistance) / r;
    const double shadow = sunDistance * 6378.0 / 689622.0;
    // The cone's extent is measured at shadow plus the Moon's distance for a conjunction and
    // shadow less it for an opposition.
    const double y =
        conjunction ? (shadow + moonDistance) * 6378.0 / shadow : (shadow - moonDistance) * 6378.0 / shadow;
    const double b = std::atan(y / moonDistance) / r;
    // Equality (a + b == d) counts as no eclipse.
    if (a + b > d) return conjunction ? EclipseKind::solar : EclipseKind::lunar;
    return EclipseKind::none;
}

}  // namespace chart3
