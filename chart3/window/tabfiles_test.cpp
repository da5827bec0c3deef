/*
 * Checks the tab-file reader and writer, first on plain line lists and then through the main
 * window's open, save, register and start-up paths. Most cases start from kHandWritten, a
 * three-tab file in zone +9, and change single lines by index, so the indexes in the comments
 * follow the layout that tabfiles.h describes. The TabFiles fixture points the program's output
 * and system folders at a temporary folder and sets the zone. It answers the file dialogs with
 * ScriptedDialogs before calling the window's commands. The StartupFile cases run the whole
 * program and reset the shared chart state between runs. A refused file is checked twice: by the
 * exact message it shows, and by the tabs and view state staying as they were.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chart3/render/chartdriver.h"
#include "chart3/settings/settingset.h"
#include "platform/filesystem.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"
#include "tabfiles.h"
#include "tabstrip.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using platform::test::ScriptedDialogs;
using Lines = std::vector<std::string>;

// Zones are in days, east positive: 9/24 is 0.375, which the writer prints as the zone line
// "+0.3750000 ", and 8/24 is about 0.3333333.
constexpr double kZone9 = 9.0 / 24.0;
constexpr double kZone8 = 8.0 / 24.0;

// Joins two line lists. The left operand is taken by value and returned extended, so the constant
// lists below combine without being changed.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A tab file written by hand from the layout: three tabs in zone +9:00.
const Lines kZoneLine = {"+0.3750000 "};
// clang-format off
const Lines kTabs = {
    "3",
    // Tab 0: a composite of three records in the first ring (time-midpoint
    // kind, so record 0 carries that kind's name), one record in the second.
    "三人の合成", "7", "105",
    "2", "-100", "1",
    "19800102", "120405", "139.75", "35.68", "中間時期合成", "東京", "", "0",
    "19850607", "90000", "135.5", "34.7", "花子", "大阪", "", "1",
    "19900101", "210000", "130.4", "33.6", "次郎", "福岡", "メモ", "0",
    "19700315", "63000", "-0.1275", "51.5072", "Alice", "London", "", "1",
    "20240320", "153005", "139.75", "35.68", "", "東京", "", "0",
    "3", "1", "2", "5", "4.5", "0", "2",
    // Tab 1: one person born at 00:00:00; names with periods and commas.
    "Mr. Smith, Jr.", "0", "2",
    "19850607", "0", "-73.9857", "40.7484", "Smith, J. Jr.", "New York, N.Y.", "b. 0:00", "2",
    "19850607", "0", "-73.9857", "40.7484", "Smith, J. Jr.", "New York, N.Y.", "b. 0:00", "2",
    "20240101", "120000", "0", "0", "", "", "", "0",
    "0", "0", "0", "24", "1", "0", "0",
    // Tab 2: protected.
    "保護", "1", "208",
    "20000101", "235959", "10", "-20", "Z", "", "", "0",
    "20000101", "235959", "10", "-20", "Z", "", "", "0",
    "20000102", "1", "10", "-20", "", "", "", "0",
    "10", "9", "5", "5", "7", "3", "1",
};
// clang-format on
const Lines kView = {"1", "1", "2", "1", "1", "2", "1", "4", "-51465574800", "3", "1", "1"};
// One protection mark for each of the three tabs, in tab order; only tab 2 ("保護") is protected.
const Lines kProtection = {"0", "0", "1"};
// The whole file in the order tabfiles.h gives: the zone line, the count and the tabs, the twelve
// view lines, then the protection marks.
const Lines kHandWritten = kZoneLine + kTabs + kView + kProtection;

// The same twelve values as kView, in TabFileView's field order, so that a read can be compared
// with one ==.
const TabFileView kHandWrittenView{1, 1, 2, 1, 1, 2, 1, 4, -51465574800, 3, 1, 1};

// --- The file layout, without the window -----------------------------------------------

TEST(TabFileLayoutTest, TheExtensionDecidesTheLayoutInAnyLetterCase) {
    // Only the file name's last period counts: "/a.hD/x" has its period in a folder name and is
    // SinglePlain. In the backslash path, a backslash also ends a folder, so "x.Hd" makes it Dual.
    const struct {
        const char* path;
        TabFileLayout layout;
    } cases[] = {
        {"/a/x.hD", TabFileLayout::Dual},        {"/a/x.HD", TabFileLayout::Dual},
        {"/a/x.hd", TabFileLayout::Dual},        {"/a/x.h3", TabFileLayout::Single},
        {"/a/x.H3", TabFileLayout::Single},      {"/a/x.txt", TabFileLayout::SinglePlain},
        {"/a.hD/x", TabFileLayout::SinglePlain}, {"C:\\a.hD\\x.Hd", TabFileLayout::Dual},
    };
    for (const auto& c : cases) EXPECT_EQ(tabFileLayoutOf(c.path), c.layout) << c.path;
}

TEST(TabFileLayoutTest, TheZoneLineHasSevenDecimalsATrailingBlankAndAlwaysASign) {
    // Seven decimals, rounded: -5/24 is -0.2083333…, printed as -0.2083333; a zero zone still
    // takes a plus sign.
    EXPECT_EQ(tabFileZoneLine(kZone9), "+0.3750000 ");
    EXPECT_EQ(tabFileZoneLine(-5.0 / 24.0), "-0.2083333 ");
    EXPECT_EQ(tabFileZoneLine(0.0), "+0.0000000 ");
}

TEST(TabFileLayoutTest, AHandWrittenFileReadsIntoItsTabsAndWritesBackLineForLine) {
    TabFileReading how;
    how.zone = kZone9;
    // The reader and the file share the zone +9 here, so no date or time is moved.
    const std::optional<TabFileContents> file = readTabFileLines(kHandWritten, how);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->count, 3);
    const ChartVal& t0 = file->tabs[0];
    EXPECT_EQ(t0.TabName, "三人の合成");
    EXPECT_EQ(t0.chartnumber, 7);
    // The view line "105" splits as Vgamen + 100 × VgamenMem, giving 5 and 1.
    EXPECT_EQ(t0.Vgamen, 5);
    EXPECT_EQ(t0.VgamenMem, 1);
    // The block "2", "-100", "1" gives Gousei 2 (three records, less one) and the composite kind
    // 1.
    EXPECT_EQ(t0.Gousei, 2);
    EXPECT_EQ(t0.Gouseitype, 1);
    EXPECT_EQ(t0.NData1[1].Dnam, "花子");
    EXPECT_EQ(t0.NData1[1].Dhms, 90000.0);
    EXPECT_EQ(t0.NData1[1].Dsex, 1);
    EXPECT_EQ(t0.NData1[2].Dnay, "メモ");
    // The second ring is a single record, so Gousei2 stays 0.
    EXPECT_EQ(t0.Gousei2, 0);
    EXPECT_EQ(t0.NData2[0].Dnam, "Alice");
    EXPECT_EQ(t0.NData2[0].Dlon, -0.1275);
    EXPECT_EQ(t0.TData.Dymd, 20240320.0);
    EXPECT_EQ(t0.TData.Dhms, 153005.0);
    EXPECT_EQ(t0.TIHOUSE, 3);
    EXPECT_EQ(t0.TIPROG, 1);
    EXPECT_EQ(t0.TITRAN, 2);
    EXPECT_EQ(t0.dhp, 5);
    EXPECT_EQ(t0.HMN, 4.5);
    EXPECT_EQ(t0.HMNT, 2);
    const ChartVal& t1 = file->tabs[1];
    EXPECT_EQ(t1.TabName, "Mr. Smith, Jr.");
    EXPECT_EQ(t1.Gousei, 0);  // the time 0 is no composite mark
    EXPECT_EQ(t1.NData1[0].Dymd, 19850607.0);
    EXPECT_EQ(t1.NData1[0].Dhms, 0.0);
    EXPECT_EQ(t1.NData1[0].Dnam, "Smith, J. Jr.");
    EXPECT_EQ(t1.NData1[0].Dnat, "New York, N.Y.");
    EXPECT_EQ(t1.NData1[0].Dnay, "b. 0:00");
    EXPECT_EQ(t1.NData1[0].Dsex, 2);
    EXPECT_EQ(t1.Vgamen, 2);
    EXPECT_EQ(t1.VgamenMem, 0);
    // "208" splits the same way, into 8 and 2.
    EXPECT_EQ(file->tabs[2].Vgamen, 8);
    EXPECT_EQ(file->tabs[2].VgamenMem, 2);
    EXPECT_EQ(file->tabs[2].TIHOUSE, 10);
    EXPECT_EQ(file->tabs[2].HMN, 7.0);
    EXPECT_FALSE(file->tabs[0].Hogo);
    EXPECT_FALSE(file->tabs[1].Hogo);
    EXPECT_TRUE(file->tabs[2].Hogo);
    EXPECT_EQ(file->view, kHandWrittenView);

    // Writing the read tabs back in the same zone and layout gives every input line again, the
    // zone line and protection marks included.
    EXPECT_EQ(tabFileLines(kZone9, file->tabs, file->view, TabFileLayout::Dual), kHandWritten);
}

TEST(TabFileLayoutTest, ALoneRecordWhoseTimeReadsAsTheCompositeMarkComesBackAsRead) {
    // A composite block of one record may hold any time; saved again, the
    // record must not be read as the start of a block.
    // clang-format off
    const Lines tab = {
        "1",
        "一人", "0", "2",
        "0", "-100", "7",
        "19850607", "-20", "7", "0", "A", "", "", "0",
        "19900101", "210000", "130.4", "33.6", "次郎", "福岡", "", "0",
        "20240101", "120000", "0", "0", "", "", "", "0",
        "0", "0", "0", "24", "1", "0", "0",
    };
    // clang-format on
    TabFileReading how;
    how.zone = kZone9;
    const std::optional<TabFileContents> file = readTabFileLines(kZoneLine + tab + kView + Lines{"0"}, how);
    ASSERT_TRUE(file);
    // The first save writes the lone record as it was read; reading that and saving again must
    // give the same lines.
    const Lines saved = tabFileLines(kZone9, file->tabs, file->view, TabFileLayout::Dual);
    const std::optional<TabFileContents> back = readTabFileLines(saved, how);
    ASSERT_TRUE(back);
    const ChartVal& t = back->tabs[0];
    // Gousei stays 0, while the kind 7 of the one-record block survives both trips.
    EXPECT_EQ(t.Gousei, 0);
    EXPECT_EQ(t.Gouseitype, 7);
    EXPECT_EQ(t.NData1[0].Dymd, 19850607.0);
    EXPECT_EQ(t.NData1[0].Dhms, -20.0);
    EXPECT_EQ(t.NData1[0].Dlon, 7.0);
    EXPECT_EQ(t.NData2[0].Dnam, "次郎");
    EXPECT_EQ(t.TData.Dymd, 20240101.0);
    EXPECT_EQ(back->view, file->view);
    EXPECT_EQ(tabFileLines(kZone9, back->tabs, back->view, TabFileLayout::Dual), saved);
}

TEST(TabFileLayoutTest, EveryZoneReadsItsOwnFileBackToTheSecondAndOthersByWholeHoursAndMinutes) {
    // Most zones are a few milliseconds off their seven-decimal zone line.
    const double minutes[] = {330, 345, 600, 420, 765, -210, -600, 0, -720};
    for (double m : minutes) {
        SCOPED_TRACE(m);
        const double zone = m / 1440.0;
        TabFileReading how;
        how.zone = zone;
        const std::optional<TabFileContents> file = readTabFileLines(kHandWritten, how);
        ASSERT_TRUE(file);
        // The first read moves the +9 file's times into this zone, so the round trip is checked on
        // what this zone wrote, not on kHandWritten.
        const Lines written = tabFileLines(zone, file->tabs, file->view, TabFileLayout::Dual);
        const std::optional<TabFileContents> again = readTabFileLines(written, how);
        ASSERT_TRUE(again);
        EXPECT_EQ(tabFileLines(zone, again->tabs, again->view, TabFileLayout::Dual), written);
        // Read one hour east of the writer: an hour later, seconds intact.
        how.zone = zone + 1.0 / 24.0;
        const std::optional<TabFileContents> east = readTabFileLines(written, how);
        ASSERT_TRUE(east);
        // Times are HHMMSS numbers, so one hour is +10000, wrapped at 240000: 120405 becomes
        // 130405, and 235959 would become 5959. Only the time is compared here, not the date.
        EXPECT_EQ(east->tabs[0].NData1[0].Dhms, std::fmod(file->tabs[0].NData1[0].Dhms + 10000, 240000));
        EXPECT_EQ(east->tabs[2].TData.Dhms, std::fmod(file->tabs[2].TData.Dhms + 10000, 240000));
    }
}

TEST(TabFileLayoutTest, AnAbsurdZoneLineGivesSomeDatesButNeverFails) {
    // Each of these lines holds a period, so each is taken as a zone line however large it is. No
    // protection lines follow, and the reader still accepts the file.
    for (const char* line : {"+99999999999.0", "-1e15.", "1.5"}) {
        TabFileReading how;
        how.zone = kZone9;
        EXPECT_TRUE(readTabFileLines(Lines{line} + kTabs + kView, how)) << line;
    }
}

TEST(TabFileLayoutTest, MissingViewLinesReadAsZeroAndProtectionLinesAsUnprotected) {
    TabFileReading how;
    how.zone = kZone9;
    // Only the first two of the twelve view lines are present, and none of the protection marks.
    const std::optional<TabFileContents> file = readTabFileLines(kZoneLine + kTabs + Lines{"1", "1"}, how);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->view, (TabFileView{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (const ChartVal& t : file->tabs) EXPECT_FALSE(t.Hogo);
}

TEST(TabFileLayoutTest, AnEmptyNumberLineStillReadsAsZero) {
    // Indexes of the hand-written file: tab 0's first record's latitude,
    // its transit time, its divided-harmonic point and the view state's
    // coordinate system.
    Lines lines = kHandWritten;
    for (std::size_t at : {std::size_t{11}, std::size_t{41}, std::size_t{51}, kZoneLine.size() + kTabs.size() + 2})
        lines[at] = "";
    TabFileReading how;
    how.zone = kZone9;
    const std::optional<TabFileContents> file = readTabFileLines(lines, how);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->tabs[0].NData1[0].Dlat, 0.0);
    EXPECT_EQ(file->tabs[0].TData.Dhms, 0.0);
    EXPECT_EQ(file->tabs[0].dhp, 0);
    EXPECT_EQ(file->view.CoordSystem, 0);
    // A blank line zeroes only its own field: the same record's date is still read.
    EXPECT_EQ(file->tabs[0].NData1[0].Dymd, 19800102.0);
}

// --- The commands ------------------------------------------------------------------------

class TabFiles : public RecordedWindow {
protected:
    // The output and system folders live inside the temporary folder, and the zone is +9, like the
    // hand-written file. The midpoint caption is the name that tab 0's first record carries in
    // that file.
    void SetUp() override {
        RecordedWindow::SetUp();
        platform::setProgramFolder(dir.path().string());
        fs::create_directories(dir.path() / "out");
        fs::create_directories(dir.path() / "sys");
        form->tavoBaseSettei.ddu = kZone9;
        form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "out").string() + "/";
        form->tavoBaseSettei.SYSTEMDAT = (dir.path() / "sys").string() + "/";
        // This caption is the message a failed save is expected to show.
        form->OwnCaption[kCaptionFileFailed] = "ファイルの読み書きに失敗しました";
        form->OwnCaption[kCaptionMeanComposite] = "位置ベクトル合成";
        form->OwnCaption[kCaptionMidpointComposite] = "中間時期合成";
    }
    void TearDown() override {
        // Restores the working directory taken when the fixture was built, before the temporary
        // folder is removed, so that no test leaves it changed for the next.
        fs::current_path(start);
        platform::setProgramFolder("");
        RecordedWindow::TearDown();
    }
    std::string path(const std::string& name) const { return (dir.path() / "out" / name).string(); }
    // Writes the lines into the output folder and returns the full path, which is also the name
    // that refused-file messages show.
    std::string put(const std::string& name, const Lines& lines) const {
        runtime::writeTextLines(path(name), lines);
        return path(name);
    }
    // Answers the open dialog with the file, then runs the open command; the scripted dialog lives
    // only for this one command.
    void read(const std::string& file) {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::OpenFile).chooseFile(file);
        form->N001Click();
    }
    // The same for the save dialog and the save command.
    void save(const std::string& file) {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::SaveFile).chooseFile(file);
        form->N002Click();
    }

    // Taken when the fixture is built, before SetUp runs.
    const fs::path start = fs::current_path();
    runtime::testing::TempDir dir;
};

TEST_F(TabFiles, AFileReadAndSavedAgainIsTheSameByteForByte) {
    const std::string in = put("hand.hD", kHandWritten);
    read(in);
    EXPECT_EQ(TabCount, 3);
    EXPECT_EQ(CurrentTab, 1);  // the start tab of the file
    // The strip shows the protected tab with a leading "*" and ends with a " ＋ " label that is no
    // tab of the file.
    EXPECT_EQ(form->TabSet1->Tabs(), (Lines{"三人の合成", "Mr. Smith, Jr.", "*保護", " ＋ "}));
    EXPECT_EQ(AspectLineMode, 1);
    EXPECT_EQ(DreamspellFlag, 1);
    EXPECT_EQ(CoordSystem, 2);
    EXPECT_EQ(WorkingSettingSet.NumberStyle, 1);
    EXPECT_EQ(WorkingSettingSet.ParallaxMode, 1);
    EXPECT_EQ(WorkingSettingSet.NodeKind, 2);
    EXPECT_EQ(WorkingSettingSet.CompositeMethod, 1);
    EXPECT_EQ(form->tavoBaseSettei.BUNTEN, 4);
    EXPECT_EQ(EquinoxEpoch, -51465574800);
    EXPECT_EQ(form->ScreenMode(), 3);
    EXPECT_EQ(AspectCompareMode, 1);
    // The menu checks must follow what was read, not only the state variables.
    EXPECT_TRUE(form->MenuItemNamed("N130")->Checked());
    EXPECT_TRUE(form->MenuItemNamed("N131")->Checked());
    EXPECT_TRUE(form->MenuItemNamed("N102")->Checked());
    EXPECT_TRUE(form->MenuItemNamed("N112")->Checked());  // the view of tab 1

    save(path("again.hD"));
    // The two files are compared as bytes, so the encoding and line ends of the save must equal
    // those that runtime::writeTextLines gave the input.
    EXPECT_EQ(runtime::readFileBytes(path("again.hD")), runtime::readFileBytes(in));
}

// The node kind and topocentric flag of a file's view state are what the
// ephemeris reader gets for the next chart.
TEST_F(TabFiles, TheViewStatesNodeKindAndTopocentricFlagReachTheReader) {
    form->tavoBaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    const struct {
        const char* sis;
        const char* nod;
        std::uint8_t topocentric;
        std::uint8_t nodeKind;
    } cases[] = {{"0", "1", 0, astro::nodeTrue}, {"0", "2", 0, astro::nodeMean}, {"1", "1", 1, astro::nodeTrue}};
    double node[3] = {}, moon[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string("SIS ") + c.sis + ", NOD " + c.nod);
        Lines view = kView;
        view[4] = c.sis;
        view[5] = c.nod;
        view[7] = "2";  // true apparent positions
        read(put("view.hD", kZoneLine + kTabs + view + kProtection));
        ASSERT_EQ(CurrentTab, 1);
        // Computes the chart of the start tab; its first natal record supplies the place for the
        // direct read.
        ChartCompute(CurrentTab, 1);
        const dialogs::NatalDataRecord& r = ChartTab[CurrentTab].NData1[0];
        astro::PlanetPoints direct{};
        // Reads the same moment and place directly, with the case's node kind and flag; the call
        // must return 0.
        ASSERT_EQ(astro::PlanetPointDataRead(NatalMoment, r.Dlon, r.Dlat, KEB32_TEST_EPHEMERIS, 2, c.nodeKind,
                                             c.topocentric, EquinoxEpoch, direct),
                  0);
        node[i] = ChartPoints[15][0][1].LP;
        moon[i] = ChartPoints[1][0][1].LP;
        // The direct values are rounded with Marume at 1e6 before comparing, as the chart's own
        // values are expected to be.
        EXPECT_EQ(node[i], astro::Marume(direct[15].LP, 1e6));
        EXPECT_EQ(moon[i], astro::Marume(direct[1].LP, 1e6));
    }
    // Without these two checks, the ones above could pass with settings that change nothing: NOD 1
    // and 2 must give different nodes, and SIS 0 and 1 different Moons.
    EXPECT_NE(node[0], node[1]);
    EXPECT_NE(moon[0], moon[2]);
}

TEST_F(TabFiles, AFileWrittenAtNineHoursReadsOneHourBackAtEight) {
    makeTabs(1);
    ChartTab[0].NData1[0].Dymd = 19850607;
    ChartTab[0].NData1[0].Dhms = 0;
    ChartTab[0].TData.Dymd = 20240320;
    ChartTab[0].TData.Dhms = 153005;
    save(path("zone.hD"));
    // The saved zone line shows the writer's zone, +9.
    EXPECT_EQ(runtime::readTextLines(path("zone.hD")).front(), "+0.3750000 ");

    // The +9 hand-written file is read in zone +8, so every date and time goes back one hour.
    form->tavoBaseSettei.ddu = kZone8;
    read(put("hand.hD", kHandWritten));
    // For example, 120405 becomes 110405. Tab 1's 19850607 at time 0 crosses midnight to 19850606
    // 230000, and tab 2's transit 20000102 at time 1 becomes 20000101 230001.
    const struct {
        const dialogs::NatalDataRecord& r;
        double date, time;
    } moved[] = {
        {ChartTab[0].NData1[0], 19800102, 110405}, {ChartTab[0].NData1[1], 19850607, 80000},
        {ChartTab[0].NData1[2], 19900101, 200000}, {ChartTab[0].NData2[0], 19700315, 53000},
        {ChartTab[0].TData, 20240320, 143005},     {ChartTab[1].NData1[0], 19850606, 230000},
        {ChartTab[2].NData2[0], 20000101, 225959}, {ChartTab[2].TData, 20000101, 230001},
    };
    for (const auto& m : moved) {
        EXPECT_EQ(m.r.Dymd, m.date);
        EXPECT_EQ(m.r.Dhms, m.time);
    }
}

TEST_F(TabFiles, AFileWithoutZoneLineReadsItsTabsInTheCurrentZone) {
    // The first line "3" has no period, so it is the count. The times then stay as written
    // although the reader is at +8: 120405 is not moved to 110405.
    form->tavoBaseSettei.ddu = kZone8;
    read(put("old.hD", kTabs + kView + kProtection));
    EXPECT_EQ(TabCount, 3);
    EXPECT_EQ(ChartTab[0].NData1[0].Dhms, 120405.0);
    EXPECT_EQ(ChartTab[1].NData1[0].Dymd, 19850607.0);
    EXPECT_EQ(ChartTab[1].NData1[0].Dhms, 0.0);
    EXPECT_EQ(ChartTab[2].TData.Dhms, 1.0);
}

// One tab with a view code, in the single-ring layout or with both rings.
Lines tabLines(const std::string& name, int view, bool dual = false) {
    // The record's name is the tab's name; its place and remark are empty.
    const Lines record = {"19800102", "120405", "139.75", "35.68", name, "", "", "0"};
    Lines tab = Lines{name, "0", std::to_string(view)} + record;
    if (dual) tab = tab + record;
    // The transit record (8 lines), then the tab's seven choices: TIHOUSE, TIPROG, TITRAN, dhp,
    // HMN, hnt and HMNT.
    return tab + Lines{"20240320", "153005", "0", "0", "", "", "", "0", "0", "0", "0", "24", "1", "0", "0"};
}

TEST_F(TabFiles, TheOlderLayoutConvertsViewsAndShowsTheFirstChartOnly) {
    // An .h3 file with no zone line and no protection marks. The older view codes 2, 5 and 7 are
    // expected to read as 0, 0 and 5, each with VgamenMem 1.
    read(put("old.h3", Lines{"3"} + tabLines("a", 2) + tabLines("b", 5) + tabLines("c", 7) + kView));
    ASSERT_EQ(TabCount, 3);
    const int views[] = {0, 0, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ChartTab[i].Vgamen, views[i]);
        EXPECT_EQ(ChartTab[i].VgamenMem, 1);
        EXPECT_EQ(ChartTab[i].NData1[0].Dhms, 120405.0);
    }
}

TEST_F(TabFiles, AnUpperCaseExtensionReadsBothNatalRings) {
    // The upper-case extension still selects the dual layout, so the second ring is read.
    read(put("x.HD", kHandWritten));
    ASSERT_EQ(TabCount, 3);
    EXPECT_EQ(ChartTab[0].NData2[0].Dnam, "Alice");
    EXPECT_EQ(ChartTab[2].Vgamen, 8);
    EXPECT_TRUE(ChartTab[2].Hogo);
}

TEST_F(TabFiles, AFileSavedInTheOlderLayoutReadsBackAsSavedButForWhatItCannotHold) {
    makeTabs(3);
    const int views[] = {6, 2, 0};
    for (int i = 0; i < 3; ++i) {
        ChartTab[i].Vgamen = views[i];
        ChartTab[i].NData1[0].Dymd = 19800102 + i;
        ChartTab[i].NData1[0].Dhms = 120405;
        ChartTab[i].NData2[0].Dnam = "second" + std::to_string(i);
        ChartTab[i].HMN = 1.5 + i;
    }
    // Tab 1 gets a composite first ring and tab 2 gets protection; both must come back through the
    // older layout.
    ChartTab[1].Gousei = 1;
    ChartTab[1].NData1[1].Dnam = "member";
    ChartTab[2].Hogo = true;
    save(path("y.H3"));
    // Every value the file stores is changed before reading, so each value checked below must come
    // from the file.
    for (int i = 0; i < 3; ++i) {
        ChartTab[i].TabName = "changed";
        ChartTab[i].NData1[0] = {};
    }
    read(path("y.H3"));
    ASSERT_EQ(TabCount, 3);
    const int readViews[] = {6, 0, 0};  // a single wheel is no view of the older layout
    for (int i = 0; i < 3; ++i) {
        // The tabs from makeTabs are named T0, T1 and T2, and the file brings those names back.
        EXPECT_EQ(ChartTab[i].TabName, "T" + std::to_string(i));
        EXPECT_EQ(ChartTab[i].Vgamen, readViews[i]);
        EXPECT_EQ(ChartTab[i].VgamenMem, 1);
        EXPECT_EQ(ChartTab[i].NData1[0].Dymd, 19800102.0 + i);
        EXPECT_EQ(ChartTab[i].NData1[0].Dhms, 120405.0);
        EXPECT_EQ(ChartTab[i].HMN, 1.5 + i);
        EXPECT_EQ(ChartTab[i].NData2[0].Dnam, "second" + std::to_string(i));  // not in the file: kept
    }
    EXPECT_EQ(ChartTab[1].Gousei, 1);
    EXPECT_EQ(ChartTab[1].NData1[1].Dnam, "member");
    EXPECT_TRUE(ChartTab[2].Hogo);
}

// What the reader says of a file it refuses for a record or tab whose line
// cannot be read: the file by its full path, then the line with the
// record's or tab's name and why.
std::string damagedRecord(const std::string& file, const std::string& said) {
    // The record's line and name are in `said`. The path comes first and "読み込みに失敗" last, in the
    // form tabFileRefusedMessage gives.
    return file + " の次の記録は壊れているため読み込みません。\n" + said + "\n読み込みに失敗";
}
// ... and for a line of no record or tab.
std::string damagedLine(const std::string& file, int line, const std::string& said) {
    return file + " の " + std::to_string(line) + " 行目が壊れているため読み込みません：" + said + "\n読み込みに失敗";
}

TEST_F(TabFiles, ABadFileIsRefusedNamedAndTheTabsStayAsTheyWere) {
    Lines bigComposite = kHandWritten;
    bigComposite[5] = "5000";                                          // the composite count of tab 0
    // Tab 1 runs from index 55 to 88, so 80 lines end inside its transit record (74 to 81).
    const Lines cut(kHandWritten.begin(), kHandWritten.begin() + 80);  // inside tab 1
    // Everything after the zone line and the count, so each case can put in its own count.
    const Lines afterCount(kHandWritten.begin() + 2, kHandWritten.end());
    const std::string file = path("bad.hD");
    const struct {
        const char* what;
        Lines lines;
        std::string said;
    } cases[] = {
        {"count 200", kZoneLine + Lines{"200"} + afterCount,
         damagedLine(file, 2, "タブの数「200」は 0 から 101 までの整数ではありません。")},
        {"count 99999999", kZoneLine + Lines{"99999999"} + afterCount,
         damagedLine(file, 2, "タブの数「99999999」は 0 から 101 までの整数ではありません。")},
        {"count -1", kZoneLine + Lines{"-1"} + afterCount,
         damagedLine(file, 2, "タブの数「-1」は 0 から 101 までの整数ではありません。")},
        {"count -3 without zone line", Lines{"-3"} + kView,
         damagedLine(file, 1, "タブの数「-3」は 0 から 101 までの整数ではありません。")},
        {"count three", kZoneLine + Lines{"three"} + afterCount,
         damagedLine(file, 2, "タブの数「three」は整数として読めません。")},
        {"composite count 5000", bigComposite,
         damagedRecord(file, "6 行目「三人の合成」：合成の数「5000」は 0 から 1000 までの数ではありません。")},
        {"cut inside the second tab", cut, file + " は途中で切れています。\n読み込みに失敗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two tabs and a view state of their own are set before each open; a refused file must
        // leave all of it.
        makeTabs(2);
        CurrentTab = 1;
        AspectLineMode = 1;
        CoordSystem = 4;
        ScriptedDialogs dlg;
        // After the file is chosen, the refusal must show exactly one message.
        dlg.expect(DialogKind::OpenFile).chooseFile(put("bad.hD", c.lines));
        dlg.expect(DialogKind::Plain, c.said);
        form->N001Click();
        EXPECT_EQ(TabCount, 2);
        EXPECT_EQ(names(), (Lines{"T0", "T1"}));
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "P0");
        EXPECT_EQ(CurrentTab, 1);
        EXPECT_EQ(AspectLineMode, 1);
        EXPECT_EQ(CoordSystem, 4);
    }
}

TEST_F(TabFiles, ARecordWhosePlaceIsNoPlaceRefusesTheFileAndIsNamed) {
    // Lines 11 and 12 of the hand-written file: the longitude and latitude
    // of tab 0's first record, "中間時期合成"; line 33 the latitude of the
    // second ring's record "Alice".
    const struct {
        std::size_t at;  // index of the line replaced
        const char* text;
        const char* said;
    } cases[] = {
        {11, "95", "12 行目「中間時期合成」：緯度「95」は -90 から 90 までの数ではありません。"},
        {10, "500", "11 行目「中間時期合成」：経度「500」は -180 から 180 までの数ではありません。"},
        {10, "NAN", "11 行目「中間時期合成」：経度「NAN」は -180 から 180 までの数ではありません。"},
        {10, "1e308", "11 行目「中間時期合成」：経度「1e308」は -180 から 180 までの数ではありません。"},
        {11, "-inf", "12 行目「中間時期合成」：緯度「-inf」は -90 から 90 までの数ではありません。"},
        {35, "-90.5", "36 行目「Alice」：緯度「-90.5」は -90 から 90 までの数ではありません。"},
    };
    // "NAN", "1e308" and "-inf" still parse as numbers, so a longitude or latitude line holding
    // them is a place outside its range. The date "nan" in the next test is instead reported as
    // unreadable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Lines lines = kHandWritten;
        lines[c.at] = c.text;
        makeTabs(2);
        ScriptedDialogs dlg;
        const std::string file = put("bad.hD", lines);
        dlg.expect(DialogKind::OpenFile).chooseFile(file);
        // A place fault has its own first sentence, different from the one damagedRecord gives.
        dlg.expect(DialogKind::Plain,
                   file + " の次の記録は場所が壊れているため読み込みません。\n" + c.said + "\n読み込みに失敗");
        form->N001Click();
        EXPECT_EQ(TabCount, 2);
        EXPECT_EQ(names(), (Lines{"T0", "T1"}));
    }
}

TEST_F(TabFiles, AnUnreadableNumberRefusesTheFileAndIsNamedWithItsLine) {
    // Indexes of the hand-written file (the line is one more): 8 and 9 the
    // date and time of tab 0's first record "中間時期合成", 16 and 17 those of
    // "花子", 39 the sex of the second ring's "Alice", 40 the date of the
    // nameless transit record; 3, 7, 48 and 52 tab 0's chart number,
    // composite kind, house system and harmonic number; then the view state
    // and the protection marks.
    const int view = static_cast<int>(kZoneLine.size() + kTabs.size());
    const int marks = view + static_cast<int>(kView.size());
    // The message shows only its first 32 characters, followed by "…".
    const std::string tenMegabytes(10'000'000, '1');
    const struct {
        int at;
        std::string text;
        std::string said;  // the record's line of the message; the line's text for a line of no record
    } cases[] = {
        {8, "1980O515", "9 行目「中間時期合成」：日付「1980O515」は数値として読めません。"},
        {8, "19800515x", "9 行目「中間時期合成」：日付「19800515x」は数値として読めません。"},
        {9, "12:30:00", "10 行目「中間時期合成」：時刻「12:30:00」は数値として読めません。"},
        {16, "nan", "17 行目「花子」：日付「nan」は数値として読めません。"},
        {17, "1e400", "18 行目「花子」：時刻「1e400」は数値として読めません。"},
        {8, tenMegabytes, "9 行目「中間時期合成」：日付「" + std::string(32, '1') + "…」は数値として読めません。"},
        {40, "inf", "41 行目：日付「inf」は数値として読めません。"},
        {39, "f", "40 行目「Alice」：性別「f」は整数として読めません。"},
        {3, "x7", "4 行目「三人の合成」：チャート番号「x7」は整数として読めません。"},
        {7, "中間", "8 行目「三人の合成」：合成の種類「中間」は整数として読めません。"},
        {48, "256", "49 行目「三人の合成」：ハウス方式「256」は 0 から 255 までの整数ではありません。"},
        {52, "4,5", "53 行目「三人の合成」：ハーモニック数「4,5」は数値として読めません。"},
        {marks + 2, "yes", std::to_string(marks + 3) + " 行目「保護」：保護の印「yes」は整数として読めません。"},
        {view + 2, "x", "表示状態の値「x」は整数として読めません。"},
        {view + 5, "258", "表示状態の値「258」は 0 から 255 までの整数ではありません。"},
        {view + 8, "NaN", "表示状態の値「NaN」は数値として読めません。"},
    };
    // "1e400" overflows a double, and "nan" and "inf" are refused in dates and times. A Byte field
    // such as the house system (256) or the node kind (258) must lie in 0 to 255, and "4,5" is no
    // decimal number. The transit record has no name, so its line names none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Lines lines = kHandWritten;
        lines[static_cast<std::size_t>(c.at)] = c.text;
        makeTabs(2);
        // A date and a coordinate system that the file would overwrite, to show that nothing of it
        // was applied.
        ChartTab[0].NData1[0].Dymd = 19700101;
        CoordSystem = 4;
        ScriptedDialogs dlg;
        const std::string file = put("bad.hD", lines);
        dlg.expect(DialogKind::OpenFile).chooseFile(file);
        // View lines are line faults with a line number; every other case, the protection marks
        // included, is a record fault.
        dlg.expect(DialogKind::Plain,
                   c.at >= view && c.at < marks ? damagedLine(file, c.at + 1, c.said) : damagedRecord(file, c.said));
        form->N001Click();
        EXPECT_EQ(TabCount, 2);
        EXPECT_EQ(names(), (Lines{"T0", "T1"}));
        EXPECT_EQ(ChartTab[0].NData1[0].Dymd, 19700101.0);
        EXPECT_EQ(CoordSystem, 4);
    }
}

TEST_F(TabFiles, AChosenFileThatDoesNotExistIsCreatedEmptyAndLeavesOneTab) {
    makeTabs(3);
    // The chosen name does not exist, so the command writes a file holding the count 0 and keeps
    // only the first tab.
    read(path("new"));
    EXPECT_EQ(runtime::readTextLines(path("new")), Lines{"0"});
    EXPECT_EQ(TabCount, 1);
    EXPECT_EQ(ChartTab[0].TabName, "T0");
}

TEST_F(TabFiles, ANameWithoutExtensionIsSavedAsADualFile) {
    makeTabs(1);
    // The dual extension ".hD" is added to a name that has none.
    save(path("plain"));
    EXPECT_TRUE(fs::exists(path("plain.hD")));
}

TEST_F(TabFiles, AFailedSaveShowsTheMessageAndLeavesTheOldFileWhole) {
    makeTabs(2);
    const fs::path locked = dir.path() / "locked";
    fs::create_directories(locked);
    const std::string target = (locked / "keep.hD").string();
    runtime::writeTextLines(target, kHandWritten);
    const std::string before = runtime::readFileBytes(target);
    // The owner may read and enter the folder but not write in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // An administrator writes into a read-only folder all the same: the
    // file-size limit then refuses the write.
    const bool folderRefuses = !std::ofstream(locked / "probe");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going over the size limit fails the write instead of ending the
    // process.
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (!folderRefuses) {
        fs::remove(locked / "probe");
        struct rlimit small = saved;
        // 64 bytes cannot hold the saved two-tab file, so the save must fail.
        small.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::SaveFile).chooseFile(target);
        dlg.expect(DialogKind::Plain, "ファイルの読み書きに失敗しました");
        form->N002Click();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    fs::permissions(locked, fs::perms::owner_all);
    // After the failed save, the old file must be unchanged byte for byte.
    EXPECT_EQ(runtime::readFileBytes(target), before);
}

// --- The start-up file -----------------------------------------------------------------

class StartupFile : public ProgramFolderTest {
protected:
    // The start-up file's path, in the sys folder of the test folder.
    std::string startupFile() const { return (dir.path() / "sys" / kStartupTabFile).string(); }
};

TEST_F(StartupFile, RegisteredTabsOpenAtTheNextStartAndAnEmptiedFileLeavesTheStartTab) {
    handOver({taro});
    // First run: adds a tab, gives it a name and a composite second ring, sets one view value,
    // then registers the tabs in the start-up file.
    RunMainChartProgram({"00"}, [](TForm001& f) {
        f.N020Click();
        ChartTab[1].TabName = "二つ目";
        ChartTab[1].Gousei2 = 1;
        ChartTab[1].Gouseitype2 = 0;
        AspectLineMode = 1;
        f.N011Click();
    });
    // Clears the shared state so that the next run starts as a new program would.
    resetChartState();
    RunMainChartProgram({"00"}, [](TForm001& f) {
        EXPECT_EQ(TabCount, 2);
        EXPECT_EQ(CurrentTab, 1);  // the tab current when it was registered
        EXPECT_EQ(ChartTab[1].TabName, "二つ目");
        // The second ring's first record comes back named by the mean-composite caption, for kind
        // 0.
        EXPECT_EQ(ChartTab[1].NData2[0].Dnam, f.OwnCaption[kCaptionMeanComposite]);
        EXPECT_EQ(AspectLineMode, 1);
        EXPECT_TRUE(f.MenuItemNamed("N130")->Checked());
        // Empties the start-up file.
        f.N012Click();
    });
    // The emptied file keeps its zone line and a count of 0.
    EXPECT_EQ(runtime::readTextLines(startupFile()), (Lines{"+0.3750000 ", "0"}));

    resetChartState();
    // Third run, with another person: the start tab is that person's, and each view value reads as
    // 0.
    handOver({hanako});
    RunMainChartProgram({"00"}, [](TForm001& f) {
        EXPECT_EQ(TabCount, 1);
        EXPECT_EQ(CurrentTab, 0);
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "花子");
        EXPECT_EQ(ChartTab[0].TData.Dymd, 20240320.0);
        EXPECT_EQ(AspectLineMode, 0);
        EXPECT_EQ(DreamspellFlag, 0);
        EXPECT_EQ(CoordSystem, 0);
        EXPECT_EQ(AspectCompareMode, 0);
        EXPECT_EQ(WorkingSettingSet.NumberStyle, 0);
        EXPECT_EQ(WorkingSettingSet.ParallaxMode, 0);
        EXPECT_EQ(WorkingSettingSet.NodeKind, 0);
        EXPECT_EQ(WorkingSettingSet.CompositeMethod, 0);
        EXPECT_EQ(f.tavoBaseSettei.BUNTEN, 0);
        EXPECT_EQ(f.ScreenMode(), 0);
        EXPECT_EQ(f.StartTab(), 0);
        // The equinox epoch is expected to be the one for 20240301 in the reader's zone, not 0.
        EXPECT_EQ(EquinoxEpoch, astro::DYDTtoEphmerisTime(20240301, 0, f.tavoBaseSettei.ddu, 0));
        EXPECT_FALSE(f.MenuItemNamed("N130")->Checked());
    });
}

TEST_F(StartupFile, AMissingFileIsCreatedAndStartUpKeepsItsTab) {
    handOver({taro});
    // With no start-up file, the start keeps the handed-over person's tab.
    RunMainChartProgram({"00"}, [](TForm001&) {
        EXPECT_EQ(TabCount, 1);
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "山田太郎");
    });
    // The created file holds three lines, each of them 0.
    EXPECT_EQ(runtime::readTextLines(startupFile()), (Lines{"0", "0", "0"}));
}

TEST_F(StartupFile, ABadFileIsReportedOnceAndStartUpFinishesWithItsOwnTabs) {
    // The general message, followed by the file's path.
    const std::string unreadable = "起動時のタブファイルを読み込めませんでした。\n" + startupFile();
    Lines offTheGlobe = kHandWritten;
    offTheGlobe[11] = "95";
    Lines badDate = kHandWritten;
    badDate[16] = "1980O515";

    // The first three cases give only the general message; the others give the detailed messages
    // that the open command shows for the same faults.
    const struct {
        const char* what;
        Lines lines;
        std::string message;
    } cases[] = {
        {"count x", kZoneLine + Lines{"x"} + Lines(kHandWritten.begin() + 2, kHandWritten.end()), unreadable},
        {"empty", Lines{}, unreadable},
        {"garbage", Lines{"\x01\x02", "%%%"}, unreadable},
        {"count 200", kZoneLine + Lines{"200"},
         damagedLine(startupFile(), 2, "タブの数「200」は 0 から 101 までの整数ではありません。")},
        {"count 99999999", kZoneLine + Lines{"99999999"},
         damagedLine(startupFile(), 2, "タブの数「99999999」は 0 から 101 までの整数ではありません。")},
        {"count -1", kZoneLine + Lines{"-1"},
         damagedLine(startupFile(), 2, "タブの数「-1」は 0 から 101 までの整数ではありません。")},
        {"date 1980O515", badDate,
         damagedRecord(startupFile(), "17 行目「花子」：日付「1980O515」は数値として読めません。")},
        {"cut", Lines(kHandWritten.begin(), kHandWritten.begin() + 80),
         startupFile() + " は途中で切れています。\n読み込みに失敗"},
        {"latitude 95", offTheGlobe,
         startupFile() + " の次の記録は場所が壊れているため読み込みません。\n"
                         "12 行目「中間時期合成」：緯度「95」は -90 から 90 までの数ではありません。\n読み込みに失敗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetChartState();
        handOver({taro});
        // Each case starts from a fresh state with one person handed over, so the start has a tab
        // of its own.
        runtime::writeTextLines(startupFile(), c.lines);
        const std::string before = runtime::readFileBytes(startupFile());
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain, c.message);
        RunMainChartProgram({"00"}, [](TForm001& f) {
            // The form still becomes ready, with only the handed-over person's tab.
            EXPECT_TRUE(f.FormReady());
            EXPECT_EQ(TabCount, 1);
            EXPECT_EQ(CurrentTab, 0);
            EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "山田太郎");
            EXPECT_EQ(ChartTab[0].TabName, "山田太郎");
        });
        // A refused start-up file is left as it was, not overwritten.
        EXPECT_EQ(runtime::readFileBytes(startupFile()), before);
    }
}

// Ends the test process with a note when what it guards is not done within
// its time: a start that hangs fails there instead of holding up the run.
class TimeCap {
public:
    // The watcher thread starts in the initialiser and waits up to the limit for the guarded work
    // to end.
    TimeCap(std::chrono::seconds limit, std::string what)
        : watcher_([this, limit, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate is checked before waiting and after each wake, so a done_ set early,
              // or a spurious wake, is handled.
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s: not done after %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  // std::_Exit ends the process at once, without destructors or atexit handlers,
                  // so a hung start cannot block it.
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    // Marks the work done under the lock, wakes the watcher and waits for it to end. A scope left
    // through a failed assertion runs this too.
    ~TimeCap() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watcher_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watcher_;  // the last member: it starts once the others are there
};

TEST_F(StartupFile, ATenMegabyteTextIsCutAndTheStartIsNotHeldUp) {
    // Indexes of the hand-written file: the name of tab 1 (the start tab),
    // and the name and place of its first natal record.
    const struct {
        const char* what;
        std::size_t at;
        std::string ChartVal::*tabText;
        std::string dialogs::NatalDataRecord::*recordText;
    } cases[] = {
        {"tab name", 55, &ChartVal::TabName, nullptr},
        {"record name", 62, nullptr, &dialogs::NatalDataRecord::Dnam},
        {"place", 63, nullptr, &dialogs::NatalDataRecord::Dnat},
    };
    // The text limit of 1024 characters; each long line must read as exactly that many 'a's.
    const std::string cut(static_cast<std::size_t>(kTabFileTextLimit), 'a');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetChartState();
        Lines lines = kHandWritten;
        // Replaces one line with ten million characters.
        lines[c.at] = std::string(10'000'000, 'a');
        runtime::writeTextLines(startupFile(), lines);
        const auto started = std::chrono::steady_clock::now();
        {
            // Ends the test process if the start takes over 90 seconds; the check after the block
            // then asks for under 20.
            const TimeCap cap(std::chrono::seconds(90), std::string("start with a ten-megabyte ") + c.what);
            // Starts the program shown, with one person handed over. The file's three tabs are
            // then expected, with its start tab 1 current.
            const std::unique_ptr<TForm001> form = startShown({taro});
            form->grab();
            ASSERT_EQ(TabCount, 3);
            EXPECT_EQ(CurrentTab, 1);
            if (c.tabText) {
                EXPECT_EQ(ChartTab[1].*c.tabText, cut);
            } else {
                EXPECT_EQ(ChartTab[1].NData1[0].*c.recordText, cut);
            }
        }
        // The time is measured from before the start to after the form is destroyed.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    }
}

TEST_F(StartupFile, ReadingTheStartUpFileKeepsTheCurrentTabWhenTheFileHasIt) {
    RunMainChartProgram({"00"}, [&](TForm001& f) {
        f.N020Click();
        f.N020Click();
        CurrentTab = 0;
        f.N011Click();  // three tabs, start tab 0
        CurrentTab = 2;
        // Reading the start-up file, which now holds three tabs, keeps tab 2 current because the
        // file has a tab 2.
        f.N010Click();
        EXPECT_EQ(TabCount, 3);
        EXPECT_EQ(CurrentTab, 2);
        // The hand-written file also has three tabs, so tab 2 stays current again.
        runtime::writeTextLines(startupFile(), kHandWritten);
        CurrentTab = 2;
        f.N010Click();
        EXPECT_EQ(TabCount, 3);
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, f.OwnCaption[kCaptionMidpointComposite]);
        EXPECT_EQ(ChartTab[2].TabName, "保護");
        EXPECT_EQ(CurrentTab, 2);
        // One tab with both rings. The first line "0" has no period, so it gives no zone and "1"
        // is the count; with only tab 0 left, that tab becomes current.
        runtime::writeTextLines(startupFile(), Lines{"0", "1"} + tabLines("a", 0, true));
        f.N010Click();
        EXPECT_EQ(TabCount, 1);
        EXPECT_EQ(CurrentTab, 0);
    });
}

TEST_F(StartupFile, OutOfRangeValuesOfAFileAreDrawnWithoutFailing) {
    // Hand-edited values beyond every range the menus set: the view,
    // house system, progression, transit mode, divided-harmonic point,
    // harmonic kind, coordinate system and screen mode.
    Lines tab = tabLines("wild", 57, true);
    // tabLines with both rings has 34 lines (3 + 8 + 8 + 8 + 7); the last seven, from index 27,
    // are the choices TIHOUSE to HMNT.
    const std::size_t choices = tab.size() - 7;
    // In order: TIHOUSE 200, TIPROG 250, TITRAN 255, dhp -7, HMN -3, hnt 0, HMNT 9.
    const Lines wild = {"200", "250", "255", "-7", "-3", "0", "9"};
    std::copy(wild.begin(), wild.end(), tab.begin() + static_cast<std::ptrdiff_t>(choices));
    // The zone line, the count 1, the tab and twelve view lines, with no protection marks.
    runtime::writeTextLines(startupFile(), kZoneLine + Lines{"1"} + tab +
                                               Lines{"5", "7", "9", "3", "7", "9", "5", "9", "0", "9", "4", "3"});
    RunMainChartProgram({"00"}, [](TForm001& f) {
        EXPECT_EQ(ChartTab[0].TIHOUSE, 200);
        EXPECT_EQ(ChartTab[0].dhp, -7);
        EXPECT_EQ(CurrentTab, 0);
        // Resizes, draws and clicks the menus with these values; the test passes if none of it
        // fails.
        f.resize(700, 500);
        f.ChartViewMode();
        f.ChartWrite();
        for (const char* item : {"N101", "N102", "N103", "N110", "N115", "N130", "NA01", "N152"})
            f.MenuItemNamed(item)->Click();
    });
}

}  // namespace
}  // namespace chart3::test
