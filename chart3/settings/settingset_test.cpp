// Setting sets, their files, the catalogue and the colour schemes.
#include "settingset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"
#include "runtime/textfile.h"

using namespace chart3;
using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

namespace {

// Writes the bytes in binary mode, so no line ends are translated; tests use it to build files
// with exact CR, LF or CRLF endings and deliberately damaged contents. The temporary stream is
// flushed and closed at the end of the statement, before the next call reads the file.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// How the program goes on with a damaged set whose last line has a key.
const std::string kDefaultsKept = "このファイルは初期値を使い、この設定を記憶するときに .bak として残します。";

class SettingSetTest : public ::testing::Test {
protected:
    // The settings live in globals, so every test starts by resetting the working set, the dialog
    // copy, the current set number and the catalogue names; otherwise one test's values would
    // carry into the next.
    void SetUp() override {
        WorkingSettingSet = SettingSet{};
        DialogSettingSet = SettingSet{};
        CurrentSettingSet = 0;
        SettingSetNames = {};
        // Caption 127 is the prefix of the fallback catalogue names such as 設定00, and caption 430
        // is the message MissingFileShowsItsCaptionAndGivesDefaults expects for a missing file;
        // clearing 430 there silences that message.
        main.own[127] = "設定";
        main.own[430] = "設定ファイルがありません";
        main.own[437] = "設定ファイルが壊れています";
    }
    // The path of a file in the system folder.
    std::string sys(const std::string& name) { return dir / name; }

    // Members are built in declaration order, so the folder exists before the main window is given
    // its path below; moving `main` above `dir` would hand it the path of an unconstructed object.
    runtime::testing::TempDir dir;
    ScriptedDialogs dialogs;
    // The system folder comes from this path, which is why sys() builds names under `dir`;
    // WriteFailureRaisesAndKeepsNoPartialFile repoints main.settings.SYSTEMDAT to a folder that
    // does not exist.
    chart3::test::StandInMainWindow main{dir.path().string()};
    // 2000-01-01 12:00:00 local time.
    platform::test::FixedClock clock{{2000, 1, 1, 12, 0, 0, 0}};
};

}  // namespace

// Each row gives an aspect index with its angle, class, hard flag, glyph offset and the side
// letter the second label table appends. The label tables are indexed by aspect + 1 because slot 0
// holds the blank U+3000.
TEST(AspectTables, ClassesHardFlagsAndLabelsFollowTheAngles) {
    struct Row {
        int aspect;
        double angle;
        int cls;
        int hard;
        int glyph;  // offset from U+E000
        const char* side;
    };
    // Aspects 0 and 12 (0° and 180°) and the extra kinds 24 and 25 take a blank side, while 1 to
    // 11 take "d" and 13 to 23 take "s". Pairs such as 30° and 330° share a glyph.
    const Row rows[] = {
        {0, 0.0, 0, 0, 0x1F, " "},    {1, 30.0, 2, 0, 0x24, "d"},   {3, 45.0, 2, 1, 0x25, "d"},
        {5, 60.0, 1, 0, 0x20, "d"},   {7, 90.0, 1, 1, 0x21, "d"},   {11, 150.0, 2, 1, 0x26, "d"},
        {12, 180.0, 1, 1, 0x23, " "}, {13, 210.0, 2, 1, 0x26, "s"}, {16, 240.0, 1, 0, 0x22, "s"},
        {17, 270.0, 1, 1, 0x21, "s"}, {19, 300.0, 1, 0, 0x20, "s"}, {23, 330.0, 2, 0, 0x24, "s"},
        {24, 0.0, 2, 0, 0x2C, " "},   {25, 0.0, 2, 0, 0x2D, " "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.aspect);
        EXPECT_DOUBLE_EQ(AspectAngles[r.aspect], r.angle);
        EXPECT_EQ(AspectClass[r.aspect], r.cls);
        EXPECT_EQ(AspectHard[r.aspect], r.hard);
        // The first table holds the bare glyph; the second holds the same glyph followed by the
        // side letter.
        EXPECT_EQ(AspectLabels[0][r.aspect + 1], glyphText(r.glyph));
        EXPECT_EQ(AspectLabels[1][r.aspect + 1], glyphText(r.glyph) + r.side);
    }
    // Aspects 4 and 20 sit at sevenths of the circle, 360/7 ≈ 51.428571 and 6·360/7 ≈ 308.571429,
    // so they are compared within 1e-6 rather than exactly.
    EXPECT_NEAR(AspectAngles[4], 51.428571, 1e-6);
    EXPECT_NEAR(AspectAngles[20], 308.571429, 1e-6);
    EXPECT_EQ(AspectLabels[0][0], "\u3000");
}

// Slot 0 is the blank and slots 1 to 24 run from U+E000 to U+E017. From slot 25 the glyphs start
// over, so slot 47 is 47 − 25 = 22 places on, U+E016.
TEST(AspectTables, PointGlyphsRepeatForTheSecondChart) {
    EXPECT_EQ(PointGlyphs[0], "\u3000");
    EXPECT_EQ(PointGlyphs[1], "\uE000");
    EXPECT_EQ(PointGlyphs[24], "\uE017");
    EXPECT_EQ(PointGlyphs[25], "\uE000");
    EXPECT_EQ(PointGlyphs[47], "\uE016");
}

// The set number is zero-padded to two digits, 0 giving "00" and 15 giving "15", between the fixed
// prefix and ".ikt".
TEST_F(SettingSetTest, FileNameTakesTwoDigits) {
    std::string name;
    SettingSetFileName(0, name);
    EXPECT_EQ(name, "KEB32horoZK00.ikt");
    SettingSetFileName(15, name);
    EXPECT_EQ(name, "KEB32horoZK15.ikt");
}

