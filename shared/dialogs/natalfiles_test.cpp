// Birth-data files: byte layouts, civil/universal conversion, checks,
// readers' limits and the writer's refusals.
#include "natalfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>

#include "dialogs_test_support.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"

using namespace dialogs;
namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;

namespace {

using dialogs::test_support::writeBytes;

// Returns the file's raw bytes, so a comparison is byte-exact: line ends, padding and the Shift
// JIS encoding all count.
std::string readBytes(const std::string& path) { return dialogs::test_support::bytesOf(path); }

// The parameters run name, place, remark, but a written line puts the place first, then the name,
// then the remark, as the expected lines below show.
NatalDataRecord record(double ymd, double hms, double lon, double lat, std::string nam, std::string nat,
                       std::string nay, int sex) {
    NatalDataRecord r;
    r.Dymd = ymd;
    r.Dhms = hms;
    r.Dlon = lon;
    r.Dlat = lat;
    r.Dnam = std::move(nam);
    r.Dnat = std::move(nat);
    r.Dnay = std::move(nay);
    r.Dsex = sex;
    return r;
}

// Each test starts from a zone of 0.375 day (24 × 0.375 = 9 hours, +09:00), an empty C1 current
// directory, and a C2 data directory that is this test's temporary directory; a test that wants no
// conversion calls setZone(0) first.
class NatalFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The zone is a global setting shared with every other test, so it is saved here and put
        // back in TearDown.
        savedZone = astro::KEB32tavocommA1::tavoBaseSettei.ddu;
        setZone(0.375);  // +09:00
        C1::CurrentDir.clear();
        // C2::NatalDataWrite is given only a bare file name, so this directory decides where
        // written files land; the tests then read them back through dir.
        C2::UseNatalDataDir = dir.path().string() + "/";
        C2::TempNatalDataDir.clear();
        // The maintenance unit reports through the selection unit's captions.
        C1::LanguageDataStr[117] = "書き込みに失敗しました";
    }
    // Only the zone is restored; the other globals are set again by every SetUp.
    void TearDown() override { setZone(savedZone); }

    // The zone is a fraction of a day: 0.375 is nine hours, 0 is universal time.
    static void setZone(double ddu) { astro::KEB32tavocommA1::tavoBaseSettei.ddu = ddu; }

    // Puts records into the maintenance store and writes them.
    bool writeRecords(const std::string& name, const std::vector<NatalDataRecord>& records) {
        // Entries past records.size() keep whatever an earlier test left; maxnatnumber alone tells
        // the writer how many records to take.
        for (std::size_t i = 0; i < records.size(); ++i) BornDataS[i] = records[i];
        C2::maxnatnumber = static_cast<std::int32_t>(records.size());
        // Returns the writer's result, which is false when it refuses a record (see
        // WriterRefusesTextTheFormatCannotCarry).
        return C2::NatalDataWrite(name);
    }

    // Fresh per test, so files of one test are never seen by another; the directory listing in
    // WriterLeavesNoTemporaryFilesBehind relies on that.
    runtime::testing::TempDir dir;
    double savedZone = 0;
};

}  // namespace

// With zone 0 the written time is the given one. The count line comes first; 33000 is padded to
// 033000, 35.683 to 035.683, and a positive number gets a blank where a minus sign would stand,
// which gives two blanks before 139.767.
TEST_F(NatalFiles, NatRecordLineHasTheDocumentedColumns) {
    setZone(0);
    ASSERT_TRUE(writeRecords("a.nat", {record(19800115, 33000, 139.767, 35.683, "山田太郎", "東京", "備考", 0)}));
    std::string expected = "1\r\n19800115 033000  139.767  035.683 \"東京\",\"山田太郎\",\"備考\",0\r\n";
    EXPECT_EQ(readBytes(dir / "a.nat"), runtime::utf8ToSjis(expected));
}

TEST_F(NatalFiles, NegativeCoordinatesAndYearsCarryTheirSign) {
    setZone(0);
    ASSERT_TRUE(writeRecords("b.nat", {record(-5000315, 120000, -0.5, -33.8688, "N", "P", "R", 1)}));
    auto lines = runtime::readTextLines(dir / "b.nat");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "-05000315 120000 -000.500 -033.869 \"P\",\"N\",\"R\",1");

    // Reading the line back gives the same negative date and time, so the sign survives a round
    // trip.
    C2::NatalDataRead(dir.path().string(), "b.nat");
    ASSERT_EQ(C2::maxnatnumber, 1);
    EXPECT_EQ(BornDataS[0].Dymd, -5000315);
    EXPECT_EQ(BornDataS[0].Dhms, 120000);
}

