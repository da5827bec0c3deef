/*
 * Tests the hint text reader and its record arithmetic on files written into a temporary folder
 * for each test. In numbered files, line i reads "i", so the first and last lines of a record show
 * where it starts and ends. Raw byte files cover non-CP932 input and the aspect layout. When
 * KEB32_BUILD_SYSDIR is defined, the shipped files are checked against the same layouts.
 */
#include "hinttexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace chart3 {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named after the test, which is cleared before the test and
// removed after it.
class HintTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("keb32_hinttexts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // This clears anything an aborted earlier run left behind, so stale files cannot change
        // the results.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file of `count` lines "1", "2", ... (line numbers counted from 1).
    std::string numberedFile(const std::string& name, int count) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        // Binary mode keeps the "\r\n" endings as written.
        for (int i = 1; i <= count; ++i) out << i << "\r\n";
        return path;
    }
    std::string rawFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The trailing "/" is there because the expected names are built by appending a file name
    // directly.
    std::string folder() const { return dir_.string() + "/"; }

    fs::path dir_;
};

// The first and last line numbers of a record read from a numbered file.
std::pair<std::string, std::string> ends(const std::vector<std::string>& record) {
    return {record.front(), record.back()};
}

TEST_F(HintTextsTest, RecordsStartWhereTheirFileLayoutsPutThem) {
    // The line counts are the full layouts: 6 × 14 × 8, 12 × 14 × 8 and 12 × 8.
    const HintTextFile planets = ReadHintTextFile(numberedFile("PLANETS.txt", 672));
    const HintTextFile inHouse = ReadHintTextFile(numberedFile("P_IN_H.txt", 1344));
    const HintTextFile houses = ReadHintTextFile(numberedFile("houses.txt", 96));
    struct Case {
        const char* what;
        const HintTextFile& file;
        std::size_t first;
        const char* firstLine;
        const char* lastLine;
    } cases[] = {
        {"Mars, jewels metals and colours", planets, PlanetsRecordStart(6, HintPointRecord(4)), "593", "600"},
        {"Sun, persons", planets, PlanetsRecordStart(1, HintPointRecord(0)), "1", "8"},
        {"Ceres (point 17), persons", planets, PlanetsRecordStart(1, HintPointRecord(17)), "81", "88"},
        {"Vesta (point 20), other", planets, PlanetsRecordStart(5, HintPointRecord(20)), "553", "560"},
        {"Moon in house 12", inHouse, PointInHouseRecordStart(12, HintPointRecord(1)), "1241", "1248"},
        {"house 10", houses, HouseRecordStart(10), "73", "80"},
        {"house 1", houses, HouseRecordStart(1), "1", "8"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> record = HintRecord(c.file, c.first);
        // ASSERT stops the case before ends reads front and back of a record of the wrong size.
        ASSERT_EQ(record.size(), 8u) << c.what;
        EXPECT_EQ(ends(record), std::make_pair(std::string(c.firstLine), std::string(c.lastLine))) << c.what;
    }
    EXPECT_EQ(HintPointRecord(17), 10);
    EXPECT_EQ(HintPointRecord(20), 13);
}

TEST_F(HintTextsTest, ShortMissingAndForeignFiles) {
    // Lines a short file lacks are empty.
    const std::vector<std::string> shortRecord = HintRecord(ReadHintTextFile(numberedFile("houses.txt", 3)), 0);
    // A three-line file fills the first three lines of the record and leaves the other five empty.
    EXPECT_EQ(shortRecord, (std::vector<std::string>{"1", "2", "3", "", "", "", "", ""}));
    // A missing file: one line naming it.
    const std::string gone = folder() + "nothing.txt";
    const HintTextFile missing = ReadHintTextFile(gone);
    EXPECT_FALSE(missing.found);
    const std::vector<std::string> record = HintRecord(missing, 0);
    // Only the path is searched for, so the wording of the message is not fixed by this test.
    EXPECT_NE(record[0].find(gone), std::string::npos);
    EXPECT_TRUE(record[1].empty());
    // Bytes that are no CP932 read as replacement characters.
    const HintTextFile foreign = ReadHintTextFile(rawFile("foreign.txt", "a\x80\xff" "b\r\n"));
    // ASSERT guards lines[0], since a file that is not found has no lines.
    ASSERT_TRUE(foreign.found);
    // Each of the bytes 0x80 and 0xFF becomes one U+FFFD, while the a and b around them pass
    // through unchanged.
    EXPECT_EQ(foreign.lines[0], "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST_F(HintTextsTest, TheLanguageFileWinsOverTheTextFile) {
    numberedFile("PLANETS.txt", 1);
    EXPECT_EQ(languageFileName(folder(), "PLANETS", "jpn"), folder() + "PLANETS.txt");
    // While only the .txt file exists it is chosen; once the .jpn file exists, that one wins.
    numberedFile("PLANETS.jpn", 1);
    EXPECT_EQ(languageFileName(folder(), "PLANETS", "jpn"), folder() + "PLANETS.jpn");
}

TEST_F(HintTextsTest, AspectTextsServeBothOrdersOfAPairByClass) {
    // 91 pairs: heading, then the texts of classes 0, 1, 2 after 4 bytes.
    std::string bytes;
    // The file holds 91 pairs of four lines each. Each class line reads "pre:" followed by
    // "a-b-c", so the stored text names its own pair and class.
    for (int a = 0; a < 14; ++a)
        for (int b = a + 1; b < 14; ++b) {
            bytes += "heading\r\n";
            for (int c = 0; c < 3; ++c)
                bytes += "pre:" + std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c) + "\r\n";
        }
    const AspectTexts texts(ReadHintTextFile(rawFile("aspects.txt", bytes)));
    // Point numbers: Sun 0, Moon 1, Ceres 17 (text index 10), Vesta 20 (13).
    EXPECT_EQ(texts.Text(0, 1, 0), "0-1-0");
    EXPECT_EQ(texts.Text(1, 0, 2), "0-1-2");
    // Points 20 and 17 are text indices 13 and 10, written in the file in the order 10, 13, and
    // found here in reverse order.
    EXPECT_EQ(texts.Text(20, 17, 1), "10-13-1");
    // Point 25 folds to 1 modulo 24, so it reads the pair of points 1 and 9.
    EXPECT_EQ(texts.Text(24 + 1, 9, 2), "1-9-2");  // second-chart points by their number mod 24
    // Points 10 and 21 are not in the text point table, so the lookup returns the shared empty
    // string.
    EXPECT_EQ(texts.Text(0, 10, 0), "");          // the Ascendant has no texts
    EXPECT_EQ(texts.Text(0, 21, 0), "");
}

TEST_F(HintTextsTest, AnAspectTextIsCutAt255Bytes) {
    // The file ends after the class 0 line, so the constructor returns early and class 1 stays
    // empty.
    std::string bytes = "heading\r\npre:" + std::string(300, 'x') + "\r\n";
    const AspectTexts texts(ReadHintTextFile(rawFile("aspects.txt", bytes)));
    EXPECT_EQ(texts.Text(0, 1, 0), std::string(255, 'x'));
    EXPECT_EQ(texts.Text(0, 1, 1), "");
}

TEST(HintAspectClass, SoftAndHardFamilies) {
    // Aspect index, its angle and the class of its text.
    const struct {
        int index;
        double angle;
        int cls;
    } cases[] = {{0, 0, 0},   {1, 30, 1},   {2, 36, 1},   {3, 45, 2},   {4, 51.4, 1}, {5, 60, 1},   {6, 72, 1},
                 {7, 90, 2},  {8, 120, 1},  {9, 135, 2},  {10, 144, 1}, {11, 150, 2}, {12, 180, 2}, {13, 210, 2},
                 {14, 216, 1}, {15, 225, 2}, {16, 240, 1}, {17, 270, 2}, {18, 288, 1}, {19, 300, 1}, {20, 308.6, 1},
                 {21, 315, 2}, {22, 324, 1}, {23, 330, 1}, {24, 0, 0},   {25, 0, 0}};
    // Indices 24 and 25 have no angle of their own and share class 0 with the conjunction.
    for (const auto& c : cases) EXPECT_EQ(HintAspectClass(c.index), c.cls) << c.index << " (" << c.angle << ")";
}

#ifdef KEB32_BUILD_SYSDIR
// The shipped texts: every record complete, every aspect text within its
// bytes and each pair's three texts behind their 4-byte prefixes.
TEST(ShippedHintTexts, LayoutsHold) {
    const std::string folder = KEB32_BUILD_SYSDIR "/";
    const struct {
        const char* stem;
        std::size_t lines;
    } files[] = {{"PLANETS", 672}, {"P_IN_H", 1344}, {"houses", 96}, {"aspects", 364}};
    // The aspects file has 364 lines, which is 91 pairs × 4.
    for (const auto& f : files) {
        const HintTextFile file = ReadHintTextFile(languageFileName(folder, f.stem, "jpn"));
        ASSERT_TRUE(file.found) << f.stem;
        EXPECT_EQ(file.raw.size(), f.lines) << f.stem;
        for (std::size_t i = 0; i < file.raw.size(); ++i) {
            EXPECT_FALSE(file.raw[i].empty()) << f.stem << " line " << i + 1;
            // No replacement character may appear, so every byte of the shipped files decodes as
            // CP932.
            EXPECT_EQ(file.lines[i].find("\xEF\xBF\xBD"), std::string::npos) << f.stem << " line " << i + 1;
        }
    }
    const HintTextFile aspects = ReadHintTextFile(languageFileName(folder, "aspects", "jpn"));
    for (std::size_t i = 0; i < aspects.raw.size(); ++i) {
        // Every fourth line, counting from 0, is a pair heading. Only the text lines must fit
        // within 4 + 255 bytes, so no text is cut.
        if (i % 4 == 0) continue;
        EXPECT_LE(aspects.raw[i].size(), kHintAspectPrefixBytes + kHintAspectTextBytes) << "line " << i + 1;
    }
    const AspectTexts texts(aspects);
    for (int a : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20}) {
        for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20}) {
            // Identical points are skipped because the file holds only pairs of distinct points.
            if (a == b) continue;
            for (int c = 0; c < 3; ++c) EXPECT_FALSE(texts.Text(a, b, c).empty()) << a << " " << b << " " << c;
        }
    }
}
#endif

}  // namespace
}  // namespace chart3
