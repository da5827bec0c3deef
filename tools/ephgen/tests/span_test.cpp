// What the file the generator writes by default serves, as the programs'
// messages say it and as the README says it: one span, the true one.

#include "tools/ephgen/generator.h"

#include "shared/astro/ephemeris.h"
#include "shared/astro/ephemeris_format.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file of the default range's size whose first and last blocks carry
// their headers (the readers take a file's span from those two alone);
// the blocks between are left as holes.
void writeHeadersOfDefaultRange(const fs::path& path) {
    ephgen::BlockRange range;
    ASSERT_EQ(ephgen::planBlocks(ephgen::earliestFirstDay(), ephgen::latestEndDay(), range), "");
    auto block = [](std::int32_t day) {
        astro::EphemerisBlock b{};
        b.v[astro::ephemerisDayInt] = day;
        b.v[astro::ephemerisDateInt] = astro::ephemerisBlockDate(day);
        return b;
    };
    const astro::EphemerisBlock first = block(range.firstDay);
    const astro::EphemerisBlock last = block(range.firstDay + (range.blockCount - 1) * astro::ephemerisBlockDays);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(first.v.data()), astro::ephemerisBlockBytes);
    out.seekp(static_cast<std::streamoff>(range.blockCount - 1) * astro::ephemerisBlockBytes);
    out.write(reinterpret_cast<const char*>(last.v.data()), astro::ephemerisBlockBytes);
    ASSERT_TRUE(out.good());
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default file starts on 1800-01-16 and ends by 2399-12-22 (the
// generator's help says so); the readers serve from ten days after its
// first day, 1800-01-26, up to its last block's first day, 2399-12-12: in
// any zone every moment of 1801 to 2398, and of no other whole year.
TEST(DefaultEphemerisFile, TheReadmeSaysTheYearsTheProgramsMessagesSay) {
    const fs::path folder = fs::temp_directory_path() / ("ephgen-span-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "TavoKEBephemeris.dat";
    writeHeadersOfDefaultRange(file);
    for (const double zone : {0.0, 9.0 / 24, -12.0 / 24, 14.0 / 24}) {
        EXPECT_EQ(astro::ephemerisSpanText(file.string(), zone),
                  "暦表ファイル " + file.string() + " の範囲は1801年から2398年までです。")
            << zone;
    }
    fs::remove_all(folder);

    // Every span of years the README gives, wherever a line break falls in it.
    std::string readme = contentsOf(KEB32_README);
    ASSERT_FALSE(readme.empty());
    for (char& c : readme)
        if (c == '\n') c = ' ';
    const std::regex years("years\\s+(\\d{4})\\s+to\\s+(\\d{4})");
    int spans = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), years); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str() + " to " + (*it)[2].str(), "1801 to 2398") << it->str();
        ++spans;
    }
    EXPECT_GE(spans, 1);
}

}  // namespace
