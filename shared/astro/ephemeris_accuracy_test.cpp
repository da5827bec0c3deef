// The reader on the generated test file against the reference library's
// geometric positions of the mean equinox and equator of date, and the
// relation of the position modes to mode 1.
#include "ephemeris.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "coords.h"
#include "lighttime.h"

namespace astro {
namespace {

const std::string testFile = KEB32_TEST_EPHEMERIS;
constexpr double arcsec = 1.0 / 3600.0;

// Moments of 1900-01-15 to 2100-12-15 (MJD of terrestrial time).
constexpr double firstDay = 15034.0;
constexpr double lastDay = 88433.0;

struct Body {
    std::int32_t point;
    int swe;  // reference body number
    const char* name;
};
const Body bodies[] = {
    {0, SE_SUN, "Sun"},         {1, SE_MOON, "Moon"},       {2, SE_MERCURY, "Mercury"},   {3, SE_VENUS, "Venus"},
    {4, SE_MARS, "Mars"},       {5, SE_JUPITER, "Jupiter"}, {6, SE_SATURN, "Saturn"},     {7, SE_URANUS, "Uranus"},
    {8, SE_NEPTUNE, "Neptune"}, {9, SE_PLUTO, "Pluto"},     {16, SE_INTP_APOG, "apogee"}, {17, SE_CERES, "Ceres"},
    {18, SE_PALLAS, "Pallas"},  {19, SE_JUNO, "Juno"},      {20, SE_VESTA, "Vesta"},      {21, SE_CHIRON, "Chiron"},
};

// Geometric, no aberration, no light deflection, mean equinox of date.
constexpr int geometricMeanOfDate = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;

struct Position {
    double lp, dc;
};

Position reference(int body, double mjdTT) {
    const double jd = mjdTT + 2400000.5;
    double ecl[6], equ[6];
    char err[AS_MAXCH];
    if (swe_calc(jd, body, geometricMeanOfDate, ecl, err) < 0 ||
        swe_calc(jd, body, geometricMeanOfDate | SEFLG_EQUATORIAL, equ, err) < 0)
        ADD_FAILURE() << "reference library: " << err;
    return {ecl[0], equ[1]};
}

double turnDiff(double a, double b) { return std::remainder(a - b, 360.0); }

// The cubic through four equally spaced values at (0, 1, 2, 3), at n
// (Lagrange's form).
double cubic(const double y[4], double n) {
    return -y[0] * (n - 1) * (n - 2) * (n - 3) / 6 + y[1] * n * (n - 2) * (n - 3) / 2 -
           y[2] * n * (n - 1) * (n - 3) / 2 + y[3] * n * (n - 1) * (n - 2) / 6;
}

struct Stats {
    double max = 0, sumSquares = 0;
    int n = 0;
    void add(double e) {
        max = std::max(max, std::fabs(e));
        sumSquares += e * e;
        ++n;
    }
    double rms() const { return n ? std::sqrt(sumSquares / n) : 0; }
};

class EphemerisAccuracyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }
    static void TearDownTestSuite() { swe_close(); }
    void SetUp() override {
        if (!std::filesystem::exists(testFile)) GTEST_FAIL() << "generated test ephemeris missing: " << testFile;
    }
};

std::vector<EphmerisTime> moments(int count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> day(firstDay, lastDay);
    std::vector<EphmerisTime> out;
    for (int i = 0; i < count; ++i) out.push_back(std::llround(day(random) * 86400));
    return out;
}

