// Timing-table lines and the pickers of the natal and transit menus with
// the reader window.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "form203.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "ringwindow_test_support.h"
#include "runtime/sjis.h"
#include "timingtable.h"

namespace chart3::test {
namespace {

using platform::test::clickButton;
using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

// Turns a UTF-8 literal into the CP932 bytes that the table readers take, so the byte columns in
// the cases count each double-byte character as two bytes.
std::string sjis(const std::string& utf8) { return runtime::utf8ToSjis(utf8); }

// --- Lines ---------------------------------------------------------------------------------

struct LineCase {
    // Becomes the suffix of the generated test name through the lambda at the end of the
    // instantiation, so each name must be a unique identifier.
    const char* name;
    const char* line;  // UTF-8; read as its CP932 bytes
    // The date reads as yyyymmdd and the time as hhmmss, so 2024年01月05日13時07分 gives 20240105 and
    // 130700, with the seconds 00 when no 秒 follows.
    double date, time;
    const char* text;
};

// One instance per LineCase, and each reads a single table line.
class TimingLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TimingLines, ReadByTheirByteColumns) {
    const LineCase& c = GetParam();
    // The line goes in as CP932 bytes, the way the picker passes file lines, not as the UTF-8
    // shown in the reader.
    const TimingLine r = ReadTimingLine(sjis(c.line));
    // The doubles are compared exactly, so each field must parse to a whole number.
    EXPECT_EQ(r.date, c.date) << c.line;
    EXPECT_EQ(r.time, c.time) << c.line;
    EXPECT_EQ(r.text, c.text) << c.line;
}

// The listed cases include a title line, which the picker never reads as an event but which shows
// what the column reader does with non-numeric fields.
INSTANTIATE_TEST_SUITE_P(
    Table, TimingLines,
    ::testing::Values(
        // Year 1-4, month 7-8, day 11-12, hour 15-16 with 時 at 17-18, minute
        // 19-20 with 分 at 21-22; the text from byte 23 (27 after 秒 at 25-26).
        LineCase{"HourAndMinute", "2024年01月05日13時07分 T太陽  000 N月  0.12", 20240105, 130700,
                 "T太陽  000 N月  0.12"},
        LineCase{"WithSeconds", "2024年01月05日13時07分42秒  T火星 090 N金星", 20240105, 130742, "T火星 090 N金星"},
        LineCase{"NoHourMark", "2024年01月05日           T月", 20240105, 0, "T月"},
        LineCase{"NegativeYear", "-0500年03月15日12時30分 T太陽 180 N月", -5000315, 123000, "T太陽 180 N月"},
        LineCase{"NegativeYearWithSeconds", "-0500年03月15日12時30分05秒 T月", -5000315, 123005, "T月"},
        LineCase{"NoNumbers", "ABCD年EF月GH日IJ時KL分 何か", 0, 0, "何か"},
        // The title line read as an event: no field is a number.
        LineCase{"TitleLine", "[Aspect Time] by VolarinKEB9    JST  2024/01/05", 0, 0, "inKEB9    JST  2024/01/05"}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

// The zone comes back as a fraction of a day: hours times 60, then divided by 1440 minutes.
TEST(TimingTableZone, ReadsWholeMinutesOfTheTitlesHours) {
    // Zone 9 gives 540 minutes, and 540/1440 is 0.375 of a day.
    EXPECT_EQ(TimingTableZone(sjis("[Aspect Time] by VolarinKEB9    JST  2024/01/05")), 540.0 / 1440.0);
    // Zone -3.5 hours gives -210 minutes.
    EXPECT_EQ(TimingTableZone(sjis("[Aspect Time] by VolarinKEB-3.5    NST  2024/01/05")), -210.0 / 1440.0);
    EXPECT_EQ(TimingTableZone(sjis("[Aspect Time] by VolarinKEB0    UT  2024/01/05")), 0.0);
    // A title with no number in the zone field gives 0, the same result as a zone-0 table.
    EXPECT_EQ(TimingTableZone(sjis("[Aspect Time] by VolarinKEBabc  XX")), 0.0);
    // An empty title also gives 0; the picker uses 0 directly when the file has no lines at all.
    EXPECT_EQ(TimingTableZone(""), 0.0);
}

// --- Pickers -------------------------------------------------------------------------------

// An aspect table in zone 0: its event times are 9 hours earlier than the
// same moments in Japan, the settings' zone.
const std::vector<std::string> aspectTable = {
    "[Aspect Time] by VolarinKEB0    UT  2024/01/01",
    "2024年01月05日13時07分 T太陽 000 N月",
    "",
    "2024年02月10日23時30分15秒 T金星 090 N火星",
};

// A rectification table in zone +9: the lines marked ** at bytes 25-26 are
// the transit moments of the event lines below them.
const std::vector<std::string> rectifyTable = {
    "[Rectify Aspects] by Volari9    JST  2024/01/01",
    "2023年12月01日10時00分  **転居",
    "1980年01月02日12時04分 候補一",
    "1980年01月02日12時08分 候補二",
};

// Tab 0 gets known natal and transit data, so a restored ring can be told apart from any table
// value, and both tables are written into the test folder.
class Pickers : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        ChartVal& t = ChartTab[0];
        // The seconds 05 appear in no table line, so a restored time is always distinguishable
        // from a picked one.
        t.NData1[0].Dymd = 19800102;
        t.NData1[0].Dhms = 120405;
        t.NData1[0].Dnam = "山田太郎";
        // The place is set so that its clearing by the natal pickers can be seen.
        t.NData1[0].Dnat = "東京";
        t.TData.Dymd = 20240320;
        t.TData.Dhms = 153005;
        t.TData.Dnam = "今";
        // Transit mode 6 here; a transit pick passes it through TransitModeAfterChange, which the
        // tests expect to give 5.
        t.TITRAN = 6;
        writeTable("aspect.asp", aspectTable);
        writeTable("rectify.asp", rectifyTable);
    }
    // PickedLine and PreviewRing are set back because they outlive the window, and the next picker
    // run starts from their value.
    void TearDown() override {
        PickedLine = -1;
        PreviewRing = 1;
        StartedWindow::TearDown();
    }
    void writeTable(const std::string& name, const std::vector<std::string>& lines) {
        runtime::writeTextLines((dir.path() / name).string(), lines);
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // Clearing drawn first leaves only the panes drawn by this one command.
    void click(const char* item) {
        drawn.clear();
        form->MenuItemNamed(item)->Click();
    }
    // The modal form handed to the driver is the TForm203 that the picker created, which the cast
    // relies on.
    static TForm203& reader(platform::Form& f) { return static_cast<TForm203&>(f); }
    // Row numbers count the title as row 0, matching the file-line index that the picker reads
    // back through PickedLine.
    static void choose(platform::Form& f, int line, const char* button) {
        reader(f).ListBox1->SetItemIndex(line);
        clickButton(&f, button);
    }

    // dlg answers the file dialogs in the order they are expected, and windows runs each expected
    // modal Form203 through its lambda.
    ScriptedDialogs dlg;
    ModalDriver windows;
};

TEST_F(Pickers, ChoosingALineSetsTheTransitInTheSettingsZone) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "時期表読込");
        // The reader lists the lines in file order, converted back to UTF-8, including the title
        // and the blank line.
        EXPECT_EQ(reader(f).ListBox1->Items(), aspectTable);
        EXPECT_EQ(PickedLine, -1);
        // Button3 sets the selected line and closes the reader.
        choose(f, 3, "Button3");
    });
    click("N303");
    const ChartVal& t = ChartTab[0];
    // 2024-02-10 23:30:15 universal time is 2024-02-11 08:30:15 in Japan.
    EXPECT_EQ(t.TData.Dymd, 20240211);
    EXPECT_EQ(t.TData.Dhms, 83015);
    EXPECT_EQ(t.TData.Dnam, "T金星 090 N火星");
    // The transit mode moves from the fixture's 6 to 5.
    EXPECT_EQ(t.TITRAN, 5);
    EXPECT_EQ(dlg.records()[0].file.filter, "時期表 Data (*.asp)|*.asp");
    EXPECT_EQ(dlg.records()[0].file.initialDir, form->tavoBaseSettei.OUTPUTDAT);
    // The last drawing is pane 1 of tab 0, from the ChartWrite at the end of the pick.
    EXPECT_EQ(drawn.back(), std::make_pair(0, 1));
    // After every file dialog the picker resets the current folder to the program folder, which in
    // this fixture is the test folder.
    EXPECT_EQ(fs::current_path(), dir.path());
}

