// The short-range ephemeris file of the build, read back with a decoder of
// our own and compared with the reference library.

#include "decoded_file.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ephgen_test {
namespace {

const DecodedFile& testFile() {
    static const DecodedFile file(KEB32_TEST_EPHEMERIS);
    return file;
}

// One storage step (degrees).
constexpr double kStep = 1.0 / kUnitsPerDegree;

struct Series {
    const char* name;
    int body;      // library body number
    int firstInt;  // first longitude of the series in a block
    int samples;   // pairs per block
    double step;   // days between samples
};

// The series of the block layout that come straight from the library.
const Series kLibrarySeries[] = {
    {"Sun", SE_SUN, 0, 5, 2.0},         {"Moon", SE_MOON, 10, 60, 1.0 / 6.0}, {"Mercury", SE_MERCURY, 130, 5, 2.0},
    {"Venus", SE_VENUS, 140, 5, 2.0},   {"Mars", SE_MARS, 150, 5, 2.0},       {"Jupiter", SE_JUPITER, 160, 5, 2.0},
    {"Saturn", SE_SATURN, 170, 5, 2.0}, {"Uranus", SE_URANUS, 180, 2, 5.0},   {"Neptune", SE_NEPTUNE, 184, 2, 5.0},
    {"Pluto", SE_PLUTO, 188, 2, 5.0},   {"Ceres", SE_CERES, 200, 2, 5.0},     {"Pallas", SE_PALLAS, 204, 2, 5.0},
    {"Juno", SE_JUNO, 208, 2, 5.0},     {"Vesta", SE_VESTA, 212, 2, 5.0},     {"Chiron", SE_CHIRON, 216, 2, 5.0},
};

// Days (modified Julian, TT) whose blocks are checked: the turn of 1900,
// a leap day, the turn of 2000, 2100 (no leap day) and the last full years.
const std::int32_t kCheckedDays[] = {15020, 33000, 51544, 60369, 88068, 88400};

TEST(EphemerisFile, BlockHeadersRunInTenDayStepsWithTheirCalendarDates) {
    const DecodedFile& f = testFile();
    ASSERT_EQ(f.byteCount() % 1024, 0u);
    ASSERT_GE(f.blockCount(), 3);
    // 1899-12-01 is modified Julian day 14989 (1900-01-01 = MJD 15020,
    // Astronomical Almanac).
    EXPECT_EQ(f.at(0, 254), 18991201);
    EXPECT_EQ(f.at(0, 255), 14989);
    for (int k = 0; k < f.blockCount(); ++k) {
        const std::int32_t day = f.at(k, 255);
        ASSERT_EQ(day, f.at(0, 255) + 10 * k) << "block " << k;
        int y = 0, m = 0, d = 0;
        double fraction = 0.0;
        ASSERT_EQ(eraJd2cal(kMjdZeroJd, day, &y, &m, &d, &fraction), 0);
        ASSERT_EQ(f.at(k, 254), y * 10000 + m * 100 + d) << "block " << k;
        // Integers 228 to 253 (slots 12 to 17 and two spare integers) are unused.
        for (int i = 228; i < 254; ++i) {
            ASSERT_EQ(f.at(k, i), 0) << "block " << k << " integer " << i;
        }
    }
}

TEST(EphemerisFile, EverySampleIsALongitudeFrom180WestAndADeclination) {
    const DecodedFile& f = testFile();
    const std::int32_t limit = 180 * 11900000;
    for (int k = 0; k < f.blockCount(); ++k) {
        for (int i = 0; i < 228; i += 2) {
            ASSERT_GE(f.at(k, i), -limit) << "block " << k << " integer " << i;
            ASSERT_LE(f.at(k, i), limit) << "block " << k << " integer " << i;
            ASSERT_LE(std::abs(f.at(k, i + 1)), 90 * 11900000) << "block " << k << " integer " << i + 1;
        }
    }
}

TEST(EphemerisFile, SamplesEqualTheLibraryInTheMeanFrameOfDateToTheStorageStep) {
    LibrarySession session;
    const DecodedFile& f = testFile();
    for (std::int32_t day : kCheckedDays) {
        const int block = f.blockOfDay(day);
        const double base = f.at(block, 255);
        for (const Series& s : kLibrarySeries) {
            for (int i = 0; i < s.samples; ++i) {
                const double t = base + i * s.step;
                const LonDec want = libraryMeanOfDate(s.body, t);
                const double lon = f.longitude(block, s.firstInt, i);
                const double dec = f.declination(block, s.firstInt, i);
                EXPECT_NEAR(angleDifference(lon, want.longitude), 0.0, 0.501 * kStep)
                    << s.name << " at MJD " << t << ": want " << want.longitude << " got " << lon;
                EXPECT_NEAR(dec - want.declination, 0.0, 0.501 * kStep)
                    << s.name << " at MJD " << t << ": want " << want.declination << " got " << dec;
            }
        }
    }
}

// Mean of the library's true node over one synodic month centred on t, by
// composite Simpson integration of the longitude unwrapped around its value
// at t.
double monthlyMeanOfTrueNode(double t) {
    const double month = 29.530589;
    const int n = 512;
    const double h = month / n;
    double centre = 0.0, lat = 0.0;
    libraryLunarPoint(SE_TRUE_NODE, t, centre, lat);
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        double lon = 0.0;
        libraryLunarPoint(SE_TRUE_NODE, t - month / 2 + i * h, lon, lat);
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += w * (centre + angleDifference(lon, centre));
    }
    return sum * h / 3.0 / month;
}

