// Ring data entry, places, names and the transit moment, driven through the
// menu items with the real birth-data dialogs over a program folder of the
// test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimeEdit>

#include "chart3/settings/settingset.h"
#include "form205.h"
#include "form998.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "ringwindow_test_support.h"
#include "runtime/sjis.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/dialogs_test_support.h"
#include "shared/dialogs/natalselect.h"
#include "shared/dialogs/places.h"

namespace chart3::test {
namespace {

using platform::test::clickButton;
using platform::test::closeBox;
using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;
namespace C1 = dialogs::KEB32tavocommC1;
namespace D1 = dialogs::KEB32tavocommD1;

constexpr const char* kMeanComposite = "位置ベクトル合成";  // own 175
constexpr const char* kMidpointComposite = "中間時期合成";  // own 176

class RingEntry : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        fs::create_directories(dir.path() / "nat");
        // Each test gets one store file, nat/a.nat, written in Shift JIS with CRLF lines: a count
        // line of 3 and then three records. The selection list globals are zeroed so that every
        // test starts from the same list view.
        const std::string text = "3\r\n" + taro + "\r\n" + hanako + "\r\n" + jiro + "\r\n";
        writeBytes(dir.path() / "nat/a.nat", runtime::utf8ToSjis(text));
        C1::sorttype = 0;
        C1::NatalDataViewType = 0;
        C1::NatalFileViewType = 0;
        C1::ColumnToSortA = 0;
        // The working settings are saved here and put back in TearDown, together with
        // CalendarAllTransits, because the tests change both globals.
        savedSet = WorkingSettingSet;
    }
    void TearDown() override {
        WorkingSettingSet = savedSet;
        CalendarAllTransits = 0;
        StartedWindow::TearDown();
    }
    static void writeBytes(const fs::path& p, const std::string& bytes) {
        dialogs::test_support::writeBytes(p.string(), bytes);
    }
    static std::string bytesOf(const fs::path& p) { return runtime::readFileBytes(p.string()); }
    // The selection window: the rows of a.nat chosen and confirmed; none: closed.
    void select(std::vector<int> rows, std::function<void()> afterConfirm = {}) {
        windows.expect("Form94", [rows, afterConfirm](platform::Form& f) {
            auto& w = static_cast<dialogs::TForm94&>(f);
            if (rows.empty()) {
                closeBox(f);
                return;
            }
            // Picks a.nat in the file list; its three records must then fill the second list.
            dialogs::test_support::clickRow(w.ListBox1, dialogs::test_support::indexOf(C1::viewfilename, "a.nat"));
            ASSERT_EQ(w.ListBox2->Count(), 3);
            // One row is chosen by a click; several rows are selected without clicks. Button4 then
            // confirms.
            if (rows.size() == 1) {
                dialogs::test_support::clickRow(w.ListBox2, rows[0]);
            } else {
                for (int r : rows) w.ListBox2->SetSelected(r, true);
            }
            clickButton(&f, "Button4");
            // Runs after the confirm and before the command reads the hand-over file, so a test
            // can remove that file in between.
            if (afterConfirm) afterConfirm();
        });
    }
    void click(const char* item) {
        drawn.clear();
        form->MenuItemNamed(item)->Click();
    }
    // `count` tabs named "T0".."Tn" with natal "P0".. and transit "t0"..
    void tabs(int count) {
        for (int i = 0; i < count; ++i) {
            ChartVal& t = ChartTab[i];
            t.TabName = "T" + std::to_string(i);
            t.NData1[0].Dnam = "P" + std::to_string(i);
            t.NData1[0].Dymd = 19700101 + i;
            t.TData.Dnam = "t" + std::to_string(i);
            t.TData.Dymd = 20000101 + i;
            t.TData.Dhms = 120000;
            t.Hogo = false;
        }
        // TabCount and CurrentTab are set only after the fill, and TabSet then shows the names.
        TabCount = count;
        CurrentTab = 0;
        form->TabSet();
    }

    SettingSet savedSet;
    ModalDriver windows;
};

// --- The birth-data store ----------------------------------------------------------------

