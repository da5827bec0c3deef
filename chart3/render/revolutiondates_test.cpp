// The revolution dates of a return tab on hand-set cusps: a transit point's
// share of its house of the transit ring, by each house system's rows,
// whatever the return mode.
#include "revolutiondates.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "houses.h"

namespace chart3::test {
namespace {

class RevolutionDates : public DrawingTest {
protected:
    // The transit ring's cusps from 5 degrees, 30 apart, on the system's
    // rows (Campanus: the even rows); the rows between hold rubbish.
    void setCusps(std::uint8_t system) {
        for (std::size_t row = 0; row < 25; ++row) CuspTable[row][2] = 999.0;
        const int step = system == houseCampanus ? 2 : 1;
        for (int h = 0; h <= 12; ++h) CuspTable[static_cast<std::size_t>(h * step)][2] = 5.0 + 30.0 * (h % 12);
    }
    // The lines after the heading.
    std::vector<std::string> dateLines() const {
        std::vector<std::string> all = texts();
        return {all.begin() + (all.empty() ? 0 : 1), all.end()};
    }
};

TEST_F(RevolutionDates, APointHalfwayThroughItsHouseLiesHalfAPeriodOnUnderEverySystemAndMode) {
    const struct {
        std::uint8_t system;
        std::uint8_t mode;  // TITRAN
        const char* line;   // the Sun's date line; none without twelve cusps
    } cases[] = {
        {housePlacidus, 1, "20240701 145436"},       // half of 365.2425 days
        {houseRegiomontanus, 4, "20240114 155150"},  // half of 27.322 days
        {houseCampanus, 1, "20240701 145436"},
        {houseCampanus, 3, "20240114 155150"},
        {houseEgypt, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + " " + std::to_string(c.mode));
        screen.calls.clear();
        ChartTab[0].TIHOUSE = c.system;
        ChartTab[0].TITRAN = c.mode;
        ChartTab[0].TData.Dymd = 20240101;
        ChartTab[0].TData.Dhms = 0;
        setCusps(c.system);
        for (std::size_t p = 0; p < 24; ++p) ChartPoints[p][2][1].LP = 35.0;  // on a cusp: no line
        ChartPoints[0][2][1].LP = 50.0;                                        // halfway from 35 to 65
        RevolutionDatesDraw(0, "head", 0.0);
        const std::vector<std::string> lines = dateLines();
        if (!c.line) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], PointGlyphText[0] + c.line);
    }
}

}  // namespace
}  // namespace chart3::test
