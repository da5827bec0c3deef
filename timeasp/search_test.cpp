// The search driver: stop, order, period ends, messages of failed reads,
// the file during and after a run and its failures, and fast pairs.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/testchild.h"
#include "runtime/testdir.h"
#include "search_fixture.h"
#include "shared/astro/timescales.h"

namespace timeasp {
namespace {

using testing::readBack;
using testing::SearchHarness;
namespace fs = std::filesystem;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The civil moment of a seconds-mode line as one comparable number.
long long lineMoment(const std::string& line) {
    const auto r = readBack(line);
    return ((((r.year * 100LL + r.month) * 100 + r.day) * 100 + r.hour) * 100 + r.minute) * 100 + r.second;
}

// Transit Moon against the natal Sun to Pluto, all aspects: many events a
// chunk, found in pair order, not time order.
void busyTransitMoon(SearchHarness& h) {
    h.source.epoch = astro::YYMMDDHHMSSCtoEphmerisTime(2024, 1, 1, 0, 0, 0, 0, 0);
    for (int i = 0; i < 10; ++i) h.source.motion[i] = {37.0 * i, 0.1 * i, 2.0 * i - 9, 0};
    h.source.motion[1] = {5, 13.2, 3, 1.1};
    for (int i = 0; i < 10; ++i) h.s.PointSelect[rowN][i] = selected;
    h.s.PointSelect[rowT][1] = selected;
    for (auto& a : h.s.AspectSelect[1]) a = selected;
    h.s.PrecisionMode = precisionSeconds;
}

TEST(Search, StopAtTheYieldAfterPairingTwoEndsTheRunAfterThatChunkSorted) {
    SearchHarness h;
    busyTransitMoon(h);
    h.period("20240101", "20241231");
    int yields = 0;
    h.search.hooks.yield = [&] {
        if (++yields == 3) h.search.StopSearch();  // chunk start, before the pairings, after pairing 2
    };
    h.search.Listing();
    EXPECT_EQ(h.search.stats.chunks, 1);
    EXPECT_EQ(h.search.SearchEndET, stoppedEnd);
    const auto events = h.events();
    ASSERT_GT(events.size(), 3u);
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LE(lineMoment(events[i - 1]), lineMoment(events[i])) << events[i];
}

TEST(Search, ListIsInTimeOrderOverTheWholeRun) {
    SearchHarness h;
    busyTransitMoon(h);
    h.s.SignIngressOn = 0;
    h.period("20240101", "20240301");
    h.search.Listing();
    const auto events = h.events();
    EXPECT_GT(h.search.stats.chunks, 20);
    ASSERT_GT(events.size(), 200u);
    for (std::size_t i = 1; i < events.size(); ++i)
        ASSERT_LE(lineMoment(events[i - 1]), lineMoment(events[i])) << i << ": " << events[i];
    EXPECT_EQ(h.search.ListLineCount, static_cast<std::int32_t>(h.list.size()));
    EXPECT_EQ(h.search.ListLines.size(), h.list.size());
}

TEST(Search, EndBeforeStartSearchesOneChunk) {
    SearchHarness h;
    busyTransitMoon(h);
    h.period("20240301", "20240101");
    h.search.Listing();
    EXPECT_EQ(h.search.stats.chunks, 1);
    EXPECT_EQ(h.search.SearchStartET, astro::YYMMDDHHMSSCtoEphmerisTime(2024, 3, 1, 0, 0, 0, 9.0 / 24, 0));
}

TEST(Search, DateModeRunsFromMidnightWhateverTheDatePartsHold) {
    SearchHarness h;
    busyTransitMoon(h);
    h.s.DateParts = {1999, 1, 1, 13, 45, 10};
    h.period("20240301", "20240302");
    h.search.Listing();
    EXPECT_EQ(h.search.SearchStartET, astro::YYMMDDHHMSSCtoEphmerisTime(2024, 3, 1, 0, 0, 0, 9.0 / 24, 0));
    EXPECT_EQ(h.search.SearchEndET, astro::YYMMDDHHMSSCtoEphmerisTime(2024, 3, 2, 0, 0, 0, 9.0 / 24, 0));
}

TEST(Search, AgesCountFromTheBirthMoment) {
    SearchHarness h;
    busyTransitMoon(h);
    h.s.AgeInputMode = 1;
    h.period("30", "31");
    h.search.Listing();
    EXPECT_EQ(h.search.SearchStartET, astro::YYMMDDHHMSSCtoEphmerisTime(2020, 1, 1, 12, 0, 0, 9.0 / 24, 0));
    EXPECT_EQ(h.search.SearchEndET, astro::YYMMDDHHMSSCtoEphmerisTime(2021, 1, 1, 12, 0, 0, 9.0 / 24, 0));
}

TEST(Search, APeriodThatIsNoNumberEndsTheRunBeforeAnythingIsWritten) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    busyTransitMoon(h);
    h.s.FileOutputOn = 1;
    h.s.OutputFileName = dir / "t.asp";
    h.period("abc", "20240301");
    EXPECT_THROW(h.search.Listing(), runtime::EConvertError);
    EXPECT_TRUE(h.list.empty());
    EXPECT_TRUE(folderEntries(dir.path()).empty());
    EXPECT_FALSE(h.search.running());
}

// A search through the ephemeris reader on the test ephemeris, with the
// natal Sun selected.
struct ReaderSearch {
    SearchHarness h;
    EphemerisPointSource reader{h.s};
    TimingSearch search{h.s, reader};
    ReaderSearch() {
        search.hooks = h.search.hooks;
        h.s.BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        h.s.BaseSettei.BUNTEN = 1;
        h.s.PointSelect[rowN][0] = selected;
    }
};

// A period or a birth the test ephemeris (1899-12 to 2101-01) cannot serve
// is refused before the search: one message naming the file's years, no
// line listed, no read of the period, and the previous file stays.
TEST(Search, APeriodOrBirthOutsideTheEphemerisIsRefusedBeforeTheSearch) {
    struct Case {
        const char* name;
        double birth;
        const char* start;
        const char* end;
        int row;  // the row selected beside the natal Sun
    };
    const Case cases[] = {
        {"transit period before the file", 19900101, "18500101", "18500301", rowT},
        {"transit period past the file", 19900101, "21500101", "21500301", rowT},
        {"period running out of the file", 19900101, "21001101", "21010301", rowT},
        {"birth before the file", 18500101, "20240101", "20240301", rowP},
        {"converse transit before the file", 19000601, "20240101", "20240301", rowRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::testing::TempDir dir;
        ReaderSearch r;
        SearchHarness& h = r.h;
        TimingSearch& search = r.search;
        h.s.PointSelect[c.row][0] = selected;
        h.s.AspectSelect[0][0] = selected;
        h.s.NatalShown.Dymd = c.birth;
        h.s.FileOutputOn = 1;
        h.s.OutputFileName = dir / "timeasp.asp";
        std::ofstream(h.s.OutputFileName, std::ios::binary) << "previous\r\n";
        h.period(c.start, c.end);
        search.Listing();
        ASSERT_EQ(h.messages.size(), 1u);
        EXPECT_NE(h.messages[0].find("1899年から2101年"), std::string::npos) << h.messages[0];
        EXPECT_TRUE(h.list.empty());
        EXPECT_EQ(search.stats.chunks, 0);
        EXPECT_EQ(fileBytes(h.s.OutputFileName), "previous\r\n");
        EXPECT_FALSE(search.running());
    }
}

// The same rows inside the file run without a message.
TEST(Search, APeriodInsideTheEphemerisRunsWithoutAMessage) {
    ReaderSearch r;
    SearchHarness& h = r.h;
    TimingSearch& search = r.search;
    h.s.PointSelect[rowT][0] = selected;
    h.s.PointSelect[rowRT][0] = selected;
    h.s.PointSelect[rowP][0] = selected;
    h.period("20240101", "20240301");
    search.Listing();
    EXPECT_TRUE(h.messages.empty());
    EXPECT_GT(search.stats.chunks, 10);
    EXPECT_GE(h.list.size(), 2u);
}

TEST(Search, DuringARunTheTargetReadsAsThePreviousFileAfterwardsAsTheNewOne) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    busyTransitMoon(h);
    h.s.FileOutputOn = 1;
    h.s.OutputFileName = dir / "timeasp.asp";
    std::ofstream(h.s.OutputFileName, std::ios::binary) << "previous\r\n";
    h.period("20240101", "20240201");
    int checks = 0;
    h.search.hooks.yield = [&] {
        if (++checks % 7 == 0) {
            ASSERT_EQ(fileBytes(h.s.OutputFileName), "previous\r\n");
        }
    };
    h.search.Listing();
    EXPECT_GT(checks, 20);
    std::string expected;
    for (const auto& l : h.list) expected += runtime::utf8ToSjis(l) + "\r\n";
    EXPECT_EQ(fileBytes(h.s.OutputFileName), expected);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"timeasp.asp"});
}