TEST_F(RingEntry, OneNatalRecordNamesTheTabOnlyWhenTabNamesFollow) {
    // With TabNameFixed 0 the tab takes the record's name; with 1 it keeps T0. Mode 3 goes back to
    // 0 either way.
    for (int fixed = 0; fixed < 2; ++fixed) {
        SCOPED_TRACE(fixed);
        tabs(1);
        ChartTab[0].TITRAN = 3;
        WorkingSettingSet.TabNameFixed = fixed;
        select({1});
        click("N202");
        const ChartVal& t = ChartTab[0];
        EXPECT_EQ(t.Gousei, 0);
        EXPECT_EQ(t.NData1[0].Dnam, "花子");
        EXPECT_EQ(t.NData1[0].Dnat, "大阪");
        // Universal time 1985-06-07 00:00 is 09:00 in Japan.
        EXPECT_EQ(t.NData1[0].Dymd, 19850607);
        EXPECT_EQ(t.NData1[0].Dhms, 90000);
        EXPECT_EQ(t.TabName, fixed == 0 ? "花子" : "T0");
        EXPECT_EQ(t.TITRAN, 0);
        EXPECT_FALSE(drawn.empty());
    }
}

TEST_F(RingEntry, ThreeNatalRecordsMakeACompositeNamedByItsKind) {
    // Kind 0 gives the mean caption and kind 1 the midpoint caption for slot 0, while slots 1 and
    // 2 hold the second and third rows.
    const std::pair<int, const char*> kinds[] = {{0, kMeanComposite}, {1, kMidpointComposite}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(kind);
        tabs(1);
        WorkingSettingSet.CompositeMethod = kind;
        select({0, 1, 2});
        click("N202");
        const ChartVal& t = ChartTab[0];
        // Three records give Gousei 2, the highest slot index.
        EXPECT_EQ(t.Gousei, 2);
        EXPECT_EQ(t.Gouseitype, kind);
        EXPECT_EQ(t.NData1[0].Dnam, name);
        EXPECT_EQ(t.NData1[1].Dnam, "花子");
        EXPECT_EQ(t.NData1[2].Dnam, "次郎");
        EXPECT_EQ(t.TabName, "T0");
        EXPECT_TRUE(form->MenuItemNamed("N208")->isEnabled());
    }
}

TEST_F(RingEntry, SecondNatalSetKeepsItsKindAndTheTabName) {
    tabs(1);
    // The kind comes from Gouseitype2, not from CompositeMethod. Rows 0 and 2 give Gousei2 1, and
    // the first set and the tab name stay.
    ChartTab[0].Gouseitype2 = 1;
    WorkingSettingSet.CompositeMethod = 0;
    select({0, 2});
    click("N252");
    const ChartVal& t = ChartTab[0];
    EXPECT_EQ(t.Gousei2, 1);
    EXPECT_EQ(t.Gouseitype2, 1);
    EXPECT_EQ(t.NData2[0].Dnam, kMidpointComposite);
    EXPECT_EQ(t.NData2[1].Dnam, "次郎");
    EXPECT_EQ(t.NData1[0].Dnam, "P0");
    EXPECT_EQ(t.Gousei, 0);
    EXPECT_EQ(t.TabName, "T0");
}

TEST_F(RingEntry, ACancelledOrUnreadSelectionLeavesTheTab) {
    tabs(1);
    ChartTab[0].TITRAN = 3;
    // An empty row list closes the selection window, which is a cancel.
    select({});
    click("N202");
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "P0");
    EXPECT_EQ(ChartTab[0].TITRAN, 3);
    // Confirmed, but the hand-over file is gone before it is read.
    ScriptedDialogs dlg;
    // The failed read is reported in one plain message.
    dlg.expect(DialogKind::Plain, "ファイルの読み書きに失敗しました");
    select({1}, [this] { fs::remove(dir.path() / "NatDTemp.tmp"); });
    click("N202");
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "P0");
    EXPECT_EQ(ChartTab[0].Gousei, 0);
    EXPECT_EQ(ChartTab[0].TITRAN, 3);
    EXPECT_EQ(ChartTab[0].TabName, "T0");
}

