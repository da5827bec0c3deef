// The rows of the rise times window: their texts, and blank cells for a
// point the reader cannot give.
#include "risetimes.h"

#include <gtest/gtest.h>

#include "chart3/render/pointrows.h"
#include "shared/astro/timescales.h"

namespace chart3 {
namespace {

TEST(RiseRows, ShowGlyphSignDegreesAndTheCivilMomentOfTheZone) {
    const double zone = 9.0 / 24.0;
    RiseMoment rise;
    rise.read = rise.rises = true;
    rise.moment = astro::DYDTtoEphmerisTime(20240320, 61542, zone, 0);
    rise.position.LP = 125.456;  // 5.456 degrees of Leo
    const std::array<std::string, 4> cells = RiseRowTexts(1, rise, zone);
    EXPECT_EQ(cells[0], PointGlyphText[1]);
    EXPECT_EQ(cells[1], SignGlyphText[4] + "05.46");
    EXPECT_EQ(cells[2], "2024/03/20");
    EXPECT_EQ(cells[3], "06:15");
}

TEST(RiseRows, APointTheReaderCannotGiveGetsBlankCells) {
    // Fails at the start, or only once the search is under way.
    for (int failAfter : {0, 3}) {
        int reads = 0;
        const RisePointReader read = [&](std::int32_t, astro::EphmerisTime) -> std::optional<astro::PlanetPointData> {
            if (reads++ >= failAfter) return std::nullopt;
            astro::PlanetPointData p;
            p.LP = 10.0;
            return p;
        };
        const RiseMoment rise = RiseMomentFind(read, 0, 86400LL * 60000, 139.7, 35.0);
        EXPECT_FALSE(rise.read) << failAfter;
        for (const std::string& cell : RiseRowTexts(0, rise, 0.375)) EXPECT_EQ(cell, "") << failAfter;
    }
}

}  // namespace
}  // namespace chart3