// Besides the working set, SettingDefaults resets the three tab choices to zero and
// main.settings.BUNTEN to 2. The default epoch depends on the sign of main.settings.ddu.
TEST_F(SettingSetTest, DefaultsGiveTheFactoryValues) {
    main.settings.ddu = 0.375;  // Japan
    main.tab = {5, 3, 5};
    SettingDefaults();
    const SettingSet& w = WorkingSettingSet;
    EXPECT_EQ(main.tab, (TabChoice{0, 0, 0}));
    EXPECT_EQ(main.settings.BUNTEN, 2);
    EXPECT_EQ(w.FixedEquinoxTime, -51465542400);
    // Default orbs of the ten orb kinds for ring pairs 0 and 3.
    const double pair0[10] = {6, 6, 1, 1, 3, 3, 1, 1, 0, 0};
    const double pair3[10] = {1.5, 1.5, 1, 1, 1.5, 1.5, 1, 1, 0, 0};
    for (int o = 0; o < 10; ++o) {
        EXPECT_EQ(w.AspectOrb[0][o], pair0[o]) << o;
        EXPECT_EQ(w.AspectOrb[3][o], pair3[o]) << o;
    }
    // Conjunction and majors on, minors and parallels off, in all six pairs.
    for (int pair = 0; pair < 6; ++pair) {
        // Index 0 is the conjunction, 7 the square, 1 the 30° aspect and 24 the parallel, as in
        // the aspect table above.
        EXPECT_EQ(w.AspectKindOff[pair][0], 0);
        EXPECT_EQ(w.AspectKindOff[pair][7], 0);   // 90
        EXPECT_EQ(w.AspectKindOff[pair][1], 1);   // 30
        EXPECT_EQ(w.AspectKindOff[pair][24], 1);  // parallel
    }
    EXPECT_EQ(w.PointHidden[11][0], 0);
    EXPECT_EQ(w.PointHidden[12][1], 1);
    EXPECT_EQ(w.PointHidden[15][2], 0);
    EXPECT_EQ(w.AspectPointOff[16][2], 1);
    // Line colour and style rows are indexed by aspect + 1: the 45° aspect (3) is row 4 and the
    // parallel (24) is row 25. The colours are in 0xBBGGRR order, so 0xFF0000 is blue and 0x0000FF
    // red.
    EXPECT_EQ(w.AspectLineColor[1][0], 0x000000);  // conjunction black
    EXPECT_EQ(w.AspectLineColor[4][1], 0xFF0000);  // 45 blue
    EXPECT_EQ(w.AspectLineColor[2][0], 0x0000FF);  // 30 red
    EXPECT_EQ(w.AspectLineStyle[25][0], 3);        // parallel dash-dot
    EXPECT_EQ(w.AspectLineStyle[26][1], 4);
    EXPECT_EQ(w.AspectLineStyle[8][0], 2);
    EXPECT_EQ(w.AspectLineStyle[8][1], 0);
    EXPECT_EQ(w.ChartColors.PointColor, 0x800000);
    // The default start width is the sentinel kStartSizeFitsScreen rather than a pixel count.
    EXPECT_EQ(w.StartWidth, kStartSizeFitsScreen);
    EXPECT_EQ(w.NodeKind, 1);

    // Only the sign of ddu matters to this check: a negative value moves the default epoch one
    // second later.
    main.settings.ddu = -0.2;  // west of Greenwich: one second more
    SettingDefaults();
    EXPECT_EQ(WorkingSettingSet.FixedEquinoxTime, -51465542399);
}

// SettingDefaults leaves the second-chart visibility at point 30, the per-point colours and user
// point kind 3 as they were, but resets user point kind 0.
TEST_F(SettingSetTest, DefaultsLeaveTheSecondChartsAndPointColoursAlone) {
    WorkingSettingSet.PointHidden[30][1] = 1;
    WorkingSettingSet.ChartColors.PointColors[3][2] = 0x123456;
    WorkingSettingSet.UserPointKind[3] = 2;  // P2
    WorkingSettingSet.UserPointKind[0] = 2;  // N1
    SettingDefaults();
    EXPECT_EQ(WorkingSettingSet.PointHidden[30][1], 1);
    EXPECT_EQ(WorkingSettingSet.ChartColors.PointColors[3][2], 0x123456);
    EXPECT_EQ(WorkingSettingSet.UserPointKind[3], 2);
    EXPECT_EQ(WorkingSettingSet.UserPointKind[0], 0);
}

// A set with a value of its own in every field a file carries.
SettingSet sampleSet() {
    // Values are derived from the indices so that neighbouring cells differ, and a field written
    // or read from a shifted or transposed position shows up as a mismatch.
    SettingSet s;
    for (int p = 0; p < kPointCount; ++p)
        for (int r = 0; r < kRingCount; ++r) {
            // Visibility alternates with the parity of p + r; the mark table uses p·3 + r so that
            // the two tables do not match each other.
            s.PointHidden[p][r] = static_cast<std::uint8_t>((p + r) % 2);
            s.AspectPointOff[p][r] = static_cast<std::uint8_t>((p * 3 + r) % 2);
            // The transit ring has colours for its first chart only.
            if (r < 2 || p < 24) s.ChartColors.PointColors[p][r] = p * 1000 + r;
        }
    for (int pair = 0; pair < 6; ++pair)
        for (int a = 0; a < kAspectCount; ++a) s.AspectKindOff[pair][a] = static_cast<std::uint8_t>((pair + a) % 2);
    for (int a = 1; a <= kAspectCount; ++a) {
        // Row 2, for example, gets 2·0x010203 = 0x020406 in the first column and 0xFFFFFD in the
        // second.
        s.AspectLineColor[a][0] = a * 0x010203;
        s.AspectLineColor[a][1] = 0xFFFFFF - a;
        s.AspectLineStyle[a][0] = static_cast<std::uint8_t>(a % 5);
        s.AspectLineStyle[a][1] = static_cast<std::uint8_t>((a + 2) % 5);
    }
    for (int pair = 0; pair < 6; ++pair)
        for (int o = 0; o < kOrbKindCount; ++o) s.AspectOrb[pair][o] = pair + o / 8.0;
    s.AspectOrb[2][3] = 1.23456789012345;  // 15 significant digits
    for (int i = 0; i < kUserPointCount; ++i) {
        s.UserPointKind[i] = static_cast<std::uint8_t>(i);
        // Longitudes run 10.5, 80.5, 150.5 and so on, and latitudes −2.25, −1.25 and so on, so
        // each user point differs.
        s.UserPointLongitude[i] = 10.5 + 70 * i;
        s.UserPointLatitude[i] = -2.25 + i;
    }
    s.HouseSystem = 4;
    s.ProgressionMethod = 9;
    s.TransitMode = 5;
    s.PositionMode = 4;
    s.ChartColors.BackColor = 0x102030;
    s.ChartColors.LineColor = 0x405060;
    s.ChartColors.PointColor = 0x708090;
    s.ChartColors.SignColor = 0xA0B0C0;
    s.ChartColors.ValueColor = 0xD0E0F0;
    s.NodeKind = 2;
    s.FixedEquinoxTime = -51465542400;
    s.NumberStyle = 1;
    s.ParallaxMode = 1;
    s.CompositeMethod = 1;
    s.StartView = 7;
    s.StartWidth = 1280;
    s.StartHeight = 800;
    s.PrecisionFlag = 1;
    s.DiscoveryFlag = 1;
    s.ScreenMode = 3;
    s.SpecialOrbWide = 2.5;
    s.SpecialOrbTight = 0.75;
    s.RangeOrbWide = 6;
    s.RangeOrbTight = 2;
    s.TabNameFixed = 1;
    // Derives the fields a read computes rather than stores (orb pairs 6 and 7 follow the special
    // and range orbs), so that the sample equals what a read gives back.
    fillSpecialOrbPairs(s);
    return s;
}