// The transit record from the store leaves the hand-over file as it found
// it, and never touches another program's backup NatDTemp.tm.
TEST_F(RingEntry, TransitFromTheStoreLeavesTheHandOverFileAsItWas) {
    const fs::path handOverPath = dir.path() / "NatDTemp.tmp";
    const fs::path backup = dir.path() / "NatDTemp.tm";
    const std::string before = bytesOf(handOverPath);
    const std::string foreign = runtime::utf8ToSjis(jiro + "\r\n");
    struct Case {
        bool handOverExists;
        bool confirm;
    };
    // Four cases: the hand-over file present or absent, each with the choice confirmed or
    // cancelled.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.handOverExists) + std::to_string(c.confirm));
        tabs(1);
        ChartTab[0].TITRAN = 6;
        if (c.handOverExists)
            writeBytes(handOverPath, before);
        else
            fs::remove(handOverPath);
        // A backup file with bytes of its own that must come through unchanged.
        writeBytes(backup, foreign);
        select(c.confirm ? std::vector<int>{1} : std::vector<int>{});
        click("N302");
        if (c.handOverExists)
            EXPECT_EQ(bytesOf(handOverPath), before);
        else
            EXPECT_FALSE(fs::exists(handOverPath));
        EXPECT_EQ(bytesOf(backup), foreign);
        const ChartVal& t = ChartTab[0];
        EXPECT_EQ(t.TData.Dnam, c.confirm ? "花子" : "t0");
        EXPECT_EQ(t.TITRAN, c.confirm ? 0 : 6);
        if (c.confirm) {
            EXPECT_EQ(t.TData.Dymd, 19850607);
            EXPECT_EQ(t.TData.Dhms, 90000);
            EXPECT_EQ(t.TData.Dnat, "大阪");
        }
    }
    // Every run ends in the program folder, which is the test's own directory.
    EXPECT_EQ(fs::current_path(), dir.path());
}

// --- Natal sets across tabs ----------------------------------------------------------------

TEST_F(RingEntry, ApplyingTheNatalRingSkipsProtectedTabsAndMakesCompositesSingle) {
    // Tab 1 is current, tab 2 is protected and tab 3 is a kind-1 composite.
    tabs(4);
    ChartTab[2].Hogo = true;
    ChartTab[3].Gousei = 2;
    ChartTab[3].Gouseitype = 1;
    CurrentTab = 1;
    ChartTab[1].NData1[0].Dnam = "太郎";
    ChartTab[1].Gouseitype = 1;
    WorkingSettingSet.CompositeMethod = 0;
    click("N230");
    // The current tab takes kind 0 from the settings but keeps its tab name.
    EXPECT_EQ(ChartTab[1].Gouseitype, 0);
    EXPECT_EQ(ChartTab[1].TabName, "T1");
    for (int i : {0, 3}) {
        EXPECT_EQ(ChartTab[i].NData1[0].Dnam, "太郎") << i;
        EXPECT_EQ(ChartTab[i].Gousei, 0) << i;
        EXPECT_EQ(ChartTab[i].Gouseitype, 0) << i;
        // Taken tabs become single and are named with the copied natal name followed by their
        // transit name.
        EXPECT_EQ(ChartTab[i].TabName, "太郎t" + std::to_string(i)) << i;
    }
    EXPECT_EQ(ChartTab[2].NData1[0].Dnam, "P2");
    EXPECT_EQ(ChartTab[2].TabName, "T2");
}

TEST_F(RingEntry, ApplyingACompositeNatalRingCopiesItsMembers) {
    tabs(2);
    ChartVal& c = ChartTab[0];
    c.Gousei = 2;
    c.NData1[1].Dnam = "花子";
    c.NData1[2].Dnam = "次郎";
    WorkingSettingSet.CompositeMethod = 1;
    click("N230");
    EXPECT_EQ(ChartTab[1].Gousei, 2);
    EXPECT_EQ(ChartTab[1].Gouseitype, 1);
    // The composite of Gousei 2 and kind 1 is copied with its members, and slot 0 of the target is
    // renamed by kind.
    EXPECT_EQ(ChartTab[1].NData1[0].Dnam, kMidpointComposite);
    EXPECT_EQ(ChartTab[1].NData1[2].Dnam, "次郎");
    EXPECT_EQ(ChartTab[1].TabName, std::string(kMidpointComposite) + "t1");
}

