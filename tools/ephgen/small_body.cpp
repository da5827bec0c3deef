#include "small_body.h"

#include "source.h"

#include <swephexp.h>

#include <cmath>
#include <stdexcept>

namespace ephgen {

// Osculating elements at epoch MJD 59800 (2022-08-09.0 TDB), NASA/JPL
// Small-Body Database (public), as distributed in Debian's kstars-data
// (asteroids.dat). 1992 QB1: orbit solution 7; Eris: JPL 80.
const OrbitalElements kAlbionElements{59800.0,           44.24472849874427, 0.07590700375777469, 2.178642372238396,
                                      359.2543124992054, 4.550662839212827, 33.08111600313634};
const OrbitalElements kErisElements{59800.0,           68.11758508305886, 0.4319675434449865, 43.79365695687871,
                                    36.05669656594603, 151.1481824704079, 208.102573839835};

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Obliquity of the ecliptic J2000 of the element catalogue (arcseconds).
constexpr double kEclipticObliquityArcsec = 84381.448;

// Mass ratios Sun/planet (planet with its satellites) and Moon/Earth, IAU 2009
// system of astronomical constants (Luzum et al. 2011, Celest. Mech. Dyn.
// Astron. 110, 293, table 1). Sun/(Earth+Moon) follows from Sun/Earth
// 332946.0487 and Moon/Earth 0.0123000371.
constexpr double kMassRatioMercury = 6.0236e6;
constexpr double kMassRatioVenus = 4.08523719e5;
constexpr double kMassRatioEarthMoon = 328900.5596;
constexpr double kMassRatioMars = 3.09870359e6;
constexpr double kMassRatioJupiter = 1.047348644e3;
constexpr double kMassRatioSaturn = 3.4979018e3;
constexpr double kMassRatioUranus = 2.290298e4;
constexpr double kMassRatioNeptune = 1.941226e4;
constexpr double kMassRatioPluto = 1.36566e8;
constexpr double kMoonEarthRatio = 0.0123000371;

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a[0], k * a[1], k * a[2]}; }
double norm(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// Heliocentric acceleration of a massless body at r.
Vec3 acceleration(const Vec3& r, const PerturberSet& set, const std::vector<double>& masses) {
    const double d = norm(r);
    Vec3 a = (-kSunGm / (d * d * d)) * r;
    for (std::size_t j = 0; j < masses.size(); ++j) {
        const Vec3& rj = set.positions[j];
        const Vec3 delta = rj - r;
        const double dd = norm(delta);
        const double dj = norm(rj);
        a = a + masses[j] * ((1.0 / (dd * dd * dd)) * delta - (1.0 / (dj * dj * dj)) * rj);
    }
    return a;
}

// One classical Runge-Kutta step of size h from t; p0 are the perturbers at t,
// p1 receives those at t + h.
void rungeKuttaStep(StateVector& s, double t, double h, const PerturberSet& p0, PerturberSet& p1,
                    const PerturberSource& perturbers, const std::vector<double>& masses) {
    const PerturberSet pm = perturbers(t + 0.5 * h);
    p1 = perturbers(t + h);

    const Vec3 r1 = s.position;
    const Vec3 v1 = s.velocity;
    const Vec3 a1 = acceleration(r1, p0, masses);

    const Vec3 r2 = r1 + (0.5 * h) * v1;
    const Vec3 v2 = v1 + (0.5 * h) * a1;
    const Vec3 a2 = acceleration(r2, pm, masses);

    const Vec3 r3 = r1 + (0.5 * h) * v2;
    const Vec3 v3 = v1 + (0.5 * h) * a2;
    const Vec3 a3 = acceleration(r3, pm, masses);

    const Vec3 r4 = r1 + h * v3;
    const Vec3 v4 = v1 + h * a3;
    const Vec3 a4 = acceleration(r4, p1, masses);

    s.position = r1 + (h / 6.0) * (v1 + 2.0 * v2 + 2.0 * v3 + v4);
    s.velocity = v1 + (h / 6.0) * (a1 + 2.0 * a2 + 2.0 * a3 + a4);
}

// Integrates from the epoch state through the given grid instants (ordered
// away from the epoch) and stores the geocentric positions.
void integrateLeg(StateVector state, double epoch, const std::vector<int>& instants, double firstMjd, double step,
                  double maxSubstep, const PerturberSource& perturbers, const std::vector<double>& masses,
                  std::vector<Vec3>& out) {
    double t = epoch;
    PerturberSet current = perturbers(t);
    PerturberSet next;
    for (int k : instants) {
        const double target = firstMjd + step * k;
        const double span = target - t;
        const int substeps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / maxSubstep)));
        const double h = span / substeps;
        for (int i = 0; i < substeps; ++i) {
            if (span == 0.0) {
                break;
            }
            const double to = (i + 1 == substeps) ? target : t + h;
            rungeKuttaStep(state, t, to - t, current, next, perturbers, masses);
            current = std::move(next);
            t = to;
        }
        out[static_cast<std::size_t>(k)] = state.position - current.earth;
    }
}

}  // namespace

