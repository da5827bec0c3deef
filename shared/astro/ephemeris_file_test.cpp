// The ephemeris file's blocks: which blocks serve a moment, which samples of
// a body are taken, and the cache that must give what a fresh read gives.
#include "ephemeris.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/exceptions.h"

namespace astro {
namespace {

namespace fs = std::filesystem;

constexpr int firstDay = 51540;  // F of the fixtures (MJD, terrestrial time)

// Every stored sample of the fixture encodes its body and its index counted
// from the file's first sample of that body: longitude = (point + 1) * 100000
// + index (+ shift), declination = its negative. A test that reads a sample
// thus knows exactly which one it got.
int encoded(int point, int index, int shift) { return (point + 1) * 100000 + index + shift; }

std::vector<EphemerisBlock> encodedBlocks(int count, int shift = 0) {
    std::vector<EphemerisBlock> blocks(count);
    const int stored[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (int k = 0; k < count; ++k) {
        EphemerisBlock& b = blocks[k];
        for (int point : stored) {
            const EphemerisSeries s = ephemerisSeriesOf(point);
            for (int i = 0; i < s.perBlock; ++i) {
                b.v[s.firstInt + 2 * i] = encoded(point, k * s.perBlock + i, shift);
                b.v[s.firstInt + 2 * i + 1] = -encoded(point, k * s.perBlock + i, shift);
            }
        }
        b.v[ephemerisDateInt] = ephemerisBlockDate(firstDay + 10 * k);
        b.v[ephemerisDayInt] = firstDay + 10 * k;
    }
    return blocks;
}

void writeBlocks(const fs::path& file, const std::vector<EphemerisBlock>& blocks) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(blocks.data()),
              static_cast<std::streamsize>(blocks.size() * sizeof(EphemerisBlock)));
}

void setMtime(const fs::path& file, std::int64_t seconds, long nanoseconds) {
    timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

EphmerisTime momentOfDay(double day) { return std::llround(day * 86400.0); }

class EphemerisFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("keb32-ephfile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "eph.dat";
        writeBlocks(file_, encodedBlocks(6));  // days F to F + 60
    }
    void TearDown() override { fs::remove_all(dir_); }
    // What a damaged file is reported as: in Japanese, by its path.
    std::string damagedMessage() const {
        return "暦表ファイルが壊れているか、読める形式ではありません：" + file_.string();
    }

    fs::path dir_;
    fs::path file_;
};

// A moment is served only when the block before and the block after its
// own block are in the file.
TEST_F(EphemerisFileTest, ServesOnlyMomentsWhoseThreeBlocksExist) {
    struct Row {
        const char* name;
        double dayAfterFirst;  // t - F
        std::int32_t code;
        double baseAfterFirst;  // B - F when served
    };
    const Row rows[] = {
        {"first day 0h", 0.0, ephemerisBeforeRange, 0},
        {"before the file", -3.25, ephemerisBeforeRange, 0},
        {"inside the first ten days", 5.0, ephemerisBeforeRange, 0},
        {"last second of the first block", 10.0 - 1.0 / 86400, ephemerisBeforeRange, 0},
        {"start of the second block", 10.0, ephemerisReadOk, 0},
        {"middle", 25.5, ephemerisReadOk, 10},
        {"last second of the fifth block", 50.0 - 1.0 / 86400, ephemerisReadOk, 30},
        {"start of the last block", 50.0, ephemerisAfterRange, 0},
        {"inside the last block", 55.0, ephemerisAfterRange, 0},
        {"far beyond the file", 36500.0, ephemerisAfterRange, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EphemerisWindow w;
        w.offset = -99;
        const EphmerisTime m = momentOfDay(firstDay + row.dayAfterFirst);
        ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, w), row.code);
        if (row.code != ephemerisReadOk) {
            EXPECT_EQ(w.offset, -99) << "window changed on failure";
            continue;
        }
        EXPECT_EQ(w.firstDay, firstDay);
        EXPECT_EQ(w.baseDay, firstDay + row.baseAfterFirst);
        EXPECT_NEAR(w.offset, row.dayAfterFirst - row.baseAfterFirst, 1e-9);
        EXPECT_GE(w.offset, 10.0);
        EXPECT_LT(w.offset, 20.0);
    }
}