// The second-ring picker writes only NData2; the first ring keeps its name, and the transit mode
// is not changed.
TEST_F(Pickers, NatalPickersEmptyThePlaceAndTheSecondRingTakesItsLine) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [](platform::Form& f) { choose(f, 1, "Button3"); });
    click("N253");
    const ChartVal& t = ChartTab[0];
    EXPECT_EQ(t.NData2[0].Dymd, 20240105);
    // 13:07 universal time plus 9 hours is 22:07 on the same day.
    EXPECT_EQ(t.NData2[0].Dhms, 220700);
    EXPECT_EQ(t.NData2[0].Dnam, "T太陽 000 N月");
    EXPECT_EQ(t.NData1[0].Dnam, "山田太郎");
    EXPECT_EQ(t.TITRAN, 6);
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [](platform::Form& f) { choose(f, 1, "Button3"); });
    click("N203");
    EXPECT_EQ(t.NData1[0].Dymd, 20240105);
    EXPECT_EQ(t.NData1[0].Dhms, 220700);
    // A natal pick clears the place of the ring it sets.
    EXPECT_EQ(t.NData1[0].Dnat, "");
}

// A cancelled reader leaves PickedLine at -1, so the loop asks for a file again; cancelling that
// dialog runs the restore of the kept date, time and name.
TEST_F(Pickers, CancelInTheReaderOpensTheFileDialogAgainAndACancelledDialogRestoresTheRing) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    dlg.expect(DialogKind::OpenFile).cancel();
    windows.expect("Form203", [this](platform::Form& f) {
        // A preview writes the ring and the transit mode while the reader stays open.
        choose(f, 1, "Button2");  // preview
        EXPECT_TRUE(f.isVisible() || f.InModalRun());
        EXPECT_EQ(ChartTab[0].TData.Dymd, 20240105);
        EXPECT_EQ(ChartTab[0].TData.Dhms, 220700);
        EXPECT_EQ(ChartTab[0].TITRAN, 5);
        EXPECT_FALSE(drawn.empty());
        clickButton(&f, "Button1");
    });
    click("N303");
    const ChartVal& t = ChartTab[0];
    // These values are the fixture's, not those of the line-1 preview.
    EXPECT_EQ(t.TData.Dymd, 20240320);
    EXPECT_EQ(t.TData.Dhms, 153005);
    EXPECT_EQ(t.TData.Dnam, "今");
    // Two file dialogs were shown: the first pass and the one reopened after the reader's cancel.
    EXPECT_EQ(dlg.records().size(), 2u);
}

