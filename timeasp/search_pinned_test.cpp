// The timing table of the real ephemeris, byte for byte, for short periods
// with many events a chunk: every row, every point and every aspect, in the
// three precision modes, with and without orb events. The expected bytes
// were written by the search as it stood before its crossing tests and line
// writing were reworked for speed; the counts and hashes hold whole files,
// one case is kept as lines to show where a change begins.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rootsteps.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "search_fixture.h"

namespace timeasp {
namespace {

struct Pinned {
    const char* name;
    const char* from;
    const char* to;
    int precision;      // 0 five minutes
    int orbs;           // orb events with an orb of 1.5 degrees
    bool positions;
    std::size_t lines;  // header lines included
    std::uint64_t hash; // FNV-1a of the file's bytes
};

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    return lines;
}

// The file of one case of the busiest table.
std::string runCase(const Pinned& c, const std::filesystem::path& folder) {
    TimeAspectSettings s;
    testing::busyTableSettings(s, (folder / (std::string(c.name) + ".asp")).string());
    s.PositionInfoOn = c.positions ? 0 : 1;
    s.PrecisionMode = c.precision;
    s.OrbEventsOn = c.orbs;
    s.OrbLimit = 1.5;
    s.PeriodStartText = c.from;
    s.PeriodEndText = c.to;
    EphemerisPointSource reader(s);
    TimingSearch search(s, reader);
    search.hooks.today = [] { return std::array<int, 3>{2026, 12, 14}; };
    search.hooks.message = [](const std::string& m) { ADD_FAILURE() << "message: " << m; };
    search.Listing();
    return fileBytes(s.OutputFileName);
}

constexpr Pinned pinnedCases[] = {
    {"five-minute, two days at the equinox", "20240319", "20240321", 0, 0, true, 63824, 0x42fc6e1686eedaf2ULL},
    {"minutes, orb events", "20240704", "20240705", precisionMinutes, 1, true, 88513, 0x0f569cc1701e806bULL},
    {"seconds, orb events", "20241231", "20250101", precisionSeconds, 1, true, 88566, 0xe4bad41fb8e5517dULL},
    {"seconds, no positions", "20240101", "20240102", precisionSeconds, 0, false, 31906, 0xa2f77eba7e7022edULL},
};

TEST(SearchPinned, FilesOfBusyDaysAreTheBytesTheyWere) {
    runtime::testing::TempDir dir;
    for (const Pinned& c : pinnedCases) {
        const std::string bytes = runCase(c, dir.path());
        EXPECT_EQ(splitLines(bytes).size(), c.lines) << c.name;
        EXPECT_EQ(fnv1a(bytes), c.hash) << c.name;
        if (c.precision == precisionSeconds && c.orbs == 1) {
            // The first lines as text, to show where a change begins.
            std::ifstream in(std::string(TIMEASP_FIXTURE_DIR) + "/seconds_orbs_first_lines.txt");
            ASSERT_TRUE(in) << "fixture missing";
            const std::vector<std::string> lines = splitLines(bytes);
            std::string expected;
            for (std::size_t i = 0; std::getline(in, expected); ++i) {
                ASSERT_LT(i, lines.size());
                ASSERT_EQ(runtime::sjisToUtf8(lines[i]), expected) << "line " << i + 1;
            }
        }
    }
}

// Where the processor has the wide registers, the same files from the
// crossings' lanes and steps of processors without them.
TEST(SearchPinned, TheNarrowStepsGiveTheSameFiles) {
#ifdef TIMEASP_WIDE_ROOTS
    if (!wideRootsOn) GTEST_SKIP() << "the narrow steps are the search's own here";
    wideRootsOn = false;
    struct Restore {
        ~Restore() { wideRootsOn = true; }
    } restore;
    runtime::testing::TempDir dir;
    for (const Pinned& c : pinnedCases) EXPECT_EQ(fnv1a(runCase(c, dir.path())), c.hash) << c.name;
#else
    GTEST_SKIP() << "only the narrow steps on this platform";
#endif
}

}  // namespace
}  // namespace timeasp