// A search in a process of its own writing `file`, stopped inside its run
// once some thousand lines went into its file (past what the search and the
// writer keep before writing): to be killed there, or left running.
runtime::testing::ChildAtWork searchAtWork(const std::string& file) {
    return runtime::testing::ChildAtWork([file](const runtime::testing::ChildAtWork::Ready& ready) {
        SearchHarness h;
        busyTransitMoon(h);
        h.s.FileOutputOn = 1;
        h.s.OutputFileName = file;
        h.period("20240101", "20291231");
        h.search.hooks.yield = [&] {
            if (h.list.size() >= 3000 && testing::temporaryHasBytes(file)) ready();
        };
        h.search.Listing();
    });
}

// The hidden temporary files of a folder.
std::vector<std::string> hiddenEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& n : folderEntries(folder))
        if (n[0] == '.') names.push_back(n);
    return names;
}

// A search killed halfway leaves its temporary file; the next search in the
// folder removes it, whatever file it writes itself, and keeps that of a
// search still running.
TEST(Search, ASearchFirstRemovesWhatKilledSearchesLeftInItsFolder) {
    runtime::testing::TempDir dir;
    runtime::testing::ChildAtWork running = searchAtWork(dir / "running.asp");
    ASSERT_TRUE(running.ready());
    runtime::testing::ChildAtWork killed = searchAtWork(dir / "timeasp.asp");
    ASSERT_TRUE(killed.ready());
    ASSERT_TRUE(killed.kill());
    std::vector<std::string> left = hiddenEntries(dir.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].rfind(".timeasp.asp.", 0), 0u) << left[1];
    EXPECT_GT(fs::file_size(dir.path() / left[1]), 0u);
    EXPECT_FALSE(fs::exists(dir / "timeasp.asp"));
    const std::string killedBytes = fileBytes((dir.path() / left[1]).string());
    // A hidden file of the user, whose name looks like that of an older
    // writer's temporary file.
    const std::string memo = ".メモ.txt.2024-1231.backup";
    std::ofstream(dir.path() / memo, std::ios::binary) << "the user's";

    for (const int fileOutput : {0, 1}) {
        SCOPED_TRACE(fileOutput);
        SearchHarness h;
        busyTransitMoon(h);
        h.s.FileOutputOn = fileOutput;
        h.s.OutputFileName = dir / "other.asp";
        h.period("20240101", "20240115");
        h.search.Listing();
        const std::vector<std::string> after = hiddenEntries(dir.path());
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0].rfind(".running.asp.", 0), 0u) << after[0];
        EXPECT_EQ(after[1], memo);
        EXPECT_EQ(fileBytes((dir.path() / memo).string()), "the user's");
        EXPECT_EQ(fs::exists(dir / "other.asp"), fileOutput == 1);
        // Left by the killed search again, for the next round.
        std::ofstream(dir.path() / left[1], std::ios::binary) << killedBytes;
    }
}

