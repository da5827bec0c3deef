#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <sys/stat.h>
#include <vector>

#include "chart1/placefile.h"
#include "chart1/settings.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {
namespace {

// A yyyymmdd date; the expected SYU is the first of this month at 0 h.
constexpr double kToday = 20240506;
// Zone in days, east positive: 9/24 of a day is 9 hours east.
constexpr double kZone = 9.0 / 24.0;

struct SettingsFile : ::testing::Test {
    runtime::testing::TempDir dir;
    // The folder is removed with the fixture, so each test starts without the file.
    std::string path = dir / "KEB32horon.ikt";

    HoroSettei factory() {
        HoroSettei s;
        std::uint8_t b = 0;
        // The position mode the defaults give is dropped; only the settings are compared.
        HoroDefaultSettei(s, b, kToday, kZone);
        return s;
    }
    HoroSetteiReadResult read(HoroSettei& s, std::uint8_t& bunten) {
        return HoroSetteiRead(path, s, bunten, kToday, kZone);
    }
    void write(const std::vector<std::string>& lines) { runtime::writeTextLines(path, lines); }
    // The file as the program writes it with its factory values, then
    // `extra` lines (the last line of a key wins).
    void writeAfterFactory(const std::vector<std::string>& extra) {
        std::vector<std::string> lines = horoSetteiLines(factory(), 2);
        lines.insert(lines.end(), extra.begin(), extra.end());
        write(lines);
    }
};

TEST_F(SettingsFile, FactoryValuesFollowTheAspectClassesAndPointGroups) {
    const HoroSettei s = factory();
    // Only these point indexes are shown by default; every other point has PLT 1.
    const std::vector<int> shown = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};
    for (int k = 0; k < kHoroPoints; ++k) {
        const bool isShown = std::find(shown.begin(), shown.end(), k) != shown.end();
        EXPECT_EQ(s.PLT[k], isShown ? 0 : 1) << k;
    }
    // The factory aspect switches of the points match their display switches.
    EXPECT_EQ(s.AST, s.PLT);
    // Only these aspect indexes are looked for by default; all others have ATT 1.
    const std::vector<int> majors = {0, 5, 7, 8, 12, 16, 17, 19};
    for (int k = 0; k < kHoroAspects; ++k) {
        const bool major = std::find(majors.begin(), majors.end(), k) != majors.end();
        EXPECT_EQ(s.ATT[k], major ? 0 : 1) << k;
    }
    EXPECT_EQ(s.CAW[9], 0xFF0000);   // 135 degrees blue
    EXPECT_EQ(s.CAW[8], 0x0000FF);   // trine red
    EXPECT_EQ(s.CAW[24], 0x000000);  // parallel black
    EXPECT_EQ(s.CLW[3], 2);
    EXPECT_EQ(s.CLT[25], 4);
    EXPECT_EQ(s.OTT, (std::array<double, 10>{6, 6, 3, 3, 3, 3, 1, 1, 1, 1}));
    EXPECT_EQ(s.NOD, 1);
    EXPECT_EQ(s.CWX, 800);
    EXPECT_EQ(s.CWY, 500);
    // The first of the month at 0 h in the zone.
    EXPECT_EQ(s.SYU, astro::DYDTtoEphmerisTime(20240501, 0, kZone, 0));
}

