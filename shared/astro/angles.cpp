// Chart angles.
#include "angles.h"

#include <cmath>

#include "helpers.h"
#include "rounding.h"

namespace astro {

namespace {

// Longitudes of the four angles of a sidereal angle, latitude and obliquity
// (degrees, 0 to 360).
struct AngleLongitudes {
    double ascendant;
    double midheaven;
    double vertex;
    double eastPoint;
};

AngleLongitudes angleLongitudes(double theta, double latitude, const Obliquity& eps) {
    const double f = latitude / rad;
    const double sf = std::sin(f);
    const double cf = std::cos(f);
    const double st = std::sin(theta);
    const double ct = std::cos(theta);
    const double se = eps.sine;
    const double ce = eps.cosine;
    AngleLongitudes a{};
    a.ascendant = DC360(std::atan2(cf * ct, -sf * se - cf * st * ce) * rad);
    a.midheaven = DC360(std::atan2(st, ct * ce) * rad);
    // The ecliptic meets the prime vertical at two opposite points; the Vertex
    // is the western one. west > 0 when the point of the first pair of
    // arguments lies west of the meridian; that holds at northern latitudes
    // above the tropic, and the pair is turned round wherever it does not
    // (southern latitudes, and parts of the day inside the tropics).
    double y = -ct * sf;
    double x = st * sf * ce - cf * se;
    const double west = sf * ce - cf * se * st;
    if (west < 0.0) {
        y = -y;
        x = -x;
    }
    a.vertex = DC360(std::atan2(y, x) * rad);
    a.eastPoint = DC360(std::atan2(ct, -st * ce) * rad);
    return a;
}

// LP, DC and DR of one angle at longitude L (degrees).
void setAngle(PlanetPointData& p, double L, const Obliquity& eps) {
    p.LP = L;
    p.DC = eclipticPointDeclination(L, eps);
    p.DR = directionDirect;
}

}  // namespace

double chartSiderealAngle(EphmerisTime moment, double longitude) {
    moment = clampMoment(moment);
    const EphmerisTime deltaT = EphmerisTimeToEphmerisTimeDeltaTime(moment);
    const double u = static_cast<double>(moment - deltaT) / secondsPerDay;
    const double S = (u - 40000.0) * 1.002737909 + 0.671262 + longitude / 360.0;
    return (S - Floor(S)) * 2.0 * pi;
}

double eclipticPointDeclination(double L, const Obliquity& eps) {
    // With ra = atan2(sin L cos e, cos L), the declination
    // arctan(cos ra sin L sin e / cos L) is the arc whose tangent is
    // sin L sin e / sqrt(sin^2 L cos^2 e + cos^2 L); written so that it stays
    // defined at L = 90 and 270.
    const double l = L / rad;
    const double sl = std::sin(l);
    const double cl = std::cos(l);
    return std::atan2(sl * eps.sine, std::hypot(sl * eps.cosine, cl)) * rad;
}

void ASCE(EphmerisTime moment, double longitude, double latitude, EphmerisTime epoch, std::uint8_t mode,
          PlanetPoints& points) {
    moment = clampMoment(moment);
    epoch = clampMoment(epoch);
    const Obliquity eps = obliquityAt(moment);
    const AngleLongitudes a = angleLongitudes(chartSiderealAngle(moment, longitude), latitude, eps);
    double L[5] = {a.ascendant, a.midheaven, a.vertex, a.eastPoint,
                   DC360(a.ascendant + points[pointMoon].LP - points[pointSun].LP)};
    if (mode == modeFixedEquinox) {
        for (double& l : L) {
            SaisaKeisan(moment, epoch, l);
        }
    }
    for (int i = 0; i < 5; ++i) {
        setAngle(points[pointAscendant + i], L[i], eps);
    }
    points[pointEastPoint].DC = 0.0;
}

PlanetPointData ASCE2(EphmerisTime moment, double longitude, double latitude, EphmerisTime epoch, std::uint8_t mode,
                      std::int32_t point) {
    PlanetPointData p{};
    if (point < pointAscendant || point > pointEastPoint) {
        return p;
    }
    moment = clampMoment(moment);
    epoch = clampMoment(epoch);
    const Obliquity eps = obliquityAt(moment);
    const AngleLongitudes a = angleLongitudes(chartSiderealAngle(moment, longitude), latitude, eps);
    const double byPoint[4] = {a.ascendant, a.midheaven, a.vertex, a.eastPoint};
    double L = byPoint[point - pointAscendant];
    if (mode == modeFixedEquinox) {
        SaisaKeisan(moment, epoch, L);
    }
    setAngle(p, L, eps);
    if (point == pointEastPoint) {
        p.DC = 0.0;
    }
    return p;
}

}  // namespace astro