// Mode 1 positions equal the reference library's, up to the error of the
// file's four-point interpolation: the reader's value must be the cubic
// through the reference positions at the file's own sample times, to the
// storage step and the difference of the two precession models.
TEST_F(EphemerisAccuracyTest, MeanGeometricPositionsMatchTheReference) {
    const double frameTolerance = 0.005 * arcsec;
    Stats readerLp[std::size(bodies)], readerDc[std::size(bodies)], cubicLp[std::size(bodies)];
    for (const EphmerisTime m : moments(1500, 1)) {
        const double t = static_cast<double>(m) / 86400.0;
        PlanetPoints points;
        ASSERT_EQ(PlanetPointDataRead(m, 139.7, 35.7, testFile, modeMeanGeometric, nodeFromFile, 0, 0, points),
                  ephemerisReadOk);
        EphemerisWindow window;
        ASSERT_EQ(ephemerisWindowAt(testFile, m, true, window), ephemerisReadOk);
        for (std::size_t b = 0; b < std::size(bodies); ++b) {
            const Body& body = bodies[b];
            const PlanetPointData& got = points[body.point];
            const Position exact = reference(body.swe, t);
            readerLp[b].add(turnDiff(got.LP, exact.lp));
            readerDc[b].add(got.DC - exact.dc);

            // The cubic through the reference at the four sample times used.
            const EphemerisSamples s = window.samples(body.point, window.offset);
            double lp[4], dc[4];
            for (int i = 0; i < 4; ++i) {
                const Position at = reference(body.swe, t - s.x + i * s.step);
                lp[i] = exact.lp + turnDiff(at.lp, exact.lp);
                dc[i] = at.dc;
            }
            const double n = s.x / s.step;
            const double lpCubic = cubic(lp, n);
            cubicLp[b].add(turnDiff(lpCubic, exact.lp));
            EXPECT_NEAR(turnDiff(got.LP, lpCubic), 0.0, frameTolerance)
                << body.name << " at MJD " << t << ": reader " << got.LP << ", reference cubic " << lpCubic;
            EXPECT_NEAR(got.DC, cubic(dc, n), frameTolerance) << body.name << " declination at MJD " << t;
        }
    }
    std::printf("%-8s %12s %12s %12s %12s %12s\n", "body", "LP max\"", "LP rms\"", "DC max\"", "DC rms\"",
                "cubic max\"");
    for (std::size_t b = 0; b < std::size(bodies); ++b)
        std::printf("%-8s %12.5f %12.5f %12.5f %12.5f %12.5f\n", bodies[b].name, readerLp[b].max * 3600,
                    readerLp[b].rms() * 3600, readerDc[b].max * 3600, readerDc[b].rms() * 3600, cubicLp[b].max * 3600);
}

// Modes 0, 2, 3 and 4 differ from mode 1 by the nutation in longitude, the
// light time and the precession to the epoch.
TEST_F(EphemerisAccuracyTest, ModesDifferFromMeanGeometricByTheirCorrections) {
    const int stored[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (const EphmerisTime m : moments(200, 2)) {
        const double t = static_cast<double>(m) / 86400.0;
        const EphmerisTime epoch = m + 86400LL * 365 * 37;
        PlanetPoints mode[5];
        for (std::uint8_t k = 0; k < 5; ++k)
            ASSERT_EQ(PlanetPointDataRead(m, 139.7, 35.7, testFile, k, nodeFromFile, 0, epoch, mode[k]),
                      ephemerisReadOk);
        double precession = 0;
        SaisaKeisan(m, epoch, precession);
        for (int point : stored) {
            SCOPED_TRACE(testing::Message() << "point " << point << " MJD " << t);
            const PlanetPointData& mean = mode[modeMeanGeometric][point];
            EXPECT_NEAR(turnDiff(mode[modeTrueGeometric][point].LP, mean.LP), PP4(t), 1e-9);
            EXPECT_NEAR(turnDiff(mode[modeFixedEquinox][point].LP, mean.LP), precession, 1e-9);
            EXPECT_EQ(mode[modeFixedEquinox][point].DC, mean.DC);
            // Light time: the mean apparent position is the mean geometric
            // one of the moment the light left (the moment is whole seconds:
            // allow half a second of motion).
            const bool lightTime = point != pointLunarNode && point != pointLunarApogee;
            const double lag = lightTime ? DistanceP(m, point) : 0.0;
            PlanetPoints earlier;
            ASSERT_EQ(PlanetPointDataRead(m - std::llround(lag * 86400), 139.7, 35.7, testFile, modeMeanGeometric,
                                          nodeFromFile, 0, 0, earlier),
                      ephemerisReadOk);
            const double halfSecond = std::fabs(mean.DX) / 86400 / 2 + 1e-9;
            EXPECT_NEAR(turnDiff(mode[modeMeanApparent][point].LP, earlier[point].LP), 0.0, halfSecond);
            EXPECT_NEAR(turnDiff(mode[modeTrueApparent][point].LP, mode[modeMeanApparent][point].LP), PP4(t), 1e-9);
            if (lightTime && point != pointMoon) {
                EXPECT_NE(mode[modeMeanApparent][point].LP, mean.LP);
            }
        }
    }
}

}  // namespace
}  // namespace astro
