// Setting slot files, slot names, person files and the hand-over file kept
// whole while a person is chosen.
#include "compatfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"
#include "runtime/textfile.h"

namespace KEB32aisyou1 {
namespace {

namespace fs = std::filesystem;

// Writes in binary mode and truncates, so CR LF, a bare LF or a missing last line end reaches the
// file exactly as given; the cases below depend on that.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Reads the whole file as bytes, so files are compared byte for byte and not as lines.
std::string bytesOf(const std::string& path) { return runtime::readFileBytes(path); }

// The slot is added to 100 and the last two digits are kept: slot 9 gives "109", then "09".
TEST(SlotFiles, NamesCarryTwoDigits) {
    EXPECT_EQ(slotFileName("sys/", 0), "sys/aisyou00.ikt");
    EXPECT_EQ(slotFileName("sys/", 9), "sys/aisyou09.ikt");
}

TEST(SlotFiles, TheDarkSchemeIsWrittenInTheFilesLayout) {
    const std::vector<std::string> expected = {
        "CAW:=     12632256    16711935    16711935    16711680    16711935    16711680    16711680",
        "CAT:=     16777215         255         255       65280         255       65280       65280",
        "CBA:=      1835008",
        "CLI:=     16777215",
        "CPL:=     16777215",
        "CSI:=        65535",
        "CVA:=     16777215",
        "CBN:=          255",
        "CMA:=        32768",
        "OOA:= 6.00",
        "OOB:= 3.00",
        "HHN:= 8.00",
        "HOB:= 1.00",
    };
    // Each colour follows its six-character key right-aligned in twelve places, so 255 shows ten
    // spaces after "CBN:=". Each real is written with two decimals.
    EXPECT_EQ(compatSettingsLines(darkScheme()), expected);
}

TEST(SlotFiles, AStoredSlotComesBackWhole) {
    runtime::testing::TempDir dir;
    const std::string path = slotFileName(dir.path().string() + "/", 3);
    CompatSettings stored = lightScheme();
    stored.OOA = 7.25;
    stored.OOB = 2.5;
    stored.HN = 16;
    stored.HOB = 0.75;
    stored.CAW[6] = 0x123456;
    stored.CAT[0] = 0x654321;
    stored.CMA = 0x0A0B0C;
    CompatSettingsWrite(path, stored);
    // Thirteen lines: the two angle colour lines, seven single colours and four reals.
    EXPECT_EQ(runtime::readTextLines(path).size(), 13u);
    // Starting from the dark scheme while the stored values come from the light one means any
    // value the read failed to set shows as a mismatch.
    CompatSettings loaded = darkScheme();
    runtime::SettingsFileRead read = CompatSettingsRead(path, loaded);
    ASSERT_FALSE(read.missing || read.damaged());
    EXPECT_EQ(loaded, stored);
    // Two decimals are what the file keeps.
    stored.OOA = 123.4567;
    CompatSettingsWrite(path, stored);
    read = CompatSettingsRead(path, loaded);
    ASSERT_FALSE(read.missing || read.damaged());
    // The writer formats with "0.00", so 123.4567 is stored as "123.46" and only that comes back.
    EXPECT_DOUBLE_EQ(loaded.OOA, 123.46);
}

// The settings window's colours (those of the colour dialog and the
// palette, 0 to 16777215) and its number fields (any number; the file keeps
// two decimals) at one end or the other.
CompatSettings slotAtOneEnd(bool last) {
    CompatSettings s;
    // 0 and 0xFFFFFF are the two ends colourValue accepts; one past either end is refused.
    const std::int32_t colour = last ? 0xFFFFFF : 0;
    s.CAW.fill(colour);
    s.CAT.fill(colour);
    s.CBA = s.CLI = s.CPL = s.CSI = s.CVA = s.CBN = s.CMA = colour;
    // realValue checks no range. The .75 and .25 are exact in binary and fit in two decimals, so
    // they survive the round trip unchanged.
    s.OOA = s.OOB = s.HN = s.HOB = last ? 1000000.75 : -1000000.25;
    return s;
}

// Whatever the window leaves in a slot, 記憶 stores it and the slot is read
// back as it was stored, without a word.
TEST(SlotFiles, EverySlotTheWindowCanReachIsReadBackAsStoredWithoutAWord) {
    runtime::testing::TempDir dir;
    const std::string path = slotFileName(dir.path().string() + "/", 0);
    runtime::testing::expectEachReadBackAsWritten<CompatSettings>(
        {{"the dark scheme", darkScheme()},
         {"the light scheme", lightScheme()},
         {"every value at its first end", slotAtOneEnd(false)},
         {"every value at its last end", slotAtOneEnd(true)}},
        [&](const CompatSettings& s) { CompatSettingsWrite(path, s); },
        [&] {
            // OOA is set to 99 so that even the light scheme case fails if the file's OOA line is
            // not taken.
            CompatSettings back = lightScheme();
            back.OOA = 99;
            const runtime::SettingsFileRead read = CompatSettingsRead(path, back);
            return runtime::testing::ReadBack<CompatSettings>{back, runtime::testing::toldOf(path, read)};
        });
}

// A text editor may save a file without the line end of its last line: when
// the file holds every value the program writes, it is read whole. Only a
// file that ends so before values still to come may have been cut inside its
// last number (see ADamagedFileKeepsTheLinesBeforeItsBadLineAndTheDarkSchemeForTheRest).
TEST(SlotFiles, AFileWithoutItsLastLineEndIsReadWholeWhenItHoldsEveryValue) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "aisyou02.ikt";
    CompatSettings stored = slotAtOneEnd(true);
    // A distinct background colour shows the rotated case below still reads CBA when its line
    // comes last.
    stored.CBA = 0x123456;
    stored.HOB = 2.5;
    const std::vector<std::string> lines = compatSettingsLines(stored);
    // The separator goes only between lines, so every byte string built here ends without a line
    // end. Lines are turned into Shift-JIS as the reader expects.
    const auto joined = [](const std::vector<std::string>& l, const char* end) {
        std::string bytes;
        for (std::size_t k = 0; k < l.size(); ++k) bytes += (k ? end : "") + runtime::utf8ToSjis(l[k]);
        return bytes;
    };
    std::vector<std::string> reordered = lines;  // the background last
    // Rotating from the third element moves the CBA line to the end, leaving the first two lines
    // in place.
    std::rotate(reordered.begin() + 2, reordered.begin() + 3, reordered.end());
    const struct {
        const char* what;
        std::string bytes;
    } whole[] = {
        {"CR LF", joined(lines, "\r\n")},
        {"LF", joined(lines, "\n")},
        {"the background's line last", joined(reordered, "\r\n")},
        {"a note after the values", joined(lines, "\r\n") + "\r\n// saved by hand"},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        CompatSettings back = darkScheme();
        const runtime::SettingsFileRead read = CompatSettingsRead(path, back);
        EXPECT_FALSE(read.damaged());
        EXPECT_FALSE(read.cut);
        EXPECT_EQ(back, stored);
    }
    // Without the half-sum orb's line, that value is still to come.
    const std::vector<std::string> shorter(lines.begin(), lines.end() - 1);
    writeBytes(path, joined(shorter, "\r\n"));
    CompatSettings back = lightScheme();
    const runtime::SettingsFileRead read = CompatSettingsRead(path, back);
    EXPECT_TRUE(read.damaged());
    EXPECT_TRUE(read.cut);
    EXPECT_EQ(read.badLine, 12);
    // The break comes before the cut line is applied to the dark-based copy, so HN, like the
    // absent HOB, keeps the dark scheme's value.
    CompatSettings expected = stored;  // the lines before the cut one, the dark scheme after
    expected.HN = darkScheme().HN;
    expected.HOB = darkScheme().HOB;
    EXPECT_EQ(back, expected);
}

TEST(SlotFiles, AMissingSlotChangesNothingAndValuesAbsentFromTheFileStay) {
    runtime::testing::TempDir dir;
    CompatSettings s = lightScheme();
    // A missing file yields no bytes and no damage, so the reader returns before touching `s`.
    EXPECT_TRUE(CompatSettingsRead(dir / "aisyou05.ikt", s).missing);
    EXPECT_EQ(s, lightScheme());
    // "// no" and "XYZ:=" are not keys, so takeLine skips both lines. Only OOA and CBA change, and
    // the other values stay those held. The final CR LF keeps the cut check from firing.
    writeBytes(dir / "aisyou05.ikt", "// note\r\nOOA:= 9.5\r\nXYZ:= 1 2\r\nCBA:=        255\r\n");
    const runtime::SettingsFileRead read = CompatSettingsRead(dir / "aisyou05.ikt", s);
    ASSERT_FALSE(read.missing || read.damaged());
    CompatSettings expected = lightScheme();
    expected.OOA = 9.5;
    expected.CBA = 255;
    EXPECT_EQ(s, expected);
}

// A file that cannot be read whole is damaged at its first bad line: the
// values of the lines before it are kept and every other value is the dark
// scheme's, never one held before the read.
TEST(SlotFiles, ADamagedFileKeepsTheLinesBeforeItsBadLineAndTheDarkSchemeForTheRest) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "aisyou01.ikt";
    const struct {
        const char* what;
        std::string bytes;
        int badLine;
        std::string refused;
        bool cut;
        CompatSettings expected;
    } cases[] = {
        {"no number", "OOA:= 4.00\r\nOOB:= x\r\nHOB:= 2.00\r\n", 2, "", false,
         [] {
             CompatSettings s = darkScheme();
             s.OOA = 4;
             return s;
         }()},
        {"not a number", "HHN:= 16.00\r\nOOA:= nan\r\n", 2, "", false,
         [] {
             CompatSettings s = darkScheme();
             s.HN = 16;
             return s;
         }()},
        {"beyond a double", "OOB:= 1e400\r\n", 1, "", false, darkScheme()},
        {"a comma", "HOB:= 7,0000\r\n", 1, "", false, darkScheme()},
        {"no value", "CBA:=\r\n", 1, "", false, darkScheme()},
        {"too few colours", "CBA:= 255\r\nCAW:= 1 2 3\r\n", 2, "", false,
         [] {
             CompatSettings s = darkScheme();
             s.CBA = 255;
             return s;
         }()},
        {"a colour beyond the window's", "CPL:=     16777216\r\n", 1,
         "感受点色「16777216」は 0 から 16777215 までの整数ではないため使えません", false, darkScheme()},
        {"a negative angle colour", "CAT:= 1 2 3 4 5 6 -1\r\n", 1,
         "座相の色「-1」は 0 から 16777215 までの整数ではないため使えません", false, darkScheme()},
        {"a last line without its end", "OOA:= 5.00\r\nHOB:= 1", 2, "", true,
         [] {
             CompatSettings s = darkScheme();
             s.OOA = 5;
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        CompatSettings s = lightScheme();
        const runtime::SettingsFileRead read = CompatSettingsRead(path, s);
        EXPECT_TRUE(read.damaged());
        EXPECT_EQ(read.badLine, c.badLine);
        EXPECT_EQ(read.refused, c.refused);
        EXPECT_EQ(read.cut, c.cut);
        EXPECT_EQ(s, c.expected);
    }
    // A folder in place of the file: the dark scheme.
    fs::remove(path);
    // A folder yields no bytes but counts as damaged, so the reader replaces the settings with the
    // dark scheme.
    fs::create_directories(path);
    CompatSettings s = lightScheme();
    EXPECT_EQ(CompatSettingsRead(path, s).kind, runtime::SettingsFileRead::Kind::Folder);
    EXPECT_EQ(s, darkScheme());
}

TEST(SlotNames, ReadTenLinesOrTheDefaultsAndAreWrittenOnlyOverAnExistingFile) {
    runtime::testing::TempDir dir;
    const std::string path = dir / "aisyouc.ikt";
    auto defaults = defaultSlotNames();
    EXPECT_EQ(defaults[0], "設定0");
    EXPECT_EQ(defaults[9], "設定9");
    // Without the file every name is its default.
    EXPECT_EQ(readSlotNames(path), defaults);
    auto names = defaults;
    names[2] = "友人用";
    // writeSlotNames writes only over an existing file, so nothing is created here.
    EXPECT_FALSE(writeSlotNames(path, names));
    EXPECT_FALSE(fs::exists(path));
    // Only two lines exist: readSlotNames clears every name first and skips those past the end, so
    // names 2 to 9 come back empty.
    writeBytes(path, runtime::utf8ToSjis("一\r\n二\r\n"));
    auto read = readSlotNames(path);
    EXPECT_EQ(read[0], "一");
    EXPECT_EQ(read[1], "二");
    EXPECT_EQ(read[2], "");
    EXPECT_TRUE(writeSlotNames(path, names));
    EXPECT_EQ(readSlotNames(path), names);
    // Written back as Shift-JIS with CR LF: two kanji of two bytes each, then "0", CR and LF,
    // making seven bytes.
    EXPECT_EQ(bytesOf(path).substr(0, 7), runtime::utf8ToSjis("設定0\r\n"));
}

// Hand-over lines (universal time).
const std::string lineA = "19800115 033000  139.767  035.683 \"東京\",\"Ａさん\",\"\",1";
const std::string lineB = "19991231 143000  135.500  034.700 \"大阪\",\"B\",\"x\",0";
const std::string lineC = "20010101 000000 -000.100  051.500 \"London\",\"C\",\"\",2";

std::string sjisLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return runtime::utf8ToSjis(text);
}

TEST(Persons, APersonFileGivesItsFirstRecordInCivilTime) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    writeBytes(folder + personFileA, sjisLines({lineA, lineB}));
    NatalDataRecord buffer;
    // The zone is a fraction of a day: 9/24 is nine hours, turning 03:30 universal time into
    // 12:30.
    const NatalDataRecord a = CompatPersonRead(folder, personFileA, 9.0 / 24, {20240101, 120000}, buffer);
    EXPECT_EQ(a.Dymd, 19800115);
    EXPECT_EQ(a.Dhms, 123000);  // 03:30 universal time is 12:30 in Japan
    EXPECT_EQ(a.Dlon, 139.767);
    EXPECT_EQ(a.Dlat, 35.683);
    EXPECT_EQ(a.Dnat, "東京");
    EXPECT_EQ(a.Dnam, "Ａさん");
    EXPECT_EQ(a.Dsex, 1);
}

