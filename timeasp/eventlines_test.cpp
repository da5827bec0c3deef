// The timing-table file's lines, byte for byte: title and subject lines, the
// time blocks of the four layouts, aspect, orb, parallel and sign-ingress
// bodies, positions in both modes, and what the readers take back from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/testdir.h"
#include "search_fixture.h"
#include "shared/astro/timescales.h"

namespace timeasp {
namespace {

using testing::readBack;
using testing::SearchHarness;

const std::string G0 = pointGlyph(0), G1 = pointGlyph(1), G2 = pointGlyph(2), G4 = pointGlyph(4);
const std::string square = aspectGlyph(2);

EphmerisTime civil(double y, double mo, double d, double h, double mi, double s, double zoneHours = 9) {
    return astro::YYMMDDHHMSSCtoEphmerisTime(y, mo, d, h, mi, s, zoneHours / 24, 0);
}

// Natal Sun at 10 degrees; transit Mars at 0.5 degree a day, square to it at
// `exact` (a quarter and a sixteenth of a half-day step after a sample, so
// the interpolated moment is exact in binary).
void squareOfTransitMars(SearchHarness& h, EphmerisTime exact) {
    h.source.epoch = exact;
    h.source.motion[0] = {10, 0, 5, 0};
    h.source.motion[4] = {100, 0.5, 2, 0};
    h.s.PointSelect[rowN][0] = selected;
    h.s.PointSelect[rowT][4] = selected;
    h.s.AspectSelect[1][2] = selected;
}

TEST(TimingTableLines, TitleLineCarriesTheZoneRightAfterTheTitle) {
    struct Case {
        double zoneHours;
        const char* name;
        const char* line;
    } cases[] = {
        {9, "JST", "[Aspect Time] by VolarinKEB9    JST  2026/12/14"},
        {-3.5, "NST", "[Aspect Time] by VolarinKEB-3.5    NST  2026/12/14"},
    };
    for (const Case& c : cases) {
        SearchHarness h;
        h.s.BaseSettei.ddu = c.zoneHours / 24;
        h.s.BaseSettei.DTIMENAME = c.name;
        EXPECT_EQ(h.search.titleLine(), c.line);
        // what a reader takes: five characters after the title
        const std::string zone = h.search.titleLine().substr(std::string("[Aspect Time] by VolarinKEB").size(), 5);
        EXPECT_EQ(std::stod(zone), c.zoneHours);
    }
}

TEST(TimingTableLines, SubjectLineIsTransitOrThePerson) {
    SearchHarness h;
    h.s.PointSelect[rowT][3] = selected;
    h.s.UserPointSign = 3;  // a user point alone changes nothing
    h.s.PointSelect[rowN][userPointCell] = selected;
    for (int r = 0; r < rowCount; ++r) {
        h.search.RowEmpty[r] = 1;
        for (int p = 0; p < chartPointCount; ++p)
            if (h.s.PointSelect[r][p] == selected) h.search.RowEmpty[r] = 0;
    }
    EXPECT_EQ(h.search.subjectLine(), "  Transit");

    h.search.RowEmpty[rowRP] = 0;
    h.s.NatalShown.Dnay = "備考";
    h.s.HarmonicNumber = 7;
    h.s.HarmonicKind = 1;
    h.s.DivHarmonicPoint = 0;
    EXPECT_EQ(h.search.subjectLine(), "     試験 1990年01月01日12時00分 備考 " + G0 + "dh HN=7Ａ調波");
    h.s.HarmonicKind = 0;
    h.s.HarmonicNumber = 0.5;  // below 1: shown, though nothing is transformed
    h.s.DivHarmonicPoint = -1;
    EXPECT_EQ(h.search.subjectLine(), "     試験 1990年01月01日12時00分 備考 HN=0.5Ｋ調波");
}

TEST(TimingTableLines, OrbEventsOfASquareComeAsATripleInTimeOrder) {
    SearchHarness h;
    squareOfTransitMars(h, civil(2024, 3, 10, 3, 45, 0));
    h.s.OrbEventsOn = 1;
    h.s.OrbLimit = 1;
    h.s.PositionInfoOn = 0;
    h.period("20240301", "20240320");
    h.search.Listing();
    const std::string S0 = signGlyph(0), S3 = signGlyph(3);
    const std::vector<std::string> expected = {
        "2024年03月08日03時45分  " + G0 + "n " + square + G4 + "t Orb in   " + G0 + "n " + S0 + "10.00 " + square +
            " " + G4 + "t " + S3 + "09.00 Orb=1.00",
        "2024年03月10日03時45分  " + G0 + "n " + square + G4 + "t          " + G0 + "n " + S0 + "10.00 " + square +
            " " + G4 + "t " + S3 + "10.00",
        "2024年03月12日03時45分  " + G0 + "n " + square + G4 + "t Orb out  " + G0 + "n " + S0 + "10.00 " + square +
            " " + G4 + "t " + S3 + "11.00 Orb=1.00",
    };
    EXPECT_EQ(h.events(), expected);
    EXPECT_EQ(h.list[1].substr(0, 5), "     ");
}

TEST(TimingTableLines, SecondsModeAddsSecondsAndTheMovingPointInDegreesAndMinutes) {
    SearchHarness h;
    squareOfTransitMars(h, civil(2024, 3, 10, 3, 45, 0));
    h.s.PositionInfoOn = 0;
    h.s.PrecisionMode = precisionSeconds;
    h.s.AspectSelect[1][4] = selected;  // opposition too: never reached
    h.period("20240301", "20240320");
    h.search.Listing();
    ASSERT_EQ(h.events().size(), 1u);
    // declinations 5 and 2: a square shows their difference
    EXPECT_EQ(h.events()[0], "2024年03月10日03時45分00秒  " + G0 + "n " + square + G4 + "t   " + G0 + "n " +
                                 signGlyph(0) + "10.00 " + square + " " + G4 + "t " + signGlyph(3) + "10.00 / " + G4 +
                                 "t " + square + G0 + "n 10" + signGlyph(3) + "00 03ﾟ00");
}

// Progressed Sun one degree a year from 10 degrees, natal Moon at 40: the
// conjunction comes 30 years of 365.2422 days after the birth: 1990-01-01
// 12:00 + 10957.266 days = 2020-01-01 18:23:02 of terrestrial time, less
// the growth of delta T from 57 to 69 seconds: 18:22:50 civil time.
void progressedConjunction(SearchHarness& h) {
    h.source.motion[0] = {10, 0, 0, 0};
    h.source.motion[1] = {40, 0, 0, 0};
    h.s.ProgMethod = 5;
    h.s.PointSelect[rowN][1] = selected;
    h.s.PointSelect[rowP][0] = selected;
    h.s.AspectSelect[0][0] = selected;
    h.period("20191225", "20200110");
}

TEST(TimingTableLines, TimeBlocksOfTheFourLayoutsReadBackByByteColumns) {
    struct Case {
        const char* name;
        std::uint8_t precision;
        bool progressed;
        double year;
        const char* from;
        const char* to;
        std::string block;
        testing::ReadBack fields;  // what a reader takes
    } cases[] = {
        // 00:56:15 is 5/64 of a half-day step after a sample
        {"five minutes, transit",
         0,
         false,
         2024,
         "20240301",
         "20240320",
         "2024年03月10日00時55分  ",
         {2024, 3, 10, 0, 55, 0, ""}},
        {"minutes, transit",
         precisionMinutes,
         false,
         2024,
         "20240301",
         "20240320",
         "2024年03月10日00時56分  ",
         {2024, 3, 10, 0, 56, 0, ""}},
        {"seconds, transit",
         precisionSeconds,
         false,
         2024,
         "20240301",
         "20240320",
         "2024年03月10日00時56分15秒  ",
         {2024, 3, 10, 0, 56, 15, ""}},
        {"year 987", 0, false, 987, "9870301", "9870320", "0987年03月10日00時55分  ", {987, 3, 10, 0, 55, 0, ""}},
        {"year -5", 0, false, -5, "-50301", "-50320", "-0005年03月10日00時55分  ", {-5, 3, 10, 0, 55, 0, ""}},
        {"five minutes, progressed", 0, true, 0, "", "", "2020年01月01日18時  　  ", {2020, 1, 1, 18, 0, 0, ""}},
        {"seconds, progressed",
         precisionSeconds,
         true,
         0,
         "",
         "",
         "2020年01月01日18時22分  　  ",
         {2020, 1, 1, 18, 22, 0, "　  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchHarness h;
        h.s.PrecisionMode = c.precision;
        std::string body;
        if (c.progressed) {
            progressedConjunction(h);
            body = G1 + "n " + aspectGlyph(0) + G0 + "p ";
        } else {
            squareOfTransitMars(h, civil(c.year, 3, 10, 0, 56, 15));
            h.period(c.from, c.to);
            body = G0 + "n " + square + G4 + "t ";
        }
        h.search.Listing();
        ASSERT_EQ(h.events().size(), 1u);
        const std::string line = h.events()[0];
        EXPECT_EQ(line, c.block + body);
        // without orb events and positions: 24 + 10 bytes, 28 + 10 in
        // seconds mode, one more for a negative year
        const std::size_t blockBytes = (c.precision == precisionSeconds ? 28 : 24) + (c.year < 0 ? 1 : 0);
        EXPECT_EQ(runtime::utf8ToSjis(line).size(), blockBytes + 10);
        const testing::ReadBack r = readBack(line);
        EXPECT_EQ(r.year, c.fields.year);
        EXPECT_EQ(r.month, c.fields.month);
        EXPECT_EQ(r.day, c.fields.day);
        EXPECT_EQ(r.hour, c.fields.hour);
        EXPECT_EQ(r.minute, c.fields.minute);
        EXPECT_EQ(r.second, c.fields.second);
        EXPECT_EQ(r.text, c.fields.text + body.substr(0, body.size() - 1)) << "event text";
    }
}

TEST(TimingTableLines, SignIngressesForwardsAtZeroAndBackwardsAtTwentyNine) {
    SearchHarness h;
    const EphmerisTime exact = civil(2024, 3, 10, 3, 45, 0);  // 25/32 of a 0.2-day step
    h.source.epoch = exact;
    h.source.motion[0] = {30, 1, 0, 0};  // Sun enters Taurus
    h.source.motion[2] = {0, -1, 0, 0};  // Mercury goes back into Pisces
    h.s.PointSelect[rowT][0] = selected;
    h.s.PointSelect[rowT][2] = selected;
    h.s.SignIngressOn = 0;
    h.period("20240301", "20240320");
    h.search.Listing();
    const std::vector<std::string> expected = {
        "2024年03月10日03時45分  " + signGlyph(1) + " 0in" + G0 + "t ",
        "2024年03月10日03時45分  " + signGlyph(11) + "29in" + G2 + "t ",
    };
    EXPECT_EQ(h.events(), expected);
    EXPECT_EQ(readBack(h.events()[1]).text, signGlyph(11) + "29in" + G2 + "t");
}

TEST(TimingTableLines, ParallelsAreExactEventsWithoutOrbSuffix) {
    SearchHarness h;
    const EphmerisTime exact = civil(2024, 3, 10, 3, 45, 0);
    h.source.epoch = exact;
    h.source.motion[0] = {10, 0, 5, 0};
    h.source.motion[4] = {200, 0.5, 5, 0.25};  // declination passes 5, the natal Sun's
    h.s.PointSelect[rowN][0] = selected;
    h.s.PointSelect[rowT][4] = selected;
    h.s.AspectSelect[1][parallelColumn] = selected;
    h.s.AspectSelect[1][contraParallelColumn] = selected;
    h.s.OrbEventsOn = 1;
    h.s.OrbLimit = 1;
    h.s.PositionInfoOn = 0;
    h.s.PrecisionMode = precisionSeconds;
    h.period("20240301", "20240320");
    h.search.Listing();
    ASSERT_EQ(h.events().size(), 1u);
    const std::string parallel = aspectGlyph(parallelColumn);
    EXPECT_EQ(h.events()[0], "2024年03月10日03時45分00秒  " + G0 + "n " + parallel + G4 + "t          " + G0 + "n " +
                                 signGlyph(0) + "10.00 " + parallel + " " + G4 + "t " + signGlyph(6) + "20.00 / " + G4 +
                                 "t " + parallel + G0 + "n 20" + signGlyph(6) + "00 00ﾟ00");
}

TEST(TimingTableLines, FileHoldsTheListInCp932WithCrLf) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    squareOfTransitMars(h, civil(2024, 3, 10, 3, 45, 0));
    h.s.OrbEventsOn = 1;
    h.s.OrbLimit = 1;
    h.s.FileOutputOn = 1;
    h.s.OutputFileName = dir / "timeasp.asp";
    h.period("20240301", "20240320");
    h.search.Listing();
    EXPECT_EQ(h.s.FileOutputOn, 0);
    std::ifstream in(h.s.OutputFileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string expected;
    for (const auto& l : h.list) expected += runtime::utf8ToSjis(l) + "\r\n";
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(h.list.size(), 5u);
    // body at byte 25: Sun glyph in the user-defined area, then "n "
    const std::string line = runtime::utf8ToSjis(h.list[3]);
    EXPECT_EQ(line.substr(24, 4), "\xF0\x40n ");
}

}  // namespace
}  // namespace timeasp