// Every value is changed from the factory value so that a field the writer or reader drops would
// show up.
TEST_F(SettingsFile, WrittenSettingsReadBackEqual) {
    HoroSettei s = factory();
    s.OTT[3] = 1.5;
    s.OTT[9] = 0.25;
    s.THO = 4;
    s.PLT[12] = 0;
    s.CAT[7] = 0x123456;
    s.CLW[24] = 5;
    s.NOD = 2;
    s.SYU = 1234567890123;
    s.DGT = 1;
    s.SIS = 1;
    s.GOU = 7;
    s.CWX = 1024;
    s.CWY = 700;
    s.DOV = 1;
    s.WSF = 1;
    // Mode 4 is written so that the reader keeps the file's SYU instead of resetting it to the
    // month start.
    HoroSetteiWrite(path, s, 4);

    const std::vector<std::string> lines = runtime::readTextLines(path);
    ASSERT_EQ(lines.size(), 45u);
    // lines[7] is the eighth line of the first block, where OTT sits; 1.5 and 0.25 are written in
    // their shortest form.
    EXPECT_EQ(lines[7], "OTT:= 6 6 3 1.5 3 3 1 1 1 0.25");
    EXPECT_EQ(lines[8], "THO:= 4");
    // Index 24 is the first line of the 21-line second block.
    EXPECT_EQ(lines[24].substr(0, 5), "PLT:=");
    // WSF appears only in the second block and closes the file.
    EXPECT_EQ(lines[44], "WSF:= 1");

    HoroSettei back{};
    std::uint8_t bunten = 0;
    const HoroSetteiReadResult r = read(back, bunten);
    EXPECT_FALSE(r.missing);
    EXPECT_EQ(r.badLine, 0);
    EXPECT_EQ(bunten, 4);
    // FCT is written but the reader skips it, so back keeps the 0 of HoroSettei{}; s is cleared to
    // match.
    s.FCT = 0;  // written only
    EXPECT_EQ(back, s);
}

// The settings and the position mode the program holds when it writes the
// file.
struct Stored {
    HoroSettei s;
    std::uint8_t bunten = 0;
    bool operator==(const Stored&) const = default;
};

// Whatever the settings window and the basic settings leave in the program,
// the file it writes at its close is read at the next start as it was
// written, and nothing is said: the first and the last choice of every list
// the window offers, and each position mode the basic settings give (EQX=
// 0 to 5; 5 is none of the window's five).
TEST_F(SettingsFile, EveryStateTheProgramCanReachIsReadBackAsWrittenWithoutAWord) {
    // Builds the state with the first (last == false) or last choice of every list the settings
    // window offers.
    const auto ends = [&](bool last) {
        Stored stored{factory(), 0};
        HoroSettei& s = stored.s;
        const std::uint8_t on = last ? 1 : 0;
        s.PLT.fill(on);
        s.AST.fill(on);
        s.ATT.fill(on);
        const std::int32_t colour = last ? 0xFFFFFF : 0;
        s.CAW.fill(colour);
        s.CAT.fill(colour);
        s.CBA = s.CLI = s.CPL = s.CSI = s.CVA = colour;
        s.CLW.fill(last ? 5 : 0);  // six pen styles
        s.CLT.fill(last ? 5 : 0);
        s.OTT.fill(last ? 20 : 0);
        s.THO = last ? 10 : 0;  // Placidus .. AsnSign
        s.NOD = last ? 2 : 0;   // 真平均位置 .. 平均位置
        s.DGT = on;             // 小数表示, 度分表示
        s.WSF = on;
        if (last) {
            // Only in mode 4 does the reader keep the file's SYU, so this epoch survives only in
            // that mode.
            stored.bunten = 4;     // 固定, the last of the window's five
            s.SYU = -51465542400;  // its epoch, kept in that mode alone
        }
        return stored;
    };
    std::vector<runtime::testing::ReachableState<Stored>> states = {{"the first choice of every list", ends(false)},
                                                                    {"the last choice of every list", ends(true)}};
    // Modes 0 to 5 cover the basic settings' EQX; for every mode but 4 the factory SYU equals the
    // month start the reader sets.
    for (std::uint8_t mode = 0; mode <= 5; ++mode) {
        Stored stored{factory(), mode};
        // A value that is not a month start proves that mode 4 keeps the file's epoch.
        if (mode == 4) stored.s.SYU = 1234567890123;
        states.push_back({"position mode " + std::to_string(mode) + " of the basic settings", stored});
    }
    runtime::testing::expectEachReadBackAsWritten(
        states, [&](const Stored& stored) { HoroSetteiWrite(path, stored.s, stored.bunten); },
        [&] {
            // Starting from zeros and an impossible mode 7 makes any field the reader leaves
            // untouched differ from what was written.
            Stored back{HoroSettei{}, 7};
            const HoroSetteiReadResult r = read(back.s, back.bunten);
            return runtime::testing::ReadBack<Stored>{back, runtime::testing::toldOf(path, r)};
        });
}

