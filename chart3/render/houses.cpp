#include "houses.h"

#include <cmath>

#include "precession.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr double kPi = astro::pi;
constexpr double kDeg = 180.0 / astro::pi;  // degrees per radian
// Placidus converges in a few dozen steps wherever it has cusps; the bound
// only keeps an oscillating case from running on (its last iterate stands).
constexpr int kPlacidusStepLimit = 200;
constexpr std::uint8_t kFixedEquinoxMode = 4;

bool isComputedSystem(std::uint8_t system) {
    return system <= houseKoch || system == houseGeodeticPlacidus || system == houseGeodeticKoch;
}

void equalRows(double start, std::array<double, 25>& rows) {
    for (int i = 0; i <= 12; ++i) rows[i] = start + 30.0 * i;
}

// Placidus; false where a cusp has none.
bool placidusRows(double theta, double eps, double phi, double tolerance, std::array<double, 25>& rows) {
    struct Cusp {
        double offset, k, s, f;
        int row;
    };
    static constexpr Cusp cusps[4] = {
        {30, 0, -1, 3, 10}, {60, 0, -1, 1.5, 11}, {120, 1, 1, -1.5, 1}, {150, 1, 1, -3, 2}};
    const double tanEpsTanPhi = std::tan(eps) * std::tan(phi);
    for (const Cusp& c : cusps) {
        double x = theta + c.offset / kDeg;
        for (int step = 0; step < kPlacidusStepLimit; ++step) {
            const double t = c.s * std::sin(x) * tanEpsTanPhi;
            if (!(std::fabs(t) < 1.0)) return false;
            const double a = kPi / 2 - std::atan2(t, std::sqrt(1 - t * t));
            const double next = c.k * kPi + theta + a / c.f;
            if (!(std::fabs(x - next) > tolerance)) break;
            x = next;
        }
        rows[c.row] = std::atan2(std::sin(x), std::cos(x) * std::cos(eps)) * kDeg;
    }
    rows[0] = std::atan2(std::cos(theta) * std::cos(phi),
                         -std::sin(phi) * std::sin(eps) - std::cos(eps) * std::sin(theta) * std::cos(phi)) *
              kDeg;
    rows[9] = std::atan2(std::sin(theta), std::cos(theta) * std::cos(eps)) * kDeg;
    rows[12] = rows[0];
    for (int i = 0; i < 3; ++i) {
        rows[3 + i] = rows[9 + i] + 180.0;
        rows[6 + i] = rows[i] + 180.0;
    }
    return true;
}

// Koch; false where the Midheaven's ascensional difference has no value.
bool kochRows(double theta, double eps, double phi, std::array<double, 25>& rows) {
    const double t = std::sin(theta) * std::tan(eps) * std::tan(phi);
    if (!(std::fabs(t) < 1.0)) return false;
    const double d = std::atan(t / std::sqrt(1 - t * t));
    for (int i = 0; i < 6; ++i) {
        const double x = theta - d + i * (kPi / 2 + d) / 3;
        const double cusp = std::atan2(std::sin(x), std::cos(x) * std::cos(eps) - std::sin(eps) * std::tan(phi)) * kDeg;
        rows[(9 + i) % 12] = cusp;
        rows[(15 + i) % 12] = cusp + 180.0;
    }
    rows[12] = rows[0];
    return true;
}

// Campanus (24 divisions of the prime vertical) and Egypt (16 divisions).
void primeVerticalRows(bool egypt, double theta, double eps, double phi, std::array<double, 25>& rows) {
    struct Vec {
        double x, y, z;
    };
    const auto toEcliptic = [&](Vec h) {
        const Vec u{h.x, h.y * std::sin(phi) + h.z * std::cos(phi), -h.y * std::cos(phi) + h.z * std::sin(phi)};
        const Vec w{u.x * std::sin(theta) + u.y * std::cos(theta), -u.x * std::cos(theta) + u.y * std::sin(theta), u.z};
        return Vec{w.x, w.y * std::cos(eps) + w.z * std::sin(eps), -w.y * std::sin(eps) + w.z * std::cos(eps)};
    };
    const Vec p = toEcliptic({0, -1, 0});
    const auto cuspAt = [&](double alpha) {
        const Vec q = toEcliptic({std::cos(alpha), 0, std::sin(alpha)});
        const double n1 = p.y * q.z - p.z * q.y;
        const double n2 = p.z * q.x - p.x * q.z;
        return std::atan2(n1, -n2) * kDeg;
    };
    if (egypt) {
        for (int j = 0; j < 8; ++j) {
            rows[j] = cuspAt(-22.5 * j / kDeg);
            rows[j + 8] = rows[j] + 180.0;
        }
    } else {
        for (int j = 0; j < 12; ++j) {
            rows[j] = cuspAt(15.0 * j / kDeg);
            rows[j + 12] = rows[j] + 180.0;
        }
        rows[24] = rows[0];
    }
}