TEST_F(RingEntry, ExchangeSwapsTheTwoNatalSetsOnly) {
    tabs(1);
    ChartTab[0].NData2[0].Dnam = "Q0";
    ChartTab[0].NData2[1].Dnam = "Q1";
    ChartTab[0].Gousei2 = 1;
    // Called directly rather than through a menu item.
    form->N261Click();
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "Q0");
    EXPECT_EQ(ChartTab[0].NData1[1].Dnam, "Q1");
    EXPECT_EQ(ChartTab[0].NData2[0].Dnam, "P0");
    // The member counts stay with their tab.
    EXPECT_EQ(ChartTab[0].Gousei, 0);
    EXPECT_EQ(ChartTab[0].Gousei2, 1);
}

TEST_F(RingEntry, CompositeMembersAreListed) {
    tabs(1);
    ChartVal& c = ChartTab[0];
    c.Gousei = 1;
    // The listing below shows Dlat after N and Dlon after E, so 139.75 is the longitude and 35.68
    // the latitude.
    c.NData1[0] = {19800102, 120405, 139.75, 35.68, "東京合成", "東京", "", 0, false};
    c.NData1[1] = {19850607, 90000, 135.5, 34.7, "花子", "大阪", "備考", 1, false};
    // Brings the menu state up to the new composite so that N208 can be clicked.
    form->RefreshMenuChecks();
    windows.expect("Form998", [&](platform::Form& f) {
        auto& list = static_cast<TForm998&>(f);
        EXPECT_EQ(f.Caption(), "合成元");
        // Slot 0 appears twice, once as the header and once as row 0. An empty second place text
        // leaves two trailing spaces, and whole values print without a fraction, as in 90000.
        EXPECT_EQ(list.ListBox1->Items(),
                  (std::vector<std::string>{"東京合成", "0  19800102  120405  N35.68 E139.75 東京  ",
                                            "1  19850607  90000  N34.7 E135.5 大阪  備考"}));
        clickButton(&f, "Button1");
    });
    click("N208");
}

// --- Date and time ------------------------------------------------------------------------

TEST_F(RingEntry, DateTimeDialogSetsTheNatalRingOnlyWhenConfirmed) {
    tabs(1);
    windows.expect("Form93", [](platform::Form& f) {
        // Edit1 takes the date and Edit2 the time; Button1 confirms and Button2 cancels.
        platform::test::typeInto(&f, "Edit1", "20240105");
        platform::test::typeInto(&f, "Edit2", "93005");
        clickButton(&f, "Button1");
    });
    click("N204");
    EXPECT_EQ(ChartTab[0].NData1[0].Dymd, 20240105);
    EXPECT_EQ(ChartTab[0].NData1[0].Dhms, 93005);
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "P0");
    windows.expect("Form93", [](platform::Form& f) {
        platform::test::typeInto(&f, "Edit1", "19990101");
        clickButton(&f, "Button2");
    });
    click("N254");
    // The cancel leaves slot 0 of the second set at its zero date.
    EXPECT_EQ(ChartTab[0].NData2[0].Dymd, 0);
}