// CSV has no count line; fields are parted by commas, and the numbers keep the NAT padding, the
// sign blank included (" 139.767").
TEST_F(NatalFiles, CsvRecordLineHasNoCountAndNoTrailingBlanks) {
    setZone(0);
    ASSERT_TRUE(writeRecords("c.csv", {record(19800115, 33000, 139.767, 35.683, "B", "A", "C", 1)}));
    EXPECT_EQ(readBytes(dir / "c.csv"), "19800115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",1\r\n");
}

// The fixture's zone is +09:00, so the file holds the time minus nine hours. For 23:30 on
// 1999-12-31 that is 14:30 on the same day; for 01:00 on 2000-01-01 it is 16:00 on 1999-12-31,
// which crosses a day, a month and a year.
TEST_F(NatalFiles, CivilTimeIsWrittenAsUniversalTime) {
    struct Case {
        double ymd, hms, fileYmd, fileHms;
    } cases[] = {
        {19991231, 233000, 19991231, 143000},
        {20000101, 10000, 19991231, 160000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeRecords("t.nat", {record(c.ymd, c.hms, 0, 0, "n", "p", "r", 0)}));
        NatalDataRecord u;
        auto lines = runtime::readTextLines(dir / "t.nat");
        // parseNatalRecordLine yields the numbers as the line holds them, so u carries the
        // universal date and time.
        ASSERT_TRUE(parseNatalRecordLine(lines.at(1), u));
        EXPECT_EQ(u.Dymd, c.fileYmd) << c.ymd << " " << c.hms;
        EXPECT_EQ(u.Dhms, c.fileHms) << c.ymd << " " << c.hms;
    }
}

// The records take in a full-width space, half-width katakana, an empty remark, a negative year, a
// leap day and the last second of a day. "r.CSV" also shows that an upper-case extension still
// picks CSV.
TEST_F(NatalFiles, JapaneseRecordsRoundTripInBothFormats) {
    const std::vector<NatalDataRecord> records = {
        record(19800115, 123000, 139.767, 35.683, "山田　花子", "東京都千代田区", "ｶﾅ備考", 1),
        record(-5000101, 5959, -122.42, 37.775, "ソクラテス", "アテネ", "", 2),
        record(20240229, 235959, 0, 0, "閏日", "グリニッジ", "秒の境", 0),
    };
    for (const char* name : {"r.nat", "r.CSV"}) {
        ASSERT_TRUE(writeRecords(name, records));
        // The store is cleared first, so a record the reader failed to fill cannot pass with
        // values from the write.
        for (auto& r : BornDataS) r = NatalDataRecord{};
        C2::NatalDataRead(dir.path().string(), name);
        ASSERT_EQ(C2::maxnatnumber, 3) << name;
        EXPECT_FALSE(C2::natalDataIncomplete) << name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(BornDataS[i].Dymd, records[i].Dymd) << name << " " << i;
            EXPECT_EQ(BornDataS[i].Dhms, records[i].Dhms) << name << " " << i;
            // The file keeps three decimals, so the coordinates are compared within half of the
            // last one.
            EXPECT_NEAR(BornDataS[i].Dlon, records[i].Dlon, 0.0005) << name << " " << i;
            EXPECT_NEAR(BornDataS[i].Dlat, records[i].Dlat, 0.0005) << name << " " << i;
            EXPECT_EQ(BornDataS[i].Dnam, records[i].Dnam) << name << " " << i;
            EXPECT_EQ(BornDataS[i].Dnat, records[i].Dnat) << name << " " << i;
            EXPECT_EQ(BornDataS[i].Dnay, records[i].Dnay) << name << " " << i;
            EXPECT_EQ(BornDataS[i].Dsex, records[i].Dsex) << name << " " << i;
        }
    }
}

// Written in +09:00, 09:00 on 2000-01-01 is stored as 000000 universal time. Read with zone 0, it
// shows as midnight of the same day, because the file holds universal time and each read applies
// the zone in force.
TEST_F(NatalFiles, AChangeOfZoneShowsTheSameFileInTheNewZone) {
    ASSERT_TRUE(writeRecords("z.nat", {record(20000101, 90000, 0, 0, "n", "p", "r", 0)}));
    setZone(0);
    C2::NatalDataRead(dir.path().string(), "z.nat");
    ASSERT_EQ(C2::maxnatnumber, 1);
    EXPECT_EQ(BornDataS[0].Dymd, 20000101);
    EXPECT_EQ(BornDataS[0].Dhms, 0);
}