// Regiomontanus. The cusp atan2(cos Q tan(theta + A), cos(Q + eps)), with
// Q = atan2(sin A tan phi, cos(theta + A)), is evaluated with cos Q and
// sin Q written out: the quotient then keeps its precision where
// theta + A is a right angle (sidereal angles of whole multiples of 30
// degrees), where the product of a vanishing cosine and an infinite
// tangent would lose it.
void regiomontanusRows(double theta, double eps, double phi, std::array<double, 25>& rows) {
    for (int i = 0; i < 6; ++i) {
        const double a = astro::DC360(30.0 * i + 90.0) / kDeg;
        const double x = std::cos(theta + a);
        const double y = std::sin(a) * std::tan(phi);
        const double cusp = std::atan2(std::sin(theta + a), x * std::cos(eps) - y * std::sin(eps)) * kDeg;
        rows[i] = cusp;
        rows[i + 6] = astro::DC180(cusp + 180.0);
    }
    rows[12] = rows[0];
}

// A stored angle: reduced to [0, 360) and rounded half up to 0.000001
// degree; a value that rounds up to 360 is 0.
double storedAngle(double degrees) {
    const double v = astro::Marume(astro::DC360(degrees), 1000000.0);
    return v >= 360.0 ? 0.0 : v;
}

}  // namespace

std::uint8_t houseRows(std::uint8_t system, double theta, double epsilon, double latitude, double ascendant, double sun,
                       double tolerance, std::array<double, 25>& rows) {
    const double phi = latitude / kDeg;
    switch (system) {
        case housePlacidus:
        case houseGeodeticPlacidus:
            if (placidusRows(theta, epsilon, phi, tolerance, rows)) return system;
            equalRows(ascendant, rows);
            return houseEqual;
        case houseKoch:
        case houseGeodeticKoch:
            if (kochRows(theta, epsilon, phi, rows)) return system;
            equalRows(ascendant, rows);
            return houseEqual;
        case houseCampanus:
        case houseEgypt:
            primeVerticalRows(system == houseEgypt, theta, epsilon, phi, rows);
            return system;
        case houseRegiomontanus:
            regiomontanusRows(theta, epsilon, phi, rows);
            return system;
        case houseEqual:
            equalRows(ascendant, rows);
            return system;
        case houseSolarSign:
            equalRows(std::trunc(sun / 30.0) * 30.0, rows);
            return system;
        case houseSolar:
            equalRows(sun, rows);
            return system;
        case houseAsnSign:
            equalRows(std::trunc(ascendant / 30.0) * 30.0, rows);
            return system;
        default:
            return system;
    }
}

HouseCuspOutcome houseCuspsOf(std::uint8_t system, astro::EphmerisTime moment, double longitude, double latitude,
                              double ascendant, double sun, std::uint8_t positionMode, astro::EphmerisTime epoch,
                              double tolerance, std::array<double, 25>& rows) {
    HouseCuspOutcome outcome;
    // Fold a latitude beyond the poles.
    if (std::fabs(latitude) >= 90.0) {
        latitude = astro::DC180(latitude);
        if (latitude > 90.0) latitude = 180.0 - latitude;
        if (latitude < -90.0) latitude = latitude + 180.0;
    }
    if (isComputedSystem(system) && std::fabs(latitude) >= kHouseLatitudeLimit) {
        system = houseEqual;
        outcome.switched = true;
    }

    const double ut = static_cast<double>(moment - astro::EphmerisTimeToEphmerisTimeDeltaTime(moment)) / 86400.0;
    const double revolutions = (ut - 40000.0) * 1.002737909 + 0.671262 + longitude / 360.0;
    double theta = (revolutions - std::floor(revolutions)) * 2.0 * kPi;
    if (system == houseGeodeticPlacidus || system == houseGeodeticKoch) theta = longitude / 180.0 * kPi;
    const double eps = astro::EA(moment);

    system = houseRows(system, theta, eps, latitude, ascendant, sun, tolerance, rows);
    outcome.system = system;

    const bool shift = positionMode == kFixedEquinoxMode && isComputedSystem(system);
    const double precession =
        shift ? PrecessionBetween(static_cast<double>(moment), static_cast<double>(epoch)) : 0.0;
    for (double& row : rows) row = storedAngle(row + precession);
    return outcome;
}

}  // namespace chart3