TEST(Search, AFileThatCannotBeCreatedShowsOneMessageAndTheListIsWhole) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    busyTransitMoon(h);
    h.period("20240101", "20240201");
    h.search.Listing();
    const auto withoutFile = h.list;

    SearchHarness g;
    busyTransitMoon(g);
    g.period("20240101", "20240201");
    g.s.FileOutputOn = 1;
    g.s.OutputFileName = dir / "missing/timeasp.asp";
    g.search.Listing();
    EXPECT_EQ(g.messages, std::vector<std::string>{g.s.OwnCaptions[ownFileNotCreated]});
    EXPECT_FALSE(g.s.OwnCaptions[ownFileNotCreated].empty());
    EXPECT_EQ(g.list, withoutFile);
    EXPECT_EQ(g.s.FileOutputOn, 0);
}

// More lines than the list keeps: the message once, the chunk that would
// pass the limit and every later one go to the file only, and the count
// goes on.
TEST(Search, TheListKeepsAtMost327660LinesTheFileTakesThemAll) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    h.source.epoch = astro::YYMMDDHHMSSCtoEphmerisTime(2024, 1, 1, 0, 0, 0, 9.0 / 24, 0);
    // Ten transit points (angles among them: a step of 864 seconds) at 20
    // to 26 degrees a step against ten natal points, all aspects.
    for (int i = 0; i < 10; ++i) {
        h.source.motion[10 + i] = {11.0 * i, 2000 + 70.0 * i, 0, 0};
        h.source.motion[i] = {7.0 * i + 3, 0, 0, 0};
        h.s.PointSelect[rowT][10 + i] = selected;
        h.s.PointSelect[rowN][i] = selected;
    }
    for (auto& a : h.s.AspectSelect[1]) a = selected;
    h.s.FileOutputOn = 1;
    h.s.OutputFileName = dir / "timeasp.asp";
    h.period("20240101", "20240125");
    h.search.Listing();

    ASSERT_EQ(h.search.StepSeconds, 864);
    EXPECT_EQ(h.messages, std::vector<std::string>{h.s.OwnCaptions[ownListFull]});
    EXPECT_FALSE(h.s.OwnCaptions[ownListFull].empty());
    EXPECT_EQ(h.search.ListFull, 1);
    // Filled up to the chunk that would pass the limit.
    EXPECT_LE(h.list.size(), static_cast<std::size_t>(listLimit));
    EXPECT_GT(h.list.size() + static_cast<std::size_t>(h.search.stats.mostInChunk),
              static_cast<std::size_t>(listLimit));
    EXPECT_EQ(h.search.ListLines.size(), h.list.size());
    // The file holds every line, the list's first.
    const std::string file = fileBytes(h.s.OutputFileName);
    std::vector<std::string> fileLines;
    for (std::size_t from = 0, end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2)
        fileLines.push_back(file.substr(from, end - from));
    EXPECT_EQ(static_cast<std::int64_t>(fileLines.size()), h.search.ListLineCount);
    EXPECT_GT(h.search.ListLineCount, listLimit + 10000);
    ASSERT_GE(fileLines.size(), h.list.size());
    for (std::size_t i = 0; i < h.list.size(); ++i)
        ASSERT_EQ(fileLines[i], runtime::utf8ToSjis(h.list[i])) << "line " << i;
}