StateVector stateFromElements(const OrbitalElements& el, double mjd) {
    const double a = el.semiMajorAxis;
    const double e = el.eccentricity;
    if (!(e >= 0.0 && e < 1.0) || !(a > 0.0)) {
        throw std::invalid_argument("elements of an elliptic orbit expected");
    }
    const double n = std::sqrt(kSunGm / (a * a * a));  // mean motion (radians/day)
    const double meanAnomaly =
        std::remainder(el.meanAnomaly * kRadiansPerDegree + n * (mjd - el.epochMjd), 2.0 * 3.14159265358979323846);

    // Kepler's equation by Newton's method, from E = M + e sin M.
    double ecc = meanAnomaly + e * std::sin(meanAnomaly);
    for (int i = 0; i < 50; ++i) {
        const double f = ecc - e * std::sin(ecc) - meanAnomaly;
        const double delta = f / (1.0 - e * std::cos(ecc));
        ecc -= delta;
        if (std::fabs(delta) < 1e-15) {
            break;
        }
    }
    const double cosE = std::cos(ecc);
    const double sinE = std::sin(ecc);
    const double root = std::sqrt(1.0 - e * e);
    const double denom = 1.0 - e * cosE;
    // Position and velocity in the orbital plane (x towards perihelion).
    const double px = a * (cosE - e);
    const double py = a * root * sinE;
    const double vx = -a * n * sinE / denom;
    const double vy = a * n * root * cosE / denom;

    const double om = el.ascendingNode * kRadiansPerDegree;
    const double w = el.perihelion * kRadiansPerDegree;
    const double inc = el.inclination * kRadiansPerDegree;
    const double cO = std::cos(om), sO = std::sin(om);
    const double cw = std::cos(w), sw = std::sin(w);
    const double ci = std::cos(inc), si = std::sin(inc);
    // Columns of Rz(-node) Rx(-i) Rz(-peri): orbital plane to ecliptic J2000.
    const Vec3 p{cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
    const Vec3 q{-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};

    const Vec3 eclR = px * p + py * q;
    const Vec3 eclV = vx * p + vy * q;

    // Ecliptic J2000 to ICRS equator: a turn by -obliquity about the x axis.
    const double eps = kEclipticObliquityArcsec / 3600.0 * kRadiansPerDegree;
    const double ce = std::cos(eps), se = std::sin(eps);
    auto toEquator = [&](const Vec3& v) { return Vec3{v[0], ce * v[1] - se * v[2], se * v[1] + ce * v[2]}; };
    return {toEquator(eclR), toEquator(eclV)};
}

const std::vector<double>& perturberMasses() {
    static const std::vector<double> masses{
        kSunGm / kMassRatioMercury, kSunGm / kMassRatioVenus,   kSunGm / kMassRatioEarthMoon,
        kSunGm / kMassRatioMars,    kSunGm / kMassRatioJupiter, kSunGm / kMassRatioSaturn,
        kSunGm / kMassRatioUranus,  kSunGm / kMassRatioNeptune, kSunGm / kMassRatioPluto};
    return masses;
}

PerturberSet libraryPerturbers(double mjd) {
    PerturberSet set;
    set.positions.resize(9);
    auto helio = [mjd](int body) {
        Vec3 v;
        heliocentricIcrs(body, mjd, v.data());
        return v;
    };
    set.positions[0] = helio(SE_MERCURY);
    set.positions[1] = helio(SE_VENUS);
    set.earth = helio(SE_EARTH);
    Vec3 moon;
    geocentricIcrs(SE_MOON, mjd, moon.data());
    set.positions[2] = set.earth + (kMoonEarthRatio / (1.0 + kMoonEarthRatio)) * moon;
    set.positions[3] = helio(SE_MARS);
    set.positions[4] = helio(SE_JUPITER);
    set.positions[5] = helio(SE_SATURN);
    set.positions[6] = helio(SE_URANUS);
    set.positions[7] = helio(SE_NEPTUNE);
    set.positions[8] = helio(SE_PLUTO);
    return set;
}

std::vector<std::vector<Vec3>> integrateSmallBodies(const std::vector<OrbitalElements>& bodies, double firstMjd,
                                                    double step, int count, double maxSubstep,
                                                    const PerturberSource& perturbers,
                                                    const std::vector<double>& masses) {
    std::vector<std::vector<Vec3>> result;
    for (const OrbitalElements& el : bodies) {
        std::vector<Vec3> positions(static_cast<std::size_t>(count));
        const StateVector start = stateFromElements(el, el.epochMjd);
        std::vector<int> forward;
        std::vector<int> backward;
        for (int k = 0; k < count; ++k) {
            if (firstMjd + step * k >= el.epochMjd) {
                forward.push_back(k);
            }
        }
        for (int k = count - 1; k >= 0; --k) {
            if (firstMjd + step * k < el.epochMjd) {
                backward.push_back(k);
            }
        }
        integrateLeg(start, el.epochMjd, forward, firstMjd, step, maxSubstep, perturbers, masses, positions);
        integrateLeg(start, el.epochMjd, backward, firstMjd, step, maxSubstep, perturbers, masses, positions);
        result.push_back(std::move(positions));
    }
    return result;
}

}  // namespace ephgen