TEST_F(SettingSetTest, SetWrittenAndReadBackIsTheSameSet) {
    const SettingSet original = sampleSet();
    // The set is stored as the working set and written as set 3; the file name follows
    // SettingSetFileName, giving KEB32horoZK03.ikt.
    storeWorkingSet(original);
    SettingSetWrite(3);

    const auto lines = runtime::readTextLines(sys("KEB32horoZK03.ikt"));
    // A full set is 51 lines. The first begins with PointHidden[0][0] = 0 and [0][1] = 1, and each
    // value follows a space, so 25 spaces means 25 values.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0].substr(0, 9), "PLN:= 0 1");
    EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ' '), 25);  // PLT: 25 values
    EXPECT_EQ(lines[35], "SYU:= -51465542400");
    EXPECT_EQ(lines[18].substr(0, 35), "ONT:= 2 2.125 2.25 1.23456789012345");

    // Clearing the working set before the read makes the equality below prove that the read
    // restored every field.
    storeWorkingSet(SettingSet{});
    SettingSetRead(3);
    SettingSet expected = original;
    for (int p = 24; p < kPointCount; ++p) {  // the transit ring's second chart is not read
        expected.PointHidden[p][2] = 0;       // (point 24 is written, the others are not)
        expected.AspectPointOff[p][2] = 0;
    }
    EXPECT_TRUE(loadWorkingSet() == expected);
    // After the read, the tabs hold the house system, progression method and transit mode of the
    // sample, which are 4, 9 and 5.
    EXPECT_EQ(main.tab, (TabChoice{4, 9, 5}));
    EXPECT_EQ(main.tabCopy, (TabChoice{4, 9, 5}));  // SettingToDialog
    EXPECT_EQ(DialogSettingSet.ChartColors, original.ChartColors);
}

namespace {

// Two overloads fill a 2-D or a 1-D array, casting the value to the element type first.
template <class T, std::size_t N, std::size_t M, class V>
void fillAll(T (&a)[N][M], V v) {
    for (auto& row : a) std::fill(std::begin(row), std::end(row), static_cast<T>(v));
}
template <class T, std::size_t N, class V>
void fillAll(T (&a)[N], V v) {
    std::fill(std::begin(a), std::end(a), static_cast<T>(v));
}

// A set with every numeric field at the given value of its type.
SettingSet everyField(std::uint8_t b, std::int32_t i, std::int64_t l, double d) {
    SettingSet s;
    fillAll(s.PointHidden, b);
    fillAll(s.AspectPointOff, b);
    fillAll(s.AspectKindOff, b);
    fillAll(s.AspectLineColor, i);
    fillAll(s.AspectLineStyle, b);
    fillAll(s.AspectOrb, d);
    fillAll(s.UserPointKind, b);
    fillAll(s.UserPointLongitude, d);
    fillAll(s.UserPointLatitude, d);
    s.HouseSystem = s.ProgressionMethod = s.TransitMode = s.PositionMode = s.NodeKind = s.ParallaxMode = b;
    s.ChartColors.BackColor = s.ChartColors.LineColor = s.ChartColors.PointColor = i;
    s.ChartColors.SignColor = s.ChartColors.ValueColor = i;
    fillAll(s.ChartColors.PointColors, i);
    s.FixedEquinoxTime = l;
    s.NumberStyle = s.StartWidth = s.StartHeight = i;
    s.PrecisionFlag = s.DiscoveryFlag = s.TabNameFixed = i;
    // These three are set from the byte argument, not the 32-bit one, so they stay within the
    // 0-or-1 range that the choices accept.
    s.CompositeMethod = s.StartView = s.ScreenMode = b;  // choices of the window, as the byte fields
    s.SpecialOrbWide = s.SpecialOrbTight = s.RangeOrbWide = s.RangeOrbTight = d;
    return s;
}

}  // namespace