// The first 24 lines are dropped, leaving only the second block, which holds every needed key.
TEST_F(SettingsFile, TheSecondBlockAloneLeavesOrbsGouAndDovAtTheirStartValues) {
    HoroSettei s = factory();
    s.GOU = 3;
    s.DOV = 1;
    std::vector<std::string> lines = horoSetteiLines(s, 2);
    lines.erase(lines.begin(), lines.begin() + 24);
    write(lines);

    HoroSettei back{};
    std::uint8_t bunten = 0;
    EXPECT_EQ(read(back, bunten).badLine, 0);
    // OTT, GOU and DOV appear only in the first block, so they keep the zeros of back{}; a
    // complete file is not filled with factory values.
    EXPECT_EQ(back.OTT, (std::array<double, 10>{}));
    EXPECT_EQ(back.GOU, 0);
    EXPECT_EQ(back.DOV, 0);
    EXPECT_EQ(back.PLT, s.PLT);
    EXPECT_EQ(back.CAW, s.CAW);
    EXPECT_EQ(back.CWX, s.CWX);
}

TEST_F(SettingsFile, AnUnknownKeyIsSkippedWithItsLine) {
    // XYZ's five numbers are skipped with their line; FCT is skipped too although the writer
    // writes it.
    writeAfterFactory({"XYZ:= 1 2 3 4 5", "THO:= 2", "FCT:= 9"});
    HoroSettei s{};
    std::uint8_t bunten = 0;
    EXPECT_EQ(read(s, bunten).badLine, 0);
    EXPECT_EQ(s.THO, 2);
    EXPECT_EQ(s.FCT, 0);
}

TEST_F(SettingsFile, NumbersOfATableAreReadAcrossLineEnds) {
    // ATT needs 26 numbers: 13 come after the key and 13 from the keyless next line.
    writeAfterFactory({"ATT:= 1 1 1 1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1 1 1 1 1", "THO:= 3"});
    HoroSettei s{};
    std::uint8_t bunten = 0;
    EXPECT_EQ(read(s, bunten).badLine, 0);
    for (int k = 0; k < kHoroAspects; ++k) EXPECT_EQ(s.ATT[k], 1) << k;
    // The reader skips only the rest of the line holding the 26th number, so the THO line that
    // follows is still read.
    EXPECT_EQ(s.THO, 3);  // the rest of the second line was skipped, not the next line
}

TEST_F(SettingsFile, AShortTableLineRunsIntoTheNextKeyAndGivesTheFactoryValues) {
    write({"THO:= 2", "PLT:= 0 0 0", "AST:= 0 0 0"});
    HoroSettei s{};
    std::uint8_t bunten = 0;
    const HoroSetteiReadResult r = read(s, bunten);
    EXPECT_EQ(r.badLine, 3);
    EXPECT_EQ(s, factory());
    EXPECT_EQ(bunten, 2);
}

TEST_F(SettingsFile, NumbersMissingAtTheEndAreADamagedFile) {
    write({"THO:= 2", "OTT:= 6 6 3"});
    HoroSettei s{};
    std::uint8_t bunten = 0;
    EXPECT_EQ(read(s, bunten).badLine, 2);
    EXPECT_EQ(s, factory());
}

TEST_F(SettingsFile, AByteFieldOutsideItsRangeIsADamagedFileNotItsLowEightBits) {
    // 261 and 258 would be house system 5 and node kind 2 were only their
    // low eight bits taken.
    for (const char* line : {"THO:= 261", "NOD:= 258", "SIS:= 256"}) {
        writeAfterFactory({"THO:= 4", line});
        HoroSettei s{};
        std::uint8_t bunten = 0;
        const HoroSetteiReadResult r = read(s, bunten);
        EXPECT_EQ(r.badLine, 47) << line;
        EXPECT_FALSE(r.refused.empty()) << line;
        EXPECT_EQ(s, factory()) << line;
    }
}