TEST_F(RingEntry, TransitDialogWithItsBoxChangesProtectedTabsTooButApplyAllDoesNot) {
    tabs(5);
    ChartTab[1].Hogo = true;
    ChartTab[3].Hogo = true;
    CurrentTab = 2;
    ChartTab[2].TData.Dnam = "新月";
    // Apply the transit to all: protected tabs keep theirs and their names.
    click("N309");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool kept = i == 1 || i == 3;
        // The current tab's date 20000103 reaches every unprotected tab.
        EXPECT_EQ(ChartTab[i].TData.Dymd, kept ? 20000101 + i : 20000103);
        EXPECT_EQ(ChartTab[i].TData.Dnam, kept ? "t" + std::to_string(i) : "新月");
        EXPECT_EQ(ChartTab[i].TabName, kept ? "T" + std::to_string(i) : "P" + std::to_string(i) + "新月");
    }
    // N309 leaves the copied date in WorkDate.
    EXPECT_EQ(WorkDate, 20000103);
    // The dialog with its box ticked: every tab's date and time, names untouched.
    windows.expect("Form93", [](platform::Form& f) {
        auto* box = platform::test::find<QCheckBox>(&f, "CheckBox1");
        EXPECT_EQ(platform::ss(box->text()), "全ての経過に適用する");
        box->setChecked(true);
        platform::test::typeInto(&f, "Edit1", "20240105");
        platform::test::typeInto(&f, "Edit2", "130700");
        clickButton(&f, "Button1");
    });
    click("N304");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ChartTab[i].TData.Dymd, 20240105);
        EXPECT_EQ(ChartTab[i].TData.Dhms, 130700);
    }
    // Protected tab 1 takes the new date but keeps its transit name and tab name.
    EXPECT_EQ(ChartTab[1].TData.Dnam, "t1");
    EXPECT_EQ(ChartTab[1].TabName, "T1");
    EXPECT_FALSE(drawn.empty());
}

TEST_F(RingEntry, TransitNowTakesTheClockAndTheTransitModeRule) {
    // The fixture's clock stands at 2024-03-20 15:30:05 (Japan).
    const std::pair<int, int> modes[] = {{7, 5}, {3, 0}};
    for (const auto& [before, after] : modes) {
        tabs(1);
        ChartTab[0].TITRAN = static_cast<std::uint8_t>(before);
        click("N308");
        EXPECT_EQ(ChartTab[0].TData.Dymd, 20240320);
        EXPECT_EQ(ChartTab[0].TData.Dhms, 153005);
        EXPECT_EQ(ChartTab[0].TData.Dnam, "");
        EXPECT_EQ(ChartTab[0].TITRAN, after);
        // 0.375 of a day is nine hours, the Japan offset.
        EXPECT_EQ(TransitMoment, astro::DYDTtoEphmerisTime(20240320, 153005, 0.375, 0));
    }
}

TEST_F(RingEntry, CalendarCommandsRoundTripAndCancelKeepsTheRing) {
    tabs(1);
    ChartVal& t = ChartTab[0];
    t.NData1[0].Dymd = 20240105;
    t.NData1[0].Dhms = 93005;
    windows.expect("Form205", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "カレンダー入力");
        auto& c = static_cast<TForm205&>(f);
        // The calendar opens on the ring's date and time, and its all-tabs box stays disabled for
        // natal rings.
        EXPECT_EQ(c.MonthCalendar1->selectedDate(), QDate(2024, 1, 5));
        EXPECT_EQ(c.DateTimePicker1->time(), QTime(9, 30, 5));
        EXPECT_FALSE(c.CheckBox1->isEnabled());
        c.MonthCalendar1->setSelectedDate(QDate(2024, 2, 29));
        clickButton(&f, "Button1");
    });
    click("N205");
    EXPECT_EQ(t.NData1[0].Dymd, 20240229);
    // Confirming changes only the date, since the time was left as shown.
    EXPECT_EQ(t.NData1[0].Dhms, 93005);
    EXPECT_EQ(t.NData1[0].Dnam, "P0");
    t.NData2[0].Dymd = 19991231;
    t.NData2[0].Dhms = 235959;
    windows.expect("Form205", [](platform::Form& f) {
        static_cast<TForm205&>(f).MonthCalendar1->setSelectedDate(QDate(2020, 2, 2));
        // Button2 cancels, so the second set keeps its 1999-12-31 23:59:59.
        clickButton(&f, "Button2");
    });
    click("N255");
    EXPECT_EQ(t.NData2[0].Dymd, 19991231);
    EXPECT_EQ(t.NData2[0].Dhms, 235959);
}