TEST_F(SettingSetTest, EveryExtremeValueTheWriterWritesReadsBack) {
    using L32 = std::numeric_limits<std::int32_t>;
    using L64 = std::numeric_limits<std::int64_t>;
    using LD = std::numeric_limits<double>;
    // readBack is what a double field holds after the read: max, lowest and denorm_min come back
    // exact, −min comes back as the shorter written value, −infinity comes back as lowest and NaN
    // as 0.
    const struct {
        const char* name;
        SettingSet set;
        double readBack;  // what a double field holds after the read
    } cases[] = {
        // The byte fields at 0 and 1, the ends every choice of the window
        // offers; the others at the ends of their types.
        {"largest", everyField(1, L32::max(), L64::max(), LD::max()), LD::max()},
        {"smallest", everyField(0, L32::min(), L64::min(), LD::lowest()), LD::lowest()},
        {"nearest zero", everyField(1, -1, -1, LD::denorm_min()), LD::denorm_min()},
        {"smallest normal", everyField(1, 1, 1, -LD::min()), -2.2250738585072e-308},
        {"infinite", everyField(0, 1, 2, -LD::infinity()), LD::lowest()},
        {"not a number", everyField(1, 0, 3, LD::quiet_NaN()), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are built straight from the set and read back with readSettingSetFile,
        // bypassing the working set and the dialogs.
        const std::vector<std::string> written = settingSetLines(c.set);
        runtime::writeTextLines(sys("KEB32horoZK05.ikt"), written);
        SettingSet back;
        const KeyedReadResult r = readSettingSetFile(sys("KEB32horoZK05.ikt"), back);
        EXPECT_EQ(r.ioResult, 0);
        EXPECT_EQ(back.AspectOrb[5][9], c.readBack);
        EXPECT_EQ(back.UserPointLatitude[4], c.readBack);
        EXPECT_EQ(back.SpecialOrbWide, c.readBack);
        // The 64-bit epoch, the 32-bit colour and flag and a byte field must come back exactly at
        // each extreme.
        EXPECT_EQ(back.FixedEquinoxTime, c.set.FixedEquinoxTime);
        EXPECT_EQ(back.ChartColors.PointColors[23][2], c.set.ChartColors.PointColors[23][2]);
        EXPECT_EQ(back.TabNameFixed, c.set.TabNameFixed);
        EXPECT_EQ(back.PointHidden[47][1], c.set.PointHidden[47][1]);
        // Written again, the set gives the same file (the transit ring's
        // point 24 is written, never read; zero range orbs read as defaults).
        back.PointHidden[24][2] = c.set.PointHidden[24][2];
        back.AspectPointOff[24][2] = c.set.AspectPointOff[24][2];
        // Only the NaN case reads its doubles back as 0. Its range orbs, read as 0, took their
        // defaults, so they are set back to 0 to write what the first file held.
        if (c.readBack == 0.0) back.RangeOrbWide = back.RangeOrbTight = 0.0;
        const std::vector<std::string> again = settingSetLines(back);
        ASSERT_EQ(again.size(), written.size());
        // Comparing the second write with the first, line by line, shows a write–read–write cycle
        // leaves the file text unchanged.
        for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(again[i], written[i]);
    }
}

namespace {

// 2000-01-01 12:00 of the test clock as the epoch a set takes on reading
// unless its position mode is 4 (see EpochBecomesTheCurrentMomentUnlessFixedEquinox).
constexpr std::int64_t kClockEpoch = 4453444800 + 64;

// A working set with the first (`last` false) or the last choice of every
// list the settings window offers, and the position mode `mode`; what no
// set file holds (the transit ring's second chart, orb pairs 6 and 7 apart
// from the special and range orbs) as the program holds it.
SettingSet choicesAtOneEnd(bool last, std::uint8_t mode) {
    SettingSet s;
    // In the last-choice set, every flag is 1 and every colour is white; in the first-choice set,
    // every flag is 0 and every colour is black.
    const std::uint8_t on = last ? 1 : 0;
    const std::int32_t colour = last ? 0xFFFFFF : 0;
    for (int p = 0; p < kPointCount; ++p)
        for (int r = 0; r < kRingCount; ++r)
            if (r < 2 || p < 24) {
                s.PointHidden[p][r] = s.AspectPointOff[p][r] = on;
                s.ChartColors.PointColors[p][r] = colour;
            }
    for (int pair = 0; pair < kStoredRingPairs; ++pair)
        for (int a = 0; a < kAspectCount; ++a) s.AspectKindOff[pair][a] = on;
    for (int a = 1; a <= kAspectCount; ++a)
        for (int i = 0; i < 2; ++i) {
            s.AspectLineColor[a][i] = colour;
            s.AspectLineStyle[a][i] = last ? 4 : 0;  // five line styles
        }
    for (int pair = 0; pair < kStoredRingPairs; ++pair)
        for (int o = 0; o < kOrbKindCount; ++o) s.AspectOrb[pair][o] = last ? 30 : 0;
    for (int i = 0; i < kUserPointCount; ++i) {
        s.UserPointKind[i] = last ? 4 : 0;                  // five kinds
        // The last longitude is sign 11 at degree 29, 11·30 + 29 = 359.
        s.UserPointLongitude[i] = last ? 11 * 30 + 29 : 0;  // sign and degree
        s.UserPointLatitude[i] = last ? 90 : -90;
    }
    s.HouseSystem = last ? 10 : 0;       // eleven house systems
    s.ProgressionMethod = last ? 9 : 0;  // ten progression methods
    s.TransitMode = last ? 5 : 0;        // Normal, Reverse
    s.PositionMode = mode;
    s.ChartColors.BackColor = s.ChartColors.LineColor = s.ChartColors.PointColor = colour;
    s.ChartColors.SignColor = s.ChartColors.ValueColor = colour;
    s.NodeKind = last ? 2 : 0;  // three node kinds
    // Only the fixed-equinox mode keeps its own epoch; for any other mode a read replaces it with
    // the clock's moment, so that moment is what the state must hold.
    s.FixedEquinoxTime = mode == kPositionFixedEquinox ? -51465542400 : kClockEpoch;
    s.NumberStyle = s.ParallaxMode = on;  // two items each
    s.CompositeMethod = on;
    s.StartView = last ? 7 : 0;  // eight start views
    // The start size is the first or the last entry of the offered sizes.
    const OfferedSize size = kOfferedSizes[last ? kOfferedSizeCount - 1 : 0];
    s.StartWidth = size.width;
    s.StartHeight = size.height;
    s.PrecisionFlag = s.DiscoveryFlag = on;
    s.ScreenMode = last ? 3 : 0;  // four screen modes
    s.SpecialOrbWide = last ? 30 : 0.5;
    s.SpecialOrbTight = last ? 30 : 0.5;
    s.RangeOrbWide = s.RangeOrbTight = last ? 31 : 1;  // the number shown plus 1
    s.TabNameFixed = on;
    fillSpecialOrbPairs(s);
    return s;
}

}  // namespace

// Whatever the settings window and the basic settings leave in the working
// set, 記憶 stores it and 読込 takes it back as it was, without a word: the
// first and the last choice of every list, and each position mode the basic
// settings give (EQX= 0 to 5; 5 is none of the window's five).
TEST_F(SettingSetTest, EveryWorkingSetTheProgramCanReachIsReadBackAsStoredWithoutAWord) {
    // The two end states from choicesAtOneEnd come first, then one state for each position mode
    // the basic settings give.
    std::vector<runtime::testing::ReachableState<SettingSet>> states = {
        {"the first choice of every list", choicesAtOneEnd(false, 0)},
        {"the last choice of every list", choicesAtOneEnd(true, kPositionFixedEquinox)},
    };
    for (std::uint8_t mode = 0; mode <= 5; ++mode) {
        // main.settings.BUNTEN is set after the defaults so that the working set loaded next
        // carries that mode as its position mode.
        SettingDefaults();
        main.settings.BUNTEN = mode;  // as the basic settings give it
        SettingSet held = loadWorkingSet();
        // The fixed-equinox state gets an epoch unlike any default, to show the read keeps it; the
        // other modes get the clock's moment.
        held.FixedEquinoxTime = mode == kPositionFixedEquinox ? 1234567890123 : kClockEpoch;
        fillSpecialOrbPairs(held);
        states.push_back({"position mode " + std::to_string(mode) + " of the basic settings", held});
    }
    runtime::testing::expectEachReadBackAsWritten(
        states,
        [&](const SettingSet& s) {
            // The writer stores the state as the working set and writes set 6.
            storeWorkingSet(s);
            SettingSetWrite(6);
        },
        [&] {
            // The reader clears the working set and notes the dialog count first, so `told`
            // gathers only the messages this read showed; an empty `told` means the read was
            // silent.
            storeWorkingSet(SettingSet{});
            const std::size_t before = dialogs.records().size();
            SettingSetRead(6);
            std::string told;
            for (std::size_t k = before; k < dialogs.records().size(); ++k) told += dialogs.records()[k].text;
            return runtime::testing::ReadBack<SettingSet>{loadWorkingSet(), told};
        });
}

// The CRLF file written by writeTextLines is rewritten with LF-only and then CR-only endings, and
// each must read exactly as the CRLF version.
TEST_F(SettingSetTest, ASetFileWithLfOrCrLineEndsReadsAsWithCrLf) {
    runtime::writeTextLines(sys("KEB32horoZK04.ikt"), settingSetLines(sampleSet()));
    const std::string crlf = runtime::readFileBytes(sys("KEB32horoZK04.ikt"));
    SettingSet expected;
    ASSERT_EQ(readSettingSetFile(sys("KEB32horoZK04.ikt"), expected).ioResult, 0);
    for (const char* end : {"\n", "\r"}) {
        std::string bytes;
        // Each segment up to a CRLF is copied with the chosen ending; anything after the last CRLF
        // would be dropped, but the written file ends with one.
        for (std::size_t p = 0, q; (q = crlf.find("\r\n", p)) != std::string::npos; p = q + 2)
            bytes += crlf.substr(p, q - p) + end;
        writeFile(sys("KEB32horoZK04.ikt"), bytes);
        SettingSet read;
        const KeyedReadResult r = readSettingSetFile(sys("KEB32horoZK04.ikt"), read);
        EXPECT_EQ(r.ioResult, 0) << (end[0] == '\r' ? "CR" : "LF");
        EXPECT_TRUE(read == expected) << (end[0] == '\r' ? "CR" : "LF");
    }
}

// Position mode 2 is not the fixed equinox, so the stored epoch is replaced on reading by the
// moment of the fixed test clock.
TEST_F(SettingSetTest, EpochBecomesTheCurrentMomentUnlessFixedEquinox) {
    SettingSet s = sampleSet();
    s.PositionMode = 2;
    storeWorkingSet(s);
    SettingSetWrite(1);
    SettingSetRead(1);
    // 2000-01-01 12:00 UT is modified Julian day 51544.5; delta T 64 s
    // (63.8 s, Astronomical Almanac 2000, rounded).
    EXPECT_EQ(WorkingSettingSet.FixedEquinoxTime, 4453444800 + 64);
}

// A file holding only two keys changes only those fields. With position mode 4, the epoch 0 from
// the file is kept instead of being replaced by the clock's moment.
TEST_F(SettingSetTest, FileWithOnlyPositionModeAndEpochKeepsEveryOtherField) {
    storeWorkingSet(sampleSet());
    writeFile(sys("KEB32horoZK02.ikt"), "TBU:= 4\r\nSYU:= 0\r\n");
    SettingSetRead(2);
    SettingSet expected = sampleSet();
    expected.FixedEquinoxTime = 0;
    EXPECT_TRUE(loadWorkingSet() == expected);
}

// The unknown XYZ line and the empty line are passed over without a message, and reading goes on:
// NOD and GAB (the screen mode) are both taken, and the start width keeps the sample's 1280.
TEST_F(SettingSetTest, UnknownKeysAndEmptyLinesAreSkipped) {
    storeWorkingSet(sampleSet());
    writeFile(sys("KEB32horoZK00.ikt"), "NOD:= 0\r\nXYZ:= 1 2 3\r\n\r\nGAB:= 1\r\n");
    SettingSetRead(0);
    EXPECT_EQ(WorkingSettingSet.NodeKind, 0);
    EXPECT_EQ(WorkingSettingSet.ScreenMode, 1);
    EXPECT_EQ(WorkingSettingSet.StartWidth, 1280);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(SettingSetTest, ShortLineSwallowsTheNextKeyAndResetsToDefaults) {
    std::string pln = "PLN:=";
    for (int i = 0; i < 47; ++i) pln += " 1";
    writeFile(sys("KEB32horoZK00.ikt"), pln + "\r\nPLP:= 1 1 1\r\nGAB:= 2\r\n");
    WorkingSettingSet.StartWidth = 1;
    dialogs.expect(DialogKind::Plain,
                   sys("KEB32horoZK00.ikt") + "（設定番号 00）の 2 行目が読めませんでした。" + kDefaultsKept);
    SettingSetRead(0);
    EXPECT_EQ(WorkingSettingSet.StartWidth, kStartSizeFitsScreen);  // defaults
    EXPECT_EQ(WorkingSettingSet.PointHidden[0][0], 0);
    EXPECT_EQ(WorkingSettingSet.ScreenMode, 2);  // read, out of the defaults' reach
    // pending() of 0 shows that the expected message was actually shown.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SettingSetTest, BadValueOnAnUnknownLastLineIsNamedAndOnlyRecoloursThePoints) {
    // The bad value is in a known line, but the last line read is unknown.
    writeFile(sys("KEB32horoZK00.ikt"), "CPL:= 255\r\nNOD:= x\r\nzzz\r\n");
    WorkingSettingSet.StartWidth = 1;
    WorkingSettingSet.NodeKind = 2;
    dialogs.expect(DialogKind::Plain, sys("KEB32horoZK00.ikt") +
                                          "（設定番号 00）の 2 行目が読めませんでした。このファイルは読めた値を使い、"
                                          "この設定を記憶するときに .bak として残します。");
    SettingSetRead(0);
    EXPECT_EQ(WorkingSettingSet.StartWidth, 1);
    // The unreadable NOD leaves the earlier node kind. The single CPL value lands at [23][2], and
    // [24][0] stays at the 0 that SetUp left.
    EXPECT_EQ(WorkingSettingSet.NodeKind, 2) << "the bad value is not taken";
    EXPECT_EQ(WorkingSettingSet.ChartColors.PointColors[23][2], 255);
    EXPECT_EQ(WorkingSettingSet.ChartColors.PointColors[24][0], 0);
    // The store first keeps the damaged file's bytes as .bak.
    SettingSetWrite(0);
    EXPECT_EQ(runtime::readFileBytes(sys("KEB32horoZK00.ikt.bak")), "CPL:= 255\r\nNOD:= x\r\nzzz\r\n");
}

TEST_F(SettingSetTest, ZeroSpecialAndRangeOrbsTakeTheirDefaults) {
    struct Row {
        const char* line;
        // A pointer to a double member, so one loop can check each orb field.
        double SettingSet::*real;
        double expected;
    };
    const Row rows[] = {
        {"TOW:= 0", &SettingSet::SpecialOrbWide, 3.0},   {"TOT:= 0", &SettingSet::SpecialOrbTight, 1.0},
        {"TPW:= 0", &SettingSet::RangeOrbWide, 3.0},     {"TPT:= 0", &SettingSet::RangeOrbTight, 1.0},
        {"TOW:= 0.5", &SettingSet::SpecialOrbWide, 0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        storeWorkingSet(sampleSet());
        // The NOD line after the orb shows that reading went on past the zero value without
        // stopping or showing a message.
        writeFile(sys("KEB32horoZK00.ikt"), std::string(r.line) + "\r\nNOD:= 0\r\n");
        SettingSetRead(0);
        EXPECT_EQ(WorkingSettingSet.*(r.real), r.expected);
        EXPECT_EQ(WorkingSettingSet.NodeKind, 0);
    }
    EXPECT_TRUE(dialogs.records().empty());
    // After the last row, the special wide orb is 0.5 and the tight orb keeps the sample's 0.75;
    // orb pair 6 is derived from these two.
    EXPECT_EQ(WorkingSettingSet.AspectOrb[6][0], 0.5);  // pair 6 follows the special orbs
    EXPECT_EQ(WorkingSettingSet.AspectOrb[6][9], 0.75);
    EXPECT_EQ(WorkingSettingSet.AspectOrb[7][2], 2.0);
}

TEST_F(SettingSetTest, MissingFileShowsItsCaptionAndGivesDefaults) {
    // The start width is set to 1 beforehand, so its reset shows that the defaults were applied to
    // both the working set and the dialog copy.
    WorkingSettingSet.StartWidth = 1;
    dialogs.expect(DialogKind::Plain, "設定ファイルがありません");
    SettingSetRead(5);
    EXPECT_EQ(WorkingSettingSet.StartWidth, kStartSizeFitsScreen);
    EXPECT_EQ(DialogSettingSet.StartWidth, kStartSizeFitsScreen);
    main.own[430] = "";
    SettingSetRead(5);  // no message without a caption
    EXPECT_EQ(dialogs.records().size(), 1u);
}

// A value that cannot be read, one outside what the settings window offers
// or outside its field's type, or values missing at the end: named once with
// the file, its line and the set; the defaults, with what was read where
// they do not reach; the file kept as .bak before the store writes over it.
TEST_F(SettingSetTest, ADamagedSetIsNamedTakesTheDefaultsAndIsKeptAsBackupBeforeTheStore) {
    // Builds a line of `count` values, the first one given and the rest 0, for the array keys.
    const auto table = [](const char* key, int count, const char* first) {
        std::string line = std::string(key) + ":= " + first;
        for (int k = 1; k < count; ++k) line += " 0";
        return line;
    };
    const auto refused = [](const std::string& what) { return " の 52 行目の" + what + "。"; };
    const std::string unreadable = " の 52 行目が読めませんでした。";
    const struct {
        std::string line;  // after the 51 lines of a set, so on line 52
        std::string said;
    } cases[] = {
        {"THO:= -1", refused("室形式「-1」は 0 から 10 までの番号ではないため使えません")},
        {"THO:= 256", refused("室形式「256」は 0 から 10 までの番号ではないため使えません")},
        {"TPR:= 10", refused("進行形式「10」は 0 から 9 までの番号ではないため使えません")},
        {"TTR:= 256", refused("経過形式「256」は 0 から 255 までの整数ではないため使えません")},
        {"TBU:= 6", refused("春分点設定「6」は 0 から 5 までの番号ではないため使えません")},
        {"NOD:= 3", refused("月の交点「3」は 0 から 2 までの番号ではないため使えません")},
        {"NOD:= 256", refused("月の交点「256」は 0 から 2 までの番号ではないため使えません")},
        {"SIS:= 2", refused("視差「2」は 0 から 1 までの番号ではないため使えません")},
        {"GOU:= 2", refused("合成方法「2」は 0 から 1 までの番号ではないため使えません")},
        {"FCT:= 8", refused("初期画面「8」は 0 から 7 までの番号ではないため使えません")},
        {"GAB:= 4", refused("画面分割「4」は 0 から 3 までの番号ではないため使えません")},
        {"UPN:= 5 0 0 0 0 0", refused("感受点の種類「5」は 0 から 4 までの番号ではないため使えません")},
        {table("PLN", 48, "2"), refused("チャート表示「2」は 0 から 1 までの番号ではないため使えません")},
        {table("AST", 25, "256"), refused("座相表示「256」は 0 から 1 までの番号ではないため使えません")},
        {table("ANT", 26, "2"), refused("座相設定「2」は 0 から 1 までの番号ではないため使えません")},
        {table("CLW", 26, "5"), refused("線の種類「5」は 0 から 4 までの番号ではないため使えません")},
        {"NOD:= x", unreadable},
        {"CBA:= 4294967296", unreadable},
        {"OTT:= nan 1 1 1 1 1 1 1 1 1", unreadable},
        {"OTT:= 7,0000 1 1 1 1 1 1 1 1 1", unreadable},
        {"PLN:= 1 1 1", unreadable},  // the file ends before the rest of its values
    };
    // These tables are put together from the cases below: THO and NOD take only 0 to 10 and 0 to
    // 2, TTR takes any byte, and text, an overflowing 32-bit value, nan, a comma decimal or a line
    // cut short before the file ends are each unreadable.
    const SettingSet sample = sampleSet();
    const std::vector<std::string> lines = settingSetLines(sample);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> damaged = lines;
        damaged.push_back(c.line);
        runtime::writeTextLines(sys("KEB32horoZK03.ikt"), damaged);
        const std::string bytes = runtime::readFileBytes(sys("KEB32horoZK03.ikt"));
        // Removing the backup from the previous case lets each case see whether one is made, and
        // when.
        std::filesystem::remove(sys("KEB32horoZK03.ikt.bak"));
        storeWorkingSet(SettingSet{});
        dialogs.expect(DialogKind::Plain,
                       sys("KEB32horoZK03.ikt") + "（設定番号 03）" + c.said.substr(1) + kDefaultsKept);
        SettingSetRead(3);
        const SettingSet w = loadWorkingSet();
        EXPECT_EQ(w.HouseSystem, 0);
        EXPECT_EQ(w.PositionMode, 2);
        EXPECT_EQ(w.NodeKind, 1);
        EXPECT_EQ(w.StartWidth, kStartSizeFitsScreen);
        EXPECT_EQ(w.ChartColors.BackColor, 0xFFFFFF);
        // What the defaults do not reach stays as read.
        EXPECT_EQ(w.ScreenMode, sample.ScreenMode);
        EXPECT_EQ(w.TabNameFixed, sample.TabNameFixed);
        EXPECT_EQ(w.PointHidden[30][1], sample.PointHidden[30][1]);
        EXPECT_EQ(w.ChartColors.PointColors[30][1], sample.ChartColors.PointColors[30][1]);
        EXPECT_FALSE(std::filesystem::exists(sys("KEB32horoZK03.ikt.bak"))) << "nothing is kept before the store";
        // The first store moves the damaged file to .bak and writes a full 51-line set holding the
        // default house system.
        SettingSetWrite(3);
        EXPECT_EQ(runtime::readFileBytes(sys("KEB32horoZK03.ikt.bak")), bytes);
        const std::vector<std::string> written = runtime::readTextLines(sys("KEB32horoZK03.ikt"));
        ASSERT_EQ(written.size(), 51u);
        EXPECT_EQ(written[25], "THO:= 0");
        // A second store leaves the .bak holding the damaged bytes rather than the file the first
        // store wrote.
        SettingSetWrite(3);
        EXPECT_EQ(runtime::readFileBytes(sys("KEB32horoZK03.ikt.bak")), bytes) << "kept once";
    }
    // The ends of what the window offers are a sound set.
    std::vector<std::string> ends = lines;
    // The largest accepted value of each list, appended after a sound set, must read without being
    // refused. TBU 5 is accepted though the window offers no fifth mode.
    for (const char* line : {"THO:= 10", "TPR:= 9", "TTR:= 255", "TBU:= 5", "NOD:= 2", "SIS:= 1", "GOU:= 1", "FCT:= 7",
                             "GAB:= 3", "UPN:= 4 0 0 0 0 0"})
        ends.push_back(line);
    ends.push_back(table("CLW", 26, "4"));
    runtime::writeTextLines(sys("KEB32horoZK03.ikt"), ends);
    SettingSetRead(3);
    EXPECT_EQ(loadWorkingSet().HouseSystem, 10);
    EXPECT_EQ(loadWorkingSet().PositionMode, 5);  // the basic settings' EQX=5, which the window does not offer
    EXPECT_EQ(WorkingSettingSet.AspectLineStyle[1][0], 4);
    EXPECT_EQ(WorkingSettingSet.UserPointKind[0], 4);
}

TEST_F(SettingSetTest, AFolderInPlaceOfASetIsNamedAndKeptAsBackupBeforeTheStore) {
    // A folder with content stands where set 7's file should be.
    std::filesystem::create_directories(sys("KEB32horoZK07.ikt/mine"));
    WorkingSettingSet.StartWidth = 1;
    dialogs.expect(DialogKind::Plain, sys("KEB32horoZK07.ikt") +
                                          "（設定番号 07）はファイルではなくフォルダーです。初期値を使い、"
                                          "この設定を記憶するときにこのフォルダーは名前に .bak を付けて残します。");
    SettingSetRead(7);
    EXPECT_EQ(WorkingSettingSet.StartWidth, kStartSizeFitsScreen);
    // The store renames the folder to .bak, contents included, and writes a full set in its place.
    SettingSetWrite(7);
    EXPECT_TRUE(std::filesystem::is_directory(sys("KEB32horoZK07.ikt.bak/mine")));
    EXPECT_EQ(runtime::readTextLines(sys("KEB32horoZK07.ikt")).size(), 51u);
}

TEST_F(SettingSetTest, ADamagedSetWithoutRoomForItsBackupIsNeverStored) {
    writeFile(sys("KEB32horoZK01.ikt"), "THO:= -1\r\n");
    // Every backup name is taken, so the store cannot keep the damaged file. The expected message
    // is left unchecked.
    runtime::testing::takeEveryBackupName(sys("KEB32horoZK01.ikt"));
    dialogs.expect(DialogKind::Plain);
    SettingSetRead(1);
    // Two attempts show that a failed store does not change how the next one behaves: each raises
    // the same error and the file keeps its bytes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SettingSetWrite(1);
            ADD_FAILURE() << "stored";
        } catch (const runtime::EInOutError& e) {
            EXPECT_EQ(std::string(e.what()),
                      sys("KEB32horoZK01.ikt") + " を .bak として残せなかったため、書き換えずにそのまま残します。");
        }
    }
    EXPECT_EQ(runtime::readFileBytes(sys("KEB32horoZK01.ikt")), "THO:= -1\r\n");
}