TEST(EphemerisFile, LunarNodeIsTheTrueNodeAveragedOverOneSynodicMonth) {
    LibrarySession session;
    const DecodedFile& f = testFile();
    for (std::int32_t day : kCheckedDays) {
        const int block = f.blockOfDay(day);
        for (int i = 0; i < 2; ++i) {
            const double t = f.at(block, 255) + 5.0 * i;
            const double want = monthlyMeanOfTrueNode(t);
            const double lon = f.longitude(block, 192, i);
            EXPECT_NEAR(angleDifference(lon, want), 0.0, 5 * kStep) << "MJD " << t;
            const double wantDec = eclipticToDeclination(lon, 0.0, t);
            // The longitude above is rounded to the storage step already.
            EXPECT_NEAR(f.declination(block, 192, i) - wantDec, 0.0, 1.0 * kStep) << "MJD " << t;
        }
    }
}

TEST(EphemerisFile, LunarNodeCarriesNoHalfMonthlyWobble) {
    // Over 1990-2010 the five-day samples of the node change their motion
    // only slowly (what is left comes from the draconic half-month terms,
    // which a synodic-month window damps but does not remove); the
    // osculating node, sampled alike, swings far more between samples.
    LibrarySession session;
    const DecodedFile& f = testFile();
    const int first = f.blockOfDay(47892);  // 1990-01-01
    const int last = f.blockOfDay(55197);   // 2010-01-01
    double previous = 0.0, current = 0.0;
    double largest = 0.0, largestRaw = 0.0;
    double rawPrevious = 0.0, rawCurrent = 0.0;
    int count = 0;
    for (int k = first; k <= last; ++k) {
        for (int i = 0; i < 2; ++i) {
            const double lon = f.longitude(k, 192, i);
            double raw = 0.0, lat = 0.0;
            libraryLunarPoint(SE_TRUE_NODE, f.at(k, 255) + 5.0 * i, raw, lat);
            if (count >= 2) {
                largest =
                    std::max(largest, std::fabs(angleDifference(lon, current) - angleDifference(current, previous)));
                largestRaw = std::max(
                    largestRaw, std::fabs(angleDifference(raw, rawCurrent) - angleDifference(rawCurrent, rawPrevious)));
            }
            previous = current;
            current = lon;
            rawPrevious = rawCurrent;
            rawCurrent = raw;
            ++count;
        }
    }
    EXPECT_LT(largest, 0.12) << "largest second difference of the smoothed node (degrees)";
    EXPECT_GT(largestRaw, 0.6) << "largest second difference of the osculating node (degrees)";
}