TEST_F(RingEntry, CalendarReportsADateItCannotShowAndKeepsItUnlessConfirmed) {
    const std::string dateTail =
        " はカレンダーで表示できません（表示できるのは西暦 1 年から 9999 年までの暦にある日付です）。\n"
        "カレンダーと時刻の欄には今の日時が出ています。日時を選んで決定するか、中止で元の日時のままにしてください。";
    const std::string timeTail =
        " は表示できません（表示できるのは 0時0分0秒 から 23時59分59秒 までです）。\n"
        "時刻の欄には今の時刻が出ています。時刻を入れ直して決定するか、中止で元の日時のままにしてください。";
    struct Case {
        double date, time;
        std::string message;
    };
    const Case cases[] = {
        {-5000315, 120000, "日付 -500年3月15日" + dateTail},  // 15 March of the year -500
        {315, 120000, "日付 0年3月15日" + dateTail},
        {20230229, 120000, "日付 2023年2月29日" + dateTail},  // no leap year
        {20241301, 120000, "日付 2024年13月1日" + dateTail},
        {-5000315, 996000, "日付 -500年3月15日" + dateTail},  // the date is told first, alone
        {20240105, 126000, "時刻 12時60分0秒" + timeTail},
        {20240105, 240000, "時刻 24時0分0秒" + timeTail},
        {20240105, 235960, "時刻 23時59分60秒" + timeTail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tabs(1);
        ChartVal& t = ChartTab[0];
        t.NData1[0].Dymd = c.date;
        t.NData1[0].Dhms = c.time;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, c.message);
        // True for the time messages: then only the time was bad and the calendar keeps the ring's
        // date, 2024-01-05. Otherwise it shows the clock's date, 2024-03-20.
        const bool dateShown = c.message.rfind("時刻", 0) == 0;
        windows.expect("Form205", [&](platform::Form& f) {
            // What the message says is shown: the fixture's clock in place
            // of what could not be shown.
            auto& calendar = static_cast<TForm205&>(f);
            EXPECT_EQ(calendar.MonthCalendar1->selectedDate(), dateShown ? QDate(2024, 1, 5) : QDate(2024, 3, 20));
            EXPECT_EQ(calendar.DateTimePicker1->time(), QTime(15, 30, 5));
            clickButton(&f, "Button2");
        });
        click("N205");
        // The cancel keeps the values that could not be shown.
        EXPECT_EQ(t.NData1[0].Dymd, c.date);
        EXPECT_EQ(t.NData1[0].Dhms, c.time);
    }
}

TEST_F(RingEntry, TransitCalendarForAllTabsEmptiesNamesAndTabNames) {
    tabs(3);
    ChartTab[1].Hogo = true;
    // Tab 1 is protected and the current tab starts in mode 6.
    ChartTab[0].TITRAN = 6;
    windows.expect("Form205", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "カレンダー入力");
        auto& c = static_cast<TForm205&>(f);
        EXPECT_TRUE(c.CheckBox1->isEnabled());
        c.CheckBox1->setChecked(true);
        c.MonthCalendar1->setSelectedDate(QDate(2024, 1, 5));
        c.DateTimePicker1->setTime(QTime(13, 7, 0));
        clickButton(&f, "Button1");
    });
    click("N305");
    // Confirming with the box ticked leaves the flag at 1.
    EXPECT_EQ(CalendarAllTransits, 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ChartTab[i].TData.Dymd, 20240105);
        EXPECT_EQ(ChartTab[i].TData.Dhms, 130700);
        EXPECT_EQ(ChartTab[i].TData.Dnam, "");
    }
    // Mode 6 becomes 5.
    EXPECT_EQ(ChartTab[0].TITRAN, 5);
    // The redraw names the current tab again; the others stay unnamed.
    EXPECT_EQ(ChartTab[0].TabName, "P0");
    EXPECT_EQ(ChartTab[2].TabName, "");

    // Cancelled with the box ticked: only the name and the mode rule.
    tabs(2);
    ChartTab[0].TITRAN = 3;
    windows.expect("Form205", [](platform::Form& f) {
        auto& c = static_cast<TForm205&>(f);
        c.CheckBox1->setChecked(true);
        c.MonthCalendar1->setSelectedDate(QDate(2024, 1, 5));
        clickButton(&f, "Button2");
    });
    click("N305");
    // A cancel leaves the flag at 0 even with the box ticked.
    EXPECT_EQ(CalendarAllTransits, 0);
    // The date is kept, the name emptied and mode 3 becomes 0 on the current tab, while tab 1
    // keeps its transit name and tab name.
    EXPECT_EQ(ChartTab[0].TData.Dymd, 20000101);
    EXPECT_EQ(ChartTab[0].TData.Dnam, "");
    EXPECT_EQ(ChartTab[0].TITRAN, 0);
    EXPECT_EQ(ChartTab[1].TData.Dnam, "t1");
    EXPECT_EQ(ChartTab[1].TabName, "T1");
}

