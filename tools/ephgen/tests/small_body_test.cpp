// Numerical integration of the further bodies from their osculating elements.

#include "tools/ephgen/small_body.h"
#include "tools/ephgen/source.h"

#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ephgen_test {
namespace {

using ephgen::OrbitalElements;
using ephgen::Vec3;

// Osculating elements at MJD 59800 TDB, ecliptic J2000, NASA/JPL Small-Body
// Database (orbit solutions 48 and JPL 53).
const OrbitalElements kCeres{59800.0,          2.766619044655007, 0.07863575691875528, 10.58679512153367,
                             80.2664361119415, 73.53162522557164, 334.3271698971151};
const OrbitalElements kPallas{59800.0,           2.769463340774141, 0.229986445975499, 34.92714126736759,
                              172.9179047880803, 310.8426241527283, 315.0911121671828};

// Angle between two directions (arcseconds).
double separationArcsec(const double a[3], const double b[3]) {
    const double cx = a[1] * b[2] - a[2] * b[1];
    const double cy = a[2] * b[0] - a[0] * b[2];
    const double cz = a[0] * b[1] - a[1] * b[0];
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * kDeg * 3600.0;
}

TEST(SmallBodyIntegration, CeresAndPallasAgreeWithTheLibrarysAsteroidFileNear2000) {
    struct Case {
        const char* name;
        const OrbitalElements* elements;
        int body;
        double toleranceArcsec;
    };
    const Case cases[] = {{"Ceres", &kCeres, SE_CERES, 1.0}, {"Pallas", &kPallas, SE_PALLAS, 1.0}};
    // 1996-01-01, 1998-01-01 ... 2004-01-01 (MJD, TT).
    const double first = 50083.0;
    const double step = 730.5;
    const int count = 5;
    ephgen::SourceSession session;
    for (const Case& c : cases) {
        const auto positions = ephgen::integrateSmallBodies({*c.elements}, first, step, count, 1.0,
                                                            ephgen::libraryPerturbers, ephgen::perturberMasses());
        for (int k = 0; k < count; ++k) {
            const double t = first + step * k;
            double want[3];
            libraryIcrs(c.body, t, want);
            const double sep = separationArcsec(positions[0][k].data(), want);
            EXPECT_LT(sep, c.toleranceArcsec) << c.name << " at MJD " << t;
        }
    }
}

TEST(SmallBodyIntegration, WithoutPerturbersTheOrbitStaysOnItsEllipse) {
    // Twenty revolutions of Pallas (e = 0.23) back from the epoch: the
    // integrated path against the two-body orbit, with the Earth at the Sun.
    const std::vector<double> noMasses;
    auto sunOnly = [](double) { return ephgen::PerturberSet{{}, Vec3{0.0, 0.0, 0.0}}; };
    const double period = 2 * kPi / std::sqrt(ephgen::kSunGm / std::pow(kPallas.semiMajorAxis, 3));
    const double first = kPallas.epochMjd - 20 * period;
    const auto positions = ephgen::integrateSmallBodies({kPallas}, first, 5 * period, 5, 0.5, sunOnly, noMasses);
    for (int k = 0; k < 5; ++k) {
        const ephgen::StateVector want = ephgen::stateFromElements(kPallas, first + 5 * period * k);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(positions[0][k][axis], want.position[axis], 1e-9) << "revolution " << 5 * k << " axis " << axis;
        }
    }
}

TEST(SmallBodyIntegration, StateFromElementsHasTheOrbitsEnergyAndPlane) {
    // Energy -mu/2a, angular momentum sqrt(mu a (1 - e^2)), and the orbit
    // normal along (sin i sin node, -sin i cos node, cos i) in ecliptic J2000.
    const OrbitalElements bodies[] = {kCeres, kPallas, ephgen::kAlbionElements, ephgen::kErisElements};
    const double eps = 84381.448 / 3600.0 / kDeg;
    for (const OrbitalElements& el : bodies) {
        for (double days : {0.0, -12345.6, 40000.0}) {
            const ephgen::StateVector s = ephgen::stateFromElements(el, el.epochMjd + days);
            // ICRS equator to ecliptic J2000.
            auto toEcliptic = [&](const Vec3& v) {
                return Vec3{v[0], std::cos(eps) * v[1] + std::sin(eps) * v[2],
                            -std::sin(eps) * v[1] + std::cos(eps) * v[2]};
            };
            const Vec3 r = toEcliptic(s.position);
            const Vec3 v = toEcliptic(s.velocity);
            const double rn = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
            const double mu = ephgen::kSunGm;
            EXPECT_NEAR((v2 / 2 - mu / rn) / (-mu / (2 * el.semiMajorAxis)), 1.0, 1e-12);
            const Vec3 h{r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
            const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
            const double e = el.eccentricity;
            EXPECT_NEAR(hn / std::sqrt(mu * el.semiMajorAxis * (1 - e * e)), 1.0, 1e-12);
            const double i = el.inclination / kDeg;
            const double node = el.ascendingNode / kDeg;
            EXPECT_NEAR(h[0] / hn, std::sin(i) * std::sin(node), 1e-12);
            EXPECT_NEAR(h[1] / hn, -std::sin(i) * std::cos(node), 1e-12);
            EXPECT_NEAR(h[2] / hn, std::cos(i), 1e-12);
        }
    }
}

}  // namespace
}  // namespace ephgen_test
