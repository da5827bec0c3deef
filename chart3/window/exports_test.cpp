/*
 * Tests the main window's exports against a window that has its own output and birth-data folders:
 * the aspect-grid CSV written by WriteAspectData2, the aspect-line width asked for by N603Click,
 * and the shown chart appended to a birth-data file by N605Click. A fixture pane drawer fills
 * ChartPoints with a fixed layout, so every cell of the grid is known in advance. Scripted dialogs
 * answer each input box, file picker and message in the order given and record what was shown.
 * TearDown restores the globals that outlive the window: the working folder, the program folder
 * and AspectLineWidth.
 */
#include "exports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chart3/render/aspectlines.h"
#include "chart3/render/primitives.h"
#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/captions.h"
#include "shared/astro/timescales.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

// The main window with an output and a birth-data folder of its own and
// the shipped captions.
class Exports : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        fs::create_directories(dir.path() / "out");
        fs::create_directories(dir.path() / "nat");
        // The folders end in "/" because the code joins file names straight onto OUTPUTDAT and
        // NATALDATA.
        form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "out").string() + "/";
        form->tavoBaseSettei.NATALDATA = (dir.path() / "nat").string() + "/";
        // A +09:00 offset: the civil times of the records below become universal ones nine hours
        // earlier, so 12:04:05 is written as 03:04:05.
        form->tavoBaseSettei.ddu = 9.0 / 24.0;
        // The shipped caption file is read, so own(n) returns real texts and the tests can check
        // each message against its caption entry.
        astro::LanguageDataRead((buildSys / "langu/KEB32horoZK.jpn").string(), form->OwnCaption);
        platform::setProgramFolder(dir.path().string());
    }
    void TearDown() override {
        // The append flow leaves the working folder at the program folder, which the tests check;
        // the folder the test started in is put back here.
        fs::current_path(start);
        platform::setProgramFolder("");
        // AspectLineWidth is a global that N603Click sets, so each test starts again from 1.
        AspectLineWidth = 1;
        RecordedWindow::TearDown();
    }
    std::string own(int n) const { return form->OwnCaption[static_cast<std::size_t>(n)]; }

    const fs::path start = fs::current_path();
    runtime::testing::TempDir dir;
};

// --- The aspect grid ---------------------------------------------------------------------------