TEST_F(SettingsFile, TheEpochIsKeptOnlyInTheFixedEquinoxMode) {
    const std::int64_t monthStart = astro::DYDTtoEphmerisTime(20240501, 0, kZone, 0);
    // Mode 2 replaces the file's SYU with the month start; mode 4 keeps it.
    for (const int mode : {2, 4}) {
        writeAfterFactory({"TBU:= " + std::to_string(mode), "SYU:= 123456789"});
        HoroSettei s{};
        std::uint8_t bunten = 0;
        read(s, bunten);
        EXPECT_EQ(s.SYU, mode == 4 ? 123456789 : monthStart) << mode;
    }
}

TEST_F(SettingsFile, AMissingFileGivesTheFactoryValuesSilently) {
    HoroSettei s{};
    std::uint8_t bunten = 0;
    const HoroSetteiReadResult r = read(s, bunten);
    // A missing file is reported as missing but not damaged: badLine stays 0.
    EXPECT_TRUE(r.missing);
    EXPECT_EQ(r.badLine, 0);
    EXPECT_EQ(s, factory());
}

TEST_F(SettingsFile, AFileWithoutWhatAStartNeedsGivesTheFactoryValuesAndSaysWhy) {
    // The factory file as bytes, with CRLF line ends.
    const std::string whole = runtime::joinSjisLines(horoSetteiLines(factory(), 2));
    // The end of the n-th line's line end.
    const auto lineEnd = [&](int n) {
        std::size_t at = 0;
        // Each step moves past one CRLF, so lineEnd(n) is the byte after the n-th line's end.
        for (int k = 0; k < n; ++k) at = whole.find("\r\n", at) + 2;
        return at;
    };
    const struct {
        const char* name;
        std::string bytes;
        int badLine;
        bool cut;
        const char* lacking;
    } cases[] = {
        {"empty", "", 0, false, "PLT"},
        {"one line of 10 MB", std::string(10 << 20, 'x'), 1, false, "PLT"},
        {"cut at a line end before CWX", whole.substr(0, lineEnd(21)), 21, false, "CWX"},
        {"cut at a line end before CWY", whole.substr(0, lineEnd(22)), 22, false, "CWY"},
        {"cut inside the number of CWY", whole.substr(0, lineEnd(22) + 7), 23, true, ""},
        {"cut inside a table", whole.substr(0, lineEnd(25) + 20), 26, false, ""},
        {"without its last line end", whole.substr(0, whole.size() - 2), 45, true, ""},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        HoroSettei s{};
        // Starting at 7 shows the reader sets bunten to 2 on damage.
        std::uint8_t bunten = 7;
        const HoroSetteiReadResult r = read(s, bunten);
        EXPECT_TRUE(r.damaged()) << c.name;
        EXPECT_EQ(r.badLine, c.badLine) << c.name;
        EXPECT_EQ(r.cut, c.cut) << c.name;
        EXPECT_EQ(r.lacking, c.lacking) << c.name;
        EXPECT_EQ(s, factory()) << c.name;
        EXPECT_EQ(bunten, 2) << c.name;
    }
    // Cut after the first block, the file still holds all a start needs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, lineEnd(24));
    HoroSettei s{};
    std::uint8_t bunten = 0;
    EXPECT_FALSE(read(s, bunten).damaged());
}

TEST_F(SettingsFile, AFolderOrAPipeInPlaceOfTheFileIsToldAndNeverWaitedFor) {
    // A folder in place of the file is reported as a folder, not as missing.
    std::filesystem::create_directory(path);
    HoroSettei s{};
    std::uint8_t bunten = 0;
    HoroSetteiReadResult r = read(s, bunten);
    EXPECT_EQ(r.kind, HoroSetteiReadResult::Kind::Folder);
    EXPECT_FALSE(r.missing);
    EXPECT_EQ(s, factory());

    const std::string pipe = dir / "NatHTemp.tmp";
    // A named pipe with no writer: opening it to read would block, so the test also proves the
    // reader only looks at its status.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    HoroPlace place{1, 2, "x", ""};
    // The place read goes through the same start-file check as the settings file.
    r = NatHTempRead(pipe, place);  // returns at once: nothing writes to the pipe
    EXPECT_EQ(r.kind, HoroSetteiReadResult::Kind::Other);
    EXPECT_TRUE(r.damaged());
    // A refused file leaves the zero place, not the values given before the read.
    EXPECT_EQ(place, HoroPlace{});
}

