#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QRawFont>
#include "chart3/settings/settingset.h"

#include "platform/fonts.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

class ViewMenus : public RecordedWindow {
protected:
    void click(const std::string& item) { form->MenuItemNamed(item)->Click(); }
    bool ticked(const std::string& item) { return form->MenuItemNamed(item)->Checked(); }
    std::vector<std::string> tickedOf(const std::vector<std::string>& items) {
        std::vector<std::string> on;
        for (const std::string& i : items)
            if (ticked(i)) on.push_back(i);
        return on;
    }
};

const std::vector<std::string> kCoordinateItems = {"N101", "N102", "N103"};
const std::vector<std::string> kViewItems = {"N110", "N112", "N113", "N114", "N116", "N117", "N118", "N115"};

TEST_F(ViewMenus, CoordinateAndViewItemsSetTheirValueRedrawAndMoveTheTick) {
    makeTabs(3);
    CurrentTab = 1;
    ChartTab[1].Vgamen = 3;
    const struct {
        const char* item;
        int coord, view;  // -1: unchanged
    } rows[] = {
        {"N102", 2, -1}, {"N103", 4, -1}, {"N101", 0, -1}, {"N110", -1, 0}, {"N112", -1, 2}, {"N113", -1, 3},
        {"N114", -1, 4}, {"N116", -1, 5}, {"N117", -1, 6}, {"N118", -1, 7}, {"N115", -1, 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        const int coordBefore = CoordSystem;
        const int viewBefore = ChartTab[1].Vgamen;
        drawn.clear();
        click(r.item);
        EXPECT_EQ(CoordSystem, r.coord >= 0 ? r.coord : coordBefore);
        EXPECT_EQ(ChartTab[1].Vgamen, r.view >= 0 ? r.view : viewBefore);
        EXPECT_EQ(ChartTab[0].Vgamen, 0);  // the current tab only
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
        const std::vector<std::string>& group = r.coord >= 0 ? kCoordinateItems : kViewItems;
        EXPECT_EQ(tickedOf(group), std::vector<std::string>{r.item});
    }
}

TEST_F(ViewMenus, AspectLinesToggleOnAChartAndCycleThroughDialLinesOnAnEbertinDial) {
    makeTabs(2);
    ChartTab[1].HMNT = 2;
    const struct {
        int tab, from;
        std::vector<int> states;
    } rows[] = {
        {1, 0, {1, 2, 0}}, {0, 0, {1, 0}}, {0, 2, {1, 0}},  // a value left from a dial
    };
    for (const auto& r : rows) {
        CurrentTab = r.tab;
        AspectLineMode = r.from;
        for (int expected : r.states) {
            click("N130");
            EXPECT_EQ(AspectLineMode, expected);
            EXPECT_EQ(ticked("N130"), expected != 0);
        }
    }
}

TEST_F(ViewMenus, TheCalendarLineTogglesFromAnyValue) {
    makeTabs(1);
    const struct { int from, to; } rows[] = {{0, 1}, {1, 0}, {3, 0}, {2, 1}};
    for (const auto& r : rows) {
        DreamspellFlag = r.from;
        click("N131");
        EXPECT_EQ(DreamspellFlag, r.to) << r.from;
        EXPECT_EQ(ticked("N131"), r.to == 1);
    }
}

TEST_F(ViewMenus, TheComparisonItemsSetTheModeAndTickOneOfTwo) {
    makeTabs(1);
    click("NA01");
    EXPECT_EQ(AspectCompareMode, 1);
    EXPECT_FALSE(ticked("NA00"));
    EXPECT_TRUE(ticked("NA01"));
    click("NA00");
    EXPECT_EQ(AspectCompareMode, 0);
    EXPECT_TRUE(ticked("NA00"));
    EXPECT_FALSE(ticked("NA01"));
}

// The aspect tables: the settings window's copy shows every major aspect
// in rows 0 to 5, the parallel in rows 0 to 2, the contra-parallel in rows 3
// to 5 and nothing else.
class AspectFilterTest : public ViewMenus {
protected:
    void SetUp() override {
        ViewMenus::SetUp();
        makeTabs(1);
        for (int row = 0; row < kRingPairCount; ++row)
            for (int a = 0; a < kAspectCount; ++a) {
                const bool major = a == 0 || a == 5 || a == 7 || a == 8 || a == 12 || a == 16 || a == 17 || a == 19;
                const bool shown = row < 6 && (major || (a == 24 && row < 3) || (a == 25 && row >= 3));
                DialogSettingSet.AspectKindOff[row][a] = shown ? 0 : 1;
            }
        copy = DialogSettingSet;
        WorkingSettingSet = DialogSettingSet;
    }
    // The codes made visible in a row beyond what the copy shows.
    std::vector<int> forced(int row) const {
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[row][a] == 0 && copy.AspectKindOff[row][a] != 0) codes.push_back(a);
        return codes;
    }
    // Codes of a row that differ from the copy in any way but being forced.
    std::vector<int> otherwise(int row) const {
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[row][a] != copy.AspectKindOff[row][a] &&
                WorkingSettingSet.AspectKindOff[row][a] != 0)
                codes.push_back(a);
        return codes;
    }
    std::vector<int> shownInFilterRow() const {
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[6][a] == 0) codes.push_back(a);
        return codes;
    }
    std::vector<std::string> tickedFilters() {
        std::vector<std::string> items;
        for (int k = 100; k <= 112; ++k) items.push_back("NA" + std::to_string(k));
        return tickedOf(items);
    }

    SettingSet copy;
};

