// Further bodies that the library's data files do not hold, integrated
// numerically from osculating elements with the planets as perturbers.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace ephgen {

using Vec3 = std::array<double, 3>;

// Heliocentric osculating elements, ecliptic and equinox J2000.
struct OrbitalElements {
    double epochMjd;       // epoch, modified Julian day (TDB, taken as TT)
    double semiMajorAxis;  // a (au)
    double eccentricity;   // e
    double inclination;    // i (degrees)
    double ascendingNode;  // longitude of the ascending node (degrees)
    double perihelion;     // argument of perihelion (degrees)
    double meanAnomaly;    // mean anomaly at the epoch (degrees)
};

// 1992 QB1 (15760 Albion) and Eris (136199).
extern const OrbitalElements kAlbionElements;
extern const OrbitalElements kErisElements;

// Heliocentric position and velocity, ICRS axes (au, au/day).
struct StateVector {
    Vec3 position;
    Vec3 velocity;
};

/*
 * stateFromElements: heliocentric state of a body on its osculating orbit.
 *
 * Given:
 *   elements   OrbitalElements  osculating elements (ecliptic J2000)
 *   mjd        double           instant (modified Julian day, TT)
 * Returned (function value):
 *              StateVector      position and velocity on the two-body
 *                               orbit, ICRS axes
 * Notes:
 *   1) The ecliptic J2000 is the ICRS equator turned by 84381.448 arcsec,
 *      the obliquity of the element catalogue.
 *   2) Gravitational parameter of the Sun only (the body's mass is
 *      neglected). Elliptic orbits only.
 */
StateVector stateFromElements(const OrbitalElements& elements, double mjd);

// Perturber positions at an instant: heliocentric ICRS positions (au) of
// the planets with their gravitational parameters, and of the Earth.
struct PerturberSet {
    std::vector<Vec3> positions;
    Vec3 earth;
};
using PerturberSource = std::function<PerturberSet(double mjd)>;

// Gravitational parameters (au^3/day^2) of the perturbers that
// libraryPerturbers gives, in its order.
const std::vector<double>& perturberMasses();

// Mercury, Venus, the Earth-Moon barycentre, Mars, Jupiter, Saturn, Uranus,
// Neptune and Pluto from the reference library; the caller holds a
// SourceSession on the calling thread.
PerturberSet libraryPerturbers(double mjd);

/*
 * integrateSmallBodies: geocentric geometric positions of small bodies at
 * the instants of a regular grid, by numerical integration.
 *
 * Given:
 *   bodies       initial osculating elements, one per body (each may have
 *                its own epoch)
 *   firstMjd     first grid instant (modified Julian day, TT)
 *   step         days between grid instants
 *   count        number of grid instants
 *   maxSubstep   largest integration step (days)
 *   perturbers   perturber source (positions and Earth); masses as given
 *   masses       gravitational parameter of each perturber (au^3/day^2)
 * Returned (function value):
 *   [body][instant] geocentric position (body minus Earth), ICRS axes, au
 * Notes:
 *   1) Heliocentric equations of motion: the Sun's attraction plus, for each
 *      perturber, its direct attraction less its pull on the Sun. Starting
 *      from the barycentre would carry the reference library's barycentric
 *      Sun noise into the orbit.
 *   2) Classical fourth-order Runge-Kutta with equal substeps between
 *      successive grid instants, integrated outwards from each epoch in both
 *      directions.
 */
std::vector<std::vector<Vec3>> integrateSmallBodies(const std::vector<OrbitalElements>& bodies, double firstMjd,
                                                    double step, int count, double maxSubstep,
                                                    const PerturberSource& perturbers,
                                                    const std::vector<double>& masses);

// Gravitational parameter of the Sun (au^3/day^2): k^2 with the Gaussian
// gravitational constant k = 0.01720209895.
inline constexpr double kSunGm = 2.9591220828559115e-4;

}  // namespace ephgen