TEST(PlaceFile, APlaceReadsBackExactly) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "NatHTemp.tmp";
    // A longitude of -1/30 has no short decimal form, so an exact read-back checks that all digits
    // are written.
    for (const HoroPlace& place : {HoroPlace{139.7671, 35.6812, "東京都千代田区", "丸の内"},
                                   HoroPlace{-0.1 / 3.0, -33.8688, "シドニー", ""}}) {
        NatHTempWrite(path, place);
        HoroPlace back;
        const PlaceReadResult r = NatHTempRead(path, back);
        EXPECT_EQ(r.badLine, 0);
        EXPECT_EQ(back, place);
    }
    const std::vector<std::string> lines = runtime::readTextLines(path);
    // The place file is four lines: longitude, latitude and two text lines.
    ASSERT_EQ(lines.size(), 4u);
    // Numbers are written with 17 significant digits and a signed four-digit exponent; a negative
    // value takes the place of the leading space.
    EXPECT_EQ(lines[1], "-3.3868800000000000E+0001");
}

TEST(PlaceFile, AnUnreadableNumberGivesTheZeroPlaceAndItsLine) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "NatHTemp.tmp";
    runtime::writeTextLines(path, {" 1.39E+0002", "北緯", "東京", ""});
    HoroPlace back{1, 2, "x", "y"};
    const PlaceReadResult r = NatHTempRead(path, back);
    EXPECT_EQ(r.badLine, 2);
    EXPECT_EQ(back, HoroPlace{});

    std::filesystem::remove(path);
    // A missing file also resets the place, which the previous read had already zeroed.
    EXPECT_TRUE(NatHTempRead(path, back).missing);
    EXPECT_EQ(back, HoroPlace{});
}

TEST(PlaceFile, AFileEndingInsideANumberIsCutButMissingTextLinesReadEmpty) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "NatHTemp.tmp";
    const struct {
        const char* bytes;
        int badLine;
        bool cut;
    } cases[] = {
        {" 1.3976710000000000E+0002\r\n 3.56", 2, true},
        {" 1.39767", 1, true},
        {" 1.3976710000000000E+0002\r\n", 2, false},
        {" 1.3976710000000000E+0002\r\n 3.5681200000000000E+0001\r\n", 0, false},
        {" 1.3976710000000000E+0002\r\n 3.5681200000000000E+0001\r\nTokyo", 0, false},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        HoroPlace back{1, 2, "x", "y"};
        const PlaceReadResult r = NatHTempRead(path, back);
        EXPECT_EQ(r.badLine, c.badLine) << c.bytes;
        EXPECT_EQ(r.cut, c.cut) << c.bytes;
        // Dlat is 0 in every damaged case and the written latitude in every other.
        EXPECT_EQ(back.Dlat, c.badLine ? 0.0 : 35.6812) << c.bytes;
    }
}

