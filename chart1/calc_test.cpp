/*
 * Exercises HoroCalc and its helpers against a test ephemeris in a temporary program folder. The
 * Chart fixture loads the basic settings and the default settings of a fixed date. Each test then
 * sets the date, time and place through at(), calls HoroCalc and inspects the shared state.
 * Failing reads are checked through ScriptedDialogs, which must see exactly the expected messages;
 * recorded ChartWrite calls show what the wheel draws after a failure. The house tests call
 * HouseCusps or houseRows directly with chosen systems and latitudes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/test_support.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/houses.h"
#include "chart3/render/ringtime.h"
#include "chart3/settings/aspecttables.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"

namespace KEB32horon001 {
namespace {

using testing::ProgramFolder;
using platform::test::DialogKind;

// Degrees per radian; houseRows takes its angles in radians.
constexpr double kDeg = 180.0 / 3.141592653589793;

// A chart of the basic settings' zone computed with the program's options.
struct Chart : ProgramFolder {
    // HoroDefaultSettei also yields a position mode, which is copied into BaseSettei.BUNTEN so
    // that the reads use it.
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_EQ(astro::TAVOsettei(BaseSettei), 0);
        std::uint8_t bunten = 0;
        HoroDefaultSettei(Settei, bunten, 20240506, BaseSettei.ddu);
        BaseSettei.BUNTEN = bunten;
    }
    // Only the date, time and place change; the title Dnam stays as it was set.
    void at(double date, double time, double lon, double lat) {
        HoroData.Dymd = date;
        HoroData.Dhms = time;
        HoroData.Dlon = lon;
        HoroData.Dlat = lat;
    }
};

TEST_F(Chart, TheSiderealAngleCountsDaysOfTerrestrialTime) {
    // 2000-01-01 12:00 TT at Greenwich: s = (51544.5 - 40000) 1.002737909 + 0.671262.
    const astro::EphmerisTime noon = static_cast<astro::EphmerisTime>(51544.5 * 86400);
    // Going back through the civil date and time of zone ddu lets HoroCalc rebuild exactly the
    // same moment, which the next check requires.
    const chart3::CivilMoment civil = chart3::RingCivil(noon, BaseSettei.ddu);
    at(civil.date, civil.time, 0, 0);
    HoroCalc();
    EXPECT_EQ(HoroTime, noon);
    // s is about 11576.779 turns; its fraction, 0.779, times 2 pi is the value compared.
    EXPECT_NEAR(HoroSidereal, 4.894930910503071, 1e-12);
}

TEST_F(Chart, TheAscendantLiesJustAboveTheHorizonOfTheTerrestrialTimeAngle) {
    // The reader's Ascendant belongs to universal time; the house frame is
    // turned by the sidereal angle of terrestrial time, about 69 seconds
    // (0.29 degree) later in 2024.
    at(20240506, 70809, 139.7671, 35.6812);
    HoroCalc();
    // DC180 folds HX about zero, so the check holds on either side of 0 and 360.
    const double hx = std::fabs(astro::DC180(HoroPoints[10].HX));
    EXPECT_GT(hx, 0.1);
    EXPECT_LT(hx, 0.5);
    // Every point has all its frames.
    for (int k = 0; k < 12; ++k) {
        EXPECT_GE(HoroPoints[k].RA, 0.0) << k;
        EXPECT_LT(std::fabs(HoroPoints[k].HZ), 90.0) << k;
    }
}

bool drewText(const chart3::RecordingTarget& drawn, const std::string& text) {
    for (const chart3::DrawCall& c : drawn.Of(chart3::DrawCall::Text))
        if (c.text == text) return true;
    return false;
}

TEST_F(Chart, AMomentOutsideTheEphemerisShowsOneMessageAndKeepsTheChartAsItWas) {
    // A good chart with a title comes first, so the failing call has something to keep.
    at(20240506, 70809, 139.7671, 35.6812);
    HoroData.Dnam = "春分";
    ASSERT_TRUE(HoroCalc());
    const dialogs::NatalDataRecord shown = HoroData;
    const astro::EphmerisTime moment = HoroTime;
    const auto points = HoroPoints;
    const auto cusps = HouseCusp;

    // A line of another era: its date, its place and its title.
    at(-111130, 90000, 500, 95);
    HoroData.Dnam = "別の時代の行";
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, kEphemerisMessage);
    // One message is shown, and then HoroData, HoroTime, the points and the cusps must all equal
    // the copies taken above.
    EXPECT_FALSE(HoroCalc());
    EXPECT_EQ(HoroData.Dymd, shown.Dymd);
    EXPECT_EQ(HoroData.Dhms, shown.Dhms);
    EXPECT_EQ(HoroData.Dnam, "春分");
    EXPECT_EQ(HoroData.Dlon, shown.Dlon);
    EXPECT_EQ(HoroData.Dlat, shown.Dlat);
    EXPECT_EQ(HoroTime, moment);
    EXPECT_EQ(HoroPoints[1].LP, points[1].LP);
    EXPECT_EQ(HoroPoints[9].DC, points[9].DC);
    EXPECT_EQ(HouseCusp, cusps);
    chart3::RecordingTarget drawn;
    // The wheel drawn afterwards shows the kept date and title, not those of the failed line.
    ChartWrite(drawn, 800, 500);
    EXPECT_TRUE(drewText(drawn, dateTimeText(20240506, 70809)));
    EXPECT_FALSE(drewText(drawn, dateTimeText(-111130, 90000)));
    EXPECT_TRUE(drewText(drawn, "春分"));
}

TEST_F(Chart, BeforeAnyChartAMomentOutsideTheEphemerisDrawsTheWheelWithoutPoints) {
    // No chart has been computed in this fixture yet, so the failure sets HoroPointsMissing
    // instead of restoring an earlier chart.
    at(18500101, 0, 139.7671, 35.6812);
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, kEphemerisMessage);
    EXPECT_FALSE(HoroCalc());
    chart3::RecordingTarget drawn;
    ChartWrite(drawn, 800, 500);
    // At least three circles of the wheel still appear, with the requested date but no glyph.
    EXPECT_GE(drawn.Of(chart3::DrawCall::Circle).size(), 3u);
    EXPECT_TRUE(drewText(drawn, dateTimeText(18500101, 0)));
    for (int k = 0; k < kHoroPoints; ++k) EXPECT_FALSE(drewText(drawn, chart3::glyphText(k))) << "point " << k;
    for (const XY& corner : GlyphPos) EXPECT_EQ(corner.x, -20);
    // The next moment the file serves brings the points back.
    at(20240506, 70809, 139.7671, 35.6812);
    // A moment the file serves clears the missing state, and the glyphs return.
    ASSERT_TRUE(HoroCalc());
    chart3::RecordingTarget again;
    ChartWrite(again, 800, 500);
    EXPECT_TRUE(drewText(again, chart3::glyphText(0)));
}

// An ephemeris file that can serve no moment is named by its full path with
// what is wrong with it, not called missing or out of range; the file named
// as the basic settings name it (relative, "\\").
TEST_F(Chart, AnEphemerisFileThatCannotBeReadIsNamedWithWhatIsWrongWithIt) {
    namespace fs = std::filesystem;
    // The sound file's bytes, read before any case replaces the file.
    const std::string sound = runtime::readFileBytes(BaseSettei.EPHEMERIS);
    struct Case {
        const char* what;
        std::string bytes;  // the file's bytes; none: a folder in its place
        const char* word;
    };
    const Case cases[] = {
        {"a byte too many", sound + "x", "壊れています"},
        {"cut inside a block", sound.substr(0, sound.size() / 2 + 7), "壊れています"},
        {"zeroed", std::string(sound.size(), '\0'), "壊れています"},
        {"a folder", "", "フォルダー"},
    };
    at(20240506, 70809, 139.7671, 35.6812);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so the previous case's file or folder is gone.
        fs::remove_all(dir / "eph");
        fs::create_directories(dir / "eph");
        // With no bytes, a folder is created at the file's path instead of a file.
        if (c.bytes.empty()) {
            fs::create_directories(dir / "eph/TavoKEBephemeris.dat");
        } else {
            runtime::writeFileAtomic(dir / "eph/TavoKEBephemeris.dat", c.bytes);
        }
        // The relative, backslash path as the settings hold it; the message must still show the
        // full path under dir.
        BaseSettei.EPHEMERIS = "eph\\TavoKEBephemeris.dat";
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain);
        EXPECT_FALSE(HoroCalc());
        // Exactly one dialog per failed HoroCalc.
        ASSERT_EQ(dialogs.records().size(), 1u);
        const std::string& text = dialogs.records()[0].text;
        EXPECT_NE(text.find(dir / "eph/TavoKEBephemeris.dat"), std::string::npos) << text;
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
        // The wording of the generic out-of-range message must not appear.
        EXPECT_EQ(text.find("範囲外"), std::string::npos) << text;
    }
}

TEST_F(Chart, OnePointReadOutsideTheFileZeroesThePoint) {
    astro::PlanetPointData p;
    // The point is preset to nonzero values so that the zeroing is visible.
    p.LP = 5;
    p.DC = 5;
    p.DR = 1;
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, kEphemerisMessage);
    // A moment before the test ephemeris, so the read fails and the one message is expected.
    OnePointRead(0, p, 0, 0, astro::DYDTtoEphmerisTime(18500101, 0, 0, 0));
    EXPECT_EQ(p.LP, 0.0);
    EXPECT_EQ(p.DC, 0.0);
    EXPECT_EQ(p.DR, 0);
}

TEST_F(Chart, HighLatitudesGiveTheComputedSystemsEqualHousesForThatChartAndTheChoiceStays) {
    struct Case {
        std::uint8_t system;
        double latitude;
        bool equal;
    };
    // Systems 5, 6, 7 and 10 keep themselves at 80 degrees; the others become system 5 from 76
    // degrees in either hemisphere, 104 included, while 75.99 still keeps system 2.
    const Case cases[] = {
        {0, 76, true},   {0, -76, true}, {1, 80, true},  {2, 76, true},     {3, -77, true},
        {4, 76, true},   {8, 76, true},  {9, 89, true},  {6, 80, false},    {7, 80, false},
        {10, 80, false}, {5, 80, false}, {0, 104, true}, {2, 75.99, false},
    };
    at(20240506, 70809, 25.0, 0);
    HoroCalc();
    for (const Case& c : cases) {
        Settei.THO = c.system;
        HouseCusps(c.system, c.latitude, 25.0, HoroTime);
        EXPECT_EQ(Settei.THO, c.system) << int(c.system) << " at " << c.latitude;
        EXPECT_EQ(HouseSystemUsed, c.equal ? 5 : c.system) << int(c.system) << " at " << c.latitude;
        for (double cusp : HouseCusp) EXPECT_TRUE(std::isfinite(cusp));
        if (c.equal) {
            // Equal houses put cusp 3 exactly 90 degrees after the Ascendant.
            EXPECT_NEAR(astro::DC180(HouseCusp[3] - HoroEphPoints[10].LP - 90), 0, 1e-5);
        }
    }
    // Back at a lower latitude the chosen system is computed again.
    Settei.THO = 0;
    // Through HoroCalc with THO set to 0: 80 degrees gives system 5, then 35 degrees gives system
    // 0 again.
    at(20240506, 70809, 25.0, 80.0);
    HoroCalc();
    EXPECT_EQ(HouseSystemUsed, 5);
    at(20240506, 70809, 25.0, 35.0);
    HoroCalc();
    EXPECT_EQ(HouseSystemUsed, 0);
    EXPECT_EQ(Settei.THO, 0);
}

TEST_F(Chart, PlacidusAndKochWithoutCuspsGiveEqualHousesForThatCallAlone) {
    // At 70 degrees Placidus and Koch have no cusps at some sidereal angles:
    // those charts take the Equal houses and the setting stays.
    int equal = 0;
    // Two systems over 12 even hours make 24 charts; some, but not all, must come out Equal.
    for (const std::uint8_t system : {std::uint8_t{0}, std::uint8_t{4}}) {
        for (int hour = 0; hour < 24; hour += 2) {
            at(20240506, hour * 10000.0, 25.0, 70.0);
            Settei.THO = system;
            HoroCalc();
            EXPECT_EQ(Settei.THO, system);
            for (double cusp : HouseCusp) ASSERT_TRUE(std::isfinite(cusp));
            const double asc = HoroEphPoints[10].LP;
            bool isEqual = true;
            for (int j = 0; j < 12; ++j)
                isEqual = isEqual && std::fabs(astro::DC180(HouseCusp[j] - asc - 30.0 * j)) < 1e-5;
            equal += isEqual;
        }
    }
    EXPECT_GT(equal, 0);
    EXPECT_LT(equal, 24);
}

TEST(HouseRows, KochGivesTheMidheavenAtIndexNine) {
    std::array<double, 25> rows{};
    // A sidereal angle of 30 degrees and an obliquity of 23.44 degrees, both in radians, at
    // latitude 35 with tolerance 1e-5.
    chart3::houseRows(chart3::houseKoch, 30.0 / kDeg, 23.44 / kDeg, 35.0, 0, 0, 1e-5, rows);
    EXPECT_NEAR(rows[9], 32.1813977, 1e-6);
}

TEST_F(Chart, AnEpochAYearLaterShiftsTheComputedSystemsByItsPrecession) {
    at(20240506, 70809, 139.7671, 35.6812);
    for (const std::uint8_t system : {0, 1, 2, 3, 4, 8, 9}) {
        Settei.THO = system;
        // The same moment is computed in position mode 2, then in mode 4 with the epoch 31557600
        // seconds (365.25 days) after the moment.
        BaseSettei.BUNTEN = 2;
        HoroCalc();
        const std::array<double, 25> ofDate = HouseCusp;
        BaseSettei.BUNTEN = 4;
        Settei.SYU = HoroTime + 31557600;
        HoroCalc();
        // The number of rows compared: up to index 24 for system 1, 15 for system 3, 12 otherwise.
        const int last = system == 1 ? 24 : system == 3 ? 15 : 12;
        for (int i = 0; i <= last; ++i)
            EXPECT_NEAR(astro::DC180(HouseCusp[i] - ofDate[i]), 0.0140, 0.0001) << int(system) << " " << i;
    }
}

}  // namespace
}  // namespace KEB32horon001