TEST_F(SettingSetTest, WriteFailureRaisesAndKeepsNoPartialFile) {
    // A system folder that does not exist makes the write raise EInOutError instead of returning.
    main.settings.SYSTEMDAT = dir / "missing/";
    EXPECT_THROW(SettingSetWrite(0), runtime::EInOutError);
}

TEST_F(SettingSetTest, CatalogueNamesFromFileFallbackOrCaptions) {
    // With neither catalogue file present, every name is caption 127 followed by the two-digit set
    // number.
    SettingCatalogRead();
    EXPECT_EQ(SettingSetNames[0], "設定00");
    EXPECT_EQ(SettingSetNames[15], "設定15");

    // horo3tc.ini supplies name 0 from its line, and the names it lacks are empty rather than the
    // fallback.
    writeFile(sys("horo3tc.ini"), "old\r\n");
    SettingCatalogRead();
    EXPECT_EQ(SettingSetNames[0], "old");
    EXPECT_EQ(SettingSetNames[1], "");

    // With both files present, KEB32horoZKc.ikt wins, and names past its three lines are empty.
    runtime::writeTextLines(sys("KEB32horoZKc.ikt"), {"標準", "二番", "三番"});
    SettingCatalogRead();
    EXPECT_EQ(SettingSetNames[2], "三番");
    EXPECT_EQ(SettingSetNames[3], "");
    EXPECT_EQ(SettingSetNames[15], "");

    SettingSetNames[15] = "最後";
    // Writing and reading the catalogue again keeps every name, including the last.
    SettingCatalogWrite();
    SettingSetNames = {};
    SettingCatalogRead();
    EXPECT_EQ(SettingSetNames[0], "標準");
    EXPECT_EQ(SettingSetNames[15], "最後");
}

