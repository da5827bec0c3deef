// Sun and moon times on hand-made cusps: a point's share of its house as a
// share of the period after the start (before it in a converse mode), no
// entry on a cusp, each house system's rows (Campanus on the even rows,
// Egypt without houses), and where the picture puts an entry.
#include "sunmoontimes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shared/astro/timescales.h"

namespace chart3 {
namespace {

// Houses of 30 degrees from 10 (rows 0 to 12, the first again at 12) in
// ring 0; with `campanus` the same cusps on rows 0, 2, ..., 24 and rubbish
// between.
SunMoonCusps equalHouses(bool campanus) {
    SunMoonCusps c{};
    for (int row = 0; row < 25; ++row) c[static_cast<std::size_t>(row)][0] = 999.0;
    const int step = campanus ? 2 : 1;
    for (int h = 0; h <= 12; ++h) c[static_cast<std::size_t>(h * step)][0] = 10.0 + 30.0 * (h % 12);
    return c;
}

TEST(SunMoonTimes, APointHalfwayThroughItsHouseLiesHalfAPeriodFromTheStart) {
    const SunMoonCusps cusps = equalHouses(false);
    const double start = 60000.0;
    const struct {
        double longitude;
        bool before;
        double period;
        double expected;
    } cases[] = {
        {55.0, false, kSolarTimePeriod, start + 0.5 * kSolarTimePeriod},  // halfway through 40..70
        {55.0, true, kSolarTimePeriod, start - 0.5 * kSolarTimePeriod},
        {17.5, false, kLunarTimePeriod, start + 0.25 * kLunarTimePeriod},
        {355.0, false, kLunarTimePeriod, start + 0.5 * kLunarTimePeriod},  // across 0: 340..10
    };
    for (const auto& c : cases) {
        const std::optional<double> m = SunMoonEntry(c.longitude, cusps, 0, 0, c.before, start, c.period);
        ASSERT_TRUE(m.has_value()) << c.longitude;
        EXPECT_NEAR(*m, c.expected, 1e-9) << c.longitude;
    }
    EXPECT_FALSE(SunMoonEntry(40.0, cusps, 0, 0, false, start, kSolarTimePeriod).has_value());  // on a cusp
}

TEST(SunMoonTimes, EachHouseSystemsCuspsAreReadFromItsOwnRows) {
    // 55 is halfway through the house from 40 to 70 wherever the rows put
    // the cusps; between Campanus' cusps its odd rows hold rubbish.
    const struct {
        std::int32_t system;
        bool campanus;
        std::optional<double> expected;
    } cases[] = {
        {0, false, 5.0},           // Placidus: rows 0 to 12
        {4, false, 5.0},           // Koch: rows 0 to 12
        {1, true, 5.0},            // Campanus: rows 0, 2, ..., 24
        {3, false, std::nullopt},  // Egypt: no twelve houses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(SunMoonEntry(55.0, equalHouses(c.campanus), 0, c.system, false, 0.0, 10.0), c.expected);
    }
}

TEST(SunMoonTimes, EgyptShowsEachBlocksHeadingAndWhyItHasNoEntries) {
    SunMoonView view;
    view.houseSystem = 3;
    for (int row = 0; row < 16; ++row)
        for (std::size_t r = 0; r < 3; ++r) view.cusps[static_cast<std::size_t>(row)][r] = 22.5 * row;
    for (std::size_t p = 0; p < 24; ++p) {
        view.glyphs[p] = "P" + std::to_string(p);
        for (std::size_t r = 0; r < 3; ++r) view.longitude[p][r] = 11.0 + p;
    }
    view.lunarTitle = "L";
    view.solarTitle = "S";
    view.noCuspNote = "note";
    RecordingTarget target;
    SunMoonTimesDraw(target, 600, 570, view);  // u = 10
    std::vector<std::string> texts;
    for (const DrawCall& c : target.Of(DrawCall::Text)) {
        EXPECT_NE(c.text.rfind("P", 0), 0u) << "no entry: " << c.text;
        if (c.text == "note") {
            EXPECT_EQ(c.x1, 20);
        }
        texts.push_back(c.text);
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "note"), 2) << "one line in each block";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "S"), 1);
}

TEST(SunMoonTimes, TheBlocksShowTheirPeriodsAndEachEntryItsPlace) {
    SunMoonView view;
    view.cusps = equalHouses(false);
    for (std::size_t r = 0; r < 3; ++r)
        for (int row = 0; row <= 12; ++row) view.cusps[static_cast<std::size_t>(row)][r] = 10.0 + 30.0 * (row % 12);
    for (std::size_t p = 0; p < 24; ++p) {
        view.glyphs[p] = "P" + std::to_string(p);
        for (std::size_t r = 0; r < 3; ++r) view.longitude[p][r] = 40.0;  // on a cusp: no entry
    }
    view.longitude[12][2] = 55.0;  // point 12, row 10, transit ring
    view.zone = 0.0;
    view.start = astro::DYDTtoJuliandays(20240101, 0, 0.0, 0);
    view.lunarTitle = "L";
    view.solarTitle = "S";
    RecordingTarget target;
    SunMoonTimesDraw(target, 600, 570, view);  // u = 10
    const std::vector<DrawCall> calls = target.Of(DrawCall::Text);
    ASSERT_EQ(calls[0].text, "L");
    EXPECT_EQ(calls[1].text, "Fast Date=20240101 000000");
    EXPECT_EQ(calls[2].text, "Last Date=20240130 124312");  // 29.53 days on
    std::vector<DrawCall> entries;
    for (const DrawCall& c : calls)
        if (c.text.rfind("P12", 0) == 0) entries.push_back(c);
    // Columns N-T, P-T and T-T of each block, half a period on.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].text, "P1220240115 182136");
    EXPECT_EQ(entries[0].x1, 210);  // 2 + 9.5 x 2 units
    EXPECT_EQ(entries[0].y1, 145);  // 4 + 1.05 x 10 units
    EXPECT_EQ(entries[0].fontHeight, 10);
    EXPECT_EQ(entries[3].text, "P1220240701 145423");  // 182.6211 days on
    EXPECT_EQ(entries[3].y1, 425);
}

}  // namespace
}  // namespace chart3