TEST_F(AspectFilterTest, EachFilterItemForcesItsFamilyInRowsZeroToSixAndLeavesTheRest) {
    const struct {
        int family;
        std::vector<int> codes;
    } rows[] = {
        {0, {0}}, {1, {1, 23}}, {4, {4, 20}}, {7, {7, 17}}, {11, {11, 13}}, {12, {12}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.family);
        const std::string item = "NA" + std::to_string(100 + r.family);
        drawn.clear();
        click(item);
        EXPECT_EQ(AspectFilter, r.family);
        for (int row = 0; row < 6; ++row) {
            std::vector<int> expected;
            for (int c : r.codes)
                if (copy.AspectKindOff[row][c] != 0) expected.push_back(c);
            EXPECT_EQ(forced(row), expected) << row;
            EXPECT_EQ(otherwise(row), std::vector<int>{}) << row;
        }
        EXPECT_EQ(shownInFilterRow(), r.codes);
        EXPECT_EQ(std::vector<std::uint8_t>(std::begin(WorkingSettingSet.AspectKindOff[7]),
                                            std::end(WorkingSettingSet.AspectKindOff[7])),
                  std::vector<std::uint8_t>(std::begin(copy.AspectKindOff[7]), std::end(copy.AspectKindOff[7])));
        EXPECT_EQ(tickedFilters(), std::vector<std::string>{item});
        EXPECT_EQ(drawn.size(), 1u);
    }
}

TEST_F(AspectFilterTest, ASecondFilterStartsAgainFromTheSettingsCopy) {
    for (int row = 0; row < 6; ++row) copy.AspectKindOff[row][4] = copy.AspectKindOff[row][20] = 1;
    click("NA104");
    click("NA107");
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][4], 1) << row;
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][20], 1) << row;
    }
    EXPECT_EQ(shownInFilterRow(), (std::vector<int>{7, 17}));
    EXPECT_EQ(tickedFilters(), std::vector<std::string>{"NA107"});
}

TEST_F(AspectFilterTest, FilterOffTakesTheCopyBackButTheCopyKeepsAFilterTheSettingsWindowSaw) {
    click("NA107");
    click("NA02");
    EXPECT_EQ(AspectFilter, -1);
    EXPECT_EQ(tickedFilters(), std::vector<std::string>{});
    for (int row = 0; row < 6; ++row) EXPECT_EQ(forced(row), std::vector<int>{}) << row;
    EXPECT_EQ(shownInFilterRow(), std::vector<int>{});

    // Rows 0 to 5 force 90° only where the copy hides it: make it hidden.
    for (int row = 0; row < 6; ++row) {
        DialogSettingSet.AspectKindOff[row][7] = DialogSettingSet.AspectKindOff[row][17] = 1;
        WorkingSettingSet.AspectKindOff[row][7] = WorkingSettingSet.AspectKindOff[row][17] = 1;
    }
    click("NA107");
    platform::test::ModalDriver windows;
    windows.expect("Form701", [](platform::Form& f) { platform::test::closeBox(f); });
    form->N701Click();
    click("NA02");
    EXPECT_EQ(AspectFilter, -1);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][7], 0) << row;
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][17], 0) << row;
    }
    EXPECT_EQ(shownInFilterRow(), std::vector<int>{});
}

TEST_F(ViewMenus, TheNatalExchangeMovesTheCompositeWithItsCountAndKind) {
    makeTabs(1);
    form->OwnCaption[kCaptionMidpointComposite] = "中間時期合成";
    ChartVal& tab = ChartTab[0];
    tab.Gousei = 2;
    tab.Gouseitype = 1;
    tab.NData1[0].Dnam = "中間時期合成";
    tab.NData1[1].Dnam = "花子";
    tab.NData1[2].Dnam = "次郎";
    tab.Gousei2 = 0;
    tab.Gouseitype2 = 0;
    tab.NData2[0].Dnam = "太郎";
    tab.NData2[0].Dymd = 19800102;
    click("N111");
    EXPECT_EQ(tab.Gousei, 0);
    EXPECT_EQ(tab.Gouseitype, 0);
    EXPECT_EQ(tab.NData1[0].Dnam, "太郎");
    EXPECT_EQ(tab.NData1[0].Dymd, 19800102.0);
    EXPECT_EQ(tab.Gousei2, 2);
    EXPECT_EQ(tab.Gouseitype2, 1);
    EXPECT_EQ(tab.NData2[2].Dnam, "次郎");
    EXPECT_EQ(drawn.size(), 1u);
    click("N111");
    EXPECT_EQ(tab.Gousei, 2);
    EXPECT_EQ(tab.Gouseitype, 1);
    EXPECT_EQ(tab.NData1[0].Dnam, "中間時期合成");
    EXPECT_EQ(tab.NData1[1].Dnam, "花子");
    EXPECT_EQ(tab.NData2[0].Dnam, "太郎");
}