// An Escape key-up ends the reader in the same way as its cancel button, so a second file is asked
// for and a line is chosen from it.
TEST_F(Pickers, EscapeRightAfterOpeningAsksForAnotherFile) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [](platform::Form& f) {
        // A key release is sent because the reader acts in FormKeyUp.
        QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        reader(f).FormKeyUp(esc);
    });
    windows.expect("Form203", [](platform::Form& f) { choose(f, 1, "Button3"); });
    click("N303");
    EXPECT_EQ(ChartTab[0].TData.Dymd, 20240105);
}

// Button6 leaves PickedLine at -2, and the picker returns without restoring, so the last preview
// stays in the ring.
TEST_F(Pickers, EndKeepsThePreviews) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [](platform::Form& f) {
        choose(f, 3, "Button2");
        clickButton(&f, "Button6");
    });
    click("N303");
    EXPECT_EQ(PickedLine, -2);
    EXPECT_EQ(ChartTab[0].TData.Dymd, 20240211);
    EXPECT_EQ(ChartTab[0].TData.Dnam, "T金星 090 N火星");
}

// A preview of the blank row draws nothing and keeps the previous preview; choosing that row goes
// through IsBlankTimingLine to the restore.
TEST_F(Pickers, AnEmptyLineIsNotPreviewedAndChoosingItRestoresTheRing) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("aspect.asp"));
    windows.expect("Form203", [this](platform::Form& f) {
        choose(f, 1, "Button2");
        drawn.clear();
        choose(f, 2, "Button2");  // the empty line: nothing happens
        EXPECT_TRUE(drawn.empty());
        EXPECT_EQ(ChartTab[0].TData.Dymd, 20240105);
        choose(f, 2, "Button3");
    });
    click("N303");
    // The restore brings back the values kept before the reader opened, not the line-1 preview.
    EXPECT_EQ(ChartTab[0].TData.Dymd, 20240320);
    EXPECT_EQ(ChartTab[0].TData.Dhms, 153005);
    EXPECT_EQ(ChartTab[0].TData.Dnam, "今");
}