// The C1 reader fills BornData and C1::maxnatnumber, not the maintenance store; the first quoted
// field is the place and the second the name.
TEST_F(NatalFiles, CsvLineFromTheFieldDescriptionReads) {
    setZone(0);
    writeBytes(dir / "x.csv", "19800115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",1\r\n");
    C1::NatalDataRead(dir / "x.csv");
    ASSERT_EQ(C1::maxnatnumber, 1);
    EXPECT_EQ(BornData[0].Dymd, 19800115);
    EXPECT_EQ(BornData[0].Dhms, 33000);
    EXPECT_EQ(BornData[0].Dnat, "A");
    EXPECT_EQ(BornData[0].Dnam, "B");
    EXPECT_EQ(BornData[0].Dnay, "C");
    EXPECT_EQ(BornData[0].Dsex, 1);
}

// An empty NAT file still has its count line "0"; an empty CSV file has no bytes at all.
TEST_F(NatalFiles, EmptyFilesPassBothChecksAndReadAsNoRecords) {
    writeBytes(dir / "e.nat", "0\r\n");
    writeBytes(dir / "e.csv", "");
    for (const char* name : {"e.nat", "e.csv"}) {
        EXPECT_TRUE(C1::NatalDataFileCheck(dir / name)) << name;
        EXPECT_TRUE(C2::NatalDataFileCheck(dir.path().string(), name)) << name;
        // Set to 99 first, so the test sees the read reset the count to 0 rather than leave it
        // alone.
        C1::maxnatnumber = 99;
        C1::NatalDataRead(dir / name);
        EXPECT_EQ(C1::maxnatnumber, 0) << name;
        C2::NatalDataRead(dir.path().string(), name);
        EXPECT_EQ(C2::maxnatnumber, 0) << name;
    }
}

// Only the extension of the last path component counts, in either case: "dir.x/a.csv" is CSV,
// while "dir.csv/a" has no extension.
TEST_F(NatalFiles, ExtensionChoosesTheFormatAndTheSelectionCheckRejectsPrograms) {
    EXPECT_TRUE(isCsvFileName("a.CSV"));
    EXPECT_TRUE(isCsvFileName("dir.x/a.csv"));
    EXPECT_FALSE(isCsvFileName("a.txt"));
    EXPECT_FALSE(isCsvFileName("a"));
    EXPECT_FALSE(isCsvFileName("dir.csv/a"));

    const std::string nat = "1\r\n19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",0\r\n";
    // A well-formed NAT body under a program's name: the C1 check refuses it by its name, while
    // the C2 check accepts it by its content.
    writeBytes(dir / "prog.exe", nat);
    EXPECT_FALSE(C1::NatalDataFileCheck(dir / "prog.exe"));
    EXPECT_TRUE(C2::NatalDataFileCheck(dir.path().string(), "prog.exe"));
    EXPECT_FALSE(C1::NatalDataFileCheck(dir / "missing.nat"));
    EXPECT_FALSE(C2::NatalDataFileCheck(dir.path().string(), "missing.nat"));
}

// With a count of -3, the C2 check refuses the file while the C1 check passes it; the C1 reader
// then leaves -3 as its count, while the C2 reader gives -1.
TEST_F(NatalFiles, NegativeCountSplitsTheTwoChecks) {
    writeBytes(dir / "neg.nat", "-3\r\n19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",0\r\n");
    EXPECT_FALSE(C2::NatalDataFileCheck(dir.path().string(), "neg.nat"));
    EXPECT_TRUE(C1::NatalDataFileCheck(dir / "neg.nat"));
    C1::NatalDataRead(dir / "neg.nat");
    EXPECT_EQ(C1::maxnatnumber, -3);
    C2::NatalDataRead(dir.path().string(), "neg.nat");
    EXPECT_EQ(C2::maxnatnumber, -1);
}

TEST_F(NatalFiles, FailedSelectionCheckKeepsThePreviousFile) {
    setZone(0);
    writeBytes(dir / "good.nat", "1\r\n19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",0\r\n");
    writeBytes(dir / "bad.nat", "not a count\r\n");
    // The good file is read first, so the failed read of the bad one has earlier data to keep.
    C1::NatalDataRead(dir / "good.nat");
    ASSERT_EQ(C1::maxnatnumber, 1);
    C1::NatalDataRead(dir / "bad.nat");
    EXPECT_EQ(C1::maxnatnumber, 1);
    EXPECT_EQ(BornData[0].Dnam, "N");

    // C2::NatalDataReadNAT on a file without a count sets the count to -1 and puts its error text
    // into the first record's name field.
    C2::NatalDataReadNAT(dir / "bad.nat");
    EXPECT_EQ(C2::maxnatnumber, -1);
    EXPECT_EQ(BornDataS[0].Dnam, "出生データファイルでないか読み込みに失敗しました。");
}

// 10500 records exceed the reader's limit: it keeps 10000 and marks the store incomplete.
TEST_F(NatalFiles, ReadsStopAtTheirLimitsAndMarkTheDataIncomplete) {
    setZone(0);
    const std::string line = "19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",0\r\n";
    std::string big = "10500\r\n";
    for (int i = 0; i < 10500; ++i) big += line;
    writeBytes(dir / "big.nat", big);
    C2::NatalDataRead(dir.path().string(), "big.nat");
    EXPECT_EQ(C2::maxnatnumber, 10000);
    EXPECT_TRUE(C2::natalDataIncomplete);

    struct Case {
        const char* name;
        std::string bytes;
        int count;
    } cases[] = {
        {"whole.nat", "2\r\n" + line + line, 2},
        {"short.nat", "3\r\n" + line + line, 2},
        {"long.nat", "1\r\n19800115 033000  139.767  035.683 \"P\",\"" + std::string(300, 'x') + "\",\"R\",0\r\n", 1},
        {"extra.nat", "1\r\n" + line + line, 1},
        {"bad.csv", "19800115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",1\r\nnot,a,record\r\n", 1},
        {"badnum.csv", "1980x115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",1\r\n", 0},
    };
    // Only badnum.csv shows a message, so exactly one dialog is scripted; the other damaged cases
    // are marked incomplete without a word.
    platform::test::ScriptedDialogs dlg;
    dlg.expect(platform::test::DialogKind::Plain, (dir / "badnum.csv") +
                                                      " の次の記録は壊れているため読み込みません。\n1 "
                                                      "行目「B」：日付「1980x115」は数値として読めません。");
    for (const Case& c : cases) {
        writeBytes(dir / c.name, c.bytes);
        C2::NatalDataRead(dir.path().string(), c.name);
        EXPECT_EQ(C2::maxnatnumber, c.count) << c.name;
        // Every case but whole.nat leaves the store marked incomplete.
        EXPECT_EQ(C2::natalDataIncomplete, std::string(c.name) != "whole.nat") << c.name;
    }
}

// A line is marked when writing the record back would not give the same line. Under +09:00 the
// read adds nine hours and the write takes them off again, so a faithful round trip also checks
// the zone conversion both ways.
TEST_F(NatalFiles, ALineTheWriterWouldChangeMarksTheFileReadIncompletely) {
    setZone(0.375);  // +09:00: the lines go through the zone and back
    const std::string good = "19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",1";
    const struct {
        const char* name;
        std::string line;
        bool changed;
    } cases[] = {
        {"a line as the writer writes it", good, false},
        {"a negative year and coordinates", "-05000301 120000 -000.100 -051.500 \"L\",\"C\",\"\",2", false},
        {"a remark holding the field end", "19800115 033000  139.767  035.683 \"P\",\"N\",\"a\",b\",1", true},
        {"text after the sex digit", good + " note", true},
        {"a sex of -1", "19800115 033000  139.767  035.683 \"P\",\"N\",\"R\",-1", true},
        {"a date that does not exist", "19810229 033000  139.767  035.683 \"P\",\"N\",\"R\",1", true},
        {"a time that does not exist", "19800115 246000  139.767  035.683 \"P\",\"N\",\"R\",1", true},
        {"a longitude with more decimals", "19800115 033000  139.7671  035.683 \"P\",\"N\",\"R\",1", true},
        {"csv: as the writer writes it", "19800115,033000, 139.767, 035.683,\"P\",\"N\",\"R\",1", false},
        {"csv: unquoted, as a spreadsheet writes it", "19800115,33000,139.767,35.683,P,N,R,1", false},
        {"csv: a ninth field", "19800115,033000, 139.767, 035.683,\"P\",\"N\",\"R\",1,x", true},
        {"csv: text after the sex digit", "19800115,033000, 139.767, 035.683,\"P\",\"N\",\"R\",1x", true},
        {"csv: a date that does not exist", "19810229,033000, 139.767, 035.683,\"P\",\"N\",\"R\",1", true},
    };
    for (const auto& c : cases) {
        // The case name picks the format: names starting with "csv" go to a CSV file without a
        // count line, the rest to a NAT file with the count line "1".
        const bool csv = std::string(c.name).starts_with("csv");
        const std::string name = csv ? "l.csv" : "l.nat";
        writeBytes(dir / name, runtime::utf8ToSjis((csv ? "" : "1\r\n") + c.line + "\r\n"));
        C2::NatalDataRead(dir.path().string(), name);
        EXPECT_EQ(C2::maxnatnumber, 1) << c.name;
        EXPECT_EQ(C2::natalDataIncomplete, c.changed) << c.name;
        if (!c.changed) {
            // Written back, the file is what it was.
            const std::string before = readBytes(dir / name);
            // Writing back goes through the same store the read just filled.
            ASSERT_TRUE(C2::NatalDataWrite(name)) << c.name;
            // A spreadsheet-style CSV line is read as unchanged but written back padded and
            // quoted, so its bytes are compared only for lines written as the writer writes them.
            if (!csv || std::string(c.name).find("writer") != std::string::npos) {
                EXPECT_EQ(readBytes(dir / name), before) << c.name;
            }
        }
    }
}

TEST_F(NatalFiles, ACsvLineWhoseNumberCannotBeReadMakesNoRecord) {
    setZone(0);
    const struct {
        std::string line;
        std::string why;
    } cases[] = {
        {"1980x115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",1", "日付「1980x115」は数値として読めません"},
        {"19800115,0330x0, 139.767, 035.683,\"A\",\"B\",\"C\",x", "時刻「0330x0」は数値として読めません"},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "badnum.csv", c.line + "\r\n");
        platform::test::ScriptedDialogs dlg;
        dlg.expect(platform::test::DialogKind::Plain,
                   (dir / "badnum.csv") + " の次の記録は壊れているため読み込みません。\n1 行目「B」：" + c.why + "。");
        C1::NatalDataRead(dir / "badnum.csv");
        EXPECT_EQ(C1::maxnatnumber, 0) << c.line;
        EXPECT_TRUE(C1::natalDataIncomplete) << c.line;
    }
}

// The sex of a CSV record is read as the NAT reader reads it, once its
// field is freed of quotes and blanks as the other fields are: a digit is
// the sex, anything else 0 (older versions wrote -1 for no choice). The
// record is always kept; one the writer would give back otherwise is marked.
TEST_F(NatalFiles, TheCsvSexFieldNeverCostsTheRecord) {
    // head ends with the comma before the sex field, so each case supplies only that field, or
    // nothing.
    setZone(0);
    const std::string head = "19800115,033000, 139.767, 035.683,\"A\",\"B\",\"C\",";
    const struct {
        const char* name;
        std::string line;
        int sex;
        bool changed;
    } cases[] = {
        {"as the writer writes it", head + "1", 1, false},
        {"every field quoted, as spreadsheets write",
         "\"19800115\",\"033000\",\"139.767\",\"35.683\",\"A\",\"B\",\"C\",\"1\"", 1, false},
        {"a blank before it", head + " 1", 1, false},
        {"quoted with blanks", head + "\" 2 \"", 2, false},
        {"-1 of older versions", head + "-1", 0, true},
        {"quoted -1", head + "\"-1\"", 0, true},
        {"a letter", head + "x", 0, true},
        {"none", head, 0, true},
        {"only blanks", head + "  ", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir / "sex.csv", c.line + "\r\n");
        // No dialog is scripted, so none of these lines may show a message.
        platform::test::ScriptedDialogs dlg;  // no message
        // The C1 reader runs first, then the C2 reader, on the same file.
        for (const bool maintenance : {false, true}) {
            if (maintenance) {
                C2::NatalDataRead(dir.path().string(), "sex.csv");
            } else {
                C1::NatalDataRead(dir / "sex.csv");
            }
            const NatalDataRecord& r = maintenance ? BornDataS[0] : BornData[0];
            const std::int32_t count = maintenance ? C2::maxnatnumber : C1::maxnatnumber;
            EXPECT_EQ(count, 1) << maintenance;
            // A wrong count is already reported above; the record checks that follow would only
            // add failures of their own.
            if (count != 1) continue;
            EXPECT_EQ(r.Dnam, "B") << maintenance;
            EXPECT_EQ(r.Dymd, 19800115) << maintenance;
            EXPECT_EQ(r.Dsex, c.sex) << maintenance;
            EXPECT_EQ(maintenance ? C2::natalDataIncomplete : C1::natalDataIncomplete, c.changed) << maintenance;
        }
    }
}

// The refused record is always the second of two, so each message names "2 件目". Each case expects
// one plain dialog whose text starts with the caption set in SetUp followed by a newline, holds
// the reason, and ends with the shared advice.
TEST_F(NatalFiles, WriterRefusesTextTheFormatCannotCarry) {
    platform::test::ScriptedDialogs dlg;
    // The message names the record, the field and what the file cannot
    // carry, and says what to do.
    struct Case {
        const char* file;
        NatalDataRecord rec;
        const char* why;
    } cases[] = {
        {"k.csv", record(20000101, 0, 0, 0, "山田,太郎", "p", "r", 0),
         "2 件目の「山田,太郎」の姓名：カンマ（,）は CSV ファイルに書けません。姓名を直して"},
        {"k.csv", record(20000101, 0, 0, 0, "n", "東京,日本", "r", 0),
         "2 件目の「n」の出生地：カンマ（,）は CSV ファイルに書けません。出生地を直して"},
        {"k.csv", record(20000101, 0, 0, 0, "n", "p", "\"引用\"", 0),
         "2 件目の「n」の備考：二重引用符（\"）は CSV ファイルに書けません。備考を直して"},
        {"k.nat", record(20000101, 0, 0, 0, "a\",\"b", "p", "r", 0),
         "2 件目の「a\",\"b」の姓名：二重引用符とカンマの並び（\",\"）はこのファイルに書けません。姓名を直して"},
        {"k.nat", record(20000101, 0, 0, 0, "n", "p", "note\",x", 0),
         "2 件目の「n」の備考：二重引用符とカンマの並び（\",）はこのファイルに書けません。備考を直して"},
        {"k.nat", record(20000101, 0, 0, 0, "line\nbreak", "p", "r", 0),
         "2 件目の「line\nbreak」の姓名：改行が入っています。姓名を直して"},
        {"k.nat", record(20000101, 0, 0, 0, "n", "p", "良い😀日", 0),
         "2 件目の「n」の備考：「😀」はシフトJISにない文字です。備考を直して"},
        {"k.nat", record(20000101, 0, 0, 0, std::string(260, 'n'), "p", "r", 0),
         "2 件目の「nnnnnnnnnnnnnnnnnnnn…」：出生地・姓名・備考を合わせた長さが 256 "
         "文字を超えています。どれかを短くして"},
    };
    // An existing file of "0\r\n" that must be byte-for-byte the same after the refused write.
    const std::string before = "0\r\n";
    const NatalDataRecord fine = record(19991231, 0, 0, 0, "先の人", "p", "r", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeBytes(dir / c.file, before);
        dlg.expect(platform::test::DialogKind::Plain);
        EXPECT_FALSE(writeRecords(c.file, {fine, c.rec}));
        // The last dialog shown is the one this case scripted.
        const std::string shown = dlg.records().back().text;
        EXPECT_EQ(shown.rfind("書き込みに失敗しました\n", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.why), std::string::npos) << shown;
        EXPECT_NE(shown.find("してから、もう一度やり直してください。"), std::string::npos) << shown;
        // A refusal leaves the file as it was, even though the first record was fine.
        EXPECT_EQ(readBytes(dir / c.file), before) << c.rec.Dnam;
        // natalRecordProblem finds each of these refusals without writing, given whether the
        // target is CSV.
        EXPECT_TRUE(natalRecordProblem(c.rec, isCsvFileName(c.file)).has_value());
    }
    // What NAT carries, CSV may not: a comma, a double quote (read as a blank).
    EXPECT_FALSE(natalRecordProblem(record(0, 0, 0, 0, "山田,太郎", "p", "r", 0), false).has_value());
    // A trailing double quote is fine in a NAT remark but refused in CSV.
    EXPECT_FALSE(natalRecordProblem(record(0, 0, 0, 0, "n", "p", "ab\"", 0), false).has_value());
    EXPECT_TRUE(natalRecordProblem(record(0, 0, 0, 0, "n", "p", "ab\"", 0), true).has_value());
}

// Once the writer returns, only w.nat is in the directory: nothing it made on the way is left.
TEST_F(NatalFiles, WriterLeavesNoTemporaryFilesBehind) {
    ASSERT_TRUE(writeRecords("w.nat", {record(20000101, 0, 0, 0, "n", "p", "r", 0)}));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// writeHandOverFile writes all 1005 records in the NAT line layout without a count line. Written
// under 0.375, 09:00 becomes 000000; readHandOverFile takes the zone back off, giving 90000, and
// stops after 1001 records (indices 0 to 1000).
TEST_F(NatalFiles, HandOverFileHoldsAtMost1001Records) {
    std::vector<NatalDataRecord> records;
    for (int i = 0; i < 1005; ++i)
        records.push_back(record(20000101, 90000, 1, 2, "n" + std::to_string(i), "p", "r", i % 3));
    writeHandOverFile(dir / "NatDTemp.tmp", records.data(), static_cast<int>(records.size()), 0.375);
    auto lines = runtime::readTextLines(dir / "NatDTemp.tmp");
    ASSERT_EQ(lines.size(), 1005u);
    EXPECT_EQ(lines[0], "20000101 000000  001.000  002.000 \"p\",\"n0\",\"r\",0");

    // The set is kept on the heap, as it holds at least 1001 records.
    auto set = std::make_unique<NatalDataRecordSet1000>();
    EXPECT_EQ(readHandOverFile(dir / "NatDTemp.tmp", *set, 0.375), 1001);
    EXPECT_EQ((*set)[1000].Dnam, "n1000");
    EXPECT_EQ((*set)[0].Dymd, 20000101);
    EXPECT_EQ((*set)[0].Dhms, 90000);
    // A missing hand-over file gives -1, not 0 records.
    EXPECT_EQ(readHandOverFile(dir / "none.tmp", *set, 0.375), -1);
}

// A record whose place is off the globe or no finite number is damaged:
// every reader leaves it out, reads the others, and names the file and the
// record; the store is marked incomplete so that it is not written back.
TEST_F(NatalFiles, ARecordWhosePlaceIsNoPlaceIsLeftOutAndNamed) {
    // Cases: a latitude of 95; a longitude of 500; 1e308 and -1e308, which are finite but off the
    // globe; -090.500, just below -90; and both numbers wrong at once, whose two reasons are
    // joined in one message.
    setZone(0);
    const std::string good = "19800115 033000  139.767  035.683 \"P\",\"Good\",\"R\",0";
    const struct {
        const char* lon;
        const char* lat;
        const char* why;
    } cases[] = {
        {"139.767", "95.000", "緯度「95.000」は -90 から 90 までの数ではありません"},
        {"500.000", "035.683", "経度「500.000」は -180 から 180 までの数ではありません"},
        {"1e308", "035.683", "経度「1e308」は -180 から 180 までの数ではありません"},
        {"139.767", "-1e308", "緯度「-1e308」は -90 から 90 までの数ではありません"},
        {"139.767", "-090.500", "緯度「-090.500」は -90 から 90 までの数ではありません"},
        {"-180.001", "91",
         "経度「-180.001」は -180 から 180 までの数ではありません、緯度「91」は -90 から 90 までの数ではありません"},
    };
    for (const auto& c : cases) {
        const std::string bad = std::string("19800115 033000 ") + c.lon + " " + c.lat + " \"P\",\"Bad\",\"R\",1";
        const std::string csvBad = std::string("19800115,033000,") + c.lon + "," + c.lat + ",\"P\",\"Bad\",\"R\",1";
        const std::string csvGood = "19800115,033000, 139.767, 035.683,\"P\",\"Good\",\"R\",0";
        writeBytes(dir / "p.nat", "2\r\n" + bad + "\r\n" + good + "\r\n");
        writeBytes(dir / "p.csv", csvGood + "\r\n" + csvBad + "\r\n");
        writeBytes(dir / "NatDTemp.tmp", bad + "\r\n" + good + "\r\n");
        const std::string natSaid =
            (dir / "p.nat") + " の次の記録は場所が壊れているため読み込みません。\n2 行目「Bad」：" + c.why + "。";
        const std::string csvSaid =
            (dir / "p.csv") + " の次の記録は場所が壊れているため読み込みません。\n2 行目「Bad」：" + c.why + "。";
        const std::string handSaid = (dir / "NatDTemp.tmp") +
                                     " の次の記録は場所が壊れているため読み込みません。\n1 行目「Bad」：" + c.why +
                                     "。";

        // Five reads, five messages: C1 and C2 on the NAT file, then on the CSV file, then the
        // hand-over read.
        platform::test::ScriptedDialogs dlg;
        dlg.expect(platform::test::DialogKind::Plain, natSaid);
        dlg.expect(platform::test::DialogKind::Plain, natSaid);
        dlg.expect(platform::test::DialogKind::Plain, csvSaid);
        dlg.expect(platform::test::DialogKind::Plain, csvSaid);
        dlg.expect(platform::test::DialogKind::Plain, handSaid);
        C1::NatalDataRead(dir / "p.nat");
        EXPECT_EQ(C1::maxnatnumber, 1) << c.lon << " " << c.lat;
        EXPECT_EQ(BornData[0].Dnam, "Good");
        EXPECT_TRUE(C1::natalDataIncomplete);
        C2::NatalDataRead(dir.path().string(), "p.nat");
        EXPECT_EQ(C2::maxnatnumber, 1) << c.lon << " " << c.lat;
        EXPECT_EQ(BornDataS[0].Dnam, "Good");
        EXPECT_TRUE(C2::natalDataIncomplete);
        C1::NatalDataRead(dir / "p.csv");
        EXPECT_EQ(C1::maxnatnumber, 1) << c.lon << " " << c.lat;
        EXPECT_EQ(BornData[0].Dnam, "Good");
        EXPECT_TRUE(C1::natalDataIncomplete);
        C2::NatalDataRead(dir.path().string(), "p.csv");
        EXPECT_EQ(C2::maxnatnumber, 1) << c.lon << " " << c.lat;
        EXPECT_TRUE(C2::natalDataIncomplete);
        auto set = std::make_unique<NatalDataRecordSet1000>();
        EXPECT_EQ(readHandOverFile(dir / "NatDTemp.tmp", *set, 0), 1) << c.lon << " " << c.lat;
        EXPECT_EQ((*set)[0].Dnam, "Good");
        // Exactly one dialog per read, so no reader reports the bad record twice.
        EXPECT_EQ(dlg.records().size(), 5u) << c.lon << " " << c.lat;
    }
    // NaN and the infinities are no number texts to these readers: such a
    // record is one whose number cannot be read (below).
}

// A text of about a million digits is cut to its first 32 characters plus an ellipsis, in the
// reason and again for a name of the same length in the message, so the message stays short.
TEST_F(NatalFiles, AMessageRepeatsTheTextsOfARefusedRecordCutShort) {
    const std::string digits = "999." + std::string(1 << 20, '9');
    const std::string why = refusedPlaceReason(1000, 0, digits, "0");
    EXPECT_EQ(why, "経度「" + digits.substr(0, 32) + "…」は -180 から 180 までの数ではありません");
    const std::string name(1 << 20, 'n');
    EXPECT_EQ(refusedPlacesMessage(dir / "a.nat", {{2, name, why}}),
              (dir / "a.nat") + " の次の記録は場所が壊れているため読み込みません。\n2 行目「" + name.substr(0, 32) +
                  "…」：" + why + "。");
}

// unreadableRecord names the field and its text: "nan" and "1e400" (beyond the range of a double)
// cannot be read, an empty text means the number is missing, and a 10 MiB text is cut to 32
// characters.
TEST_F(NatalFiles, AMessageNamesRecordsWhoseNumbersCannotBeReadByFieldAndText) {
    const std::string digits(10 << 20, '9');
    const struct {
        const char* field;
        std::string text;
        std::string why;
    } cases[] = {
        {"経度", "nan", "経度「nan」は数値として読めません"},
        {"日付", "1e400", "日付「1e400」は数値として読めません"},
        {"緯度", "", "緯度がありません"},
        {"時刻", digits, "時刻「" + digits.substr(0, 32) + "…」は数値として読めません"},
    };
    for (const auto& c : cases) {
        const RefusedPlace r = unreadableRecord(3, "Zeta", c.field, c.text);
        EXPECT_EQ(r.line, 3);
        EXPECT_EQ(r.name, "Zeta");
        EXPECT_EQ(r.why, c.why);
        EXPECT_TRUE(r.unreadable);
    }
    // One message for the file; records refused for their place keep their
    // reason beside the others.
    const std::string place = refusedPlaceReason(500, 35, "500", "35");
    // The header for a list holding an unreadable record is not the one used when every record was
    // refused for its place, while the reason of a place record stays as it was.
    EXPECT_EQ(refusedPlacesMessage(dir / "b.csv", {{2, "Delta", place}, unreadableRecord(3, "Zeta", "緯度", "")}),
              (dir / "b.csv") + " の次の記録は壊れているため読み込みません。\n2 行目「Delta」：" + place +
                  "。\n3 行目「Zeta」：緯度がありません。");
}

TEST_F(NatalFiles, ARefusedRecordWithoutANameIsNamedByItsLineAlone) {
    const std::string place = refusedPlaceReason(500, 35, "500", "35");
    const struct {
        RefusedPlace record;
        std::string said;
    } cases[] = {
        {unreadableRecord(4, "", "日付", "inf"), "4 行目：日付「inf」は数値として読めません。"},
        {unreadableRecord(5, "", "緯度", ""), "5 行目：緯度がありません。"},
        {{6, "", place}, "6 行目：" + place + "。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The record under test is the last in the list, so the text after the last newline is its
        // line of the message.
        const std::string message = refusedPlacesMessage(dir / "b.csv", {{2, "Delta", place}, c.record});
        EXPECT_EQ(message.substr(message.rfind('\n') + 1), c.said);
    }
    // A record line of another format in a hand-over file: no name could be
    // read before the first number failed.
    writeBytes(dir / "NatDTemp1.tmp",
               runtime::utf8ToSjis("17500115,030000, 139.767, 035.683,\"東京\",\"Ichiro\",\"\",0\r\n"));
    platform::test::ScriptedDialogs dlg;
    dlg.expect(
        platform::test::DialogKind::Plain,
        (dir / "NatDTemp1.tmp") +
            " の次の記録は壊れているため読み込みません。\n1 行目：日付「17500115,030000,」は数値として読めません。");
    auto set = std::make_unique<NatalDataRecordSet1000>();
    // No record is read, and the one scripted message has been shown.
    EXPECT_EQ(readHandOverFile(dir / "NatDTemp1.tmp", *set, 0), 0);
    EXPECT_EQ(dlg.pending(), 0u);
}

// A number of a record that cannot be read makes the record damaged, as a
// place off the globe does: every reader leaves it out, reads the others,
// names the file by its full path, the line and the number's text, and no
// record takes a value of a record read before.
namespace {

// One unreadable number of a record: index picks which of the four numbers deltaWith replaces, and
// why is the text the message must hold.
struct UnreadableNumber {
    const char* field;  // the user's word for the number
    int index;          // 0 date, 1 time, 2 longitude, 3 latitude
    std::string text;   // as the file writes it
    std::string why;
};

// Cases: NaN and the infinities in either case, a value past the range of a double, a 10 MiB digit
// string, a letter O in place of a zero, and a time written with colons.
std::vector<UnreadableNumber> unreadableNumbers() {
    const std::string digits(10 << 20, '9');
    return {
        {"経度", 2, "nan", "経度「nan」は数値として読めません"},
        {"経度", 2, "NAN", "経度「NAN」は数値として読めません"},
        {"経度", 2, "inf", "経度「inf」は数値として読めません"},
        {"緯度", 3, "-INF", "緯度「-INF」は数値として読めません"},
        {"緯度", 3, "1e400", "緯度「1e400」は数値として読めません"},
        {"経度", 2, digits, "経度「" + digits.substr(0, 32) + "…」は数値として読めません"},
        {"日付", 0, "1980O515", "日付「1980O515」は数値として読めません"},
        {"日付", 0, "1e400", "日付「1e400」は数値として読めません"},
        {"時刻", 1, "12:30:00", "時刻「12:30:00」は数値として読めません"},
    };
}

// The cases of a file whose numbers blanks part (NAT, hand-over): a missing
// number there is the last of them.
std::vector<UnreadableNumber> unreadableBlankPartedNumbers() {
    std::vector<UnreadableNumber> cases = unreadableNumbers();
    cases.push_back({"緯度", 3, "", "緯度がありません"});
    return cases;
}

// The sound record "Gamma" of a NAT or hand-over file.
const std::string kGammaLine = "19800115 033000  139.767  035.683 \"東京\",\"Gamma\",\"g\",1";

// The record "Delta" of 大阪 with the number of `c` written as its text, the
// fields parted by `sep` (a comma in CSV, a blank in NAT and hand-over files).
std::string deltaWith(const UnreadableNumber& c, const std::string& sep) {
    // The default numbers are the sound ones; the coordinates keep the writer's leading blank.
    // With the index 2 text "nan" and a blank separator the line starts "19850505 101010 nan
    // 034.700".
    std::string numbers[] = {"19850505", "101010", " 135.500", " 034.700"};
    numbers[c.index] = c.text;
    return numbers[0] + sep + numbers[1] + sep + numbers[2] + sep + numbers[3] + sep + "\"大阪\",\"Delta\",\"d\",0";
}

// Reads the sound file `sound` and then `damaged`, files of `dir`, with the
// readers of both programs: each names `damaged` in one message, its record
// "Delta" of line 2 refused for `why`. Each program's store is then marked
// incomplete and holds `count` records, which `check` looks at.
void readPastDelta(const runtime::testing::TempDir& dir, const std::string& sound, const std::string& damaged,
                   const std::string& why, int count, const std::function<void(const decltype(BornData)&)>& check) {
    // The same message is expected twice: once from the C1 read of the damaged file and once from
    // the C2 read. Reading the sound file shows nothing.
    const std::string said =
        (dir / damaged) + " の次の記録は壊れているため読み込みません。\n2 行目「Delta」：" + why + "。";
    platform::test::ScriptedDialogs dlg;
    dlg.expect(platform::test::DialogKind::Plain, said);
    dlg.expect(platform::test::DialogKind::Plain, said);
    // The sound file is read first, so each store already holds records that the damaged file's
    // records must replace, not mix with.
    C1::NatalDataRead(dir / sound);
    C1::NatalDataRead(dir / damaged);
    C2::NatalDataRead(dir.path().string(), sound);
    C2::NatalDataRead(dir.path().string(), damaged);
    EXPECT_EQ(dlg.pending(), 0u);
    // The counts and flags are copied when the list is built, which is after all four reads.
    for (auto [store, stored, incomplete] : {std::tuple{&BornData, C1::maxnatnumber, C1::natalDataIncomplete},
                                             std::tuple{&BornDataS, C2::maxnatnumber, C2::natalDataIncomplete}}) {
        // A failed ASSERT here returns from readPastDelta only; the calling test goes on with its
        // next case.
        ASSERT_EQ(stored, count);
        EXPECT_TRUE(incomplete);
        check(*store);
    }
}

}  // namespace

// Besides the shared cases, an empty field for any of the four numbers is named as missing.
TEST_F(NatalFiles, ACsvRecordWhoseNumberCannotBeReadIsLeftOutAndNamed) {
    setZone(0);
    std::vector<UnreadableNumber> cases = unreadableNumbers();
    // CSV has no rule for an empty field: an empty number is none.
    for (int index = 0; index < 4; ++index) {
        const char* fields[] = {"日付", "時刻", "経度", "緯度"};
        cases.push_back({fields[index], index, "", std::string(fields[index]) + "がありません"});
    }
    const std::string gamma = "19800115,033000, 139.767, 035.683,\"東京\",\"Gamma\",\"g\",1";
    const std::string omega = "20000101,120000,-000.100, 051.500,\"London\",\"Omega\",\"o\",2";
    // b.csv holds Gamma, the damaged Delta and Omega; of them only Gamma and Omega can be kept, at
    // indices 0 and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.substr(0, 40));
        const std::string delta = deltaWith(c, ",");
        writeBytes(dir / "a.csv",
                   "19700101,000000, 010.000, 020.000,\"Aplace\",\"Alpha\",\"a\",1\r\n"
                   "19710202,020202, 011.000, 021.000,\"Bplace\",\"Beta\",\"b\",2\r\n"
                   "19720303,030303, 012.000, 022.000,\"Cplace\",\"Chi\",\"c\",0\r\n");
        writeBytes(dir / "b.csv", runtime::utf8ToSjis(gamma + "\r\n" + delta + "\r\n" + omega + "\r\n"));
        // a.csv left three records in the store, so Omega at index 1 must carry its own values,
        // not Beta's. With zone 0, "-000.100" reads back as exactly -0.1.
        readPastDelta(dir, "a.csv", "b.csv", c.why, 2, [](const auto& store) {
            const NatalDataRecord& g = store[0];
            const NatalDataRecord& o = store[1];
            EXPECT_EQ(g.Dnam, "Gamma");
            EXPECT_EQ(o.Dnam, "Omega");
            EXPECT_EQ(o.Dnat, "London");
            EXPECT_EQ(o.Dnay, "o");
            EXPECT_EQ(o.Dymd, 20000101);
            EXPECT_EQ(o.Dhms, 120000);
            EXPECT_EQ(o.Dlon, -0.1);
            EXPECT_EQ(o.Dlat, 51.5);
            EXPECT_EQ(o.Dsex, 2);
        });
    }
}

TEST_F(NatalFiles, ANatRecordWhoseNumberCannotBeReadIsLeftOutAndNamed) {
    setZone(0);
    for (const auto& c : unreadableBlankPartedNumbers()) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.substr(0, 40));
        // With blank separators, an empty latitude text leaves the record one number short.
        const std::string delta = deltaWith(c, " ");
        writeBytes(dir / "a.nat",
                   "2\r\n19700101 000000  010.000  020.000 \"Aplace\",\"Alpha\",\"a\",1\r\n"
                   "19710202 020202  011.000  021.000 \"Bplace\",\"Beta\",\"b\",2\r\n");
        // The damaged record first: the file is still a birth-data file.
        writeBytes(dir / "b.nat", runtime::utf8ToSjis("2\r\n" + delta + "\r\n" + kGammaLine + "\r\n"));
        // Both checks still accept the file although its first record is damaged.
        EXPECT_TRUE(C1::NatalDataFileCheck(dir / "b.nat"));
        EXPECT_TRUE(C2::NatalDataFileCheck(dir.path().string(), "b.nat"));
        // a.nat leaves two records in the store; after b.nat only Gamma remains, at index 0.
        readPastDelta(dir, "a.nat", "b.nat", c.why, 1, [](const auto& store) {
            EXPECT_EQ(store[0].Dnam, "Gamma");
            EXPECT_EQ(store[0].Dnat, "東京");
            EXPECT_EQ(store[0].Dymd, 19800115);
        });
    }
}

TEST_F(NatalFiles, AHandOverRecordWhoseNumberCannotBeReadIsNamed) {
    for (const auto& c : unreadableBlankPartedNumbers()) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.substr(0, 40));
        const std::string delta = deltaWith(c, " ");
        // A blank line is no record and is passed over without a word.
        writeBytes(dir / "NatDTemp.tmp", runtime::utf8ToSjis(delta + "\r\n\r\n" + kGammaLine + "\r\n"));
        platform::test::ScriptedDialogs dlg;
        dlg.expect(
            platform::test::DialogKind::Plain,
            (dir / "NatDTemp.tmp") + " の次の記録は壊れているため読み込みません。\n1 行目「Delta」：" + c.why + "。");
        auto set = std::make_unique<NatalDataRecordSet1000>();
        // Zone 0, so Gamma's date comes back as written.
        EXPECT_EQ(readHandOverFile(dir / "NatDTemp.tmp", *set, 0), 1);
        EXPECT_EQ((*set)[0].Dnam, "Gamma");
        EXPECT_EQ((*set)[0].Dymd, 19800115);
        EXPECT_EQ(dlg.pending(), 0u);
    }
}