TEST_F(ViewMenus, HarmonicsOffClearsTheCurrentTabsHarmonicFields) {
    makeTabs(2);
    CurrentTab = 1;
    for (ChartVal* t : {&ChartTab[0], &ChartTab[1]}) {
        t->dhp = 5;
        t->HMN = 4.0;
        t->hnp = 2.0;
        t->hnt = 3.0;
        t->HMNT = 2;
    }
    click("N405");
    EXPECT_EQ(ChartTab[1].dhp, 24);
    EXPECT_EQ(ChartTab[1].HMN, 1.0);
    EXPECT_EQ(ChartTab[1].hnp, 0.0);
    EXPECT_EQ(ChartTab[1].hnt, 0.0);
    EXPECT_EQ(ChartTab[1].HMNT, 0);
    EXPECT_EQ(ChartTab[0].HMN, 4.0);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
    for (const char* item : {"N401", "N402", "N403", "N404", "N406", "N407"})
        EXPECT_FALSE(form->MenuItemNamed(item)->isEnabled()) << item;
}

class ViewMenuPictures : public ProgramFolderTest {};

TEST_F(ViewMenuPictures, TheViewAspectAndHarmonicMenusShowTheirTicksAndDisabledItems) {
    RunMainChartProgram({"00"}, [](TForm001& f) {
        f.MenuItemNamed("N102")->Click();
        f.MenuItemNamed("N116")->Click();
        f.MenuItemNamed("NA107")->Click();
        f.MenuItemNamed("N130")->Click();
        for (const char* name : {"N100", "NA000", "N400"}) {
            QMenu* m = f.MenuItemNamed(name)->menu();
            ASSERT_NE(m, nullptr) << name;
            m->adjustSize();
            const QImage picture = m->grab().toImage();
            EXPECT_GT(picture.height(), 100) << name;
            save(*m, std::string("viewmenus-") + name);
        }
        EXPECT_TRUE(f.MenuItemNamed("N102")->isChecked());
        EXPECT_TRUE(f.MenuItemNamed("N116")->isChecked());
        EXPECT_TRUE(f.MenuItemNamed("NA107")->isChecked());
        EXPECT_TRUE(f.MenuItemNamed("N130")->isChecked());
        EXPECT_FALSE(f.MenuItemNamed("N401")->isEnabled());
    });
}
// The aspect-filter items begin with their aspect's glyph, carried through the
// Shift-JIS caption file, and the menu's font draws it from the glyph font.
TEST_F(ViewMenuPictures, TheAspectFilterItemsBeginWithTheirAspectsGlyph) {
    // The glyph font holds from U+E01F on the aspects of 0, 60, 90, 120, 180,
    // 30, 45, 150, 36, 51.4, 72, 135 and 144 degrees.
    const struct {
        const char* item;
        char32_t glyph;
        const char* rest;
    } items[] = {
        {"NA100", 0xE01F, "０゜限定"},     {"NA101", 0xE024, "３０゜限定"},   {"NA102", 0xE027, "３６゜限定"},
        {"NA103", 0xE025, "４５゜限定"},   {"NA104", 0xE028, "51.4゜限定"},   {"NA105", 0xE020, "６０゜限定"},
        {"NA106", 0xE029, "７２゜限定"},   {"NA107", 0xE021, "９０゜限定"},   {"NA108", 0xE022, "１２０゜限定"},
        {"NA109", 0xE02A, "１３５゜限定"}, {"NA110", 0xE02B, "１４４゜限定"}, {"NA111", 0xE026, "１５０゜限定"},
        {"NA112", 0xE023, "１８０゜限定"},
    };
    const QFont applicationFont = QApplication::font();
    platform::useGlyphFontEverywhere();  // as the program does before its window opens
    RunMainChartProgram({"00"}, [&](TForm001& f) {
        QMenu* menu = f.MenuItemNamed("NA000")->menu();
        ASSERT_NE(menu, nullptr);
        const QRawFont menuFont = QRawFont::fromFont(menu->font());
        for (const auto& i : items) {
            const QString caption = QString::fromStdString(f.MenuItemNamed(i.item)->Caption());
            ASSERT_FALSE(caption.isEmpty()) << i.item;
            EXPECT_EQ(caption.toUcs4().front(), i.glyph) << i.item;
            EXPECT_EQ(caption.mid(1).toStdString(), i.rest) << i.item;
            EXPECT_TRUE(menuFont.supportsCharacter(i.glyph)) << i.item;
        }
        menu->adjustSize();
        save(*menu, "viewmenus-aspectfilter");
    });
    QApplication::setFont(applicationFont);
}
}  // namespace
}  // namespace chart3::test