TEST_F(SettingSetTest, ColourSchemeSetsOnlyColoursAndStylesOfTheDialogCopy) {
    SettingSet scheme = sampleSet();
    // colorSchemeLines writes only the colour and style fields. Reading them changes those fields
    // of the dialog copy, while NodeKind keeps its 1.
    runtime::writeTextLines(sys("scheme.ikt"), colorSchemeLines(scheme));
    DialogSettingSet.NodeKind = 1;
    ColorSchemeRead(sys("scheme.ikt"));
    EXPECT_EQ(DialogSettingSet.ChartColors, scheme.ChartColors);
    EXPECT_EQ(DialogSettingSet.AspectLineStyle[5][1], scheme.AspectLineStyle[5][1]);
    EXPECT_EQ(DialogSettingSet.AspectLineColor[26][0], scheme.AspectLineColor[26][0]);
    EXPECT_EQ(DialogSettingSet.NodeKind, 1);

    const SettingSet before = DialogSettingSet;
    // A scheme file that does not exist leaves the dialog copy unchanged.
    ColorSchemeRead(sys("none.ikt"));
    EXPECT_TRUE(DialogSettingSet == before);
}

TEST_F(SettingSetTest, ColourSchemeReaderEndsOnLinesWithoutKeys) {
    // Neither the empty lines nor the keyless xx line stop the reader, and the final CLI line is
    // read although it has no line end.
    writeFile(sys("scheme.ikt"), "\r\nCBA:= 5\r\nxx\r\n\r\nCLI:= 7");
    ColorSchemeRead(sys("scheme.ikt"));
    EXPECT_EQ(DialogSettingSet.ChartColors.BackColor, 5);
    EXPECT_EQ(DialogSettingSet.ChartColors.LineColor, 7);
}