TEST_F(RingEntry, TheCommandsCarryTheirShippedShortcuts) {
    EXPECT_EQ(form->MenuItemNamed("N203")->ShortCut(), platform::TextToShortCut("Shift+F2"));
    EXPECT_EQ(form->MenuItemNamed("N303")->ShortCut(), platform::TextToShortCut("Shift+F4"));
    EXPECT_EQ(form->MenuItemNamed("N308")->ShortCut(), platform::TextToShortCut("Ctrl+D"));
    EXPECT_EQ(form->MenuItemNamed("N371")->ShortCut(), platform::TextToShortCut("4"));
}

// --- Places and names ----------------------------------------------------------------------

TEST_F(RingEntry, PlacesComeFromThePlaceListAndACancelStillRedraws) {
    // One place row: longitude, latitude and the two place texts, which end up in Dlon, Dlat, Dnat
    // and Dnay.
    writeBytes(dir.path() / "sys/NATALPO.jpn", runtime::utf8ToSjis("135.5023,34.6937,大阪,府庁\r\n"));
    // The place list globals are set so the list looks the same in every run.
    D1::CheckSyousu = 1;
    D1::NatPoDataViewType = 0;
    for (auto& row : D1::natpointdatafileDepthnumber) row = 0;
    tabs(1);
    auto choose = [](platform::Form& f) {
        // Presses row 1 with the mouse on the list's viewport and confirms it with Return.
        auto* l = platform::test::find<platform::ListBox>(&f, "ListBox1");
        const QPoint at = l->ItemRect(1).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, l->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &press);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(l, &enter);
    };
    windows.expect("Form97", choose);
    click("N206");
    const dialogs::NatalDataRecord& n = ChartTab[0].NData1[0];
    EXPECT_EQ(n.Dnat, "大阪");
    EXPECT_EQ(n.Dnay, "府庁");
    EXPECT_DOUBLE_EQ(n.Dlon, 135.5023);
    EXPECT_DOUBLE_EQ(n.Dlat, 34.6937);
    EXPECT_EQ(n.Dnam, "P0");
    EXPECT_EQ(n.Dymd, 19700101);
    // Closing the place window is a cancel: the transit place stays empty but the chart is still
    // redrawn.
    windows.expect("Form97", [](platform::Form& f) { closeBox(f); });
    click("N306");
    EXPECT_EQ(ChartTab[0].TData.Dnat, "");
    EXPECT_FALSE(drawn.empty());
    windows.expect("Form97", choose);
    click("N306");
    EXPECT_EQ(ChartTab[0].TData.Dnat, "大阪");
    // Taking a place keeps the transit name.
    EXPECT_EQ(ChartTab[0].TData.Dnam, "t0");
}

TEST_F(RingEntry, NamesComeFromTheInputBox) {
    tabs(1);
    ScriptedDialogs dlg;
    // A typed name is taken, a cancel keeps the old one, and an empty text empties the transit
    // name without changing the tab name.
    dlg.expect(DialogKind::Input).typeText("山田");
    click("N207");
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "山田");
    dlg.expect(DialogKind::Input).cancel();
    click("N207");
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "山田");
    dlg.expect(DialogKind::Input).typeText("");
    click("N307");
    EXPECT_EQ(ChartTab[0].TData.Dnam, "");
    EXPECT_EQ(ChartTab[0].TabName, "T0");
    // Each dialog shown is recorded: indexes 0 and 1 come from the two N207 clicks, and index 2
    // from N307.
    EXPECT_EQ(dlg.records()[0].caption, "出生名変更");
    EXPECT_EQ(dlg.records()[0].text, "名前を入力してください");
    EXPECT_EQ(dlg.records()[2].caption, "経過名変更");
}

}  // namespace
}  // namespace chart3::test