// The four samples taken put the moment between the second and the third,
// across block boundaries, for each sampling step.
TEST_F(EphemerisFileTest, TakesTheFourSamplesAroundTheMoment) {
    EphemerisWindow w;
    ASSERT_EQ(ephemerisWindowAt(file_.string(), momentOfDay(firstDay + 25.5), true, w), ephemerisReadOk);
    ASSERT_EQ(w.baseDay, firstDay + 10);  // blocks 1, 2, 3

    struct Row {
        const char* name;
        std::int32_t point;
        double x;        // days after B
        int firstIndex;  // index of the first sample from the file's start
        double xPrime;   // days after that sample
        double step;
    };
    const Row rows[] = {
        // Sun: 5 samples a block, 2 days apart; block 1 starts with sample 5.
        {"Sun mid block", pointSun, 15.5, 11, 3.5, 2.0},
        {"Sun on a sample", pointSun, 14.0, 11, 2.0, 2.0},
        {"Sun at the start of the middle block", pointSun, 10.0, 9, 2.0, 2.0},
        // Moon: 60 samples a block, 4 hours apart; block 1 starts with 60.
        {"Moon", pointMoon, 15.5, 152, 1.0 / 6.0, 1.0 / 6.0},
        {"Moon at the start of the middle block", pointMoon, 10.0, 119, 1.0 / 6.0, 1.0 / 6.0},
        {"Moon near the end of the middle block", pointMoon, 19.99, 178, 19.99 - 118.0 / 6.0, 1.0 / 6.0},
        {"Mercury", pointMercury, 11.0, 9, 3.0, 2.0},
        {"Saturn", pointSaturn, 19.5, 13, 3.5, 2.0},
        // Slots: 2 samples a block, 5 days apart; block 1 starts with 2.
        {"Uranus", pointUranus, 15.5, 4, 5.5, 5.0},
        {"Pluto at a block start", pointPluto, 10.0, 3, 5.0, 5.0},
        {"lunar node", pointLunarNode, 19.0, 4, 9.0, 5.0},
        {"lunar apogee", pointLunarApogee, 12.0, 3, 7.0, 5.0},
        {"point 17", 17, 14.9, 3, 9.9, 5.0},
        {"point 23 less its light time", 23, 10.0 - 0.2888, 2, 9.7112, 5.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EphemerisSamples s = w.samples(row.point, row.x);
        EXPECT_EQ(s.step, row.step);
        EXPECT_NEAR(s.x, row.xPrime, 1e-12);
        for (int i = 0; i < 4; ++i) {
            const double want = encoded(row.point, row.firstIndex + i, 0) / 11900000.0;
            EXPECT_EQ(s.lp[i], want) << "sample " << i;
            EXPECT_EQ(s.dc[i], -want) << "sample " << i;
        }
    }
}

TEST_F(EphemerisFileTest, RefusesSamplesOutsideTheThreeBlocks) {
    EphemerisWindow w;
    ASSERT_EQ(ephemerisWindowAt(file_.string(), momentOfDay(firstDay + 25.5), true, w), ephemerisReadOk);
    EXPECT_THROW(w.samples(pointSun, 1.0), std::out_of_range);
    EXPECT_THROW(w.samples(pointPluto, 26.0), std::out_of_range);
    EXPECT_THROW(w.samples(pointAscendant, 15.0), std::out_of_range);
}

// Rewriting the file must show at once, even with the same size: the
// cache may never return what the file no longer holds.
TEST_F(EphemerisFileTest, ARewrittenFileIsReadAfresh) {
    const EphmerisTime m = momentOfDay(firstDay + 25.5);
    setMtime(file_, 1700000000, 100);
    EphemerisWindow before;
    ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, before), ephemerisReadOk);
    ASSERT_EQ(before.samples(pointSun, 15.5).lp[0], encoded(pointSun, 11, 0) / 11900000.0);

    // Same size, modification time one nanosecond later.
    writeBlocks(file_, encodedBlocks(6, 7));
    setMtime(file_, 1700000000, 101);
    EphemerisWindow after;
    ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, after), ephemerisReadOk);
    EXPECT_EQ(after.samples(pointSun, 15.5).lp[0], encoded(pointSun, 11, 7) / 11900000.0);
    // A window taken earlier keeps the blocks it was given.
    EXPECT_EQ(before.samples(pointSun, 15.5).lp[0], encoded(pointSun, 11, 0) / 11900000.0);

    // Same size, modification time set back to the cached one (a later
    // change time tells the states apart).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeBlocks(file_, encodedBlocks(6, 9));
    setMtime(file_, 1700000000, 101);
    ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, after), ephemerisReadOk);
    EXPECT_EQ(after.samples(pointSun, 15.5).lp[0], encoded(pointSun, 11, 9) / 11900000.0);

    // Longer file: the range grows with it.
    ASSERT_EQ(ephemerisWindowAt(file_.string(), momentOfDay(firstDay + 55), true, after), ephemerisAfterRange);
    writeBlocks(file_, encodedBlocks(8));
    ASSERT_EQ(ephemerisWindowAt(file_.string(), momentOfDay(firstDay + 55), true, after), ephemerisReadOk);

    // Replaced by another file under the same name.
    const fs::path other = dir_ / "other.dat";
    writeBlocks(other, encodedBlocks(6, 3));
    fs::rename(other, file_);
    ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, after), ephemerisReadOk);
    EXPECT_EQ(after.samples(pointSun, 15.5).lp[0], encoded(pointSun, 11, 3) / 11900000.0);

    // Removed.
    fs::remove(file_);
    EXPECT_EQ(ephemerisWindowAt(file_.string(), m, true, after), ephemerisFileMissing);
}