TEST(Persons, WithoutItsFileAPersonIsTheFirstHandedOverRecordOrTheClock) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    NatalDataRecord buffer;
    // With neither the person file nor the hand-over file there, only the date and time are set,
    // from the clock.
    NatalDataRecord b = CompatPersonRead(folder, personFileB, 0, {20240101, 120000}, buffer);
    EXPECT_EQ(b.Dymd, 20240101);
    EXPECT_EQ(b.Dhms, 120000);
    EXPECT_EQ(b.Dlon, 0);
    EXPECT_EQ(b.Dlat, 0);
    EXPECT_EQ(b.Dnam, "");
    writeBytes(folder + handOverFile, sjisLines({lineB, lineC}));
    // The person file is still absent, so the hand-over file's first record, lineB, is taken.
    b = CompatPersonRead(folder, personFileB, 0, {20240101, 120000}, buffer);
    EXPECT_EQ(b.Dnam, "B");
    EXPECT_EQ(b.Dymd, 19991231);
    // An empty file: the clock's moment, the rest of the last record read.
    fs::remove(folder + handOverFile);
    writeBytes(folder + personFileB, "");
    // An empty person file exists, so it is read in place of the hand-over file. No record comes
    // back, so only the clock's moment is written into the same buffer, and the name stays "B"
    // from the previous call.
    b = CompatPersonRead(folder, personFileB, 0, {20250505, 10101}, buffer);
    EXPECT_EQ(b.Dymd, 20250505);
    EXPECT_EQ(b.Dhms, 10101);
    EXPECT_EQ(b.Dnam, "B");
}

