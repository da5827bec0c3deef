// The cusp of house i read from the cusp table: the ring's column of the
// first chart, and the houses and systems that have none.
#include "housecusp.h"

#include <gtest/gtest.h>

#include "chartstate.h"
#include "houses.h"

namespace chart3 {
namespace {

class HouseCuspTable : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CuspTable;
        // Row r of ring k holds 100 k + r; the second chart's rows 1000 more.
        for (std::size_t r = 0; r < CuspTable.size(); ++r)
            for (std::size_t k = 0; k < 3; ++k) CuspTable[r][k] = 100.0 * k + static_cast<double>(r % 25) + (r >= 25 ? 1000 : 0);
    }
    void TearDown() override { CuspTable = saved_; }
    CuspRows saved_{};
};

TEST_F(HouseCuspTable, TheRingsColumnOfTheFirstChartByEachSystemsLayout) {
    const struct {
        std::int32_t system, ring, house;
        std::optional<double> cusp;
    } cases[] = {
        {housePlacidus, 0, 1, 0.0},        {housePlacidus, 2, 12, 211.0},
        {houseKoch, 1, 7, 106.0},          {houseAsnSign, 0, 10, 9.0},
        {houseCampanus, 0, 7, 12.0},       {houseCampanus, 1, 12, 122.0},
        {houseEgypt, 0, 1, std::nullopt},  {11, 0, 1, std::nullopt},
        {housePlacidus, 0, 0, std::nullopt}, {housePlacidus, 0, 13, std::nullopt},
        {housePlacidus, 3, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HouseCusp(c.system, c.ring, c.house), c.cusp)
            << "system " << c.system << " ring " << c.ring << " house " << c.house;
    }
}

}  // namespace
}  // namespace chart3
