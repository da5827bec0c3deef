// The compatibility computation: the aspect test, the houses, the half sums
// on the dial, the entertainment scores and the chart slots read from the
// generated test ephemeris.
#include "compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32aisyou1 {
namespace {

double turn(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(CompatAspectFind, TakesTheLastAngleWithinTheOrbAndKeepsTheTightFlag) {
    struct Case {
        const char* name;
        double separation, wide, tight;
        int index, isTight;
    } cases[] = {
        {"exact conjunction", 0, 6, 3, 0, 1},
        {"semisextile within the tight orb", 32, 6, 3, 1, 1},
        {"square within the wide orb only", 94.5, 6, 3, 3, 0},
        {"no angle within the wide orb", 100, 6, 3, noAngle, 0},
        {"wide orb 16 matches 30 and 60: the later wins", 45, 16, 3, 2, 0},
        {"an earlier tight match keeps the flag", 44, 16, 14.5, 2, 1},
        {"a distance of 30 never matches", 90, 40, 0, 3, 1},
        {"exactly the wide orb matches", 186, 6, 3, 6, 0},
        {"opposition from the far side", 178, 6, 3, 6, 1},
    };
    for (const Case& c : cases) {
        std::int32_t index = -1, tight = -1;
        CompatAspectFind(c.separation, c.wide, c.tight, index, tight);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(tight, c.isTight) << c.name;
    }
}

TEST(CompatAspectFind, WholeSignSeparationsAreAlwaysTight) {
    for (int signs = 0; signs <= 6; ++signs) {
        std::int32_t index = -1, tight = -1;
        CompatAspectFind(signs * 30.0, 6, 3, index, tight);
        EXPECT_EQ(index, signs);
        EXPECT_EQ(tight, 1);
    }
}

TEST(HouseCusps, AscendantAndMidheavenAtLatitudeZeroAndSiderealAngleZero) {
    // theta = 2 pi frac((D - 40000) x 1.002737909 + 0.671262 + L / 360) is 0
    // at D = 40000 and L = 360 x (1 - 0.671262).
    const double longitude = 360 * (1 - 0.671262);
    ASSERT_NEAR(compatSiderealAngle(40000, longitude), 0.0, 1e-9);
    const Cusps c = HouseCusps(0, 0.0, longitude, 40000);
    EXPECT_NEAR(turn(c[0], 90), 0.0, 1e-6);
    EXPECT_NEAR(turn(c[9], 0), 0.0, 1e-6);
    EXPECT_EQ(c[12], c[0]);
}

TEST(HouseCusps, BeyondThePolarCirclesEveryCallEndsAndFallsBackToEqualHouses) {
    int equal = 0;
    for (double latitude : {67.0, 80.0, -80.0}) {
        for (int step = 0; step < 96; ++step) {
            const double day = 51544 + step * 0.25 / 24 * 10;
            const Cusps c = HouseCusps(0, latitude, 139.7, day);
            bool isEqual = true;
            for (int i = 0; i < 13; ++i) {
                ASSERT_TRUE(std::isfinite(c[static_cast<std::size_t>(i)])) << latitude << " " << day;
                EXPECT_GE(c[static_cast<std::size_t>(i)], 0.0);
                EXPECT_LT(c[static_cast<std::size_t>(i)], 360.0);
                if (std::fabs(turn(c[static_cast<std::size_t>(i % 12)], c[0] + 30.0 * (i % 12))) > 1e-9)
                    isEqual = false;
            }
            if (isEqual) ++equal;
        }
    }
    EXPECT_GT(equal, 0) << "latitude 80 leaves the arccos's range somewhere in a day";
}

TEST(WholeSignDistance, CountsSignsEitherWayRound) {
    struct Case {
        double a, b;
        int distance;
    } cases[] = {{0, 29.9, 0},  {0, 30, 1},    {10, 190, 6}, {350, 5, 1}, {5, 350, 1},
                 {100, 250, 5}, {359, 181, 5}, {45, 315, 3}, {15, 195, 6}};
    for (const Case& c : cases) EXPECT_EQ(WholeSignDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

TEST(RightAlignedNumber, NumbersBelowAThousandTakeFourCharacters) {
    EXPECT_EQ(RightAlignedNumber(0), "   0");
    EXPECT_EQ(RightAlignedNumber(7), "   7");
    EXPECT_EQ(RightAlignedNumber(42), "  42");
    EXPECT_EQ(RightAlignedNumber(100), " 100");
    EXPECT_EQ(RightAlignedNumber(1234), " 1234");
}

ChartSlot slotWith(std::initializer_list<std::pair<int, double>> points) {
    ChartSlot s;
    s.read = true;
    for (auto [point, lon] : points) s.LP[static_cast<std::size_t>(point)] = lon;
    return s;
}

TEST(HalfSums, FallOnTheDialOfHarmonicEight) {
    // Sun 350, Venus 20: the nearer midpoint is 5. Sun 10, node 100: 55,
    // which is 10 on a dial of 45 degrees.
    ChartSlot s = slotWith({{0, 350}, {3, 20}, {15, 100}});
    const auto h = halfSums(s, 8);
    EXPECT_NEAR(h[0].h, 5.0, 1e-12);
    s.LP[0] = 10;
    const auto h2 = halfSums(s, 8);
    EXPECT_NEAR(h2[1].h, 10.0, 1e-12);
    for (const HalfSum& x : h2) {
        EXPECT_GE(x.h, 0.0);
        EXPECT_LT(x.h, 45.0);
    }
    EXPECT_TRUE(h2[6].bad);
    EXPECT_TRUE(h2[8].bad);
    EXPECT_FALSE(h2[7].bad);
}

TEST(HalfSums, ZeroHarmonicTakesTheWholeCircle) {
    // A harmonic field that is no number reads 0: the dial is then the
    // whole circle instead of a division by zero.
    const ChartSlot s = slotWith({{0, 200}, {3, 260}});
    const auto h = halfSums(s, 0);
    EXPECT_NEAR(h[0].h, 230.0, 1e-12);
    std::array<ChartSlot, 5> chartSlots{};
    chartSlots[0] = s;
    chartSlots[1] = s;
    CompatSettings settings = darkScheme();
    settings.HN = 0;
    const HalfSumPageValues v = computeHalfSumPage(chartSlots, settings);
    for (const HalfSum& x : v.a) EXPECT_TRUE(std::isfinite(x.h));
    EXPECT_EQ(v.harmonic, 1.0);
}

TEST(HalfSums, SelectionSortSwapsEqualValuesOutOfTableOrder) {
    std::array<HalfSum, 14> list{};
    const double values[14] = {5, 5, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 14; ++i) list[static_cast<std::size_t>(i)] = {values[i], i, false};
    sortHalfSums(list);
    EXPECT_EQ(list[0].row, 2);
    EXPECT_EQ(list[1].row, 1);
    EXPECT_EQ(list[2].row, 0);
    for (int i = 3; i < 14; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].row, i);
}

TEST(HalfSums, ContactsNeedTheFoldedDifferenceStrictlyBelowTheOrb) {
    // A's Sun/Venus half sum at 20 (Sun 0, Venus 40); B's transit Moon at
    // 21 (slot 4) and B's natal Mars at 66 (= 21 + 45).
    std::array<ChartSlot, 5> chartSlots{};
    for (auto& s : chartSlots) {
        s.read = true;
        for (int i = 0; i < 24; ++i) s.LP[static_cast<std::size_t>(i)] = 300 + 0.37 * i;  // far from the axes
    }
    chartSlots[0].LP[0] = 0;
    chartSlots[0].LP[3] = 40;
    chartSlots[4].LP[1] = 21;
    chartSlots[1].LP[4] = 66;
    CompatSettings settings = darkScheme();
    settings.HOB = 1;  // difference of exactly 1: no contact
    HalfSumPageValues v = computeHalfSumPage(chartSlots, settings);
    const auto row0 = [&] {
        for (std::size_t k = 0; k < 14; ++k)
            if (v.a[k].row == 0) return k;
        return std::size_t{99};
    };
    ASSERT_NEAR(v.a[row0()].h, 20.0, 1e-12);
    for (const HalfSumContact& c : v.contacts[row0()]) EXPECT_FALSE(c.group < 2 && (c.point == 1 || c.point == 4));
    settings.HOB = 1.0001;
    v = computeHalfSumPage(chartSlots, settings);
    bool moonTransit = false, marsOfB = false;
    for (const HalfSumContact& c : v.contacts[row0()]) {
        if (c.point == 1 && c.suffix == 't' && c.group == 0) moonTransit = true;
        if (c.point == 4 && c.suffix == 'n' && c.group == 1) marsOfB = true;
    }
    EXPECT_TRUE(moonTransit);
    EXPECT_TRUE(marsOfB);
}

// Cusps 1 to 12 (the thirteenth is cusp 1).
Cusps cusps(std::initializer_list<double> twelve) {
    Cusps c{};
    std::size_t i = 0;
    for (double x : twelve) c[i++] = x;
    c[12] = c[0];
    return c;
}

TEST(CompatHouse, APointFiveDegreesBeforeACuspBelongsToNoHouse) {
    const Cusps c = cusps({0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
    EXPECT_EQ(compatHouseOf(25, c), 0);  // 5 before cusp 2
    EXPECT_EQ(compatHouseOf(24.9, c), 1);
    EXPECT_EQ(compatHouseOf(25.1, c), 2);  // within 5 degrees before cusp 2: house 2
    EXPECT_EQ(compatHouseOf(40, c), 2);
    EXPECT_EQ(compatHouseOf(350, c), 12);
    EXPECT_EQ(compatHouseOf(356, c), 1);
}

// Ten planets with no aspect among them except those a test sets up, the
// Part of Fortune and the node away from the houses tested.
std::array<double, 16> quietChart() {
    // Separations avoid 0-8, 54-66, 112-128 and 172-180 pairwise.
    return {100, 130, 160, 200, 245, 275, 305, 335, 15, 85, 100, 10, 0, 0, 290, 310};
}

TEST(CompatScore, TaurusHeldInsideHouseTwoAddsFiveAndVenusTrinesAndSextiles) {
    std::array<double, 16> x = quietChart();
    // Venus 200 with Jupiter 320 (trine) and Moon 260 (sextile).
    x[3] = 200;
    x[5] = 320;
    x[1] = 260;
    x[9] = 90;
    const Cusps held = cusps({345, 15, 75, 105, 135, 165, 195, 225, 255, 285, 300, 320});
    const Cusps notHeld = cusps({345, 15, 55, 105, 135, 165, 195, 225, 255, 285, 300, 320});
    for (int p = 0; p < 16; ++p)
        ASSERT_EQ(compatHouseOf(x[static_cast<std::size_t>(p)], held),
                  compatHouseOf(x[static_cast<std::size_t>(p)], notHeld))
            << "point " << p;
    std::int32_t s2h = 0, s8h = 0, s2n = 0, s8n = 0;
    CompatScore(x, held, s2h, s8h);
    CompatScore(x, notHeld, s2n, s8n);
    EXPECT_EQ(s2h - s2n, 5 + 2);
}

TEST(CompatScore, CuspEightInPiscesHoldsAriesRuledByMars) {
    std::array<double, 16> x = quietChart();
    // Mars 100 with the Sun at 220 (trine); nothing else aspects Mars, and
    // no point lies between 340 and 45.
    x = {220, 130, 150, 200, 100, 275, 305, 250, 290, 170, 110, 190, 0, 0, 300, 310};
    const Cusps held = cusps({135, 165, 195, 225, 255, 285, 315, 345, 45, 75, 95, 115});
    const Cusps notHeld = cusps({135, 165, 195, 225, 255, 285, 315, 345, 15, 75, 95, 115});
    for (int p = 0; p < 16; ++p)
        ASSERT_EQ(compatHouseOf(x[static_cast<std::size_t>(p)], held),
                  compatHouseOf(x[static_cast<std::size_t>(p)], notHeld))
            << "point " << p;
    std::int32_t s2h = 0, s8h = 0, s2n = 0, s8n = 0;
    CompatScore(x, held, s2h, s8h);
    CompatScore(x, notHeld, s2n, s8n);
    EXPECT_EQ(s8h - s8n, 5 + 1);
}

// Aspects of point p with the other planets: opposition (172 and more,
// when counted), trine 112-128, sextile 54-66, conjunction 8 and less.
int aspectsOf(const std::array<double, 16>& x, int p, bool opposition) {
    int n = 0;
    for (int q = 0; q < 10; ++q) {
        if (q == p) continue;
        const double d = std::fabs(astro::DC180(x[static_cast<std::size_t>(q)] - x[static_cast<std::size_t>(p)]));
        n += (opposition && d >= 172) + (d >= 112 && d <= 128) + (d >= 54 && d <= 66) + (d <= 8);
    }
    return n;
}

TEST(CompatScore, SecondHouseScoreOfAWorkedChart) {
    // Houses of 30 degrees from 0; Venus alone in house 2, in Taurus; the
    // Part of Fortune in Taurus and house 2; the node, the Ascendant and
    // the Midheaven elsewhere; no sign held inside house 2; the rulers of
    // cusps 1, 3, 5, 9, 10, 11 (Mars, Mercury, Sun, Jupiter, Saturn,
    // Uranus) outside house 2.
    const std::array<double, 16> x = {100, 130, 160, 40, 245, 275, 305, 335, 15, 85, 100, 10, 0, 0, 50, 310};
    const Cusps c = cusps({0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
    ASSERT_EQ(compatHouseOf(x[3], c), 2);
    ASSERT_EQ(aspectsOf(x, 3, true), 4);  // Sun, Mercury, Jupiter, Uranus
    const int venus = 4;
    const int expected = 3            // a planet in house 2
                         + 3          // Venus in house 2
                         + 3          // Venus in Taurus
                         + 2 * venus  // Venus's aspects, worth 2
                         + venus      // the ruler of cusp 2 (Taurus) is Venus
                         + aspectsOf(x, 3, false) + aspectsOf(x, 5, false) +
                         2;  // Part of Fortune in Taurus and in house 2
    std::int32_t s2 = 0, s8 = 0;
    CompatScore(x, c, s2, s8);
    EXPECT_EQ(s2, expected);
}

astro::CaptionTable testCaptions() {
    astro::CaptionTable c{};
    for (int i = 108; i <= 126; ++i) c[static_cast<std::size_t>(i)] = "<" + std::to_string(i) + ">";
    return c;
}

TEST(Entertainment, LoveAboveAHundredIsShownAsAHundred) {
    std::array<double, 16> a{}, b{};
    // A's Venus in Aries, B's Mars in Leo: trine by sign (95). A's Mars in
    // Taurus, B's Venus in Cancer: sextile by sign (70).
    a = {200, 230, 0, 10, 40, 0, 0, 0, 0, 0, 300, 0, 0, 0, 0, 0};
    b = {330, 290, 0, 100, 130, 0, 0, 0, 0, 0, 170, 0, 0, 0, 0, 0};
    const Cusps c = cusps({0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
    const EntertainmentValues v = computeEntertainment(a, b, c, c, testCaptions(), 6, 3);
    EXPECT_EQ(v.W[3][4], 4);
    EXPECT_EQ(v.W[4][3], 2);
    EXPECT_EQ(v.L, 100);
    EXPECT_EQ(v.listL, pointGlyph(3) + "m" + angleGlyph(4) + pointGlyph(4) + "f " + pointGlyph(4) + "m" +
                           angleGlyph(2) + pointGlyph(3) + "f ");
}

TEST(Entertainment, IdenticalPersonsConjoinEverywhere) {
    // Sun in Aries, Ascendant in Cancer: neither conjunct nor opposite by sign.
    const std::array<double, 16> a = {10, 75, 30, 140, 200, 250, 280, 310, 340, 260, 100, 5, 0, 0, 50, 170};
    const Cusps c = cusps({100, 130, 160, 190, 220, 250, 280, 310, 340, 10, 40, 70});
    const EntertainmentValues v = computeEntertainment(a, a, c, c, testCaptions(), 6, 3);
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(v.W[k][k], 0);
    EXPECT_EQ(v.E, 100);
    EXPECT_EQ(v.listE.rfind(pointGlyph(4) + "m" + angleGlyph(0) + pointGlyph(4) + "f ", 0), 0u);
    EXPECT_EQ(v.ascendant, "<113>" + pointGlyph(0) + angleGlyph(0) + pointGlyph(0) + " " + pointGlyph(10) +
                               angleGlyph(0) + pointGlyph(10) + " ");
    EXPECT_EQ(v.S2A, v.S2B);
    EXPECT_EQ(v.S8A, v.S8B);
    // Moon with Moon at 0 degrees is no contact of label 120 (trine only);
    // the Sun-Moon lines of label 118 need 0, 30 or 90 degrees apart.
    for (const EntertainmentContact& contact : v.contacts) EXPECT_NE(contact.label, 120);
}

TEST(Entertainment, ContactLinesTakeTheirLabelsAndAngles) {
    std::array<double, 16> a{}, b{};
    a[0] = 100;  // A's Sun
    a[1] = 10;   // A's Moon
    a[4] = 250;  // A's Mars
    b[0] = 10;   // B's Sun: A's Moon conjunct (label 118)
    b[1] = 220;  // B's Moon: A's Sun 120 (no label of Sun-Moon), A's Moon 150
    b[4] = 300;  // B's Mars
    const Cusps c = cusps({0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
    const EntertainmentValues v = computeEntertainment(a, b, c, c, testCaptions(), 6, 0);
    ASSERT_FALSE(v.contacts.empty());
    EXPECT_EQ(v.contacts[0].label, 118);
    EXPECT_EQ(v.contacts[0].text, pointGlyph(1) + "m" + angleGlyph(0) + pointGlyph(0) + "f  <118>");
}

// ---- Slots from the test ephemeris ----

const std::string testEphemeris = KEB32_TEST_EPHEMERIS;

NatalDataRecord person(double date, double time, double lon, double lat) {
    NatalDataRecord r;
    r.Dymd = date;
    r.Dhms = time;
    r.Dlon = lon;
    r.Dlat = lat;
    r.Dnam = "試験";
    return r;
}

CompatCharts testCharts() {
    CompatCharts charts;
    charts.sources.ephemeris = testEphemeris;
    charts.sources.BUNTEN = 1;
    charts.sources.zone = 9.0 / 24;
    return charts;
}

TEST(CompatSlots, IdenticalPersonsGiveEqualSlotsAndExactConjunctionsOnTheDiagonal) {
    ASSERT_TRUE(std::filesystem::exists(testEphemeris));
    CompatCharts charts = testCharts();
    charts.A = charts.B = person(19800615, 123000, 139.7, 35.7);
    charts.setComparisonDate(20240101);
    charts.CompatChartsCompute();
    EXPECT_EQ(charts.chartSlots[0].LP, charts.chartSlots[1].LP);
    EXPECT_EQ(charts.chartSlots[0].HX, charts.chartSlots[1].HX);
    EXPECT_EQ(charts.chartSlots[2].LP, charts.chartSlots[3].LP);
    const AspectPageValues v = computeAspectPage(charts.chartSlots, darkScheme());
    for (int j = 0; j < gridPoints; ++j) {
        EXPECT_EQ(v.grids.first[j][j].index, 0) << j;
        EXPECT_EQ(v.grids.first[j][j].tight, 1) << j;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.progressed[i].index, 0);
}

TEST(CompatSlots, AComparisonMomentAtBirthGivesProgressedEqualToNatal) {
    CompatCharts charts = testCharts();
    charts.A = person(19900301, 83000, 135.5, 34.7);
    charts.B = person(19851120, 220000, 141.3, 43.1);
    charts.setComparisonDate(20240101);
    charts.CompatChartsCompute();
    charts.comparisonDay = charts.D_A;
    charts.comparisonInstant = instantOfDay(charts.D_A);
    charts.CompatChartsCompute();
    // Whole seconds of two delta T routines may differ by one: the Moon
    // moves 0.0002 degree in a second; rounding adds 0.001 at most.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(turn(charts.chartSlots[2].LP[static_cast<std::size_t>(i)],
                         charts.chartSlots[0].LP[static_cast<std::size_t>(i)]),
                    0.0, 0.0012)
            << "point " << i;
    // The progressed slot holds the moved chart for a year later: the Sun
    // about a degree on.
    charts.stepComparisonDay(365.2422);
    charts.CompatChartsCompute();
    EXPECT_NEAR(turn(charts.chartSlots[2].LP[0], charts.chartSlots[0].LP[0]), 1.0, 0.05);
}

TEST(CompatSlots, LongitudesAreStoredRoundedToAThousandth) {
    CompatCharts charts = testCharts();
    charts.work.LP[0] = 123.4566;
    charts.work.LP[1] = 123.4564;
    charts.work.LP[2] = 359.9996;
    charts.CompatSlotFill(2);
    EXPECT_DOUBLE_EQ(charts.chartSlots[2].LP[0], 123.457);
    EXPECT_DOUBLE_EQ(charts.chartSlots[2].LP[1], 123.456);
    EXPECT_DOUBLE_EQ(charts.chartSlots[2].LP[2], 360.0);
}

// A chart the file cannot serve leaves its slot unread and all zero, never
// with the points of the chart read before it; nothing of the pages is
// found from it, and the entertainment page keeps nothing of it either.
TEST(CompatSlots, AChartThatCannotBeReadLeavesItsSlotUnreadAndNothingIsFoundFromIt) {
    CompatCharts charts = testCharts();
    charts.A = person(19800615, 123000, 139.7, 35.7);
    charts.B = person(18000101, 0, 0, 0);  // before the file
    charts.setComparisonDate(20240101);
    charts.CompatChartsCompute();
    const std::array<bool, 5> read = {true, false, true, false, true};
    for (std::size_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(charts.chartSlots[slot].read, read[slot]) << slot;
        if (!read[slot]) {
            EXPECT_EQ(charts.chartSlots[slot].LP, ChartSlot{}.LP) << slot;
            EXPECT_EQ(charts.chartSlots[slot].HX, ChartSlot{}.HX) << slot;
        }
    }
    CompatSettings everything = darkScheme();
    everything.OOA = everything.OOB = 30;  // every pair of read points matches
    everything.HOB = 50;
    const AspectPageValues aspects = computeAspectPage(charts.chartSlots, everything);
    const CrossGrids ascendant = computeAscendantPage(charts.chartSlots, everything);
    for (const CrossGrids* g : {&aspects.grids, &ascendant}) {
        for (int j = 0; j < gridPoints; ++j)
            for (int k = 0; k < gridPoints; ++k) {
                EXPECT_FALSE(g->first[j][k].found());
                EXPECT_FALSE(g->second[j][k].found());
            }
        EXPECT_EQ(g->firstCount, (std::array<int, 16>{}));
        EXPECT_EQ(g->secondCount, (std::array<int, 16>{}));
    }
    for (const AspectHit& h : aspects.progressed) EXPECT_FALSE(h.found());
    int venusA = 0;
    for (int i = 0; i < 22; ++i) {
        EXPECT_FALSE(aspects.venusB[i].found()) << i;
        venusA += aspects.venusA[i].found();
    }
    EXPECT_EQ(venusA, 21);  // A's own chart is whole
    const HalfSumPageValues halfSums = computeHalfSumPage(charts.chartSlots, everything);
    EXPECT_TRUE(halfSums.readA);
    EXPECT_FALSE(halfSums.readB);
    std::set<std::pair<int, char>> touched;  // (group, suffix)
    for (const auto& line : halfSums.contacts)
        for (const HalfSumContact& c : line) touched.insert({c.group, c.suffix});
    // A's half sums touch A's natal, progressed and the transit points; no
    // chart of B, and B has no half sums.
    EXPECT_EQ(touched, (std::set<std::pair<int, char>>{{0, 'n'}, {0, 'p'}, {0, 't'}}));

    charts.entertainB[0].LP = 123;  // as an earlier read would have left it
    const EntertainmentValues e = charts.CompatEntertainment(astro::CaptionTable{}, 30, 30);
    EXPECT_TRUE(e.readA);
    EXPECT_FALSE(e.readB);
    EXPECT_EQ(charts.entertainB[0].LP, 0);
    EXPECT_GT(e.S2A + e.S8A, 0);
    EXPECT_EQ(e.S2B + e.S8B + e.L + e.D + e.E, 0);
    EXPECT_TRUE(e.listL.empty() && e.listD.empty() && e.listE.empty() && e.arrow.empty() && e.ascendant.empty());
    EXPECT_TRUE(e.contacts.empty());
    EXPECT_EQ(charts.unreadCharts(e), (std::vector<int>{slotNatalB, slotProgressedB}));
}

TEST(CompatSlots, StepsMoveTheInstantWithTheDayNumber) {
    CompatCharts charts = testCharts();
    charts.setComparisonDate(20240101);
    const EphmerisTime start = charts.comparisonInstant;
    EXPECT_EQ(start, astro::DYDTtoEphmerisTime(20240101, 0, 9.0 / 24, 0));
    charts.stepComparisonDay(1.0 / 24);
    EXPECT_EQ(charts.comparisonInstant - start, 3600);
    charts.stepComparisonDay(-1.0 / 24 - 1.0 / 86400);
    EXPECT_EQ(charts.comparisonInstant - start, -1);
}

}  // namespace
}  // namespace KEB32aisyou1