// The first natal picker sets PreviewRing to 2 before the reader opens; a preview of a
// rectification line also sets the transit from the ** line above it.
TEST_F(Pickers, RectificationPreviewAlsoSetsTheTransitFromTheMarkedLineAbove) {
    dlg.expect(DialogKind::OpenFile).chooseFile(path("rectify.asp"));
    windows.expect("Form203", [](platform::Form& f) {
        EXPECT_EQ(PreviewRing, 2);
        choose(f, 3, "Button2");
        const ChartVal& t = ChartTab[0];
        EXPECT_EQ(t.NData1[0].Dymd, 19800102);
        // A +9 table in a +9 settings zone needs no shift, so 12:08 stays 120800.
        EXPECT_EQ(t.NData1[0].Dhms, 120800);
        EXPECT_EQ(t.NData1[0].Dnam, "候補二");
        EXPECT_EQ(t.NData1[0].Dnat, "");
        EXPECT_EQ(t.TData.Dymd, 20231201);
        EXPECT_EQ(t.TData.Dhms, 100000);
        EXPECT_EQ(t.TData.Dnam, "**転居");
        EXPECT_EQ(t.TITRAN, 5);
        // Ending keeps both previewed rings.
        clickButton(&f, "Button6");
    });
    click("N203");
}

// With Hogo set, the transit picker returns before any dialog; only the transit path checks Hogo.
TEST_F(Pickers, AProtectedTabIsLeftAloneByTheTransitPicker) {
    ChartTab[0].Hogo = true;
    click("N303");
    EXPECT_TRUE(dlg.records().empty());
    EXPECT_EQ(ChartTab[0].TData.Dnam, "今");
}

// Builds the reader on its own: Button4 raises the font by one, Button5 lowers it by one, and
// twelve PageDown key-ups from 9 stop at 1 rather than going to -3.
TEST_F(Pickers, ReaderFontStepsAndRendersItsLines) {
    TForm203 r;
    r.form203SetCaption();
    for (const std::string& line : aspectTable) r.ListBox1->Add(line);
    EXPECT_EQ(r.FontSize(), 9);
    clickButton(&r, "Button4");
    EXPECT_EQ(r.FontSize(), 10);
    clickButton(&r, "Button5");
    EXPECT_EQ(r.FontSize(), 9);
    r.ListBox1->SetItemIndex(1);
    // These are the captions of the preview button and the end button; the end caption holds
    // full-width spaces.
    EXPECT_EQ(platform::ss(r.Button2->text()), "読込表示");
    EXPECT_EQ(platform::ss(r.Button6->text()), "終　　了");
    r.show();
    save(r, "form203");
    r.hide();
    for (int i = 0; i < 12; ++i) {
        QKeyEvent down(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        r.FormKeyUp(down);
    }
    EXPECT_EQ(r.FontSize(), 1);
}

}  // namespace
}  // namespace chart3::test