// The readers check the file's status at most once a millisecond on a
// thread; a rewritten or removed file is seen by every read that starts
// later than that.
TEST_F(EphemerisFileTest, ReadersSeeARewrittenFileAMillisecondLater) {
    const EphmerisTime m = momentOfDay(firstDay + 25.5);
    auto sun = [&] {
        std::int32_t code = -1;
        const PlanetPointData p =
            PlanetPointDataRead2(m, 0, 0, file_.string(), modeMeanGeometric, nodeFromFile, 0, 0, pointSun, code);
        EXPECT_EQ(code, ephemerisReadOk);
        return p.LP;
    };
    auto full = [&] {
        PlanetPoints points{};
        const std::int32_t code =
            PlanetPointDataRead(m, 0, 0, file_.string(), modeMeanGeometric, nodeFromFile, 0, 0, points);
        return code == ephemerisReadOk ? points[pointSun].LP : -code;
    };
    setMtime(file_, 1700000200, 0);
    const double before = sun();
    ASSERT_EQ(full(), before);

    writeBlocks(file_, encodedBlocks(6, 50000));  // same size, other samples
    setMtime(file_, 1700000200, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double after = sun();
    EXPECT_NEAR(after - before, 50000 / 11900000.0, 1e-9);
    EXPECT_EQ(full(), after);

    fs::remove(file_);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(full(), -ephemerisFileMissing);
    std::int32_t code = -1;
    EXPECT_THROW(PlanetPointDataRead2(m, 0, 0, file_.string(), modeMeanGeometric, nodeFromFile, 0, 0, pointSun, code),
                 runtime::EInOutError);
}

TEST_F(EphemerisFileTest, MissingOrUnreadableFiles) {
    EphemerisWindow w;
    const EphmerisTime m = momentOfDay(firstDay + 25.5);
    const std::string missing = (dir_ / "none.dat").string();
    EXPECT_EQ(ephemerisWindowAt(missing, m, true, w), ephemerisFileMissing);
    EXPECT_THROW(ephemerisWindowAt(missing, m, false, w), runtime::EInOutError);
    // A folder is not an ephemeris file.
    EXPECT_EQ(ephemerisWindowAt(dir_.string(), m, true, w), ephemerisFileMissing);
    EXPECT_THROW(ephemerisWindowAt(dir_.string(), m, false, w), runtime::EInOutError);

    // Block 0 must be whole.
    const fs::path stub = dir_ / "stub.dat";
    std::ofstream(stub, std::ios::binary) << std::string(1000, '\0');
    try {
        ephemerisWindowAt(stub.string(), m, true, w);
        ADD_FAILURE() << "no I/O error for a file shorter than a block";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), stub.string());
    }
}

// A FIFO (or any file that is not a regular file) is no ephemeris file: the
// reader must neither take it nor block waiting for a writer.
TEST_F(EphemerisFileTest, OnlyRegularFilesAreRead) {
    const fs::path fifo = dir_ / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const EphmerisTime m = momentOfDay(firstDay + 25.5);
    auto code = std::async(std::launch::async, [&] {
        EphemerisWindow w;
        return ephemerisWindowAt(fifo.string(), m, true, w);
    });
    if (code.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked reader go: a writer that comes and goes ends its wait.
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the reader blocked on a FIFO";
    }
    EXPECT_EQ(code.get(), ephemerisFileMissing);
    EphemerisWindow w;
    EXPECT_THROW(ephemerisWindowAt(fifo.string(), m, false, w), runtime::EInOutError);
    PlanetPoints points{};
    EXPECT_EQ(PlanetPointDataRead(m, 0, 0, fifo.string(), modeMeanGeometric, nodeFromFile, 0, 0, points),
              ephemerisFileMissing);
}