// Person A read from a file of the record line `bad` and then B's; `said`
// is the one message expected of it.
NatalDataRecord personAfter(const std::string& folder, const std::string& bad, const std::string& said) {
    // The bad record comes first and B second, so a record that is left out lets B become the
    // person.
    writeBytes(folder + personFileA, sjisLines({bad, lineB}));
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(platform::test::DialogKind::Plain, said);
    NatalDataRecord buffer;
    const NatalDataRecord a = CompatPersonRead(folder, personFileA, 0, {20240101, 120000}, buffer);
    EXPECT_EQ(dialogs.records().size(), 1u);
    return a;
}

TEST(Persons, ARecordWhosePlaceIsNoPlaceIsSaidAndTheNextRecordTaken) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lon) + " " + c.lat);
        const std::string bad = std::string("19800115 033000 ") + c.lon + " " + c.lat + " \"P\",\"Bad\",\"\",1";
        const NatalDataRecord a = personAfter(
            folder, bad,
            folder + personFileA + " の次の記録は場所が壊れているため読み込みません。\n1 行目「Bad」：" + c.why + "。");
        EXPECT_EQ(a.Dnam, "B");
        EXPECT_EQ(a.Dlat, 34.7);
    }
}

// A record line with a number that cannot be read is damaged too: named by
// its line, its name and the field's text cut short, in one message with
// the file's full path, and the next record is taken; nothing of it stands
// in the person (its name, its place, the clock's date).
TEST(Persons, ARecordWithANumberThatCannotBeReadIsNamedAndTheNextRecordTaken) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // 10 << 20 gives ten megabytes of nines. The message keeps the first 32 characters followed by
    // an ellipsis.
    const std::string digits(10 << 20, '9');
    const struct {
        const char* what;
        std::string line;
        std::string why;
    } cases[] = {
        {"nan", "19800115 033000 nan 035.683 \"P\",\"Bad\",\"\",1", "経度「nan」は数値として読めません"},
        {"1e400", "1e400 033000 139.767 035.683 \"P\",\"Bad\",\"\",1", "日付「1e400」は数値として読めません"},
        {"an empty latitude", "19800115 033000 139.767 \"P\",\"Bad\",\"\",1", "緯度がありません"},
        {"a 10 MB number", "19800115 " + digits + " 139.767 035.683 \"P\",\"Bad\",\"\",1",
         "時刻「" + digits.substr(0, 32) + "…」は数値として読めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NatalDataRecord a = personAfter(
            folder, c.line,
            folder + personFileA + " の次の記録は壊れているため読み込みません。\n1 行目「Bad」：" + c.why + "。");
        EXPECT_EQ(a.Dnam, "B");
        EXPECT_EQ(a.Dnat, "大阪");
        EXPECT_EQ(a.Dymd, 19991231);
        EXPECT_EQ(a.Dlat, 34.7);
    }
}