// A write the file system refuses ends the run with the I/O error; the
// previous file stays whole and no temporary file is left. The search
// serves the next run as it was.
TEST(Search, AFailedWriteEndsTheRunAndKeepsThePreviousFile) {
    runtime::testing::TempDir dir;
    SearchHarness h;
    busyTransitMoon(h);
    h.s.FileOutputOn = 1;
    h.s.OutputFileName = dir / "timeasp.asp";
    std::ofstream(h.s.OutputFileName, std::ios::binary) << "previous\r\n";
    h.period("20240101", "20261231");

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = 0;
    try {
        h.search.Listing();
    } catch (const runtime::EInOutError& e) {
        code = e.code();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(code, EFBIG);
    EXPECT_FALSE(h.search.running());
    EXPECT_EQ(h.s.FileOutputOn, 0);
    EXPECT_EQ(fileBytes(h.s.OutputFileName), "previous\r\n");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"timeasp.asp"});

    // The next run of the same search writes its own lines, and none the
    // failed run had not written yet.
    h.list.clear();
    h.s.FileOutputOn = 1;
    h.period("20240101", "20240110");
    h.search.Listing();
    std::string expected;
    for (const auto& l : h.list) expected += runtime::utf8ToSjis(l) + "\r\n";
    ASSERT_GT(h.list.size(), 50u);
    EXPECT_EQ(fileBytes(h.s.OutputFileName), expected);
}