std::string glyph(char32_t c) {
    // The three-byte UTF-8 form of a code point; it holds only for code points from U+0800 to
    // U+FFFF, which covers every glyph these tests compare.
    std::string s;
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

// The 18 point indices the grid shows, in row order; 12, 13 and 14 are left out. Row r's glyph is
// the code point 0xE000 + kGrid[r].
constexpr int kGrid[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20};

// Grid point i of the natal ring at 200 + 1.5 i degrees: no two of one ring
// within the grid's 1-degree orb of an aspect. The progressed ring lies
// opposite, the transit ring on the natal one: a point opposes or joins
// itself across the rings, and nothing else aspects.
void fixtureChart(std::int32_t, std::int32_t) {
    for (int i = 0; i < 18; ++i)
        for (int k = 0; k < 3; ++k) {
            astro::PlanetPointData& p = ChartPoints[static_cast<std::size_t>(kGrid[i])][static_cast<std::size_t>(k)][1];
            p = astro::PlanetPointData{};
            // Ring k = 1 is shifted by 180 degrees and ring 2 is not: grid point 3 lies at 204.5
            // in the natal and transit rings and at 24.5 in the progressed ring, so it opposes
            // itself across N and P and joins itself across N and T.
            p.LP = (k == 1 ? 20.0 : 200.0) + 1.5 * i;
            // Declinations step by 7 degrees between points and by 1 between rings.
            p.DC = 30.0 + 7.0 * i + k;  // far apart: no parallels
        }
    // The transit line of a block shows this moment as "20240320 153005".
    TransitMoment = astro::DYDTtoEphmerisTime(20240320, 153005, 9.0 / 24.0, 0);
}

// Three head lines, then 3 tabs × 9 ring pairs × 27 lines each: 3 + 729 = 732 lines.
TEST_F(Exports, TheAspectGridHasAHeadAndNineBlocksOfTwentySevenLinesPerTab) {
    makeTabs(3);
    // The "/" in the name must reach the file name as "_", as the expected path below shows.
    ChartTab[0].NData1[0] = {19800102, 120405, 0, 0, "山田/太郎", "", "", 0, false};
    // A date before year 0 checks the signed eight-digit layout of the natal line.
    ChartTab[1].NData1[0] = {-5000101, 90000, 0, 0, "古人", "", "", 0, false};
    ChartTab[2].TData.Dnam = "経過";
    form->PaneDrawer = fixtureChart;
    form->WriteAspectData2();

    // The name's separator cannot lead outside the output folder.
    const fs::path file = dir.path() / "out" / "HoroAspectData2山田_太郎.csv";
    ASSERT_TRUE(fs::exists(file));
    const std::vector<std::string> lines = runtime::readTextLines(file.string());
    ASSERT_EQ(lines.size(), 3u + 3 * 9 * 27);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(AspectMarkText[0], "\u3000");
    // The grid is written tab by tab with each one made current in turn, so the last tab stays
    // current.
    EXPECT_EQ(CurrentTab, 2);

    const std::string opposition = glyph(0xE023), conjunction = glyph(0xE01F);
    // First line of a block: tab 1, pair 4 starts at 3 + (9 + 4) × 27 = 354.
    auto block = [&](int tab, int pair) { return 3u + static_cast<std::size_t>(tab * 9 + pair) * 27; };
    // Row i of a block: the row's glyph and 18 cells.
    auto cells = [&](std::size_t line) {
        std::vector<std::string> v;
        std::string s = lines[line];
        std::size_t at = 0;
        for (;;) {
            const std::size_t comma = s.find(',', at);
            v.push_back(s.substr(at, comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        return v;
    };
    struct Pair {
        int pair;
        std::string letters;
        std::string selfMark;  // the cell of a point with itself; "" a bare comma or no aspect
    };
    // Within one ring a point meets itself with no mark; across rings the fixture's shift gives an
    // opposition for N-P and P-T and a conjunction for N-T.
    const Pair pairs[] = {{0, "Ｎ-Ｎ", ""},          {1, "Ｎ-Ｐ", opposition}, {2, "Ｎ-Ｔ", conjunction},
                          {3, "Ｐ-Ｎ", opposition},  {4, "Ｐ-Ｐ", ""},         {5, "Ｐ-Ｔ", opposition},
                          {6, "Ｔ-Ｎ", conjunction}, {7, "Ｔ-Ｐ", opposition}, {8, "Ｔ-Ｔ", ""}};
    for (int tab = 0; tab < 3; ++tab)
        for (const Pair& p : pairs) {
            SCOPED_TRACE(std::to_string(tab) + " " + p.letters);
            const std::size_t b = block(tab, p.pair);
            // The block head is the tab and pair number joined by a full-width minus.
            EXPECT_EQ(lines[b], std::to_string(tab) + "－" + std::to_string(p.pair));
            EXPECT_EQ(lines[b + 3], p.letters + " Aspect ");
            // The header row opens with the 3-byte ideographic space, then " ,": five bytes in
            // all.
            EXPECT_EQ(lines[b + 4].substr(0, 5), "\u3000 ,");
            EXPECT_EQ(cells(b + 4).size(), 19u);
            for (int row = 0; row < 18; ++row) {
                const std::vector<std::string> c = cells(b + 5 + static_cast<std::size_t>(row));
                ASSERT_EQ(c.size(), 20u);
                EXPECT_EQ(c[0], glyph(0xE000 + static_cast<char32_t>(kGrid[row])));
                for (int col = 0; col < 18; ++col)
                    EXPECT_EQ(c[static_cast<std::size_t>(col + 1)], col == row ? p.selfMark : "") << row << "," << col;
            }
            EXPECT_EQ(lines[b + 26], "");
        }
    // The natal lines: a negative date as a blank, a minus and eight digits.
    EXPECT_EQ(lines[block(0, 0) + 1], "  19800102 120405山田/太郎");
    EXPECT_EQ(lines[block(1, 4) + 1], " -05000101 090000古人");
    EXPECT_EQ(lines[block(2, 0) + 2], "  20240320 153005 経過");
    // The row's own position, then the columns' signs, degrees and hundredths
    // (natal ring: point 0 at 200.0 and point 1 at 201.5 in Libra).
    const std::string libra = glyph(0xE035);
    // Position within the sign to hundredths: 200.0 is 20 degrees into Libra (180 to 210), written
    // "20.00".
    EXPECT_EQ(cells(block(0, 0) + 5)[19], libra + "20.00");
    EXPECT_EQ(cells(block(0, 0) + 6)[19], libra + "21.50");
    // Three lines after the 18 rows give each column's sign, its degrees with a point, and its
    // hundredths, one piece per line.
    EXPECT_EQ(cells(block(0, 0) + 23)[1], libra + " ");
    EXPECT_EQ(cells(block(0, 0) + 24)[2], "21.");
    EXPECT_EQ(cells(block(0, 0) + 25)[2], "50 ");
    // The columns are the second ring's: N-P shows the progressed ring
    // (point 0 at 20.0, Aries).
    EXPECT_EQ(cells(block(0, 1) + 23)[1], glyph(0xE02F) + " ");
    EXPECT_EQ(cells(block(0, 1) + 24)[1], "20.");
}

// A grid write into a folder that does not exist throws, and the no-aspect mark must still be the
// ideographic space afterwards.
TEST_F(Exports, AFailedAspectGridLeavesTheNoAspectMarkInPlace) {
    makeTabs(1);
    form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "missing").string() + "/";
    form->PaneDrawer = fixtureChart;
    EXPECT_THROW(form->WriteAspectData2(), runtime::EInOutError);
    EXPECT_EQ(AspectMarkText[0], "\u3000");
}

// --- The aspect-line width ----------------------------------------------------------------------

TEST_F(Exports, TheAspectLineWidthIsTheWholePartOfTheAnswerAndNeverZero) {
    const struct {
        const char* answer;
        std::int32_t width;
    } cases[] = {{"0", 1}, {"2.9", 2}, {"-3", -3}, {"x", 1}, {"7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Starting at 5 shows that every case sets the width rather than keeping it.
        AspectLineWidth = 5;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText(c.answer);
        form->N603Click();
        EXPECT_EQ(AspectLineWidth, c.width);
        ASSERT_EQ(dlg.records().size(), 1u);
        EXPECT_EQ(dlg.records()[0].caption, own(154));
        EXPECT_EQ(dlg.records()[0].text, own(155));
        EXPECT_FALSE(own(154).empty());
        EXPECT_FALSE(own(155).empty());
    }
    // drawn collects PaneDrawer calls, so an empty list shows that the width change draws nothing.
    EXPECT_TRUE(drawn.empty());  // no redraw
}

// --- The shown chart appended to a birth-data file ---------------------------------------------

// The first natal record of tab 0 is taro (civil time at +09:00).
class AppendShown : public Exports {
protected:
    void SetUp() override {
        Exports::SetUp();
        makeTabs(1);
        ChartTab[0].NData1[0] = {19800102, 120405, 139.75, 35.68, "山田太郎", "東京", "", 0, false};
        ChartTab[0].TData = {20240320, 153005, 135.5, 34.7, "経過", "大阪", "", 1, false};
    }
    // Runs N605 with the name answer and the chosen file; returns the dialogs shown.
    std::vector<platform::test::DialogRecord> append(const std::string& name, const fs::path& file,
                                                     const std::string& message = "") {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText(name);
        dlg.expect(DialogKind::SaveFile).chooseFile(file.string());
        if (!message.empty()) dlg.expect(DialogKind::Plain, message).answer(platform::mrOk);
        form->N605Click();
        return dlg.records();
    }
    static std::string bytes(const fs::path& p) { return runtime::readFileBytes(p.string()); }
    static std::string sjis(const std::string& utf8) { return runtime::utf8ToSjis(utf8); }

    // taro's natal record in universal time: 12:04:05 at +09:00 becomes 030405, with longitude and
    // latitude padded to three decimals.
    const std::string record = "19800102 030405  139.750  035.680 \"東京\",\"山田太郎\",\"\",2";
};

TEST_F(AppendShown, ANewFileHoldsTheCountOneAndTheRecordInUniversalTime) {
    const fs::path file = dir.path() / "nat" / "new.nat";
    const auto shown = append("山田太郎", file);
    // The file is CP932 with CRLF line ends: the count line "1", then the record.
    EXPECT_EQ(bytes(file), sjis("1\r\n" + record + "\r\n"));
    EXPECT_EQ(shown[0].caption, own(125));
    EXPECT_EQ(shown[0].text, own(158));
    // The picker opens in the birth-data folder and offers every file.
    EXPECT_EQ(shown[1].file.initialDir, form->tavoBaseSettei.NATALDATA);
    EXPECT_EQ(shown[1].file.filter, "All Data files (*.*)|*.*");
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(AppendShown, AFileOfTwoRecordsGetsTheCountThreeAndItsLinesByteForByte) {
    const fs::path file = dir.path() / "nat" / "two.nat";
    // Trailing blanks and the sex digits stay as they were.
    const std::string old = sjis("2\r\n" + taro + "  \r\n" + hanako + "\r\n");
    runtime::writeFileAtomic(file.string(), old);
    const auto shown = append("山田太郎", file);
    // The picker is told that the file is added to, so it asks no question
    // about replacing it.
    EXPECT_TRUE(shown[1].file.appends);
    EXPECT_EQ(bytes(file), sjis("3\r\n" + taro + "  \r\n" + hanako + "\r\n" + record + "\r\n"));
}

TEST_F(AppendShown, TheTransitViewAppendsTheTransitRecordUnderTheNameEntered) {
    // In view 4 the transit record is written instead: 15:30:05 at +09:00 becomes 063005.
    ChartTab[0].Vgamen = 4;
    const fs::path file = dir.path() / "nat" / "t.nat";
    append("新しい名前", file);
    EXPECT_EQ(bytes(file), sjis("1\r\n20240320 063005  135.500  034.700 \"大阪\",\"新しい名前\",\"\",2\r\n"));
    // The entered name renames only the transit record; the natal name stays.
    EXPECT_EQ(ChartTab[0].TData.Dnam, "新しい名前");
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "山田太郎");
}

TEST_F(AppendShown, ACommaSeparatedFileGainsOneLine) {
    // The upper-case ".CSV" extension still selects the comma-separated layout.
    const fs::path file = dir.path() / "nat" / "list.CSV";
    const std::string line = "19850607,000000, 135.500, 034.700,\"大阪\",\"花子\",\"\",1";
    runtime::writeFileAtomic(file.string(), sjis(line + "\r\n"));
    append("山田太郎", file);
    EXPECT_EQ(bytes(file),
              sjis(line + "\r\n" + "19800102,030405, 139.750, 035.680,\"東京\",\"山田太郎\",\"\",2" + "\r\n"));
}

TEST_F(AppendShown, FilesAndRecordsThatCannotTakeTheRecordAreLeftByteForByte) {
    struct Case {
        const char* what;
        std::string contents;
        std::string name;
        int message;
        bool csv = false;
    };
    // Each case must show its caption once and leave the bytes as they were: 166 for a file that
    // is no birth-data file (count off by one either way, no count, plain text), 167 for a name
    // that would break the quoted or comma-separated fields.
    const Case cases[] = {
        {"count larger than the records", sjis("3\r\n" + taro + "\r\n" + hanako + "\r\n"), "山田太郎", 166},
        {"count smaller than the records", sjis("1\r\n" + taro + "\r\n" + hanako + "\r\n"), "山田太郎", 166},
        {"no count line", sjis(taro + "\r\n" + hanako + "\r\n"), "山田太郎", 166},
        {"a text file", sjis("メモ\r\nあれこれ\r\n"), "山田太郎", 166},
        {"a count and a line that is no record", sjis("1\r\nメモ\r\n"), "山田太郎", 166},
        {"a name the layout cannot carry", sjis("1\r\n" + taro + "\r\n"), "山田\",\"太郎", 167},
        {"a comma-separated name of a text file", sjis("メモ,あれこれ\r\n"), "山田太郎", 166, true},
        {"a comma in a name of a comma-separated file",
         sjis("19850607,000000, 135.500, 034.700,\"大阪\",\"花子\",\"\",1\r\n"), "山田,太郎", 167, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / "nat" / (c.csv ? "kept.csv" : "kept.nat");
        runtime::writeFileAtomic(file.string(), c.contents);
        append(c.name, file, own(c.message));
        EXPECT_EQ(bytes(file), c.contents);
        EXPECT_FALSE(own(c.message).empty());
    }
}

TEST_F(AppendShown, AFailedWriteShowsTheFileMessageOnceAndKeepsTheFile) {
    const fs::path file = dir.path() / "nat" / "full.nat";
    const std::string old = sjis("1\r\n" + taro + "\r\n");
    runtime::writeFileAtomic(file.string(), old);
    {
        // While the DiskFull guard lives, writes fail; only one failure message is scripted, so a
        // second one would fail the test.
        runtime::testing::DiskFull full;
        append("山田太郎", file, own(kCaptionFileFailed));
    }
    EXPECT_EQ(bytes(file), old);
}

TEST_F(AppendShown, ACancelledFileDialogWritesNothing) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Input).typeText("山田太郎");
    dlg.expect(DialogKind::SaveFile).cancel();
    form->N605Click();
    // A cancelled picker creates no file and still restores the working folder.
    EXPECT_TRUE(fs::is_empty(dir.path() / "nat"));
    EXPECT_EQ(fs::current_path(), dir.path());
}

}  // namespace
}  // namespace chart3::test