TEST_F(SettingsFile, AValueThatCannotBeReadOrThatTheSettingsWindowRefusesIsADamagedFile) {
    // Builds a table line with `first` as its first number and zeros for the other count - 1
    // entries.
    const auto table = [](const char* key, int count, const char* first) {
        std::string line = std::string(key) + ":= " + first;
        for (int k = 1; k < count; ++k) line += " 0";
        return line;
    };
    const struct {
        std::string line;     // after the 45 lines of the factory file, so on line 46
        const char* refused;  // what the message says of the value; empty: it cannot be read
    } cases[] = {
        {"OTT:= 6 6 3 3 3 3 1 1 1 21", "許容度「21」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= 6 6 -0.5 3 3 3 1 1 1 1", "許容度「-0.5」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= nan 6 3 3 3 3 1 1 1 1", "許容度「nan」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= 6 6 3 3 3 3 1 1 1 inf", "許容度「inf」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= 6 6 3 3 -inf 3 1 1 1 1", "許容度「-inf」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= 6 6 3 3 3 3 1 1 1 1e308", "許容度「1e308」は 0 から 20 までの数ではないため使えません"},
        {"OTT:= 6 6 7,0000 3 3 3 1 1 1 1", ""},
        {"OTT:= 6 6 x 3 3 3 1 1 1 1", ""},
        {"THO:= nan", ""},
        {"THO:= 11", "室形式「11」は 0 から 10 までの番号ではないため使えません"},
        {"THO:= 255", "室形式「255」は 0 から 10 までの番号ではないため使えません"},
        {"THO:= -1", "室形式「-1」は 0 から 10 までの番号ではないため使えません"},
        {"THO:= 256", "室形式「256」は 0 から 10 までの番号ではないため使えません"},
        {"NOD:= 3", "ノード設定「3」は 0 から 2 までの番号ではないため使えません"},
        {"NOD:= 256", "ノード設定「256」は 0 から 2 までの番号ではないため使えません"},
        {"NOD:= 259", "ノード設定「259」は 0 から 2 までの番号ではないため使えません"},
        {"TBU:= 7", "春分点設定「7」は 0 から 5 までの番号ではないため使えません"},
        {"TBU:= 260", "春分点設定「260」は 0 から 5 までの番号ではないため使えません"},
        {"TBU:= -1", "春分点設定「-1」は 0 から 5 までの番号ではないため使えません"},
        {"TBU:= 99999999", "春分点設定「99999999」は 0 から 5 までの番号ではないため使えません"},
        {"DGT:= 2", "数値表示設定「2」は 0 から 1 までの番号ではないため使えません"},
        {table("PLT", 24, "2"), "チャート表示「2」は 0 から 1 までの番号ではないため使えません"},
        {table("ATT", 26, "256"), "座相設定「256」は 0 から 1 までの番号ではないため使えません"},
        {table("CLT", 26, "6"), "線の種類「6」は 0 から 5 までの番号ではないため使えません"},
        {"SIS:= 256", "視差「256」は 0 から 255 までの整数ではないため使えません"},
        {"CBA:= 4294967296", "色「4294967296」は -2147483648 から 2147483647 までの整数ではないため使えません"},
        {"CWX:= 99999999999",
         "ウィンドウの幅「99999999999」は -2147483648 から 2147483647 までの整数ではないため使えません"},
    };
    for (const auto& c : cases) {
        writeAfterFactory({c.line});
        HoroSettei s{};
        std::uint8_t bunten = 0;
        const HoroSetteiReadResult r = read(s, bunten);
        EXPECT_TRUE(r.damaged()) << c.line;
        EXPECT_EQ(r.badLine, 46) << c.line;
        EXPECT_EQ(r.refused, c.refused) << c.line;
        EXPECT_EQ(s, factory()) << c.line;
        EXPECT_EQ(bunten, 2) << c.line;
    }
    // The ends of each range are taken.
    writeAfterFactory({"OTT:= 0 20 0 20 0 20 0 20 0 20", "THO:= 10", "NOD:= 0", "TBU:= 5", "DGT:= 1", "SIS:= 255",
                       table("PLT", 24, "1"), table("CLT", 26, "5"), "CBA:= -2147483648", "CWX:= 2147483647"});
    HoroSettei s{};
    std::uint8_t bunten = 0;
    EXPECT_FALSE(read(s, bunten).damaged());
    EXPECT_EQ(s.OTT[1], 20.0);
    EXPECT_EQ(s.THO, 10);
    EXPECT_EQ(s.NOD, 0);
    EXPECT_EQ(bunten, 5);  // the basic settings' EQX=5, which the window does not offer
    EXPECT_EQ(s.DGT, 1);
    EXPECT_EQ(s.SIS, 255);
    EXPECT_EQ(s.PLT[0], 1);
    EXPECT_EQ(s.CLT[0], 5);
    EXPECT_EQ(s.CBA, -2147483648);
    EXPECT_EQ(s.CWX, 2147483647);
}