TEST(Persons, ChoosingAPersonKeepsAnotherProgramsHandOverFileByteForByte) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    const std::string handOver = sjisLines({lineA, lineB, lineC});
    writeBytes(folder + handOverFile, handOver);
    // An existing backup is overwritten whole, not appended to.
    writeBytes(folder + handOverBackupFile, "stale");
    const HandOverBackup backup = backupHandOver(folder);
    EXPECT_EQ(bytesOf(folder + handOverBackupFile), handOver);
    // The selection dialog writes the chosen record.
    writeBytes(folder + handOverFile, sjisLines({lineB}));
    keepChosenPerson(folder, personFileA, backup);
    EXPECT_EQ(bytesOf(folder + handOverFile), handOver);
    EXPECT_EQ(bytesOf(folder + personFileA), sjisLines({lineB}));
    // The backup is not removed after the hand-over file is put back.
    EXPECT_EQ(bytesOf(folder + handOverBackupFile), handOver);
}

TEST(Persons, WithoutAHandOverFileAStaleBackupNeverBecomesOne) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // With no hand-over file, backupHandOver removes this old backup and returns present as false.
    writeBytes(folder + handOverBackupFile, sjisLines({lineC}));
    const HandOverBackup backup = backupHandOver(folder);
    EXPECT_FALSE(fs::exists(folder + handOverBackupFile));
    writeBytes(folder + handOverFile, sjisLines({lineA}));
    // Since present is false, keepChosenPerson removes the hand-over file the dialog wrote instead
    // of restoring it.
    keepChosenPerson(folder, personFileB, backup);
    EXPECT_FALSE(fs::exists(folder + handOverFile));
    EXPECT_EQ(bytesOf(folder + personFileB), sjisLines({lineA}));
}