// A pair that moves 25 degrees a step (the transit Ascendant at high
// latitudes, or against a converse transit angle) passes every aspect it
// meets; none of its crossings has both ends within 10 degrees.
TEST(Search, APairMovingTenDegreesOrMoreAStepIsNotMissed) {
    SearchHarness h;
    h.source.epoch = astro::YYMMDDHHMSSCtoEphmerisTime(2024, 3, 1, 0, 0, 0, 9.0 / 24, 0);
    h.source.motion[0] = {0.5, 0, 0, 0};
    h.source.motion[10] = {3, 2500, 0, 0};  // 25 degrees every 864 seconds
    h.s.PointSelect[rowN][0] = selected;
    h.s.PointSelect[rowT][10] = selected;
    for (int a : {0, 2, 4, 5}) h.s.AspectSelect[1][a] = selected;  // 0, 90, 180, 30
    h.period("20240301", "20240302");
    h.search.Listing();
    ASSERT_EQ(h.search.StepSeconds, 864);
    // separations from 2.5 to 2.5 + 25 x (steps searched): the targets 0,
    // 30, 90, 180, 270 and 330 (mod 360) inside that range
    const double steps = 4.0 * h.search.stats.chunks;
    const double from = 2.5, to = 2.5 + 25 * steps;
    int expected = 0;
    for (int turn = 0; turn * 360.0 < to + 360; ++turn)
        for (double target : {0.0, 30.0, 90.0, 180.0, 270.0, 330.0}) {
            const double t = turn * 360.0 + target;
            if (t > from && t < to) ++expected;
        }
    EXPECT_EQ(static_cast<int>(h.events().size()), expected);
    EXPECT_GT(expected, 30);
}

// The user point is a natal point of its own: with no natal chart point
// selected it still meets the transits (here the Sun, a degree a day, from
// 7.95 degrees short of it: the conjunction late on the 8th, the
// semi-square late on 22 April).
TEST(Search, TheUserPointAloneMeetsTheTransits) {
    SearchHarness h;
    h.source.epoch = astro::YYMMDDHHMSSCtoEphmerisTime(2024, 3, 1, 0, 0, 0, 9.0 / 24, 0);
    h.s.UserPointSign = 2;  // Taurus
    h.s.UserPointDegree = 10;
    h.source.motion[0] = {32.05, 1, 0, 0};
    h.s.PointSelect[rowT][0] = selected;
    for (int a : {0, 6}) h.s.AspectSelect[1][a] = selected;  // 0 and 45
    h.period("20240301", "20240501");
    h.search.Listing();
    const auto events = h.events();
    ASSERT_EQ(events.size(), 2u);
    const auto conjunction = readBack(events[0]);
    EXPECT_EQ(conjunction.month, 3);
    EXPECT_EQ(conjunction.day, 8);
    EXPECT_EQ(conjunction.hour, 22);
    EXPECT_NE(conjunction.text.find("Ｕ"), std::string::npos) << conjunction.text;
    EXPECT_EQ(readBack(events[1]).month, 4);
    EXPECT_EQ(readBack(events[1]).day, 22);
}