// Integer 254 of a block is the Gregorian date of its first day.
TEST(EphemerisBlockDate, IsTheGregorianDateOfTheDay) {
    struct Row {
        std::int64_t mjd;
        std::int32_t date;
    };
    const Row rows[] = {
        {0, 18581117},                             // the day count's origin
        {51544, 20000101},                         // J2000's day
        {59215, 20210101},     {51603, 20000229},  // a leap day of a century year
        {-100840, 15821015},                       // first day of the Gregorian calendar
        {-100841, 15821014},                       // proleptic before it
        {-678881, 301},                            // year 0, March 1
        {-2400000, -47131125},                     // before year 0: negated
    };
    for (const Row& row : rows) EXPECT_EQ(ephemerisBlockDate(row.mjd), row.date) << "MJD " << row.mjd;
}

// A block whose header does not fit its place (zeroed, or another block's)
// holds no positions: every moment it serves is an I/O error, the others are
// read as before.
TEST_F(EphemerisFileTest, DamagedBlocksAreIOErrors) {
    struct Row {
        const char* name;
        int block;
        int dateShift;  // added to integer 254
        int dayShift;   // added to integer 255
        bool zeroed;
    };
    const Row rows[] = {
        {"zeroed block", 3, 0, 0, true},
        {"day of another block", 3, 0, 10, false},
        {"wrong date", 3, 1, 0, false},
        {"zeroed first block", 0, 0, 0, true},
        {"wrong date in the first block", 0, 1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<EphemerisBlock> blocks = encodedBlocks(6);
        if (row.zeroed) blocks[row.block] = EphemerisBlock{};
        blocks[row.block].v[ephemerisDateInt] += row.dateShift;
        blocks[row.block].v[ephemerisDayInt] += row.dayShift;
        writeBlocks(file_, blocks);
        setMtime(file_, 1700000100 + (&row - rows), 0);
        // A moment of day d after F is served by blocks r to r + 2, r =
        // Trunc(d / 10 - 1); block 0 also gives F to every moment.
        for (double day = 10.5; day < 50; day += 5) {
            const int r = static_cast<int>(day / 10 - 1);
            const bool damaged = row.block == 0 || (row.block >= r && row.block <= r + 2);
            EphemerisWindow w;
            const EphmerisTime m = momentOfDay(firstDay + day);
            if (damaged) {
                try {
                    ephemerisWindowAt(file_.string(), m, true, w);
                    ADD_FAILURE() << "day " << day << ": a damaged block was read";
                } catch (const runtime::EInOutError& e) {
                    EXPECT_EQ(std::string(e.what()), damagedMessage()) << "day " << day;
                }
                std::int32_t code = -1;
                EXPECT_THROW(PlanetPointDataRead2(m, 0, 0, file_.string(), modeMeanGeometric, nodeFromFile, 0, 0,
                                                  pointSun, code),
                             runtime::EInOutError);
            } else {
                EXPECT_EQ(ephemerisWindowAt(file_.string(), m, true, w), ephemerisReadOk) << "day " << day;
            }
        }
    }
}

// A file that is not a whole number of blocks, or longer than any range of
// dates the format can hold, is refused before anything is read from it.
TEST_F(EphemerisFileTest, RefusesFilesOfImpossibleSizes) {
    const EphmerisTime m = momentOfDay(firstDay + 25.5);
    EphemerisWindow w;
    { std::ofstream(file_, std::ios::binary | std::ios::app) << "tail"; }
    try {
        ephemerisWindowAt(file_.string(), m, true, w);
        ADD_FAILURE() << "a file of a broken block was read";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), damagedMessage());
    }

    writeBlocks(file_, encodedBlocks(6));
    ASSERT_EQ(ephemerisWindowAt(file_.string(), m, true, w), ephemerisReadOk);
    // The same six blocks, then a hole up to one block more than integer 254
    // can date (sparse: nothing is written).
    ASSERT_EQ(::truncate(file_.c_str(), static_cast<off_t>((ephemerisMaxBlocks + 1) * ephemerisBlockBytes)), 0);
    try {
        ephemerisWindowAt(file_.string(), m, true, w);
        ADD_FAILURE() << "an implausibly long file was read";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), file_.string());
        EXPECT_EQ(std::string(e.what()), damagedMessage());
    }
    // About 430,000 years of blocks is what the dates can need.
    EXPECT_GT(ephemerisMaxBlocks * ephemerisBlockDays / 365.25, 429000.0);
    EXPECT_LT(ephemerisMaxBlocks * ephemerisBlockDays / 365.25, 430000.0);
}