TEST_F(SettingsFile, AnOrbThatIsNoUsableNumberIsNeverWritten) {
    HoroSettei s = factory();
    // NaN and infinity are written as their factory orb, 3 at indexes 2 and 3, so the written file
    // reads back undamaged.
    s.OTT[2] = std::nan("");
    s.OTT[3] = std::numeric_limits<double>::infinity();
    // 7.5 is inside the orb range and is written as it stands.
    s.OTT[9] = 7.5;
    const std::vector<std::string> lines = horoSetteiLines(s, 2);
    EXPECT_EQ(lines[7], "OTT:= 6 6 3 3 3 3 1 1 1 7.5");
    write(lines);
    HoroSettei back{};
    std::uint8_t bunten = 0;
    EXPECT_FALSE(read(back, bunten).damaged());
}

TEST(PlaceFile, APlaceOffTheGlobeOrNoFiniteNumberIsADamagedFile) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "NatHTemp.tmp";
    const struct {
        const char* lon;
        const char* lat;
        int badLine;
    } cases[] = {
        {" 1.3976710000000000E+0002", " 9.5000000000000000E+0001", 2},  // latitude 95
        {" 5.0000000000000000E+0002", " 3.5681200000000000E+0001", 1},  // longitude 500
        {" NAN", " 3.5681200000000000E+0001", 1},
        {" 1.3976710000000000E+0002", " nan", 2},
        {" 1.0000000000000000E+0308", " 3.5681200000000000E+0001", 1},
        {" 1.3976710000000000E+0002", "-inf", 2},
        {"-inf", " 0", 1},
        {" 1.3976710000000000E+0002", "-9.0500000000000000E+0001", 2},  // latitude -90.5
        {"-1.8000100000000000E+0002", " 0", 1},
    };
    for (const auto& c : cases) {
        runtime::writeTextLines(path, {c.lon, c.lat, "東京", "駅"});
        HoroPlace back{1, 2, "x", "y"};
        const PlaceReadResult r = NatHTempRead(path, back);
        EXPECT_TRUE(r.damaged()) << c.lon << c.lat;
        EXPECT_EQ(r.badLine, c.badLine) << c.lon << c.lat;
        EXPECT_EQ(back, HoroPlace{}) << c.lon << c.lat;
    }
    // A line of megabytes is repeated cut short.
    runtime::writeTextLines(path, {" 1.3976710000000000E+0002", "999." + std::string(1 << 20, '9'), "", ""});
    HoroPlace none;
    EXPECT_EQ(NatHTempRead(path, none).refused,
              "緯度「999." + std::string(28, '9') + "…」は -90 から 90 までの数ではないため使えません");
    // The edges of the globe are places.
    for (const HoroPlace& edge : {HoroPlace{180, 90, "a", ""}, HoroPlace{-180, -90, "b", ""}}) {
        NatHTempWrite(path, edge);
        HoroPlace back;
        EXPECT_FALSE(NatHTempRead(path, back).damaged());
        EXPECT_EQ(back, edge);
    }
}

TEST(PlaceFile, APlaceTheReaderWouldRefuseIsNeverWritten) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "NatHTemp.tmp";
    const HoroPlace tokyo{139.7671, 35.6812, "東京", ""};
    NatHTempWrite(path, tokyo);
    const double inf = std::numeric_limits<double>::infinity();
    for (const HoroPlace& bad :
         {HoroPlace{std::nan(""), 35, "", ""}, HoroPlace{139, std::nan(""), "", ""}, HoroPlace{inf, 0, "", ""},
          HoroPlace{0, -inf, "", ""}, HoroPlace{500, 0, "", ""}, HoroPlace{0, 95, "", ""}}) {
        // The writer throws before touching the file, so the Tokyo file written earlier still
        // reads back.
        EXPECT_THROW(NatHTempWrite(path, bad), runtime::EConvertError) << bad.Dlon << " " << bad.Dlat;
        HoroPlace back;
        EXPECT_FALSE(NatHTempRead(path, back).damaged());
        EXPECT_EQ(back, tokyo);
    }
}

}  // namespace
}  // namespace KEB32horon001