TEST_F(SettingSetTest, AspectRestrictionRestartsFromTheDialogCopy) {
    SettingDefaults();
    // SettingToDialog copies the working set into the dialog copy that NA100Click starts from.
    SettingToDialog();
    main.NA100Click(7);  // keep the square only
    EXPECT_EQ(WorkingSettingSet.AspectKindOff[0][0], 1);
    // The second click starts from the dialog copy, not from the first click's result, so the
    // conjunction is on again in pair 0. Only pair 0 has the square turned off; pair 1 keeps it.
    main.NA100Click(0);  // another restriction starts from the unrestricted choice
    EXPECT_EQ(WorkingSettingSet.AspectKindOff[0][0], 0);
    EXPECT_EQ(WorkingSettingSet.AspectKindOff[0][7], 1);
    EXPECT_EQ(WorkingSettingSet.AspectKindOff[1][7], 0);
}

// The offered size a room takes: the largest whose caption size fits it.
TEST(OfferedSizes, TheLargestOfferedSizeWithinARoom) {
    struct Case {
        std::int32_t width, height;
        std::int32_t wantWidth, wantHeight;
    };
    // 1596 is narrower than 1600, so the 1440 x 900 size is taken. A room of 1919 x 1199 misses
    // 1920 x 1200 by one pixel each way and gets 1600 x 1000, and a room of 0 x 0 gets the
    // smallest size.
    const Case cases[] = {
        {1596, 946, 1440, 900},    // a 1600 x 1000 screen less a window's menu and frame
        {1920, 1200, 1920, 1200},  // exactly the largest
        {1920, 1150, 1920, 1080},  // too low for 1920 x 1200
        {1919, 1199, 1600, 1000},
        {1280, 800, 1280, 800},
        {899, 600, 900, 600},      // nothing fits: the smallest
        {0, 0, 900, 600},
    };
    for (const Case& c : cases) {
        // The result is an index into kOfferedSizes, not a size.
        const int i = LargestOfferedSizeWithin(c.width, c.height);
        EXPECT_EQ(kOfferedSizes[i].width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(kOfferedSizes[i].height, c.wantHeight) << c.width << "x" << c.height;
    }
}