// What the lines of a run take from earlier events (a natal point's
// position text, the time blocks, the longitudes of the chunk) belongs to
// that run: the same search run again for another birth, user point and
// period writes the file a search of its own writes.
TEST(Search, ASecondRunForAnotherBirthWritesTheFileOfANewSearch) {
    runtime::testing::TempDir dir;
    const auto run = [&](TimingSearch& search, TimeAspectSettings& s, const char* name) {
        s.OutputFileName = (dir.path() / name).string();
        s.FileOutputOn = 1;
        search.Listing();
        return fileBytes(s.OutputFileName);
    };
    const auto secondPerson = [](TimeAspectSettings& s) {
        testing::bornAtTokyo(s, 19751103, 41500);
        s.NatalET = recordMoment(s.NatalShown, s.ZoneDays);
        s.UserPointSign = 9;
        s.UserPointDegree = 3.25;
        s.PeriodStartText = "20240412";
        s.PeriodEndText = "20240413";
    };
    TimeAspectSettings s;
    testing::busyTableSettings(s, "");
    s.UserPointSign = 4;
    s.UserPointDegree = 17.5;
    s.PeriodStartText = "20240410";
    s.PeriodEndText = "20240411";
    EphemerisPointSource reader(s);
    TimingSearch search(s, reader);
    search.hooks.today = [] { return std::array<int, 3>{2026, 12, 14}; };
    const std::string first = run(search, s, "first.asp");
    secondPerson(s);
    const std::string again = run(search, s, "again.asp");

    TimeAspectSettings f;
    testing::busyTableSettings(f, "");
    secondPerson(f);
    EphemerisPointSource freshReader(f);
    TimingSearch fresh(f, freshReader);
    fresh.hooks.today = search.hooks.today;
    const std::string expected = run(fresh, f, "fresh.asp");
    EXPECT_GT(expected.size(), 1000000u);
    EXPECT_NE(first, expected);
    // The first line that differs, rather than both files.
    const auto at = std::mismatch(again.begin(), again.end(), expected.begin(), expected.end());
    const std::size_t line = static_cast<std::size_t>(std::count(again.begin(), at.first, '\n'));
    EXPECT_TRUE(again == expected) << "line " << line + 1;
}

// The result list's converter gives the text of runtime::sjisToUtf8 for
// every line: glyphs, kana, half-width kana and ASCII, and where a byte
// begins no character (a line end inside a character, a byte no character
// starts with, a lead byte before a byte that ends none).
TEST(Search, ListCharactersAreTheConvertersTextForEveryLine) {
    const std::string glyphs = runtime::utf8ToSjis(pointGlyph(3) + aspectGlyph(4) + signGlyph(11) + "Ｕ年　ﾟ");
    const std::string lines[] = {
        "",
        "2024 ASCII only 12:34",
        glyphs,
        "ab" + glyphs + "cd" + glyphs,
        glyphs + "\x81",
        "x\x80y" + glyphs,
        glyphs + "\xFDz",
        "\x81\x20" + glyphs,
        glyphs + "\x81\x20",
        "\xA0",
    };
    SjisCharacters characters;
    for (int pass = 0; pass < 2; ++pass)  // converted, then kept
        for (const std::string& line : lines)
            EXPECT_EQ(characters.toUtf8(line), runtime::sjisToUtf8(line)) << pass << " " << line;
}

// The result list keeps each line as it was listed, however many: lines
// of every length, empty ones among them, over several of its blocks of
// text and of its index; each reads back in CP932 and shows as the
// converter's text.
TEST(Search, ListLinesReadBackAsListedAcrossBlocks) {
    const std::string glyphs = runtime::utf8ToSjis(pointGlyph(3) + aspectGlyph(4) + signGlyph(11) + "年　ﾟ");
    std::vector<std::string> lines;
    for (int i = 0; i < 140000; ++i)
        lines.push_back(std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26) + glyphs);
    lines[100].clear();
    lines.push_back(std::string(3 << 20, 'x'));  // longer than a block
    lines.push_back("last");
    ListText list;
    list.assign(2);
    for (const std::string& line : lines) list.append(line);
    ASSERT_EQ(list.size(), lines.size() + 2);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[1], "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(list.sjis(i + 2), lines[i]) << i;
        if (i % 1000 == 7) {
            EXPECT_EQ(list[i + 2], runtime::sjisToUtf8(lines[i])) << i;
        }
    }
    list.assign(2);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace timeasp
