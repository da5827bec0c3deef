// The sexagenary engine: the cases of its own rules, a Sun of the test's
// choosing for the switching days, and the oracle tables (lunar-javascript
// 1.7.7, written once by tools/eastern_fixtures/make_fixture.mjs).
#include "sexagenary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "shared/astro/timescales.h"

namespace eastern {
namespace {

constexpr double kJst = 0.375;
constexpr std::uint8_t kTrueApparent = 2;

SunLongitudeReader fileSun() { return ephemerisSunReader(KEB32_TEST_EPHEMERIS, kTrueApparent); }

SexagenaryInput nineStarKi(double date, double time, std::int32_t mode = modeImmediate, double lon = 135.0) {
    SexagenaryInput in;
    in.mode = mode;
    in.longitude = lon;
    in.zone = kJst;
    in.dayNumber = astro::DYDTtoJuliandays(date, time, kJst, 0);
    return in;
}

std::string ganzhi(const SexagenaryPillar& p) {
    return std::string(kStemNames[static_cast<std::size_t>(p.stem)]) + kBranchNames[static_cast<std::size_t>(p.branch)];
}

// A Sun that moves uniformly and stands at 270 degrees at the moment `solstice`
// (modified Julian day, universal time).
SunLongitudeReader uniformSun(double solstice) {
    return [solstice](astro::EphmerisTime moment, std::int32_t& code) {
        code = 0;
        const double t = dayNumberOfEphmerisTime(moment);
        return std::fmod(270.0 + (t - solstice) * 360.0 / 365.2422 + 3600.0, 360.0);
    };
}

// The shifted day number's constant at a longitude.
double shiftAt(double lon) { return kDayShift + lon / 360.0; }

std::vector<std::vector<std::string>> readCsv(const std::string& name) {
    std::ifstream in(std::string(EASTERN_FIXTURE_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// ---------------------------------------------------------------------------

struct PillarCase {
    const char* name;
    double date, time;
    bool nenshinden;
    int pillar;
    const char* ganzhi;
    int index;      // -1: not checked
    int star;       // 0: not checked
    int direction;  // -1: not checked
};

class EnginePillars : public ::testing::TestWithParam<PillarCase> {};

TEST_P(EnginePillars, GivesThePillarOfTheMoment) {
    const PillarCase& c = GetParam();
    SexagenaryInput in = nineStarKi(c.date, c.time);
    in.nenshinden = c.nenshinden;
    const SexagenaryResult r = SexagenaryStarEngine(in, fileSun());
    ASSERT_EQ(r.code, 0);
    const SexagenaryPillar& p = r.pillars[static_cast<std::size_t>(c.pillar)];
    EXPECT_EQ(ganzhi(p), c.ganzhi);
    if (c.index >= 0) {
        EXPECT_EQ(p.index, c.index);
    }
    if (c.star > 0) {
        EXPECT_EQ(p.star, c.star);
    }
    if (c.direction >= 0) {
        EXPECT_EQ(r.direction, c.direction);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnginePillars,
    ::testing::Values(
        PillarCase{"Noon2000_01_01_is_day_54", 20000101, 120000, false, pillarDay, "戊午", 54, 0, -1},
        PillarCase{"Year1984_after_Risshun", 19840301, 120000, false, pillarYear, "甲子", 120, 7, -1},
        PillarCase{"Year1984_nenshinden", 19840301, 120000, true, pillarYear, "甲子", 120, 9, -1},
        PillarCase{"Year_before_Risshun_is_the_old_year", 19840120, 120000, false, pillarYear, "癸亥", 119, 8, -1},
        PillarCase{"Tora_month_1984", 19840220, 120000, false, pillarMonth, "丙寅", 2, 8, -1},
        PillarCase{"Ne_month_in_December_1984", 19841220, 120000, false, pillarMonth, "丙子", 12, 7, -1},
        // Before 小寒 the 子 month of the old year goes on into January.
        PillarCase{"Ne_month_goes_on_in_January", 19850103, 120000, false, pillarMonth, "丙子", 12, 7, -1},
        PillarCase{"Ushi_month_after_Shokan", 19850110, 120000, false, pillarMonth, "丁丑", 13, 6, -1},
        PillarCase{"Kasshi_day_ne_hour_rising", 20000107, 3000, false, pillarHour, "甲子", 0, 1, 0},
        PillarCase{"Kasshi_day_ne_hour_falling", 20000705, 3000, false, pillarHour, "甲子", 0, 9, 1},
        PillarCase{"Itchu_day_ne_hour", 20000108, 3000, false, pillarHour, "丙子", 12, 0, -1},
        PillarCase{"At_22_59_still_the_day", 20000101, 225900, false, pillarDay, "戊午", 54, 0, -1},
        PillarCase{"At_23_00_the_next_day", 20000101, 230000, false, pillarDay, "己未", 55, 0, -1},
        PillarCase{"At_23_00_the_next_days_ne_hour", 20000101, 230000, false, pillarHour, "甲子", 120, 0, -1}),
    [](const ::testing::TestParamInfo<PillarCase>& i) { return std::string(i.param.name); });

TEST(Engine, ModeOneMovesTheSwitchingDayToTheFollowingKogoDay) {
    // A December solstice 29 days after the 甲子 day MJD 51850 (2000-11-02).
    const double c = shiftAt(135);
    const double solstice = 51850 + 29 + 0.5 - c;
    const SunLongitudeReader sun = uniformSun(solstice);
    auto at = [&](double date, double time) {
        return SexagenaryStarEngine(nineStarKi(date, time, modeNearestLeap), sun);
    };
    // 甲午 is MJD 51880, 2000-12-02; it begins at 23:00 on 12-01.
    const SexagenaryResult before = at(20001201, 225900);
    const SexagenaryResult after = at(20001201, 230000);
    EXPECT_EQ(before.direction, 1);
    EXPECT_EQ(after.direction, 0);
    EXPECT_EQ(ganzhi(after.pillars[pillarDay]), "甲午");
    // Counted from the 甲午 day less the thirty leap days: rising star of -30.
    EXPECT_EQ(after.pillars[pillarDay].star, 7);
    // The hour star turns with the day star (the 子 hour of the new day).
    EXPECT_EQ(after.pillars[pillarHour].star, risingStar(after.pillars[pillarHour].index));
    EXPECT_EQ(before.pillars[pillarHour].star, fallingStar(before.pillars[pillarHour].index));
    // Mode 2 keeps the 甲子 day after the solstice (R = 29 < 30: on or before).
    EXPECT_EQ(SexagenaryStarEngine(nineStarKi(20001201, 230000, modeNearest), sun).direction, 0);
    EXPECT_EQ(SexagenaryStarEngine(nineStarKi(20001101, 225900, modeNearest), sun).direction, 1);
    EXPECT_EQ(SexagenaryStarEngine(nineStarKi(20001101, 230000, modeNearest), sun).direction, 0);
}

TEST(Engine, ModeThreeSwitchesSixtyDaysAfterASolsticeOnAKasshiDay) {
    // The December solstice at noon of the 甲子 day MJD 51850.
    const double c = shiftAt(135);
    const SunLongitudeReader sun = uniformSun(51850 + 0.5 - c);
    auto at = [&](double date, double time) { return SexagenaryStarEngine(nineStarKi(date, time, modeAfter), sun); };
    // 51910 is 2001-01-01; it begins at 23:00 on 2000-12-31.
    const SexagenaryResult before = at(20001231, 225900);
    const SexagenaryResult after = at(20001231, 230000);
    EXPECT_EQ(before.direction, 1);
    EXPECT_EQ(after.direction, 0);
    EXPECT_EQ(ganzhi(after.pillars[pillarDay]), "甲子");
    EXPECT_EQ(after.pillars[pillarDay].star, 1);
    EXPECT_EQ(at(20001102, 120000).direction, 1);  // the solstice's own day
}

TEST(Engine, FourPillarsDayStarChangesWithTheDayPillar) {
    // A solstice at a quarter past the hour, so that a count from the solstice
    // moment itself would change the star at another time of day.
    const double lon = 135;
    const double c = shiftAt(lon);
    const SunLongitudeReader sun = uniformSun(51850 + 0.3 - c);
    SexagenaryInput in;
    in.variant = SexagenaryVariant::FourPillars;
    in.longitude = lon;
    in.zone = kJst;
    // The day pillar changes where the universal day number + c is whole.
    const double boundary = 51960 - c;
    std::vector<SexagenaryResult> r;
    for (double offsetMinutes : {-600.0, -1.0, 1.0, 600.0}) {
        in.moment = ephmerisTimeOfDayNumber(boundary + offsetMinutes / 1440.0);
        r.push_back(SexagenaryStarEngine(in, sun));
    }
    EXPECT_EQ(r[0].pillars[pillarDay].index, r[1].pillars[pillarDay].index);
    EXPECT_EQ(r[0].pillars[pillarDay].star, r[1].pillars[pillarDay].star);
    EXPECT_EQ(r[2].pillars[pillarDay].index, r[3].pillars[pillarDay].index);
    EXPECT_EQ(r[2].pillars[pillarDay].star, r[3].pillars[pillarDay].star);
    EXPECT_EQ(r[2].pillars[pillarDay].index, (r[1].pillars[pillarDay].index + 1) % 60);
    const int step = r[1].direction == 1 ? -1 : 1;
    EXPECT_EQ(r[2].pillars[pillarDay].star, (r[1].pillars[pillarDay].star - 1 + step + 9) % 9 + 1);
}

// Local mean time is universal time plus longitude x 240 seconds. Around
// 23:00 and 13:00 local mean time of dates in 1950, 2000 and 2040 the day
// pillar (at 23:00) and the hour pillar change within the second of that
// instant, in both programs' forms of the moment. Expected pillars: the
// sexagenary day of the civil date counts on from 2000-01-01, 戊午 (54), and
// the hour stem follows the day stem (甲 and 己 days begin with 甲子).
TEST(Engine, DayAndHourChangeAtTheInstantOfLocalMeanTime) {
    using namespace std::chrono;
    const SunLongitudeReader sun = fileSun();
    struct Case {
        int y, m, d, hour;
        double lon;
    };
    const Case cases[] = {{1950, 3, 10, 23, 135.0},  {1950, 8, 21, 13, 139.75}, {2000, 1, 1, 23, 135.0},
                          {2000, 6, 30, 13, 127.5},  {2040, 2, 14, 23, 141.25}, {2040, 11, 3, 13, 135.0}};
    for (const Case& k : cases) {
        const sys_days civil = year{k.y} / k.m / k.d;
        const int mjd = (civil - sys_days{year{1858} / November / 17}).count();
        const int daysFrom2000 = (civil - sys_days{year{2000} / January / 1}).count();
        // The instant in universal seconds since modified Julian day 0.
        const std::int64_t lmtInstant = static_cast<std::int64_t>(mjd) * 86400 + k.hour * 3600 -
                                        static_cast<std::int64_t>(std::llround(k.lon * 240.0));
        for (const std::int64_t offset : {-120, -1, 1, 120}) {
            const bool after = offset > 0;
            const int dayIndex = floorMod(54 + daysFrom2000 + (after && k.hour == 23 ? 1 : 0), 60);
            const int branch = k.hour == 23 ? (after ? 0 : 11) : (after ? 7 : 6);
            const int hourStem = floorMod(2 * stemOf(dayIndex) + branch, 10);
            const double ut = static_cast<double>(lmtInstant + offset) / 86400.0;
            SexagenaryInput nsk;
            nsk.longitude = k.lon;
            nsk.zone = kJst;
            nsk.dayNumber = ut;
            SexagenaryInput fp = nsk;
            fp.variant = SexagenaryVariant::FourPillars;
            fp.moment = ephmerisTimeOfDayNumber(ut);
            for (const SexagenaryInput& in : {nsk, fp}) {
                const SexagenaryResult r = SexagenaryStarEngine(in, sun);
                const bool fourPillars = in.variant == SexagenaryVariant::FourPillars;
                ASSERT_EQ(r.code, 0);
                EXPECT_EQ(r.pillars[pillarDay].index, dayIndex)
                    << k.y << "-" << k.m << "-" << k.d << " " << k.hour << ":00 LMT " << offset << " s"
                    << (fourPillars ? " four pillars" : " nine star ki");
                EXPECT_EQ(r.pillars[pillarHour].branch, branch)
                    << k.y << "-" << k.m << "-" << k.d << " " << k.hour << ":00 LMT " << offset << " s"
                    << (fourPillars ? " four pillars" : " nine star ki");
                EXPECT_EQ(r.pillars[pillarHour].stem, hourStem) << k.y << "-" << k.m << "-" << k.d << " " << offset;
            }
        }
    }
}

TEST(Engine, MomentsBefore1858CountWholeDaysAndDoubleHours) {
    // Days from 1850-01-07 to the 甲子 day 2000-01-07, counted by the civil calendar.
    using namespace std::chrono;
    const int days = (sys_days{year{2000} / January / 7} - sys_days{year{1850} / January / 7}).count();
    const int expected = ((-days) % 60 + 60) % 60;
    const SunLongitudeReader sun = uniformSun(-3200.25);
    for (double time : {3000.0, 120000.0}) {
        const SexagenaryResult r = SexagenaryStarEngine(nineStarKi(18500107, time), sun);
        EXPECT_EQ(r.pillars[pillarDay].index, expected) << time;
        const int h = time < 10000 ? 0 : 6;  // 00:30 is the 子 hour, 12:00 the 午 hour
        EXPECT_EQ(r.pillars[pillarHour].index, (h + 12 * expected) % 180) << time;
    }
    // 23:30 of the day before is already the 子 hour of 1850-01-07.
    const SexagenaryResult late = SexagenaryStarEngine(nineStarKi(18500106, 233000), sun);
    EXPECT_EQ(late.pillars[pillarDay].index, expected);
    EXPECT_EQ(late.pillars[pillarHour].index, (12 * expected) % 180);
    // Mode 0 anchors the count on the 甲子 day of the coming solstice: a June
    // solstice at shifted noon of the 甲子 day MJD -3110 (1850-06) makes that
    // morning 一白 of the rising count.
    const double c = shiftAt(135);
    const double kasshi = -3110;
    const SunLongitudeReader june = uniformSun(kasshi + 0.5 - c - 182.6211);
    SexagenaryInput in = nineStarKi(0, 0);
    in.dayNumber = kasshi + 0.2 - c;
    const SexagenaryResult r = SexagenaryStarEngine(in, june);
    EXPECT_EQ(r.direction, 0);
    EXPECT_EQ(r.pillars[pillarDay].index, 0);
    EXPECT_EQ(r.pillars[pillarDay].star, 1);
}

TEST(Engine, MomentOutsideTheEphemerisFileIsReported) {
    EXPECT_NE(SexagenaryStarEngine(nineStarKi(18900601, 120000), fileSun()).code, 0);
    EXPECT_NE(SexagenaryStarEngine(nineStarKi(21010601, 120000), fileSun()).code, 0);
    EXPECT_EQ(SexagenaryStarEngine(nineStarKi(20500601, 120000), fileSun()).code, 0);
}

TEST(Engine, MissingEphemerisFileIsTheRunTimesIoError) {
    const SunLongitudeReader sun = ephemerisSunReader("/nonexistent/TavoKEBephemeris.dat", kTrueApparent);
    EXPECT_THROW(SexagenaryStarEngine(nineStarKi(20000101, 120000), sun), runtime::EInOutError);
}

// ---------------------------------------------------------------------------
// The search.

TEST(SolarSearch, SectionalTermsAgreeWithTheOracleWithinTwoMinutes) {
    const SunLongitudeReader sun = fileSun();
    int compared = 0;
    for (const auto& row : readCsv("terms.csv")) {
        const int y = std::stoi(row[0]);
        if (y < 1901 || y > 2099) continue;
        for (int i = 0; i < 12; ++i) {
            const double expected = std::stod(row[static_cast<std::size_t>(i + 1)]) - 2400000.5;
            // Start three days before; the search runs to the nearest crossing.
            const SolarCrossing s = FindSolarLongitudeTime(285.0 + 30.0 * i, ephmerisTimeOfDayNumber(expected - 3.0),
                                                           SexagenaryVariant::NineStarKi, sun);
            ASSERT_EQ(s.code, 0);
            EXPECT_NEAR((s.dayNumber - expected) * 1440.0, 0.0, 2.0) << y << " term " << i;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 199 * 12);
}

TEST(SolarSearch, FourPillarsSearchEndsOnAWholeSecondNearTheCrossing) {
    const SunLongitudeReader sun = fileSun();
    const double day = astro::DYDTtoJuliandays(20200601, 0, 0, 0);
    const SolarCrossing nsk =
        FindSolarLongitudeTime(90, ephmerisTimeOfDayNumber(day), SexagenaryVariant::NineStarKi, sun);
    const SolarCrossing fp =
        FindSolarLongitudeTime(90, ephmerisTimeOfDayNumber(day), SexagenaryVariant::FourPillars, sun);
    EXPECT_NEAR(static_cast<double>(fp.moment - nsk.moment), 0.0, 2.0);
    EXPECT_DOUBLE_EQ(fp.dayNumber, dayNumberOfEphmerisTime(fp.moment));
}

TEST(SolarSearch, StartJustAfterASolsticeFindsTheNextCrossingNotTheOneAfter) {
    // Starts every ten minutes over the twelve hours after the June solstice
    // of 2020: the December solstice searched from there is the one of 2020.
    const SunLongitudeReader sun = fileSun();
    const double june =
        FindSolarLongitudeTime(90, ephmerisTimeOfDayNumber(59020.0), SexagenaryVariant::NineStarKi, sun).dayNumber;
    const double december =
        FindSolarLongitudeTime(270, ephmerisTimeOfDayNumber(59200.0), SexagenaryVariant::NineStarKi, sun).dayNumber;
    for (int k = 1; k <= 72; ++k) {
        const double start = june + k / 144.0;
        const SolarCrossing s =
            FindSolarLongitudeTime(270, ephmerisTimeOfDayNumber(start), SexagenaryVariant::NineStarKi, sun);
        EXPECT_NEAR((s.dayNumber - december) * 1440.0, 0.0, 0.1) << "start " << k * 10 << " minutes after";
    }
}

// ---------------------------------------------------------------------------
// The oracle tables.

TEST(EngineOracle, PillarsAndStarsAgreeWithLunarJavascript) {
    const SunLongitudeReader sun = fileSun();
    int rows = 0;
    for (const auto& row : readCsv("pillars.csv")) {
        const std::string& utc = row[0];  // yyyy-mm-ddThh:mm:ss
        const double date =
            std::stod(utc.substr(0, 4)) * 10000 + std::stod(utc.substr(5, 2)) * 100 + std::stod(utc.substr(8, 2));
        const double time =
            std::stod(utc.substr(11, 2)) * 10000 + std::stod(utc.substr(14, 2)) * 100 + std::stod(utc.substr(17, 2));
        SexagenaryInput in;
        in.longitude = std::stod(row[1]);
        in.zone = kJst;
        in.dayNumber = astro::DYDTtoJuliandays(date, time, 0, 0);
        const SexagenaryResult r = SexagenaryStarEngine(in, sun);
        ASSERT_EQ(r.code, 0) << utc;
        EXPECT_EQ(ganzhi(r.pillars[pillarYear]), row[2]) << utc << " lon " << row[1];
        EXPECT_EQ(ganzhi(r.pillars[pillarMonth]), row[3]) << utc << " lon " << row[1];
        EXPECT_EQ(ganzhi(r.pillars[pillarDay]), row[4]) << utc << " lon " << row[1];
        EXPECT_EQ(ganzhi(r.pillars[pillarHour]), row[5]) << utc << " lon " << row[1];
        EXPECT_EQ(r.pillars[pillarYear].star, std::stoi(row[6])) << utc;
        EXPECT_EQ(r.pillars[pillarMonth].star, std::stoi(row[7])) << utc;
        ++rows;
    }
    EXPECT_EQ(rows, 360);
}

// On 31 December and 1 January of every year from 1904 to 2096, leap years
// and common ones, both programs' year pillars and year stars are the
// package's.
TEST(EngineOracle, YearPillarsAroundNewYearAgreeWithLunarJavascript) {
    const SunLongitudeReader sun = fileSun();
    int rows = 0;
    for (const auto& row : readCsv("yearends.csv")) {
        const std::string& utc = row[0];
        const double date =
            std::stod(utc.substr(0, 4)) * 10000 + std::stod(utc.substr(5, 2)) * 100 + std::stod(utc.substr(8, 2));
        const double time = std::stod(utc.substr(11, 2)) * 10000 + std::stod(utc.substr(14, 2)) * 100;
        SexagenaryInput nsk;
        nsk.longitude = std::stod(row[1]);
        nsk.zone = kJst;
        nsk.dayNumber = astro::DYDTtoJuliandays(date, time, 0, 0);
        SexagenaryInput fp = nsk;
        fp.variant = SexagenaryVariant::FourPillars;
        fp.moment = ephmerisTimeOfDayNumber(nsk.dayNumber);
        const SexagenaryResult a = SexagenaryStarEngine(nsk, sun);
        const SexagenaryResult b = SexagenaryStarEngine(fp, sun);
        ASSERT_EQ(a.code, 0) << utc;
        ASSERT_EQ(b.code, 0) << utc;
        EXPECT_EQ(ganzhi(a.pillars[pillarYear]), row[2]) << utc << " nine star ki";
        EXPECT_EQ(ganzhi(b.pillars[pillarYear]), row[2]) << utc << " four pillars";
        EXPECT_EQ(a.pillars[pillarYear].star, std::stoi(row[3])) << utc << " nine star ki";
        EXPECT_EQ(b.pillars[pillarYear].star, std::stoi(row[3])) << utc << " four pillars";
        ++rows;
    }
    EXPECT_EQ(rows, 1920);
}

TEST(EngineOracle, NearestKasshiDayStarsAgreeWithLunarJavascript) {
    const SunLongitudeReader sun = fileSun();
    int rows = 0;
    for (const auto& row : readCsv("daystars.csv")) {
        const std::string& d = row[0];
        const double date =
            std::stod(d.substr(0, 4)) * 10000 + std::stod(d.substr(5, 2)) * 100 + std::stod(d.substr(8, 2));
        const SexagenaryResult r = SexagenaryStarEngine(nineStarKi(date, 120000, modeNearest), sun);
        EXPECT_EQ(r.pillars[pillarDay].star, std::stoi(row[1])) << d;
        ++rows;
    }
    EXPECT_EQ(rows, 4018);
}

}  // namespace
}  // namespace eastern
