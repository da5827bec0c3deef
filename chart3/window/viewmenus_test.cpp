/*
 * Tests the view, aspect and harmonic menus of TForm001 by clicking its items and checking the
 * shared chart globals, the ticks and the panes redrawn. RecordedWindow records each drawn pane as
 * a {tab, pane} pair in drawn. ModalDriver scripts each modal window: it runs an expected callback
 * when the named window opens and counts the windows still awaited. Picture tests run the main
 * program and save menu and window images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRawFont>
#include <QTest>
#include "chart3/render/chartdriver.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/harmonictables.h"
#include "chart3/windows/harmonicwindows.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/stringgrid.h"
#include "shared/astro/helpers.h"

#include "platform/fonts.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

class ViewMenus : public RecordedWindow {
protected:
    // Items are reached by name through the form, so a click runs the same OnClick a user's click
    // would.
    void click(const std::string& item) { form->MenuItemNamed(item)->Click(); }
    bool ticked(const std::string& item) { return form->MenuItemNamed(item)->Checked(); }
    // The ticked items are returned in the order of the list given, so a result can be compared
    // with a one-item vector.
    std::vector<std::string> tickedOf(const std::vector<std::string>& items) {
        std::vector<std::string> on;
        for (const std::string& i : items)
            if (ticked(i)) on.push_back(i);
        return on;
    }
};

// N111 is the natal exchange and is not in the view group; the group order matches ViewCommand 0
// and 2 to 8, with N115 last for 8.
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
        // Values are taken before each click, so each row checks only its own change against the
        // state the previous row left.
        const int coordBefore = CoordSystem;
        const int viewBefore = ChartTab[1].Vgamen;
        drawn.clear();
        click(r.item);
        EXPECT_EQ(CoordSystem, r.coord >= 0 ? r.coord : coordBefore);
        EXPECT_EQ(ChartTab[1].Vgamen, r.view >= 0 ? r.view : viewBefore);
        // Tab 0 is never current here, so its view must keep the 0 it had before the first click.
        EXPECT_EQ(ChartTab[0].Vgamen, 0);  // the current tab only
        // Exactly one redraw per click: pane 1 of tab 1.
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
        // A row that sets a coordinate checks the coordinate group; every other row checks the
        // view group.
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
    // AspectLineMode is one value for every tab, so each row sets its start explicitly instead of
    // inheriting the last one.
    for (const auto& r : rows) {
        CurrentTab = r.tab;
        AspectLineMode = r.from;
        // Tab 1 is a dial and cycles 1, 2, 0; tab 0 goes 1, 0. From a leftover 2 it gives (2 + 1)
        // % 2 = 1.
        for (int expected : r.states) {
            click("N130");
            EXPECT_EQ(AspectLineMode, expected);
            EXPECT_EQ(ticked("N130"), expected != 0);
        }
    }
}

TEST_F(ViewMenus, TheCalendarLineTogglesFromAnyValue) {
    makeTabs(1);
    // 3 gives (3 + 1) % 2 = 0 and 2 gives 1, so only the tick follows the stored value.
    const struct { int from, to; } rows[] = {{0, 1}, {1, 0}, {3, 0}, {2, 1}};
    for (const auto& r : rows) {
        DreamspellFlag = r.from;
        click("N131");
        EXPECT_EQ(DreamspellFlag, r.to) << r.from;
        EXPECT_EQ(ticked("N131"), r.to == 1);
    }
}

// The two comparison items act as a pair: each click ticks one and clears the other.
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
    // The settings copy built here is also kept in copy, so later checks can tell a forced code
    // from one the settings already showed.
    void SetUp() override {
        ViewMenus::SetUp();
        makeTabs(1);
        for (int row = 0; row < kRingPairCount; ++row)
            for (int a = 0; a < kAspectCount; ++a) {
                // The eight codes shown in rows 0 to 5 of the settings copy.
                const bool major = a == 0 || a == 5 || a == 7 || a == 8 || a == 12 || a == 16 || a == 17 || a == 19;
                // Code 24 is shown only in rows 0 to 2 and code 25 only in rows 3 to 5; row 6 and
                // beyond show nothing.
                const bool shown = row < 6 && (major || (a == 24 && row < 3) || (a == 25 && row >= 3));
                DialogSettingSet.AspectKindOff[row][a] = shown ? 0 : 1;
            }
        copy = DialogSettingSet;
        WorkingSettingSet = DialogSettingSet;
    }
    // The codes made visible in a row beyond what the copy shows.
    std::vector<int> forced(int row) const {
        // Lists codes a filter opened that the copy kept closed.
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[row][a] == 0 && copy.AspectKindOff[row][a] != 0) codes.push_back(a);
        return codes;
    }
    // Codes of a row that differ from the copy in any way but being forced.
    std::vector<int> otherwise(int row) const {
        // Any code closed in the working set but open in the copy; a filter must leave this empty.
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[row][a] != copy.AspectKindOff[row][a] &&
                WorkingSettingSet.AspectKindOff[row][a] != 0)
                codes.push_back(a);
        return codes;
    }
    // Row 6 is the filter row, so its open codes are exactly the chosen family.
    std::vector<int> shownInFilterRow() const {
        std::vector<int> codes;
        for (int a = 0; a < kAspectCount; ++a)
            if (WorkingSettingSet.AspectKindOff[6][a] == 0) codes.push_back(a);
        return codes;
    }
    // The 13 item names NA100 to NA112 are built in the same way filterItem builds them.
    std::vector<std::string> tickedFilters() {
        std::vector<std::string> items;
        for (int k = 100; k <= 112; ++k) items.push_back("NA" + std::to_string(k));
        return tickedOf(items);
    }

    SettingSet copy;
};

// Family 4 forces codes 4 and 20 in every row 0 to 5, since the copy hides both. Family 0 forces
// nothing there, because code 0 is already shown, yet row 6 still lists it.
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
        // Row 7 lies past kFilterRow and must stay equal to the copy.
        EXPECT_EQ(std::vector<std::uint8_t>(std::begin(WorkingSettingSet.AspectKindOff[7]),
                                            std::end(WorkingSettingSet.AspectKindOff[7])),
                  std::vector<std::uint8_t>(std::begin(copy.AspectKindOff[7]), std::end(copy.AspectKindOff[7])));
        EXPECT_EQ(tickedFilters(), std::vector<std::string>{item});
        EXPECT_EQ(drawn.size(), 1u);
    }
}

TEST_F(AspectFilterTest, ASecondFilterStartsAgainFromTheSettingsCopy) {
    // Codes 4 and 20 are already hidden in the copy for non-major codes; setting them again only
    // makes the expectation explicit.
    for (int row = 0; row < 6; ++row) copy.AspectKindOff[row][4] = copy.AspectKindOff[row][20] = 1;
    // The second filter copies DialogSettingSet again, so the 4 and 20 opened by NA104 are closed
    // once more.
    click("NA104");
    click("NA107");
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][4], 1) << row;
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[row][20], 1) << row;
    }
    EXPECT_EQ(shownInFilterRow(), (std::vector<int>{7, 17}));
    EXPECT_EQ(tickedFilters(), std::vector<std::string>{"NA107"});
}

// NA02 takes back rows 0 to 5 and leaves row 6 closed, with no filter ticked.
TEST_F(AspectFilterTest, FilterOffTakesTheCopyBackButTheCopyKeepsAFilterTheSettingsWindowSaw) {
    click("NA107");
    click("NA02");
    EXPECT_EQ(AspectFilter, -1);
    EXPECT_EQ(tickedFilters(), std::vector<std::string>{});
    for (int row = 0; row < 6; ++row) EXPECT_EQ(forced(row), std::vector<int>{}) << row;
    EXPECT_EQ(shownInFilterRow(), std::vector<int>{});

    // Rows 0 to 5 force 90° only where the copy hides it: make it hidden.
    for (int row = 0; row < 6; ++row) {
        // 90 degrees (codes 7 and 17) is hidden in both sets, so NA107 has to force it open.
        DialogSettingSet.AspectKindOff[row][7] = DialogSettingSet.AspectKindOff[row][17] = 1;
        WorkingSettingSet.AspectKindOff[row][7] = WorkingSettingSet.AspectKindOff[row][17] = 1;
    }
    click("NA107");
    // The expectation below rests on Form701, opened while the filter is on, leaving the forced 7
    // and 17 in DialogSettingSet. NA02 then restores them as shown.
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

// A composite on the first side moves with its count, kind and every record, and a second click
// restores all of it.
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
    // Dymd compares with a double here, so the record stores the date as a floating value.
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

// N405 resets only the current tab and redraws its pane once; tab 0 keeps HMN 4.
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
}

// Runs the whole main program from a program folder, unlike RecordedWindow.
class ViewMenuPictures : public ProgramFolderTest {};

TEST_F(ViewMenuPictures, TheViewAspectAndHarmonicMenusShowTheirTicks) {
    RunMainChartProgram({"00"}, [](TForm001& f) {
        f.MenuItemNamed("N102")->Click();
        f.MenuItemNamed("N116")->Click();
        f.MenuItemNamed("NA107")->Click();
        f.MenuItemNamed("N130")->Click();
        // Each top menu is sized before the grab, so its picture holds every item; a height above
        // 100 shows it was not empty.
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
        // Every harmonic item must be enabled after the program starts, or its window could not be
        // reached.
        for (const char* item : {"N401", "N402", "N403", "N404", "N405", "N406", "N407"})
            EXPECT_TRUE(f.MenuItemNamed(item)->isEnabled()) << item;
    });
}
// The aspect-filter items begin with their aspect's glyph, carried through the
// Shift-JIS caption file, and the menu's font draws it from the glyph font.
TEST_F(ViewMenuPictures, TheAspectFilterItemsBeginWithTheirAspectsGlyph) {
    // The glyph font holds from U+E01F on the aspects of 0, 60, 90, 120, 180,
    // 30, 45, 150, 36, 51.4, 72, 135 and 144 degrees.
    const struct {
        // Each item is paired with the code point its caption must begin with and the text that
        // follows it.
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
    // useGlyphFontEverywhere changes the application font, so the font is kept here and set back
    // at the end for later tests.
    const QFont applicationFont = QApplication::font();
    platform::useGlyphFontEverywhere();  // as the program does before its window opens
    RunMainChartProgram({"00"}, [&](TForm001& f) {
        QMenu* menu = f.MenuItemNamed("NA000")->menu();
        ASSERT_NE(menu, nullptr);
        // QRawFont reports which characters the menu's actual font can draw.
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

// --- The harmonic menu's windows --------------------------------------------------------

using platform::Form;
using platform::test::clickButton;
using platform::test::closeBox;
using platform::test::DialogKind;
using platform::test::ModalDriver;

// The harmonic fields of a tab: dhp, HMN, hnp, hnt, HMNT.
struct Harmonics {
    // The five harmonic fields of a tab, compared together so a row's result is checked in one
    // assertion.
    std::int32_t dhp;
    double HMN, hnp, hnt;
    std::int32_t HMNT;
    bool operator==(const Harmonics&) const = default;
};

// Prints all five fields so a failed comparison in gtest shows which one differs.
std::ostream& operator<<(std::ostream& o, const Harmonics& h) {
    return o << "{dhp " << h.dhp << ", HMN " << h.HMN << ", hnp " << h.hnp << ", hnt " << h.hnt << ", HMNT " << h.HMNT
             << "}";
}

class HarmonicMenu : public RecordedWindow {
protected:
    // Both tabs get the same natal, second and transit data with no harmonic, and tab 1 is
    // current, so each menu item acts on tab 1 while tab 0 shows any leak.
    void SetUp() override {
        RecordedWindow::SetUp();
        useTestEphemerisAndCaptions(*form);
        makeTabs(2);
        for (int i = 0; i < 2; ++i) {
            ChartVal& t = ChartTab[i];
            // Aggregate order follows NatalDataRecord's fields; only the leading date, time and
            // name are read by the tests.
            t.NData1[0] = {19870615, 120000, 139.7, 35.7, "山田", "", "", 0, true};
            t.NData2[0] = {19900101, 63000, 135.5, 34.7, "N2", "", "", 1, true};
            t.TData = {20000101, 0, 139.7, 35.7, "", "", "", 0, true};
            t.HMN = 1.0;
            t.dhp = 24;
        }
        CurrentTab = 1;
        // The dial globals are saved here and put back in TearDown, because the dial window writes
        // them directly.
        dials = {DialPairOff, DialOrb, DialTightOrb};
    }
    void TearDown() override {
        std::tie(DialPairOff, DialOrb, DialTightOrb) = dials;
        // Form406Settings keeps the table window's choices between openings, so it is cleared to
        // keep tests apart.
        Form406Settings = {};
        RecordedWindow::TearDown();
    }
    // set and now touch tab 1 only, the current tab.
    void set(const Harmonics& h) {
        ChartVal& t = ChartTab[1];
        std::tie(t.dhp, t.HMN, t.hnp, t.hnt, t.HMNT) = std::tie(h.dhp, h.HMN, h.hnp, h.hnt, h.HMNT);
    }
    Harmonics now() const {
        const ChartVal& t = ChartTab[1];
        return {t.dhp, t.HMN, t.hnp, t.hnt, t.HMNT};
    }
    std::string own(int n) const { return form->OwnCaption[static_cast<std::size_t>(n)]; }
    // Press and release are both sent because the windows act on the release; the real-loop test
    // checks that a press alone closes nothing.
    static void escape(Form& f) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &press);
        QApplication::sendEvent(&f, &release);
    }
    // Pair switches, orb and tight orb, in the order TearDown restores them.
    std::tuple<std::array<std::uint8_t, 9>, double, double> dials;
};

// What each button, Escape and the close box leave in the tab, through the
// menu items of the main window.
TEST_F(HarmonicMenu, EachWindowsButtonsEscapeAndCloseBoxLeaveTheirNetEffect) {
    using Act = std::function<void(Form&)>;
    // Each button act clicks the named button of the window the driver hands over.
    auto button = [](const char* name) { return Act([name](Form& f) { clickButton(&f, name); }); };
    const Act esc = [](Form& f) { escape(f); };
    const Act box = [](Form& f) { closeBox(f); };
    // plain is the no-harmonic state N405 writes; some has every field set, so a restored field is
    // told from a cleared one.
    const Harmonics plain{24, 1.0, 0.0, 0.0, 0};
    const Harmonics some{3, 6.0, 2.0, 3.0, 2};
    const struct Row {
        const char* what;
        const char* item;
        const char* window;
        Harmonics start;
        std::function<std::string(Form&)> opened;  // what the window shows at opening
        Act act;
        Harmonics result;
    } rows[] = {
        {"Addey, no harmonic: 5 offered, 決定", "N401", "Form401", plain,
         [](Form& f) {
             // Reports the selected item and the three edits as one string, matched against
             // shownAtOpening.
             auto& w = static_cast<TForm401&>(f);
             return std::to_string(w.RadioGroup1->ItemIndex()) + " " + platform::ss(w.Edit1->text()) + " " +
                    platform::ss(w.Edit2->text()) + " " + platform::ss(w.Edit3->text());
         },
         button("Button1"), {24, 5.0, 0.0, 0.0, 1}},
        {"K with 7.5: nothing selected, 決定 stores 2", "N402", "Form401", {3, 7.5, 2.0, 3.0, 1},
         [](Form& f) {
             auto& w = static_cast<TForm401&>(f);
             return std::to_string(w.RadioGroup1->ItemIndex()) + " " + platform::ss(w.Edit1->text());
         },
         button("Button1"), {3, 2.0, 0.0, 0.0, 0}},
        {"Addey 調波解除", "N401", "Form401", some, nullptr, button("Button3"), {24, 1.0, 0.0, 0.0, 1}},
        {"Addey 中止 on no harmonic", "N401", "Form401", plain, nullptr, button("Button2"), {24, 1.0, 0.0, 0.0, 1}},
        {"K Escape", "N402", "Form401", some, nullptr, esc, {3, 6.0, 2.0, 3.0, 0}},
        {"Addey close box", "N401", "Form401", some, nullptr, box, {3, 6.0, 2.0, 3.0, 1}},
        {"dial 決定 with the 30° dial chosen", "N404", "Form404", {3, 1.0, 2.0, 3.0, 0},
         [](Form& f) {
             auto& w = static_cast<TForm404&>(f);
             const std::string shown = std::to_string(w.RadioGroup1->ItemIndex()) + " " + platform::ss(w.StaticText1->text());
             // The shown state is read before the choice is changed, so the string records the
             // opening state, not the choice.
             w.RadioGroup1->SetItemIndex(0);
             return shown;
         },
         button("Button1"), {3, 12.0, 2.0, 3.0, 2}},
        {"dial 決定 without a dial keeps the number", "N404", "Form404", {3, 7.0, 2.0, 3.0, 2},
         [](Form& f) { return std::to_string(static_cast<TForm404&>(f).RadioGroup1->ItemIndex()); }, button("Button1"),
         {3, 7.0, 2.0, 3.0, 2}},
        {"dial 調波解除", "N404", "Form404", some, nullptr, button("Button4"), {24, 1.0, 2.0, 3.0, 0}},
        {"dial 中止", "N404", "Form404", {3, 6.0, 2.0, 3.0, 0}, nullptr, button("Button2"), {3, 6.0, 2.0, 3.0, 0}},
        {"dial Escape", "N404", "Form404", {3, 6.0, 2.0, 3.0, 1}, nullptr, esc, {3, 6.0, 2.0, 3.0, 1}},
        {"dial close box", "N404", "Form404", some, nullptr, box, {3, 6.0, 2.0, 3.0, 2}},
        {"divided point: Jupiter offered, Saturn chosen, 決定", "N403", "Form403", plain,
         [](Form& f) {
             auto& w = static_cast<TForm403&>(f);
             const std::string shown = std::to_string(w.ComboBox1->currentIndex());
             // Picks list item 6 as a user would, after recording the offered index.
             platform::test::pickItem(&w, "ComboBox1", 6);
             return shown;
         },
         button("Button1"), {6, 1.0, 0.0, 0.0, 0}},
        {"divided point 分割調波解除", "N403", "Form403", some, nullptr, button("Button2"), {24, 6.0, 2.0, 3.0, 2}},
        {"divided point 中止 after a choice", "N403", "Form403", plain,
         [](Form& f) {
             // The choice is made and then cancelled, so the row checks that a cancel drops it.
             platform::test::pickItem(&f, "ComboBox1", 9);
             return std::string();
         },
         button("Button3"), plain},
        {"divided point Escape", "N403", "Form403", some, nullptr, esc, some},
        {"divided point close box", "N403", "Form403", some, nullptr, box, some},
    };
    // Only rows with an opened function are checked here; for plain Addey, HarmonicNumberCommand
    // raised HMN 1 to 5 before the window showed it.
    const std::map<std::string, std::string> shownAtOpening = {
        {"Addey, no harmonic: 5 offered, 決定", "3 5.0 0 0"},
        {"K with 7.5: nothing selected, 決定 stores 2", "-1 2.0"},
        {"dial 決定 with the 30° dial chosen", "2 HN=90"},
        {"dial 決定 without a dial keeps the number", "-1"},
        {"divided point: Jupiter offered, Saturn chosen, 決定", "5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        set(r.start);
        // Tab 0's HMN is a marker that any command touching another tab would change.
        ChartTab[0].HMN = 9.0;
        drawn.clear();
        std::string shown;
        {
            // The driver lives only inside this block, so every expected window has been handled
            // before the results are read.
            ModalDriver windows;
            windows.expect(r.window, [&](Form& f) {
                if (r.opened) shown = r.opened(f);
                r.act(f);
            });
            form->MenuItemNamed(r.item)->Click();
            EXPECT_EQ(windows.pending(), 0u);
        }
        // K Escape shows the rule: HMNT ends as 0 (kK) because the kind was written into the saved
        // copy, while the other fields return from the save.
        EXPECT_EQ(now(), r.result);
        EXPECT_EQ(ChartTab[0].HMN, 9.0) << "another tab";
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
        // Rows without an entry in shownAtOpening check only their result.
        const auto expected = shownAtOpening.find(r.what);
        if (expected != shownAtOpening.end()) {
            EXPECT_EQ(shown, expected->second);
        }
        // Each window pointer is null again once its window closes.
        EXPECT_EQ(Form401, nullptr);
        EXPECT_EQ(Form403, nullptr);
        EXPECT_EQ(Form404, nullptr);
    }
}

// Each row types into the first two edits and decides; the message is an own-caption entry, 0 for
// none.
TEST_F(HarmonicMenu, TheHarmonicNumbersBadTextsTellTheUser) {
    const struct {
        const char* edit1;
        const char* edit2;
        int message;  // own caption entry shown, 0 none
        bool conversionError;
        Harmonics result;
    } rows[] = {
        {"x", "0", 242, false, {24, 0.0, 0.0, 0.0, 1}},       // no number: harmonic 0
        {"", "0", 0, false, {24, 0.0, 0.0, 0.0, 1}},          // empty counts as 0
        {" -3.5 ", "0", 243, false, {24, -3.5, 0.0, 0.0, 1}},  // negative: stored all the same
        {"4", "abc", 0, true, {24, 1.0, 0.0, 0.0, 1}},         // nothing stored; 中止 afterwards
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.edit1 + std::string(" / ") + r.edit2);
        set({24, 1.0, 0.0, 0.0, 0});
        // ScriptedDialogs answers the expected dialogs in order; rows without a message or an
        // error expect none.
        platform::test::ScriptedDialogs dialogs;
        if (r.message) dialogs.expect(DialogKind::Plain, own(r.message));
        if (r.conversionError) dialogs.expect(DialogKind::Error);
        ModalDriver windows;
        windows.expect("Form401", [&](Form& f) {
            platform::test::typeInto(&f, "Edit1", r.edit1);
            platform::test::typeInto(&f, "Edit2", r.edit2);
            clickButton(&f, "Button1");
            // On a conversion error the window stays in its modal run with no result, so the row
            // cancels it by hand.
            if (r.conversionError) {
                EXPECT_TRUE(f.InModalRun() && f.ModalResult() == platform::mrNone) << "the window stays";
                // 5.0 is the default HarmonicNumberCommand wrote into the tab, since the start HMN
                // of 1 is not above 1; the cancel later restores the saved 1.0.
                EXPECT_EQ(now().HMN, 5.0) << "nothing stored";
                clickButton(&f, "Button2");
            }
        });
        form->MenuItemNamed("N401")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(now(), r.result);
    }
}

TEST_F(HarmonicMenu, SixReleasesWithShiftCtrlAndAltShowTheHiddenPartsAndClosingForgetsThem) {
    // SpecialMode counts the qualifying releases; it starts at 0 so the sixth one is the one that
    // enlarges the window.
    form->SpecialMode() = 0;
    ModalDriver windows;
    windows.expect("Form401", [&](Form& f) {
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        EXPECT_EQ(f.height(), kForm401NatalHeight);
        for (int i = 1; i <= 6; ++i) {
            // Each release carries Shift, Ctrl and Alt together at one point of the window; only
            // the sixth reaches the full height.
            QTest::mouseRelease(&f, Qt::LeftButton, all, QPoint(5, 198));
            EXPECT_EQ(f.height(), i < 6 ? kForm401NatalHeight : kForm401FullHeight) << i;
        }
        EXPECT_EQ(form->SpecialMode(), 6);
        // A release with Shift alone resets the count to 0 and shrinks the window again.
        QTest::mouseRelease(&f, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 198));
        EXPECT_EQ(form->SpecialMode(), 0);
        EXPECT_EQ(f.height(), kForm401NatalHeight);
        // Six more releases show the hidden edits again, so Edit2 and Edit3 can be typed and
        // stored as hnp and hnt.
        for (int i = 1; i <= 6; ++i) QTest::mouseRelease(&f, Qt::LeftButton, all, QPoint(5, 198));
        platform::test::typeInto(&f, "Edit2", "3.0");
        platform::test::typeInto(&f, "Edit3", "4.5");
        clickButton(&f, "Button1");
    });
    form->MenuItemNamed("N401")->Click();
    // Closing the window sets the count back to 0.
    EXPECT_EQ(form->SpecialMode(), 0);
    EXPECT_EQ(now(), (Harmonics{24, 5.0, 3.0, 4.5, 1}));
}

TEST_F(HarmonicMenu, TheDialWindowSetsThePairSwitchesAndOrbsOnlyWithItsDecision) {
    // In the list a 0 shows as checked and a 1 as unchecked, as the opening checks below expect.
    DialPairOff = {0, 0, 0, 1, 1, 1, 1, 1, 1};
    DialOrb = 1.0;
    DialTightOrb = 0.5;
    // Both passes make the same edits; the first cancels, so the values after the loop show that
    // only the decision stored them.
    for (const char* button : {"Button2", "Button1"}) {
        ModalDriver windows;
        windows.expect("Form404", [&](Form& f) {
            auto& w = static_cast<TForm404&>(f);
            EXPECT_EQ(w.CheckListBox1->item(0)->checkState(), Qt::Checked);
            EXPECT_EQ(w.CheckListBox1->item(8)->checkState(), Qt::Unchecked);
            EXPECT_EQ(platform::ss(w.Edit1->text()), "1");
            EXPECT_EQ(platform::ss(w.Edit2->text()), "0.5");
            w.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            w.CheckListBox1->item(8)->setCheckState(Qt::Checked);
            platform::test::typeInto(&w, "Edit1", "2.5");
            platform::test::typeInto(&w, "Edit2", "tight");
            clickButton(&w, button);
        });
        form->MenuItemNamed("N404")->Click();
    }
    // Item 0 unchecked gives 1 and item 8 checked gives 0; the other seven keep their start.
    EXPECT_EQ(DialPairOff, (std::array<std::uint8_t, 9>{1, 0, 0, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(DialOrb, 2.5);
    // "tight" holds no number and is stored as 0.
    EXPECT_EQ(DialTightOrb, 0.0) << "no number gives 0";
}

// The table windows see pane 1 computed without harmonics, and pane 1 holds
// the harmonic chart again afterwards, with no pane redrawn.
TEST_F(HarmonicMenu, TheHarmonicTableShowsThePlainChartAndLeavesTheHarmonicOneInPaneOne) {
    set({24, 3.0, 0.0, 0.0, 1});
    // Pane 1 is computed with Addey harmonic 3, and the Sun's longitude is kept for comparison
    // inside the table window.
    ChartCompute(1, 1);
    const double harmonicSun = ChartPoints[0][0][1].LP;
    drawn.clear();
    std::vector<std::string> seen;
    ModalDriver windows;
    windows.expect("Form406", [&](Form& f) {
        auto& w = static_cast<TForm406&>(f);
        // PlainHarmonicsAround has cleared HMN, hnt and HMNT while the window is open.
        EXPECT_EQ(now(), (Harmonics{24, 0.0, 0.0, 0.0, 0}));
        // Column 0 holds the plain longitudes: three times the Sun's is the
        // Addey harmonic the pane showed.
        const HarmonicRow& natal = w.Rows()[1];
        // Three times the plain Sun, less the harmonic Sun, folded by DC180 must be near 0: the
        // table's column 0 holds plain positions.
        EXPECT_NEAR(astro::DC180(3.0 * natal.position[0] - harmonicSun), 0.0, 0.04);
        EXPECT_EQ(w.LastColumn(), 99);
        EXPECT_EQ(w.Image1->Picture().size(), QSize(10001, 404));
        // Left arrow on column 0 goes to the last; the right arrow back to 0.
        QTest::keyRelease(&w, Qt::Key_Left);
        // Column indexes wrap: Left from 0 goes to the last column, 99, and Right from 99 returns
        // to 0.
        EXPECT_EQ(Form406Settings.currentColumn, 99);
        QTest::keyRelease(&w, Qt::Key_Right);
        EXPECT_EQ(Form406Settings.currentColumn, 0);
        // Kind Ｄ: 25 columns, the count item switched to "24".
        w.RadioGroup1->SetItemIndex(2);
        // Kind 2 gives 25 columns and switches the count item to 1. Both widths checked are 100
        // per column plus 1: 10001 for 100 columns, 2501 for 25.
        w.RadioGroup1Click();
        EXPECT_EQ(w.RadioGroup3->ItemIndex(), 1);
        EXPECT_EQ(w.LastColumn(), 24);
        EXPECT_EQ(w.Image1->Picture().width(), 2501);
        // Sort 90: the scale's row span.
        w.RadioGroup2->SetItemIndex(4);
        // The sort choice changes the scale span shown in StaticText2.
        w.RadioGroup1Click();
        EXPECT_EQ(platform::ss(w.StaticText2->text()), "3.75ﾟ");
        // Ctrl+C: the table's picture on the clipboard.
        QApplication::clipboard()->clear();
        // Ctrl+C puts the current picture, 2501 by 404 after the change to kind 2, on the
        // clipboard.
        QTest::keyRelease(&w, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(2501, 404));
        // A press in the point list toggles its point's exclusion.
        const QRect row3 = w.StringGrid1->CellRect(0, 3);
        // The click on grid row 3 is expected to exclude the point held at Rows()[0].point[2].
        const std::int32_t point = w.Rows()[0].point[2];
        QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {}, row3.center());
        EXPECT_TRUE(w.View().excluded[static_cast<std::size_t>(point)]);
        seen.push_back(w.StringGrid1->Cell(0, 0));
        clickButton(&w, "Button1");
    });
    form->MenuItemNamed("N406")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    // After the window the fields are back and pane 1 holds the harmonic Sun again, with no redraw
    // recorded.
    EXPECT_EQ(now(), (Harmonics{24, 3.0, 0.0, 0.0, 1}));
    EXPECT_DOUBLE_EQ(ChartPoints[0][0][1].LP, harmonicSun);
    EXPECT_TRUE(drawn.empty()) << "no pane redrawn";
    EXPECT_EQ(Form406, nullptr);
    // The choices stay for the next opening.
    ModalDriver again;
    // The kind and sort chosen in the first opening are offered again at the second.
    again.expect("Form406", [](Form& f) {
        auto& w = static_cast<TForm406&>(f);
        EXPECT_EQ(w.RadioGroup1->ItemIndex(), 2);
        EXPECT_EQ(w.RadioGroup2->ItemIndex(), 4);
        escape(w);
    });
    form->MenuItemNamed("N406")->Click();
}

TEST_F(HarmonicMenu, TheDividedHarmonicTableOpensAndClosesWithEveryPointHidden) {
    // With every point hidden in column 0 of PointHidden, the divided table must open with no
    // counts and an empty cell.
    for (int k = 0; k < kPointCount; ++k) WorkingSettingSet.PointHidden[k][0] = 1;
    ModalDriver windows;
    windows.expect("Form407", [](Form& f) {
        auto& w = static_cast<TForm407&>(f);
        // All 30 count bins must be 0.
        for (int b = 0; b < 30; ++b) EXPECT_EQ(w.Counts().total[static_cast<std::size_t>(b)], 0);
        EXPECT_EQ(w.StringGrid1->Cell(25, 1), "");
        EXPECT_EQ(w.StringGrid1->Cell(1, 0), "\uE000");
        escape(w);
    });
    form->MenuItemNamed("N407")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_TRUE(drawn.empty());
}

// Each window once from its menu item of the shown main window, through the
// real event loop, its picture saved.
TEST_F(HarmonicMenu, EachWindowOpensFromItsItemThroughTheRealEventLoop) {
    // The glyph font is registered so the saved window pictures draw their symbols.
    platform::registerGlyphFont(KEB32_GLYPH_FONT);
    // The main window is shown and the events are processed first, so each modal window opens over
    // a visible owner.
    form->resize(900, 640);
    form->show();
    QApplication::processEvents();
    const struct {
        const char* item;
        const char* window;
        int captionEntry;
    } rows[] = {{"N401", "Form401", 240}, {"N404", "Form404", 250}, {"N403", "Form403", 245},
                {"N406", "Form406", 0},   {"N407", "Form407", 261}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        // Loops::Real runs each modal window through the real event loop rather than a scripted
        // one.
        ModalDriver windows(ModalDriver::Loops::Real);
        std::string caption;
        windows.expect(r.window, [&](Form& f) {
            caption = f.Caption();
            EXPECT_TRUE(f.isVisible());
            ASSERT_TRUE(f.grab().save(QString::fromStdString((outputDir / (std::string("harmonic-") + r.window + ".png")).string())));
            QTest::keyPress(&f, Qt::Key_Escape);
            EXPECT_TRUE(f.isVisible()) << "a press alone closes nothing";
            QTest::keyRelease(&f, Qt::Key_Escape);
        });
        form->MenuItemNamed(r.item)->Click();
        EXPECT_EQ(windows.pending(), 0u);
        // An entry of 0 skips the caption check, as for Form406.
        if (r.captionEntry) {
            EXPECT_EQ(caption, own(r.captionEntry));
        }
    }
}

}  // namespace
}  // namespace chart3::test