// The range shown for a file: the first and last block's day and date.
TEST_F(EphemerisFileTest, RangeIsTheFirstAndLastBlocksHeader) {
    double first = 7, lastDay = 7, firstDate = 7, lastDate = 7;
    EXPECT_EQ(ephemerisRange((dir_ / "none.dat").string(), first, lastDay, firstDate, lastDate), ephemerisFileMissing);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(lastDate, 7);

    ASSERT_EQ(ephemerisRange(file_.string(), first, lastDay, firstDate, lastDate), ephemerisReadOk);
    EXPECT_EQ(first, 51540);
    EXPECT_EQ(firstDate, 19991228);
    EXPECT_EQ(lastDay, 51590);
    EXPECT_EQ(lastDate, 20000216);

    std::vector<EphemerisBlock> blocks = encodedBlocks(6);
    blocks[5] = EphemerisBlock{};  // a zeroed last block has no range
    writeBlocks(file_, blocks);
    setMtime(file_, 1700000300, 0);
    EXPECT_THROW(ephemerisRange(file_.string(), first, lastDay, firstDate, lastDate), runtime::EInOutError);
}

// What a message says the file covers: the whole civil years of the moments
// it serves (from ten days after its first day to the first day of its last
// block), or the dates of the first and last of them where no year is whole.
TEST_F(EphemerisFileTest, SpanTextNamesTheWholeYearsServed) {
    const double jst = 9.0 / 24;
    const struct {
        const char* what;
        int blocks;  // from 1999-12-28 (MJD 51540)
        double zone;
        std::string expected;
    } cases[] = {
        // Served from 2000-01-07 0h to 2002-01-06 0h terrestrial time.
        {"two years", 75, jst, " の範囲は2001年から2001年までです。"},
        // From 2000-01-07 0h to 2000-02-16 0h terrestrial time, a minute
        // later than universal time: the first moment on the evening of the
        // 6th in London, the morning of the 7th in Japan.
        {"weeks, universal time", 6, 0, " の範囲は2000年1月6日から2000年2月15日までです。"},
        {"weeks, Japan", 6, jst, " の範囲は2000年1月7日から2000年2月16日までです。"},
        {"two blocks", 2, jst, " はどの日時も読めません（短すぎます）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBlocks(file_, encodedBlocks(c.blocks));
        setMtime(file_, 1700000000 + c.blocks, static_cast<long>(c.zone * 1000));
        EXPECT_EQ(ephemerisSpanText(file_.string(), c.zone), "暦表ファイル " + file_.string() + c.expected);
    }
    EXPECT_EQ(ephemerisSpanText((dir_ / "none.dat").string(), jst),
              "暦表ファイル " + (dir_ / "none.dat").string() + " が見つかりません。");
    fs::create_directories(dir_ / "folder.dat");
    EXPECT_EQ(ephemerisSpanText((dir_ / "folder.dat").string(), jst), "");
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(1000, 'x');
    EXPECT_EQ(ephemerisSpanText(file_.string(), jst), "");
}

// The settings hold Windows-style paths in any letter case.
TEST_F(EphemerisFileTest, TakesSuitePaths) {
    fs::create_directories(dir_ / "eph");
    fs::rename(file_, dir_ / "eph" / "TavoKEBephemeris.dat");
    const std::string suitePath = dir_.string() + "\\EPH\\tavokebephemeris.DAT";
    EphemerisWindow w;
    EXPECT_EQ(ephemerisWindowAt(suitePath, momentOfDay(firstDay + 25.5), true, w), ephemerisReadOk);
}

// Threads reading at once see what one thread sees.
TEST_F(EphemerisFileTest, ConcurrentReadersAgree) {
    std::vector<EphemerisBlock> big = encodedBlocks(300);
    writeBlocks(file_, big);
    auto firstSunSample = [&](int day) {
        EphemerisWindow w;
        if (ephemerisWindowAt(file_.string(), momentOfDay(firstDay + day + 0.5), true, w) != ephemerisReadOk)
            return -1.0;
        return w.samples(pointSun, w.offset).lp[0];
    };
    std::vector<double> expected;
    for (int day = 10; day < 2980; ++day) expected.push_back(firstSunSample(day));
    setMtime(file_, 1700000001, 0);  // a new state: nothing cached yet

    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int n = 0; n < 4; ++n)
        threads.emplace_back([&, n] {
            for (int day = 10 + n; day < 2980; day += 1)
                if (firstSunSample(day) != expected[day - 10]) ++mismatches[n];
        });
    for (auto& t : threads) t.join();
    for (int n = 0; n < 4; ++n) EXPECT_EQ(mismatches[n], 0) << "thread " << n;
}

}  // namespace
}  // namespace astro