TEST(Persons, ABackupThatCannotBeWrittenIsRaisedAndTheHandOverFileStays) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    const std::string handOver = sjisLines({lineA, lineB});
    writeBytes(folder + handOverFile, handOver);
    // A folder at the backup's path makes the atomic write raise. The hand-over file is only read
    // before that, so it stays as it was.
    fs::create_directories(folder + handOverBackupFile);  // in the way of the backup
    EXPECT_THROW(backupHandOver(folder), runtime::EInOutError);
    EXPECT_EQ(bytesOf(folder + handOverFile), handOver);
}

TEST(Persons, APersonFileThatCannotBeWrittenIsRaisedAfterTheHandOverFileIsPutBack) {
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    const std::string handOver = sjisLines({lineA, lineB});
    writeBytes(folder + handOverFile, handOver);
    const HandOverBackup backup = backupHandOver(folder);
    writeBytes(folder + handOverFile, sjisLines({lineC}));
    // A folder at the person file's path makes the first step fail. keepChosenPerson still
    // restores the hand-over file and only then raises the first failure.
    fs::create_directories(folder + personFileA);
    EXPECT_THROW(keepChosenPerson(folder, personFileA, backup), runtime::EInOutError);
    EXPECT_EQ(bytesOf(folder + handOverFile), handOver);
    EXPECT_EQ(bytesOf(folder + handOverBackupFile), handOver);
}

}  // namespace
}  // namespace KEB32aisyou1
