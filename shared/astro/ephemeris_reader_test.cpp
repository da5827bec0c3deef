// The point readers on small files whose bodies move uniformly: a cubic
// through samples of a straight line is that line, so every interpolated
// value is known exactly from the fixture's own motion.
#include "ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "lighttime.h"
#include "moon.h"
#include "runtime/exceptions.h"

namespace astro {
namespace {

namespace fs = std::filesystem;

constexpr double unitsPerDegree = 11900000.0;
constexpr double degreeTolerance = 1e-6;  // storage step 8.4e-8 degree

// A stored body moving uniformly: longitude and declination at day d after
// the file's first day.
struct Motion {
    double lp0, lpRate;  // degrees, degrees a day
    double dc0, dcRate;
};

Motion motionOf(int point) {
    switch (point) {
        case 0:
            return {280.0, 0.9856, -23.0, 0.1};
        case 1:
            return {100.0, 13.176, 18.0, -1.5};
        case 2:
            return {250.0, -1.2, -20.0, 0.2};  // retrograde
        case 3:
            return {200.0, 1.2, -10.0, -0.3};
        case 4:
            return {354.0, 0.5, 1.0, 0.05};  // crosses 0 degrees on day 12
        case 5:
            return {10.0, 0.08, 3.0, 0.01};
        case 6:
            return {45.0, 0.0, 15.0, 0.0};  // stationary
        case 7:
            return {60.0, 0.04, 20.0, 0.01};
        case 8:
            return {330.0, -0.02, -10.0, -0.005};
        case 9:
            return {0.0, 0.0, 0.0, 0.0};  // every sample exactly 0
        case 15:
            return {125.0, -0.053, 5.0, 0.01};
        case 16:
            return {263.0, 0.111, -3.0, 0.02};
        default:
            return {20.0 * point, 0.25 - 0.05 * (point - 17), -5.0 + point * 0.5, 0.01};
    }
}

double lpAt(int point, double day) { return motionOf(point).lp0 + motionOf(point).lpRate * day; }
double dcAt(int point, double day) { return motionOf(point).dc0 + motionOf(point).dcRate * day; }

// The longitude as stored: its equivalent in -180 up to 180.
std::int32_t storedLongitude(double lp) { return std::lround(std::remainder(lp, 360.0) * unitsPerDegree); }

// Degrees reduced to 0 up to 360.
double circle(double lp) { return lp - 360.0 * std::floor(lp / 360.0); }

// Signed difference a - b reduced to -180 up to 180.
double turnDiff(double a, double b) { return std::remainder(a - b, 360.0); }

void writeUniformFile(const fs::path& file, int firstDay, int blocks) {
    std::vector<EphemerisBlock> out(blocks);
    const int stored[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (int k = 0; k < blocks; ++k) {
        for (int point : stored) {
            const EphemerisSeries s = ephemerisSeriesOf(point);
            for (int i = 0; i < s.perBlock; ++i) {
                const double day = 10.0 * k + i * s.step;
                out[k].v[s.firstInt + 2 * i] = storedLongitude(lpAt(point, day));
                out[k].v[s.firstInt + 2 * i + 1] = std::lround(dcAt(point, day) * unitsPerDegree);
            }
        }
        out[k].v[ephemerisDateInt] = ephemerisBlockDate(firstDay + 10 * k);
        out[k].v[ephemerisDayInt] = firstDay + 10 * k;
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(blocks * sizeof(EphemerisBlock)));
}

constexpr int fileFirst = 51520;                                        // the fixture covers 51520 to 51600
const EphmerisTime j2000 = static_cast<EphmerisTime>(51544.5 * 86400);  // 2000-01-01 12h TT

// Tokyo.
constexpr double placeLongitude = 139.7;
constexpr double placeLatitude = 35.7;

class EphemerisReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("keb32-ephread-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "eph.dat").string();
        writeUniformFile(path_, fileFirst, 8);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Plants = PlanetPoints{};
    }

    PlanetPoints read(EphmerisTime m, std::uint8_t mode, std::uint8_t nodeKind = nodeFromFile,
                      std::uint8_t topocentric = 0, EphmerisTime epoch = 0) {
        PlanetPoints p{};
        EXPECT_EQ(PlanetPointDataRead(m, placeLongitude, placeLatitude, path_, mode, nodeKind, topocentric, epoch, p),
                  ephemerisReadOk);
        return p;
    }
    PlanetPointData read2(EphmerisTime m, std::uint8_t mode, std::int32_t point, std::uint8_t nodeKind = nodeFromFile,
                          EphmerisTime epoch = 0) {
        std::int32_t code = -1;
        PlanetPointData p =
            PlanetPointDataRead2(m, placeLongitude, placeLatitude, path_, mode, nodeKind, 0, epoch, point, code);
        EXPECT_EQ(code, ephemerisReadOk) << "point " << point;
        return p;
    }

    fs::path dir_;
    std::string path_;
};

const int storedPoints[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Mean geometric positions are the file's own: the interpolation must give
// back the uniform motion exactly, with its rate and direction.
TEST_F(EphemerisReaderTest, MeanGeometricPositionsFollowTheFile) {
    for (double day : {10.0, 13.37, 24.999, 49.9}) {
        const EphmerisTime m = std::llround((fileFirst + day) * 86400);
        const double dayAfterFirst = static_cast<double>(m) / 86400 - fileFirst;  // whole seconds
        const PlanetPoints p = read(m, modeMeanGeometric);
        for (int point : storedPoints) {
            SCOPED_TRACE(testing::Message() << "day " << dayAfterFirst << " point " << point);
            const Motion mo = motionOf(point);
            EXPECT_NEAR(turnDiff(p[point].LP, lpAt(point, dayAfterFirst)), 0.0, degreeTolerance);
            EXPECT_GE(p[point].LP, 0.0);
            EXPECT_LT(p[point].LP, 360.0);
            EXPECT_NEAR(p[point].DC, dcAt(point, dayAfterFirst), degreeTolerance);
            EXPECT_NEAR(p[point].DX, mo.lpRate, 1e-6);
            EXPECT_EQ(p[point].DR, mo.lpRate > 0 ? 0 : mo.lpRate < 0 ? 1 : 2);
        }
        EXPECT_EQ(p[9].LP, 0.0) << "a sample of 0 is 0 degrees";
    }
}

// Mars crosses 0 degrees between its samples of days 10 and 14 after F.
TEST_F(EphemerisReaderTest, InterpolatesAcrossZeroDegrees) {
    double previous = -1;
    for (double day = 10.0; day < 14.0; day += 0.25) {  // whole seconds
        const PlanetPoints p = read(std::llround((fileFirst + day) * 86400), modeMeanGeometric);
        EXPECT_NEAR(turnDiff(p[4].LP, circle(354.0 + 0.5 * day)), 0.0, degreeTolerance) << day;
        if (previous >= 0) {
            EXPECT_NEAR(turnDiff(p[4].LP, previous), 0.125, 1e-6) << "jump at day " << day;
        }
        previous = p[4].LP;
    }
}

// Entries the reader does not set come from the exported template.
TEST_F(EphemerisReaderTest, UnsetFieldsComeFromTheTemplate) {
    Plants[3].TH = 1.5;
    Plants[3].VX = 7;
    Plants[3].RA = 99.0;
    Plants[24].LP = 42.0;
    Plants[47].VY = -3;
    PlanetPoints p;
    p.fill(PlanetPointData{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(
        PlanetPointDataRead(j2000, placeLongitude, placeLatitude, path_, modeMeanGeometric, nodeFromFile, 0, 0, p),
        ephemerisReadOk);
    EXPECT_EQ(p[3].TH, 1.5);
    EXPECT_EQ(p[3].VX, 7);
    EXPECT_EQ(p[3].RA, 99.0);
    EXPECT_EQ(p[24].LP, 42.0);
    EXPECT_EQ(p[47].VY, -3);
    EXPECT_EQ(p[30].LP, 0.0);
    EXPECT_EQ(p[0].BP, 0.0);
    EXPECT_EQ(p[10].DX, 0.0) << "the angles take no daily motion";
}

// Codes other than 0 leave the caller's array as it was.
TEST_F(EphemerisReaderTest, FailuresLeaveThePointsUntouched) {
    struct Row {
        const char* name;
        std::string path;
        double day;
        std::int32_t code;
    };
    const Row rows[] = {
        {"missing file", (dir_ / "none.dat").string(), 51544.5, ephemerisFileMissing},
        {"first day 0h", path_, fileFirst, ephemerisBeforeRange},
        {"before the file", path_, fileFirst - 400.0, ephemerisBeforeRange},
        {"within the first ten days", path_, fileFirst + 9.5, ephemerisBeforeRange},
        {"in the last block", path_, fileFirst + 71.0, ephemerisAfterRange},
        {"after the file", path_, fileFirst + 500.0, ephemerisAfterRange},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanetPoints p;
        p.fill(PlanetPointData{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
        const PlanetPoints before = p;
        const EphmerisTime m = std::llround(row.day * 86400);
        EXPECT_EQ(
            PlanetPointDataRead(m, placeLongitude, placeLatitude, row.path, modeMeanGeometric, nodeFromFile, 0, 0, p),
            row.code);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        if (row.code == ephemerisFileMissing) {
            std::int32_t code = 0;
            EXPECT_THROW(PlanetPointDataRead2(m, placeLongitude, placeLatitude, row.path, modeMeanGeometric,
                                              nodeFromFile, 0, 0, pointSun, code),
                         runtime::EInOutError);
        } else {
            for (std::int32_t point : {pointSun, pointMoon, pointLunarNode, pointPartOfFortune}) {
                std::int32_t code = -1;
                PlanetPointDataRead2(m, placeLongitude, placeLatitude, row.path, modeMeanGeometric, nodeMean, 0, 0,
                                     point, code);
                EXPECT_EQ(code, row.code) << "single point " << point;
            }
        }
    }
}

// The single-point reader gives what the full reader puts at the same index.
// The reader keeps what it worked out for the last moments on its thread
// (the delta T of the month, the planets' light-time series about the last
// day): a moment read after any others gives what a thread that has read
// nothing before gives. Forward by the hour over midnights and a block's
// end, back again, jumps across the file and back.
TEST_F(EphemerisReaderTest, AMomentReadsTheSameWhateverWasReadBefore) {
    const EphmerisTime start = static_cast<EphmerisTime>(51538.8 * 86400);  // block 1 ends at 51540
    std::vector<EphmerisTime> moments;
    for (int h = 0; h < 36; ++h) moments.push_back(start + h * 3600);
    for (int h = 36; h-- > 0;) moments.push_back(start + h * 3600 + 7);
    for (double day : {51575.2, 51531.6, 51575.2, 51555.0, 51555.0}) moments.push_back(std::llround(day * 86400));
    for (const EphmerisTime m : moments) {
        SCOPED_TRACE(m);
        const PlanetPoints again = read(m, modeTrueApparent, nodeTrue, 1);
        PlanetPoints fresh{};
        std::thread([&] { fresh = read(m, modeTrueApparent, nodeTrue, 1); }).join();
        for (int point = 0; point < 24; ++point) {
            EXPECT_EQ(again[point].LP, fresh[point].LP) << point;
            EXPECT_EQ(again[point].BP, fresh[point].BP) << point;
            EXPECT_EQ(again[point].DC, fresh[point].DC) << point;
            EXPECT_EQ(again[point].DX, fresh[point].DX) << point;
            EXPECT_EQ(again[point].DR, fresh[point].DR) << point;
        }
    }
}

TEST_F(EphemerisReaderTest, SinglePointsMatchTheFullRead) {
    const EphmerisTime m = std::llround((fileFirst + 31.7) * 86400);
    for (std::uint8_t mode : {modeTrueGeometric, modeMeanGeometric, modeFixedEquinox}) {
        for (std::uint8_t kind : {nodeFromFile, nodeTrue, nodeMean}) {
            const EphmerisTime epoch = j2000 + 36525LL * 86400 * 3 / 2;
            const PlanetPoints all = read(m, mode, kind, 0, epoch);
            for (std::int32_t point = 0; point < 24; ++point) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " kind " << int(kind) << " point " << point);
                const PlanetPointData one = read2(m, mode, point, kind, epoch);
                if (point == pointPartOfFortune && mode == modeFixedEquinox) {
                    // Made of precessed parts, it stays in 0 to 360 here.
                    EXPECT_NEAR(turnDiff(one.LP, all[point].LP), 0.0, 1e-9);
                    EXPECT_GE(one.LP, 0.0);
                } else {
                    EXPECT_NEAR(one.LP, all[point].LP, 1e-9);
                }
                EXPECT_NEAR(one.DC, all[point].DC, 1e-9);
                EXPECT_EQ(one.DR, all[point].DR);
                if (point < 10 || point > 16 || kind == nodeFromFile) {
                    EXPECT_EQ(one.DX, all[point].DX);
                }
            }
        }
    }
}

// Any mode other than 0 to 4 reads as mode 1.
TEST_F(EphemerisReaderTest, UnknownModesReadAsMeanGeometric) {
    const PlanetPoints mean = read(j2000, modeMeanGeometric, nodeTrue, 1);
    for (std::uint8_t mode : {5, 9, 255}) {
        const PlanetPoints other = read(j2000, mode, nodeTrue, 1);
        for (int point = 0; point < 24; ++point) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " point " << point);
            EXPECT_EQ(other[point].LP, mean[point].LP);
            EXPECT_EQ(other[point].BP, mean[point].BP);
            EXPECT_EQ(other[point].DC, mean[point].DC);
            EXPECT_EQ(other[point].DX, mean[point].DX);
            EXPECT_EQ(other[point].DR, mean[point].DR);
        }
    }
}

// Nutation in longitude of the moment, in degrees (published values).
TEST_F(EphemerisReaderTest, TrueModesAddTheNutation) {
    // IAU 2000A at 2000-01-01 12h TT: -13.932" (the suite's own 35-term
    // series stays within a tenth of an arc second of it).
    const double nutation = -13.932 / 3600.0;
    const PlanetPoints mean = read(j2000, modeMeanGeometric, nodeTrue);
    const PlanetPoints truePos = read(j2000, modeTrueGeometric, nodeTrue);
    for (int point : storedPoints) {
        SCOPED_TRACE(point);
        EXPECT_NEAR(turnDiff(truePos[point].LP, mean[point].LP), nutation, 0.1 / 3600);
        if (point != pointLunarApogee && point != pointLunarNode) {
            EXPECT_EQ(truePos[point].DC, mean[point].DC) << "the declination is the file's";
        }
    }
    // The mean node and apogee take none.
    const PlanetPoints meanNode = read(j2000, modeTrueGeometric, nodeMean);
    const PlanetPoints meanNode1 = read(j2000, modeMeanGeometric, nodeMean);
    EXPECT_EQ(meanNode[15].LP, meanNode1[15].LP);
    EXPECT_EQ(meanNode[16].LP, meanNode1[16].LP);
}

// Apparent modes interpolate each body at the moment less its light time.
TEST_F(EphemerisReaderTest, ApparentModesSubtractTheLightTime) {
    const PlanetPoints mean = read(j2000, modeMeanGeometric);
    const PlanetPoints apparent = read(j2000, modeMeanApparent);
    const PlanetPoints trueApparent = read(j2000, modeTrueApparent);
    // The Sun is 0.9833 AU away on 2000-01-01: light time 0.005679 day.
    const double sunLightTime = 0.9833 * 0.0057755;
    EXPECT_NEAR(turnDiff(mean[0].LP, apparent[0].LP), motionOf(0).lpRate * sunLightTime, 2e-6);
    EXPECT_NEAR(turnDiff(mean[0].LP, trueApparent[0].LP), motionOf(0).lpRate * sunLightTime + 13.932 / 3600,
                0.1 / 3600);
    // Every further body takes a light time: point 23 at 50 AU, 0.2888 day.
    EXPECT_NEAR(turnDiff(mean[23].LP, apparent[23].LP), motionOf(23).lpRate * 0.28878, 1e-5);
    // Planets: a light time within the range of their distances from the
    // Earth (AU).
    struct Range {
        int point;
        double nearest, farthest;
    };
    for (const Range& r : {Range{2, 0.55, 1.45}, Range{3, 0.26, 1.74}, Range{4, 0.37, 2.68}, Range{5, 3.9, 6.5},
                           Range{7, 17.3, 21.1}, Range{8, 28.8, 31.4}}) {
        const double lag = turnDiff(mean[r.point].LP, apparent[r.point].LP) / motionOf(r.point).lpRate;
        EXPECT_GT(lag, r.nearest * 0.0057755) << r.point;
        EXPECT_LT(lag, r.farthest * 0.0057755) << r.point;
    }
    // The node and apogee of the file never do.
    EXPECT_EQ(apparent[15].LP, mean[15].LP);
    EXPECT_EQ(apparent[16].LP, mean[16].LP);

    // The single-point reader: the Sun takes its light time, nothing else.
    EXPECT_EQ(read2(j2000, modeMeanApparent, pointSun).LP, apparent[0].LP);
    for (std::int32_t point : {1, 2, 5, 9, 17, 23})
        EXPECT_EQ(read2(j2000, modeMeanApparent, point).LP, mean[point].LP) << point;
}

// Mode 4 moves every longitude to the equinox of the epoch and keeps it in
// -180 up to 180.
TEST_F(EphemerisReaderTest, FixedEquinoxPrecessesToTheEpoch) {
    // A century later. The suite's precession: 50.3878" a year at the mean
    // of the two days 51544.5, changing by 0.00000006707734" a year per day
    // of their sum: (50.3878 + 36525 x 0.00000006707734) x 100 = 5039.02".
    const EphmerisTime epoch = j2000 + 36525LL * 86400;
    const PlanetPoints mean = read(j2000, modeMeanGeometric, nodeMean);
    const PlanetPoints fixed = read(j2000, modeFixedEquinox, nodeMean, 0, epoch);
    for (int point = 0; point < 24; ++point) {
        SCOPED_TRACE(point);
        EXPECT_GE(fixed[point].LP, -180.0);
        EXPECT_LT(fixed[point].LP, 180.0);
        EXPECT_NEAR(turnDiff(fixed[point].LP, mean[point].LP), 5039.02 / 3600, 0.05 / 3600);
    }
    const PlanetPointData fortune = read2(j2000, modeFixedEquinox, pointPartOfFortune, nodeMean, epoch);
    EXPECT_GE(fortune.LP, 0.0);
    EXPECT_LT(fortune.LP, 360.0);
}

// The true node's and apogee's directions are those of their motion from a
// second before the moment to a second after it, through the weeks the
// fixture covers (where the apogee turns back and forth).
TEST_F(EphemerisReaderTest, TrueNodeAndApogeeDirectionsFollowTheirMotionOverTwoSeconds) {
    auto motion = [](double before, double after) {
        const double delta = std::remainder(after - before, 360.0);
        return std::fabs(delta) < 1e-8 ? 2 : delta < 0 ? 1 : 0;
    };
    int seen[3] = {};
    for (EphmerisTime m = (fileFirst + 12) * 86400LL; m < (fileFirst + 68) * 86400LL; m += 5831) {
        const PlanetPoints p = read(m, modeMeanGeometric, nodeTrue);
        EXPECT_EQ(p[15].DR, motion(TrueMoonPositionND(m - 1), TrueMoonPositionND(m + 1))) << m;
        double latitude = 0;
        EXPECT_EQ(p[16].DR, motion(TrueMoonEnchiten(m - 1, latitude), TrueMoonEnchiten(m + 1, latitude))) << m;
        ++seen[p[16].DR];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

// Published lunar node and apogee at J2000.0 (2000-01-01 12h TT).
TEST_F(EphemerisReaderTest, NodeKinds) {
    const PlanetPoints trueNode = read(j2000, modeMeanGeometric, nodeTrue);
    // The analytic Moon's values at J2000.0: node 123.9610, apogee 252.9258
    // at latitude 4.0095.
    EXPECT_NEAR(trueNode[15].LP, 123.9610, 1e-4);
    EXPECT_NEAR(trueNode[16].LP, 252.9258, 1e-4);
    EXPECT_NEAR(trueNode[16].BP, 4.0095, 1e-4);
    EXPECT_EQ(trueNode[15].BP, 0.0);
    EXPECT_EQ(trueNode[15].DX, 0.0);
    EXPECT_EQ(trueNode[16].DX, 0.0);
    // The true node moves back there at about 0.02 degree a day (the mean
    // rate -0.053 plus +0.036 of its 173-day term of 1.5 degrees).
    EXPECT_EQ(trueNode[15].DR, 1);
    EXPECT_EQ(trueNode[16].DR, 0);

    // Meeus (47.7) mean node 125.0445479 and mean perigee 83.3532465 + 180
    // at J2000.0.
    const PlanetPoints meanNode = read(j2000, modeMeanGeometric, nodeMean);
    EXPECT_NEAR(meanNode[15].LP, 125.04455, 2e-4);
    EXPECT_NEAR(meanNode[16].LP, 263.35325, 2e-4);
    EXPECT_EQ(meanNode[15].DR, 1);
    EXPECT_EQ(meanNode[16].DR, 0);
    EXPECT_EQ(meanNode[15].DX, 0.0);
    EXPECT_EQ(meanNode[16].DX, 0.0);
    // Apogee latitude: the orbit's 5.15669 degrees times the sine of the
    // apogee's distance from the node.
    EXPECT_NEAR(meanNode[16].BP, 5.15668983 * std::sin((263.35325 - 125.04455) * M_PI / 180), 1e-4);
    // Declinations of ecliptic points: sin dc = sin eps sin lp (node) with
    // the mean obliquity 23.43928 at J2000.0.
    EXPECT_NEAR(meanNode[15].DC,
                std::asin(std::sin(23.43928 * M_PI / 180) * std::sin(125.04455 * M_PI / 180)) * 180 / M_PI, 1e-3);

    // Node kind 0 reads them from the file.
    const PlanetPoints fromFile = read(j2000, modeMeanGeometric, nodeFromFile);
    EXPECT_NEAR(fromFile[15].LP, lpAt(15, 24.5), degreeTolerance);
    EXPECT_NEAR(fromFile[16].LP, lpAt(16, 24.5), degreeTolerance);

    // Any other kind leaves both as the template holds them, the rest filled.
    Plants[15].LP = 11.0;
    const PlanetPoints none = read(j2000, modeFixedEquinox, 3, 0, j2000 + 86400LL * 3650);
    EXPECT_EQ(none[15].LP, 11.0);
    EXPECT_EQ(none[16].LP, 0.0);
    EXPECT_EQ(none[16].DC, 0.0);
    EXPECT_NE(none[17].LP, 0.0);
    EXPECT_EQ(read2(j2000, modeMeanGeometric, pointLunarNode, 3).LP, 11.0);
}

// The topocentric flag moves only the Moon (and the Part of Fortune built
// on it), by no more than the Moon's horizontal parallax.
TEST_F(EphemerisReaderTest, TopocentricMoonOnly) {
    const PlanetPoints geo = read(j2000, modeMeanGeometric, nodeTrue, 0);
    const PlanetPoints topo = read(j2000, modeMeanGeometric, nodeTrue, 1);
    for (int point = 0; point < 24; ++point) {
        SCOPED_TRACE(point);
        if (point == pointMoon || point == pointPartOfFortune) {
            EXPECT_NE(topo[point].LP, geo[point].LP);
            EXPECT_LT(std::fabs(turnDiff(topo[point].LP, geo[point].LP)), 1.03);
        } else {
            EXPECT_EQ(topo[point].LP, geo[point].LP);
            EXPECT_EQ(topo[point].DC, geo[point].DC);
        }
    }
    EXPECT_NEAR(turnDiff(topo[14].LP, geo[14].LP), turnDiff(topo[1].LP, geo[1].LP), 1e-9);
    EXPECT_LT(std::fabs(topo[1].DC - geo[1].DC), 1.03);
}

// The angles come from the place and the moment; no file needed for 10 to
// 13 in the single-point reader.
TEST_F(EphemerisReaderTest, AnglesOfTheSinglePointReaderNeedNoFile) {
    const PlanetPoints all = read(j2000, modeMeanGeometric);
    const std::string missing = (dir_ / "none.dat").string();
    for (std::int32_t point = pointAscendant; point <= pointEastPoint; ++point) {
        std::int32_t code = -1;
        const PlanetPointData one = PlanetPointDataRead2(j2000, placeLongitude, placeLatitude, missing,
                                                         modeMeanGeometric, nodeFromFile, 0, 0, point, code);
        EXPECT_EQ(code, ephemerisReadOk);
        EXPECT_NEAR(one.LP, all[point].LP, 1e-9) << point;
    }
    // Point numbers the reader does not know give an empty record.
    for (std::int32_t point : {-1, 24, 47, 1000}) {
        std::int32_t code = -1;
        const PlanetPointData none = PlanetPointDataRead2(j2000, placeLongitude, placeLatitude, path_,
                                                          modeMeanGeometric, nodeFromFile, 0, 0, point, code);
        EXPECT_EQ(code, ephemerisReadOk);
        EXPECT_EQ(none.LP, 0.0);
        EXPECT_EQ(none.DC, 0.0);
    }
}

// Moments at the ends of the 64-bit range read as the time scales' limit
// (about three million years from the day count's origin): no arithmetic on
// them may overflow, and what comes back is what the limit gives.
TEST_F(EphemerisReaderTest, ExtremeMomentsReadAsTheLimit) {
    const EphmerisTime lowest = std::numeric_limits<EphmerisTime>::min();
    const EphmerisTime highest = std::numeric_limits<EphmerisTime>::max();
    for (const auto& [extreme, limit] : {std::pair{lowest, -momentLimit}, std::pair{highest, momentLimit}}) {
        SCOPED_TRACE(extreme);
        EXPECT_EQ(EphmerisTimeToEphmerisTimeDeltaTime(extreme), EphmerisTimeToEphmerisTimeDeltaTime(limit));
        for (std::int32_t point = pointAscendant; point <= pointEastPoint; ++point) {
            for (std::uint8_t mode : {modeMeanGeometric, modeFixedEquinox}) {
                std::int32_t code = -1;
                const PlanetPointData got = PlanetPointDataRead2(extreme, placeLongitude, placeLatitude, path_, mode,
                                                                 nodeFromFile, 0, extreme, point, code);
                const PlanetPointData want = PlanetPointDataRead2(limit, placeLongitude, placeLatitude, path_, mode,
                                                                  nodeFromFile, 0, limit, point, code);
                EXPECT_EQ(code, ephemerisReadOk);
                EXPECT_EQ(got.LP, want.LP) << "point " << point;
                EXPECT_EQ(got.DC, want.DC) << "point " << point;
                EXPECT_TRUE(std::isfinite(got.LP));
            }
        }
        // Outside the file: the range codes, never an overflowed block number.
        PlanetPoints points{};
        EXPECT_EQ(PlanetPointDataRead(extreme, placeLongitude, placeLatitude, path_, modeTrueApparent, nodeTrue, 1,
                                      extreme, points),
                  extreme < 0 ? ephemerisBeforeRange : ephemerisAfterRange);
        std::int32_t code = -1;
        PlanetPointDataRead2(extreme, placeLongitude, placeLatitude, path_, modeTrueApparent, nodeTrue, 1, extreme,
                             pointPartOfFortune, code);
        EXPECT_EQ(code, extreme < 0 ? ephemerisBeforeRange : ephemerisAfterRange);
        for (std::int32_t point : {pointLunarNode, pointLunarApogee}) {
            for (std::uint8_t kind : {nodeTrue, nodeMean}) {
                // Analytic points still need the moment's blocks; the range
                // code comes first.
                PlanetPointDataRead2(extreme, placeLongitude, placeLatitude, path_, modeTrueGeometric, kind, 0, 0,
                                     point, code);
                EXPECT_EQ(code, extreme < 0 ? ephemerisBeforeRange : ephemerisAfterRange);
            }
        }
        EXPECT_EQ(DistanceP(extreme, pointMars), DistanceP(limit, pointMars));
        EXPECT_EQ(TrueMoonPositionND(extreme), TrueMoonPositionND(limit));
    }
}

}  // namespace
}  // namespace astro