TEST(EphemerisFile, LunarApogeeIsTheLibrarysInterpolatedApogee) {
    LibrarySession session;
    const DecodedFile& f = testFile();
    for (std::int32_t day : kCheckedDays) {
        const int block = f.blockOfDay(day);
        for (int i = 0; i < 2; ++i) {
            const double t = f.at(block, 255) + 5.0 * i;
            double lon = 0.0, lat = 0.0;
            libraryLunarPoint(SE_INTP_APOG, t, lon, lat);
            EXPECT_NEAR(angleDifference(f.longitude(block, 196, i), lon), 0.0, 0.501 * kStep) << "MJD " << t;
            EXPECT_NEAR(f.declination(block, 196, i) - eclipticToDeclination(lon, lat, t), 0.0, 0.501 * kStep)
                << "MJD " << t;
        }
    }
}

// Heliocentric position on a two-body orbit from osculating elements
// (ecliptic J2000, degrees and au), as ICRS axes: true anomaly from the
// eccentric anomaly, Kepler's equation solved by bisection (Meeus,
// Astronomical Algorithms, 2nd ed., chapters 30 and 33).
void keplerPosition(double a, double e, double i, double node, double peri, double meanAnomaly, double daysFromEpoch,
                    double out[3]) {
    const double k = 0.01720209895;                  // Gaussian gravitational constant
    const double n = k / (a * std::sqrt(a)) * kDeg;  // degrees per day
    double m = std::fmod(meanAnomaly + n * daysFromEpoch, 360.0) / kDeg;
    if (m < 0) {
        m += 2 * kPi;
    }
    double lo = 0.0, hi = 2 * kPi;
    for (int step = 0; step < 200; ++step) {
        const double mid = 0.5 * (lo + hi);
        (mid - e * std::sin(mid) < m ? lo : hi) = mid;
    }
    const double ecc = 0.5 * (lo + hi);
    const double nu = std::atan2(std::sqrt(1 - e * e) * std::sin(ecc), std::cos(ecc) - e);
    const double r = a * (1 - e * std::cos(ecc));
    const double u = peri / kDeg + nu;
    const double om = node / kDeg, inc = i / kDeg;
    const double x = r * (std::cos(om) * std::cos(u) - std::sin(om) * std::sin(u) * std::cos(inc));
    const double y = r * (std::sin(om) * std::cos(u) + std::cos(om) * std::sin(u) * std::cos(inc));
    const double z = r * std::sin(u) * std::sin(inc);
    const double eps = 84381.448 / 3600.0 / kDeg;  // ecliptic J2000 of the catalogue
    out[0] = x;
    out[1] = y * std::cos(eps) - z * std::sin(eps);
    out[2] = y * std::sin(eps) + z * std::cos(eps);
}

struct IntegratedBody {
    const char* name;
    int firstInt;
    // Osculating elements at MJD 59800 TDB (JPL Small-Body Database).
    double a, e, i, node, peri, meanAnomaly;
};

TEST(EphemerisFile, IntegratedBodiesPassThroughTheirElementsAtTheEpoch) {
    const IntegratedBody bodies[] = {
        {"1992 QB1", 220, 44.24472849874427, 0.07590700375777469, 2.178642372238396, 359.2543124992054,
         4.550662839212827, 33.08111600313634},
        {"Eris", 224, 68.11758508305886, 0.4319675434449865, 43.79365695687871, 36.05669656594603, 151.1481824704079,
         208.102573839835},
    };
    LibrarySession session;
    const DecodedFile& f = testFile();
    const int block = f.blockOfDay(59800);
    for (const IntegratedBody& b : bodies) {
        for (int s = 0; s < 2; ++s) {
            // Within 5 days of the epoch the planets move these bodies by far
            // less than a storage step.
            const double t = f.at(block, 255) + 5.0 * s;
            double helio[3], earth[3];
            keplerPosition(b.a, b.e, b.i, b.node, b.peri, b.meanAnomaly, t - 59800.0, helio);
            libraryIcrs(SE_EARTH, t, earth, true);
            const double geo[3] = {helio[0] - earth[0], helio[1] - earth[1], helio[2] - earth[2]};
            const LonDec want = toMeanOfDate(geo, t);
            EXPECT_NEAR(angleDifference(f.longitude(block, b.firstInt, s), want.longitude) * 3600, 0.0, 0.002)
                << b.name << " at MJD " << t << " (arcseconds)";
            EXPECT_NEAR((f.declination(block, b.firstInt, s) - want.declination) * 3600, 0.0, 0.002)
                << b.name << " at MJD " << t << " (arcseconds)";
        }
    }
}

}  // namespace
}  // namespace ephgen_test
