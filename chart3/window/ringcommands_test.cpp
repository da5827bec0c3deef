// The ring and time commands of the natal and transit menus.
#include <gtest/gtest.h>

#include "platform/menu.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

// Window fixture with a ddu of 9/24 of a day, the Japan offset that the step examples use, and two
// tabs.
class RingCommands : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        form->tavoBaseSettei.ddu = 9.0 / 24.0;
        makeTabs(2);
    }
    void click(const char* item) {
        // drawn is emptied before each click so the assertions see only this command's draws.
        drawn.clear();
        form->MenuItemNamed(item)->Click();
    }
};

// Each step item moves its ring by its amount (Japan time; the inserted
// second of 2016-12-31 shows at 2017-01-01 08:59:60).
struct StepItemCase {
    const char* item;
    double date, time;
    double wantDate, wantTime;
};

TEST_F(RingCommands, EveryStepItemMovesItsRingByItsAmount) {
    // Each case gives a start and an expected date and time; the same case is run on the natal
    // ring and then on the transit ring.
    const StepItemCase cases[] = {
        {"N271", 20170101, 85959, 20170101, 85960},   {"N272", 20240105, 130700, 20240105, 130800},
        {"N273", 20240105, 233000, 20240106, 3000},   {"N274", 20161231, 120000, 20170101, 120000},
        {"N275", 20240105, 130700, 20240112, 130700}, {"N276", 20240229, 10000, 20250301, 10000},
        {"N281", 20170101, 90000, 20170101, 85960},   {"N282", 20240105, 130700, 20240105, 130600},
        {"N283", 20240105, 3000, 20240104, 233000},   {"N284", 20170101, 120000, 20161231, 120000},
        {"N285", 20240105, 130700, 20231229, 130700}, {"N286", 20240105, 130700, 20230105, 130700},
    };
    for (const StepItemCase& c : cases) {
        SCOPED_TRACE(c.item);
        for (int transit = 0; transit < 2; ++transit) {
            ChartVal& tab = ChartTab[0];
            dialogs::NatalDataRecord& ring = transit ? tab.TData : tab.NData1[0];
            ring.Dymd = c.date;
            ring.Dhms = c.time;
            std::string item = c.item;
            // Turns a natal item into its transit twin, for example N271 into N371 and N281 into
            // N381.
            if (transit) item[1] = '3';
            click(item.c_str());
            EXPECT_EQ(ring.Dymd, c.wantDate) << item;
            EXPECT_EQ(ring.Dhms, c.wantTime) << item;
            EXPECT_EQ(drawn.front(), std::make_pair(0, 1)) << item;
        }
    }
}

TEST_F(RingCommands, TransitStepsSetTheTransitModeAndEmptyTheName) {
    ChartVal& tab = ChartTab[0];
    // Pairs of the mode before and after one transit day step.
    const std::pair<int, int> modes[] = {{3, 0}, {0, 0}, {4, 0}, {5, 5}, {6, 5}, {9, 5}};
    for (const auto& [before, after] : modes) {
        tab.TITRAN = static_cast<std::uint8_t>(before);
        // The record is reset each round, so every step starts from 2024-01-05 13:07:00 with a
        // named transit.
        tab.TData = {};
        tab.TData.Dymd = 20240105;
        tab.TData.Dhms = 130700;
        tab.TData.Dnam = "新月";
        tab.NData1[0].Dnam = "P0";
        click("N374");
        EXPECT_EQ(tab.TITRAN, after) << before;
        EXPECT_EQ(tab.TData.Dnam, "");
        // The transit step leaves the natal name alone.
        EXPECT_EQ(tab.NData1[0].Dnam, "P0");
    }
    // A natal step leaves the transit alone.
    tab.TITRAN = 3;
    tab.TData.Dnam = "新月";
    click("N274");
    EXPECT_EQ(tab.TITRAN, 3);
    EXPECT_EQ(tab.TData.Dnam, "新月");
}

TEST_F(RingCommands, CutToTheHourKeepsDateNameAndMode) {
    ChartVal& tab = ChartTab[0];
    tab.TData.Dymd = 20240105;
    tab.TData.Dhms = 104731;
    tab.TData.Dnam = "満月";
    tab.TITRAN = 3;
    // Only the hour stays: 10:47:31 becomes 10:00:00.
    click("N390");
    EXPECT_EQ(tab.TData.Dymd, 20240105);
    EXPECT_EQ(tab.TData.Dhms, 100000);
    EXPECT_EQ(tab.TData.Dnam, "満月");
    EXPECT_EQ(tab.TITRAN, 3);
    EXPECT_FALSE(drawn.empty());
}

}  // namespace
}  // namespace chart3::test
