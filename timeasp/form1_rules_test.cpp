// The rules of the timing-table settings window that need no window: the
// settings file, the persons and the place files, the period, the epoch,
// the file name and the chart start command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "form1_file.h"
#include "form1_file_test_support.h"
#include "form1_period.h"
#include "form1_persons.h"
#include "form3.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/testchild.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "search.h"

namespace timeasp {
namespace {

using testing::replaceValue;
using testing::usersSettings;

TEST(TimeAspectFile, TwentyFiveLinesOfTheWriterReadBackWhereTheyCameFrom) {
    runtime::testing::TempDir dir;
    TimeAspectSettings s;
    testing::setUsersOptions(s);
    s.FixedEquinoxET = -12345678901234567;  // negative and wider than 16 digits
    writeSettingsFile(dir / "a.ikt", s, {"30", "31", "x\\y"});
    const auto lines = runtime::readTextLines(dir / "a.ikt");
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], " 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_EQ(lines[19], " 1  1  1  0  4  2  0 -12345678901234567   3 12.00   7.0000  0  11");
    EXPECT_EQ(lines[22], "x\\y");
    EXPECT_EQ(lines[24], " 1 0.3000");

    TimeAspectSettings back;
    SettingsFileFields fields;
    ASSERT_FALSE(readSettingsFile(dir / "a.ikt", back, fields).damaged());
    EXPECT_EQ(back.PointSelect, s.PointSelect);
    EXPECT_EQ(back.AspectSelect, s.AspectSelect);
    EXPECT_EQ(back.BaseSettei.BUNTEN, 4);  // the position mode, not the radio group
    EXPECT_EQ(back.EquinoxMode, 2);
    EXPECT_EQ(back.NodeKind, 2);
    EXPECT_EQ(back.FixedEquinoxET, -12345678901234567);
    EXPECT_EQ(back.UserPointSign, 3);
    EXPECT_EQ(back.HarmonicNumber, 7);
    EXPECT_EQ(back.HarmonicKind, 0);
    EXPECT_EQ(back.DivHarmonicPoint, 11);
    EXPECT_EQ(back.AgeInputMode, 1);
    EXPECT_EQ(back.OrbEventsOn, 1);
    EXPECT_DOUBLE_EQ(back.OrbLimit, 0.3);
    EXPECT_EQ(fields.start, "30");
    EXPECT_EQ(fields.end, "31");
    EXPECT_EQ(fields.fileName, "x\\y");
}

TEST(TimeAspectFile, AMissingFileChangesNothing) {
    runtime::testing::TempDir dir;
    TimeAspectSettings s;
    s.HarmonicNumber = 5;
    SettingsFileFields fields{"a", "b", "c"};
    // A missing file is only reported through the missing flag; the settings and all three texts
    // keep what the caller had, unlike a folder in the file's place, which resets them.
    EXPECT_TRUE(readSettingsFile(dir / "missing.ikt", s, fields).missing);
    EXPECT_EQ(s.HarmonicNumber, 5);
    EXPECT_EQ(fields.fileName, "c");
}

TEST(TimeAspectFile, TheEndsOfWhatTheWindowOffersSurviveARewrite) {
    runtime::testing::TempDir dir;
    // fill sets every field to the lowest or the highest value the window offers. The grids get
    // selected on the low run and notSelected on the high run, so both cell values and both ends
    // of every range pass through the writer and reader.
    const auto fill = [](TimeAspectSettings& s, bool high) {
        for (auto& row : s.PointSelect) row.fill(high ? notSelected : selected);
        for (auto& row : s.AspectSelect) row.fill(high ? notSelected : selected);
        const std::int32_t on = high ? 1 : 0;
        s.SignIngressOn = s.FileOutputOn = s.PositionInfoOn = s.ParallaxOn = s.HarmonicKind = on;
        s.AgeInputMode = s.OrbEventsOn = on;
        s.ProgMethod = high ? 9 : 0;
        s.EquinoxMode = high ? 4 : 0;
        s.NodeKind = high ? 2 : 0;
        s.UserPointSign = high ? 12 : 0;
        // The divided harmonic point ranges from -1 to 23, as the reader's refusal message below
        // states.
        s.DivHarmonicPoint = high ? 23 : -1;
        s.FixedEquinoxET = high ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        // The boxes of the reals take any number typed.
        const double r = high ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        s.UserPointDegree = s.HarmonicNumber = s.OrbLimit = r;
    };
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "highest" : "lowest");
        TimeAspectSettings s;
        fill(s, high);
        // The file name holds non-ASCII text, a backslash and a blank, and must still come back
        // whole, so its line is read as one text and not split into blank-parted values.
        const SettingsFileFields written{"-99999999", "99999999", "出力\\timeasp 1.asp"};
        writeSettingsFile(dir / "a.ikt", s, written);
        TimeAspectSettings back;
        SettingsFileFields fields;
        ASSERT_FALSE(readSettingsFile(dir / "a.ikt", back, fields).damaged());
        // Rows are compared cell by cell up to chartPointCount, not as whole arrays as
        // AspectSelect is, because only those cells travel through the file.
        for (int r = 0; r < rowCount; ++r)
            for (int p = 0; p < chartPointCount; ++p)  // the file keeps the chart points' cells
                ASSERT_EQ(back.PointSelect[r][p], s.PointSelect[r][p]) << r << " " << p;
        EXPECT_EQ(back.AspectSelect, s.AspectSelect);
        // Member pointers let the ten fields of one type share one check; EquinoxMode is left out
        // because its value is read into BUNTEN.
        for (auto field : {&TimeAspectSettings::SignIngressOn, &TimeAspectSettings::FileOutputOn,
                           &TimeAspectSettings::PositionInfoOn, &TimeAspectSettings::ProgMethod,
                           &TimeAspectSettings::ParallaxOn, &TimeAspectSettings::UserPointSign,
                           &TimeAspectSettings::HarmonicKind, &TimeAspectSettings::DivHarmonicPoint,
                           &TimeAspectSettings::AgeInputMode, &TimeAspectSettings::OrbEventsOn})
            EXPECT_EQ(back.*field, s.*field);
        EXPECT_EQ(back.BaseSettei.BUNTEN, s.EquinoxMode);  // the fifth value goes to the position mode
        EXPECT_EQ(back.NodeKind, s.NodeKind);
        EXPECT_EQ(back.FixedEquinoxET, s.FixedEquinoxET);
        EXPECT_EQ(back.UserPointDegree, s.UserPointDegree);
        EXPECT_EQ(back.HarmonicNumber, s.HarmonicNumber);
        // The reals are compared exactly, so the writer's text for the largest double and its
        // negative has to read back to the very same double.
        EXPECT_EQ(back.OrbLimit, s.OrbLimit);
        EXPECT_EQ(fields.start, written.start);
        EXPECT_EQ(fields.end, written.end);
        EXPECT_EQ(fields.fileName, written.fileName);
    }
}

// A value that cannot be read, one outside its field's type or outside what
// the window offers: the reader says where and why, that value takes its
// factory value (a cell read as 0 would be selected, a harmonic point of 0
// the Sun, an empty file name the default output file), and every other
// value of the file, before it and after it, is read as it stands.
TEST(TimeAspectFile, ADamagedValueTakesItsFactoryValueAndEveryOtherValueIsRead) {
    runtime::testing::TempDir dir;
    // The good file comes from usersSettings, where each checked value differs from the factory
    // one, so each expectation below can tell a kept value from a reset one.
    writeSettingsFile(dir / "good.ikt", usersSettings(), {"30", "31", "myout.asp"});
    const auto lines = runtime::readTextLines(dir / "good.ikt");
    const TimeAspectSettings factory;
    // Each case replaces one blank-parted value of the good file. refused is the reader's message
    // for a value out of range; the cases with it empty (nan, x, 7,0000, 1e400, inf) are texts
    // that are not read as a finite number at all.
    const struct {
        std::size_t line;   // from 1
        std::size_t value;  // in the line
        std::string text;
        std::string refused;
    } cases[] = {
        {1, 3, "nan", ""},
        {1, 0, "2", "感受点設定「2」は 0 から 1 までの番号ではないため使えません"},
        {6, 0, "99999999", "座相設定「99999999」は 0 から 1 までの番号ではないため使えません"},
        {6, 14, std::string(10 << 20, '9'),
         "座相設定「" + std::string(32, '9') + "…」は 0 から 1 までの番号ではないため使えません"},
        {20, 3, "10", "進行形式「10」は 0 から 9 までの番号ではないため使えません"},
        {20, 4, "256", "春分点設定「256」は 0 から 4 までの番号ではないため使えません"},
        {20, 5, "256", "ノード設定「256」は 0 から 2 までの番号ではないため使えません"},
        {20, 5, "-1", "ノード設定「-1」は 0 から 2 までの番号ではないため使えません"},
        {20, 7, "9223372036854775808",
         "固定春分点「9223372036854775808」は -9223372036854775808 から 9223372036854775807 "
         "までの整数ではないため使えません"},
        {20, 7, "1e30",
         "固定春分点「1e30」は -9223372036854775808 から 9223372036854775807 までの整数ではないため使えません"},
        {20, 8, "13", "ﾕｰｻﾞｰ感受点「13」は 0 から 12 までの番号ではないため使えません"},
        {20, 9, "x", ""},
        {20, 10, "7,0000", ""},
        {20, 10, "1e400", ""},
        {20, 12, "24", "分割調波設定「24」は -1 から 23 までの番号ではないため使えません"},
        {20, 12, "-2", "分割調波設定「-2」は -1 から 23 までの番号ではないため使えません"},
        {24, 0, "2", "年齢入力「2」は 0 から 1 までの番号ではないため使えません"},
        {25, 1, "nan", ""},
        {25, 1, "inf", ""},
    };
    // The ten-megabyte case checks that the message quotes only the first 32 characters of the
    // text, followed by an ellipsis.
    for (const auto& c : cases) {
        // The trace keeps at most 40 characters of the text, so the ten-megabyte case does not
        // flood the failure output.
        SCOPED_TRACE(std::to_string(c.line) + " " + c.text.substr(0, 40));
        auto bad = lines;
        // replaceValue asserts that the value index exists; a fatal failure inside a helper only
        // returns from the helper, so it is caught here to stop the case.
        ASSERT_NO_FATAL_FAILURE(replaceValue(bad, c.line, c.value, c.text));
        runtime::writeTextLines(dir / "bad.ikt", bad);
        TimeAspectSettings s;
        s.BaseSettei.BUNTEN = 1;  // the basic settings'
        SettingsFileFields fields{"a", "b", "c"};
        const SettingsFileRead r = readSettingsFile(dir / "bad.ikt", s, fields);
        EXPECT_TRUE(r.damaged());
        // badLine is the line of the refused value; lacking stays empty because every line of the
        // file is present.
        EXPECT_EQ(r.badLine, static_cast<int>(c.line));
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.lacking, "");
        // Whether the value the writer puts at `value` of `line` is the
        // user's: every one but the bad one.
        const auto kept = [&](std::size_t line, std::size_t value) {
            // Compares (line, value) pairs, so only the one replaced value counts as not kept.
            return std::pair(c.line, c.value) != std::pair(line, value);
        };
        EXPECT_EQ(s.PointSelect[rowN][0], kept(1, 0) ? notSelected : selected);
        EXPECT_EQ(s.PointSelect[rowN][2], kept(1, 2) ? notSelected : selected);
        EXPECT_EQ(s.AspectSelect[12][14], kept(18, 14) ? selected : notSelected);
        EXPECT_EQ(s.ProgMethod, kept(20, 3) ? 3 : factory.ProgMethod);
        EXPECT_EQ(s.BaseSettei.BUNTEN, kept(20, 4) ? 4 : 1) << "the basic settings' position mode stays";
        EXPECT_EQ(s.NodeKind, kept(20, 5) ? 2 : factory.NodeKind);
        EXPECT_EQ(s.UserPointDegree, kept(20, 9) ? 12 : factory.UserPointDegree);
        EXPECT_EQ(s.HarmonicNumber, kept(20, 10) ? 7 : factory.HarmonicNumber);
        // A refused divided harmonic point falls back to -1.
        EXPECT_EQ(s.DivHarmonicPoint, kept(20, 12) ? 11 : -1);
        EXPECT_EQ(fields.start, kept(21, 0) ? "30" : "a") << "the period texts stay";
        // A refused file name line falls back to kFactoryFileName, not to the caller's "c".
        EXPECT_EQ(fields.fileName, kept(23, 0) ? "myout.asp" : kFactoryFileName);
        EXPECT_EQ(s.AgeInputMode, kept(24, 0) ? 1 : 0);
        EXPECT_EQ(s.OrbEventsOn, kept(25, 0) ? 1 : 0);
        EXPECT_EQ(s.OrbLimit, kept(25, 1) ? 0.3 : factory.OrbLimit);
    }
}

// Two damaged values: the first is named, both take their factory values,
// and what lies between and after them is read.
TEST(TimeAspectFile, OfTwoDamagedValuesTheFirstIsNamedAndBothTakeTheirFactoryValues) {
    runtime::testing::TempDir dir;
    writeSettingsFile(dir / "good.ikt", usersSettings(), {"30", "31", "myout.asp"});
    auto lines = runtime::readTextLines(dir / "good.ikt");
    ASSERT_NO_FATAL_FAILURE(replaceValue(lines, 1, 3, "nan"));
    ASSERT_NO_FATAL_FAILURE(replaceValue(lines, 20, 5, "256"));
    runtime::writeTextLines(dir / "bad.ikt", lines);
    TimeAspectSettings s;
    SettingsFileFields fields{"a", "b", "c"};
    const SettingsFileRead r = readSettingsFile(dir / "bad.ikt", s, fields);
    EXPECT_EQ(r.badLine, 1);
    EXPECT_EQ(r.refused, "");
    // Cell 3 was the nan. Cell 4 beside it and cell 15 of rowT, in the same line, are read as
    // written.
    EXPECT_EQ(s.PointSelect[rowN][3], selected) << "the factory value";
    EXPECT_EQ(s.PointSelect[rowN][4], notSelected);
    EXPECT_EQ(s.PointSelect[rowT][15], selected);
    EXPECT_EQ(s.NodeKind, TimeAspectSettings{}.NodeKind);
    EXPECT_EQ(s.ProgMethod, 3);
    EXPECT_EQ(s.DivHarmonicPoint, 11);
    EXPECT_EQ(fields.fileName, "myout.asp");
    EXPECT_EQ(s.OrbLimit, 0.3);
}

TEST(TimeAspectFile, AFileThatEndsEarlyKeepsItsLinesAndNamesTheLineItLacks) {
    runtime::testing::TempDir dir;
    const TimeAspectSettings users = usersSettings();
    writeSettingsFile(dir / "good.ikt", users, {"30", "31", "myout.asp"});
    const auto lines = runtime::readTextLines(dir / "good.ikt");
    const TimeAspectSettings factory;
    const struct {
        std::size_t lines;  // kept of the 25
        const char* lacking;
    } cases[] = {
        {0, "感受点設定"},  {3, "感受点設定"}, {19, "計算設定"}, {20, "開始年月日"},
        {22, "ファイル名"}, {23, "年齢入力"},  {24, "許容度"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        runtime::writeTextLines(dir / "short.ikt", std::vector<std::string>(lines.begin(), lines.begin() + c.lines));
        TimeAspectSettings s;
        SettingsFileFields fields{"a", "b", "c"};
        const SettingsFileRead r = readSettingsFile(dir / "short.ikt", s, fields);
        EXPECT_TRUE(r.damaged());
        EXPECT_EQ(r.badLine, static_cast<int>(c.lines));
        EXPECT_EQ(r.lacking, c.lacking);
        for (std::size_t row = 0; row < 5; ++row)
            EXPECT_EQ(s.PointSelect[row], row < c.lines ? users.PointSelect[row] : factory.PointSelect[row]) << row;
        EXPECT_EQ(s.NodeKind, c.lines >= 20 ? 2 : factory.NodeKind);
        EXPECT_EQ(s.DivHarmonicPoint, c.lines >= 20 ? 11 : -1);
        EXPECT_EQ(fields.fileName, c.lines >= 23 ? "myout.asp" : kFactoryFileName);
        EXPECT_EQ(s.AgeInputMode, c.lines >= 24 ? 1 : 0);
        EXPECT_EQ(s.OrbEventsOn, 0);
        EXPECT_EQ(s.OrbLimit, factory.OrbLimit);
    }
}

TEST(TimeAspectFile, AFolderInPlaceOfTheFileGivesTheFactoryValues) {
    runtime::testing::TempDir dir;
    std::filesystem::create_directory(dir / "a.ikt");
    TimeAspectSettings s = usersSettings();
    s.BaseSettei.BUNTEN = 1;
    SettingsFileFields fields{"a", "b", "c"};
    const SettingsFileRead r = readSettingsFile(dir / "a.ikt", s, fields);
    // A folder in the file's place is told apart from a missing file by its own kind.
    EXPECT_EQ(r.kind, SettingsFileRead::Kind::Folder);
    // Unlike a missing file, a folder resets the grids, the options and the file name to factory
    // values, while BUNTEN and the period texts keep the caller's values.
    EXPECT_EQ(s.PointSelect, TimeAspectSettings{}.PointSelect);
    EXPECT_EQ(s.DivHarmonicPoint, -1);
    EXPECT_EQ(s.BaseSettei.BUNTEN, 1);
    EXPECT_EQ(fields.fileName, kFactoryFileName);
    EXPECT_EQ(fields.start, "a");
}

TEST(TimeAspectFile, AFailedWriteKeepsThePreviousFile) {
    runtime::testing::TempDir dir;
    TimeAspectSettings s;
    writeSettingsFile(dir / "a.ikt", s, {"1", "2", "3"});
    const std::string before = runtime::readFileBytes(dir / "a.ikt");
    s.HarmonicNumber = 9;
    {
        // DiskFull makes writes fail only while it lives; the failing write must throw and leave
        // the earlier file byte for byte.
        runtime::testing::DiskFull full;
        EXPECT_THROW(writeSettingsFile(dir / "a.ikt", s, {"1", "2", "3"}), runtime::EInOutError);
    }
    EXPECT_EQ(runtime::readFileBytes(dir / "a.ikt"), before);
}

TEST(Persons, HandedOverRecordsInCivilTimeAndThePlaceFile) {
    runtime::testing::TempDir dir;
    TimeAspectSettings s;
    // 0.375 of a day is nine hours, so the first record's 20001231 23:30:00 reads back as 20010101
    // 08:30:00.
    s.ZoneDays = 0.375;
    runtime::writeTextLines(dir / "NatDTemp.tmp", {"20001231 233000  139.770  035.700 \"東京\",\"A\",\"r\",1",
                                                   "19800101 000000  000.000  000.000 \"x\",\"B\",\"\",0",
                                                   "19800101 000000  000.000  000.000 \"y\",\"C\",\"\",0"});
    // Three records fit, so none are left out; with more than one person, PersonCount is the plain
    // count.
    EXPECT_EQ(BirthTempRead(s, dir.path().string(), {20240506, 70809}), 0);
    EXPECT_EQ(s.PersonCount, 3);
    EXPECT_EQ(s.BirthSet[0].Dymd, 20010101);
    EXPECT_EQ(s.BirthSet[0].Dhms, 83000);
    EXPECT_EQ(s.BirthSet[0].Dnam, "A");
    EXPECT_EQ(s.TransitPlace.Dlon, 0);  // no place file yet
    // With no place name, the row starts with the blank before the latitude, and FloatToStr writes
    // 0 without decimals.
    EXPECT_EQ(placeRowText(s.TransitPlace), " 0N 0E");

    s.TransitPlace.Dlon = 139.77;
    s.TransitPlace.Dlat = 35.7;
    s.TransitPlace.Dnat = "東京";
    s.TransitPlace.Dnay = "都庁";
    // The writer formats the numbers with %4.3f, so 35.7 becomes 35.700; the width of 4 only pads
    // shorter numbers.
    PlaceTempWrite(s, dir.path().string());
    EXPECT_EQ(runtime::readTextLines(dir / "NatPTemp.tmp"),
              (std::vector<std::string>{"139.770", "35.700", "東京", "都庁"}));
    TimeAspectSettings next;
    BirthTempRead(next, dir.path().string(), {20240506, 70809});
    // Read back, FloatToStr gives the shortest form, so 35.700 shows as 35.7; the remark Dnay is
    // not part of the place row.
    EXPECT_EQ(placeRowText(next.TransitPlace), "東京 35.7N 139.77E");
}

TEST(Persons, APlaceFileWhosePlaceIsNoPlaceIsSaidAndThePlaceNotUsed) {
    runtime::testing::TempDir dir;
    const std::string file = dir / "NatPTemp.tmp";
    const struct {
        const char* lon;
        const char* lat;
        const char* said;  // after the file's name
    } cases[] = {
        {"139.770", "95.000", "\n2 行目「東京」：緯度「95.000」は -90 から 90 までの数ではありません。"},
        {"500.000", "35.700", "\n1 行目「東京」：経度「500.000」は -180 から 180 までの数ではありません。"},
        {"nan", "35.700", "\n1 行目「東京」：経度「nan」は -180 から 180 までの数ではありません。"},
        {"1e308", "35.700", "\n1 行目「東京」：経度「1e308」は -180 から 180 までの数ではありません。"},
        {"139.770", "-inf", "\n2 行目「東京」：緯度「-inf」は -90 から 90 までの数ではありません。"},
        {"139.770", "-90.500", "\n2 行目「東京」：緯度「-90.500」は -90 から 90 までの数ではありません。"},
    };
    for (const auto& c : cases) {
        runtime::writeTextLines(file, {c.lon, c.lat, "東京", "都庁"});
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(platform::test::DialogKind::Plain,
                       file + " の次の記録は場所が壊れているため読み込みません。" + c.said);
        TimeAspectSettings s;
        BirthTempRead(s, dir.path().string(), {20240506, 70809});
        EXPECT_EQ(s.TransitPlace.Dlon, 0) << c.lon << " " << c.lat;
        EXPECT_EQ(s.TransitPlace.Dlat, 0) << c.lon << " " << c.lat;
        EXPECT_EQ(s.TransitPlace.Dnat, "") << c.lon << " " << c.lat;
        EXPECT_EQ(dialogs.records().size(), 1u) << c.lon << " " << c.lat;
    }
    // A line of megabytes is repeated cut short.
    runtime::writeTextLines(file, {std::string(10 << 20, '9'), "35.700", "東京", ""});
    {
        platform::test::ScriptedDialogs dialogs;
        // The ten-megabyte longitude is quoted as its first 32 characters and an ellipsis.
        dialogs.expect(platform::test::DialogKind::Plain,
                       file + " の次の記録は場所が壊れているため読み込みません。\n1 行目「東京」：経度「" +
                           std::string(32, '9') + "…」は -180 から 180 までの数ではありません。");
        TimeAspectSettings s;
        BirthTempRead(s, dir.path().string(), {20240506, 70809});
        EXPECT_EQ(s.TransitPlace.Dlat, 0);
    }
    // A place the reader would refuse is never written: the file keeps the last one.
    TimeAspectSettings s;
    // A usable place is written first, so the refused writes after it have a file to leave alone.
    s.TransitPlace = {0, 0, 139.77, 35.7, "", "東京", "都庁", 0, false};
    PlaceTempWrite(s, dir.path().string());
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, an infinity, a longitude past 180 and a latitude below -90 each make PlaceTempWrite
    // return before writing, so the file keeps the last usable place.
    for (const auto& [lon, lat] :
         {std::pair{std::nan(""), 35.7}, std::pair{139.77, inf}, std::pair{500.0, 35.7}, std::pair{139.77, -95.0}}) {
        s.TransitPlace.Dlon = lon;
        s.TransitPlace.Dlat = lat;
        PlaceTempWrite(s, dir.path().string());
        EXPECT_EQ(runtime::readTextLines(file), (std::vector<std::string>{"139.770", "35.700", "東京", "都庁"}))
            << lon << " " << lat;
    }
}

// A place file that is there but cannot be read is named with what is
// wrong with it, not taken for no file. Root reads everything, so as root the
// reading runs in a child process under a user id of no one.
TEST(Persons, APlaceFileThatCannotBeReadIsNamed) {
    namespace fs = std::filesystem;
    using runtime::testing::kNoOne;
    runtime::testing::TempDir dir;
    const std::string file = dir / "NatPTemp.tmp";
    const struct {
        const char* what;
        std::function<void()> put;
        const char* said;  // after the file's full path
    } cases[] = {
        {"not readable",
         [&] {
             runtime::writeTextLines(file, {"139.770", "35.700", "東京", "都庁"});
             fs::permissions(file, fs::perms::none);
         },
         " を読み込めません（読み取りの許可がありません）。"},
        {"a folder", [&] { fs::create_directory(file); }, " はファイルではなくフォルダーです。"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         " はファイルではありません（名前付きパイプなど）。"},
    };
    // As root, file permissions do not stop reading, so the folder is handed to kNoOne and the
    // child drops to that user id before reading.
    const bool root = ::geteuid() == 0;
    if (root) {
        // The child writes said.txt into this folder, so under kNoOne the folder has to be its
        // own.
        ASSERT_EQ(::chown(dir.path().c_str(), kNoOne, kNoOne), 0);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a folder or a pipe here, so the whole entry is removed.
        fs::remove_all(file);
        c.put();
        if (root) {
            ASSERT_EQ(::lchown(file.c_str(), kNoOne, kNoOne), 0);
        }
        const std::string said = dir / "said.txt";
        // A stale answer file from the previous case is removed, so a child that ends early cannot
        // leave an old answer behind.
        fs::remove(said);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No assertion here: what was said and read goes to a file.
            if (root && !runtime::testing::becomeUser(kNoOne)) ::_exit(2);
            // A file that is readable and regular would not test the case, so the child stops here
            // with 3.
            if (::access(file.c_str(), R_OK) == 0 && fs::is_regular_file(file)) ::_exit(3);
            platform::test::ScriptedDialogs dialogs;
            // The dialog text is not fixed here; it is recorded, written to the answer file and
            // compared by the parent.
            dialogs.expect(platform::test::DialogKind::Plain);
            TimeAspectSettings s;
            BirthTempRead(s, dir.path().string(), {20240506, 70809});
            std::ofstream out(said);
            for (const auto& r : dialogs.records()) out << r.text << "\n";
            out << placeRowText(s.TransitPlace) << "\n";
            out.close();
            ::_exit(out ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(runtime::testing::waitForEnd(child, status), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Without another user id, the cases cannot be run as root, so the whole test is skipped.
        if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "NOT RUN: no other user id could be taken";
        ASSERT_NE(WEXITSTATUS(status), 3) << "the file could be read all the same";
        ASSERT_EQ(WEXITSTATUS(status), 0);
        // The message is the prefix, the file's full path, the reason for the case and the
        // sentence giving the fallback place, followed by the place row " 0N 0E".
        EXPECT_EQ(
            runtime::splitLines(runtime::readFileBytes(said)),
            (std::vector<std::string>{"経過地のファイル " + file + c.said + "経過地は 0N 0E になります。", " 0N 0E"}));
    }
    fs::remove_all(file);
}

TEST(Persons, NoRecordGivesOnePersonAtThePresentMoment) {
    runtime::testing::TempDir dir;
    TimeAspectSettings s;
    s.BirthSet[0].Dnam = "前の人";
    EXPECT_EQ(BirthTempRead(s, dir.path().string(), {20240506, 70809}), 0);
    // A single person is stored as -1, not 1, just as a single handed-over record would be.
    EXPECT_EQ(s.PersonCount, -1);
    EXPECT_EQ(s.BirthSet[0].Dymd, 20240506);
    EXPECT_EQ(s.BirthSet[0].Dhms, 70809);
    // Only the date and time of element 0 are set, so the name left in it stays.
    EXPECT_EQ(s.BirthSet[0].Dnam, "前の人");
}

TEST(Persons, AtMostTheCompositesPersonsAreTakenAndTheRestAreCounted) {
    runtime::testing::TempDir dir;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back("19800101 000000  000.000  000.000 \"p\",\"N" + std::to_string(i) + "\",\"\",0");
    runtime::writeTextLines(dir / "NatDTemp.tmp", lines);
    TimeAspectSettings s;
    // 300 records less the 99 left out means maxPersons is 201 here.
    EXPECT_EQ(BirthTempRead(s, dir.path().string(), {20240506, 70809}), 99);
    EXPECT_EQ(s.PersonCount, maxPersons);
    // The first persons are those of the file's start (an eight-bit count
    // would have wrapped at 256 and overwritten them).
    EXPECT_EQ(s.BirthSet[0].Dnam, "N0");
    // Index 200 is the last person taken, at maxPersons - 1.
    EXPECT_EQ(s.BirthSet[200].Dnam, "N200");
}

TEST(Period, EndOfThePeriodByPreset) {
    struct Case {
        const char* start;
        int preset;
        bool age;
        const char* end;
    };
    // The cases trace each branch. A month raises only the month part, giving the unfitted
    // 20010231, and December rolls into the next year. Seven days go through the day number, and
    // -1 leaves the start. Age mode adds years to the number, with bad text read as 0.
    const Case cases[] = {
        {"20010131", presetMonth, false, "20010231"},
        {"20011215", presetMonth, false, "20020115"},
        {"20010228", preset7Days, false, "20010307"},
        {"20010228", presetNone, false, "20010228"},
        {"20010228", preset100Years, false, "21010228"},
        {"30", preset7Days, true, "30.01917"},
        {"30", presetMonth, true, "30.08488"},
        {"0", preset50Years, true, "50"},
        {"abc", presetNone, true, "0"},
    };
    for (const Case& c : cases) {
        std::array<double, 6> parts{};
        // In age mode, parts is left as it was given; only date mode fills it with the end date.
        EXPECT_EQ(periodEndText(c.start, c.preset, c.age, 0.375, parts), c.end) << c.start << " " << c.preset;
    }
}

TEST(Period, FixedEquinoxEpochYearsAndTheirMoment) {
    EXPECT_EQ(fixedEquinoxYear(-5, 30), -530);
    EXPECT_EQ(fixedEquinoxYear(2, 28), 228);
    EXPECT_EQ(fixedEquinoxYear(-2, 5), -205);
    EXPECT_EQ(fixedEquinoxYear(0, 7), 7);
    // Century 20 and year 0 make 2000, so the moment must equal 1 January 2000 at 0:00 in the same
    // zone.
    EXPECT_EQ(fixedEquinoxMoment(20, 0, 1, 0.375), astro::YYMMDDHHMSSCtoEphmerisTime(2000, 1, 1, 0, 0, 0, 0.375, 0));
}

TEST(Period, OutputFileNamesAreCompleted) {
    EXPECT_EQ(completeOutputFileName("timeasp", "/o/out/"), "/o/out/timeasp.asp");
    // An extension is kept as it is, but the output folder is still put in front of a bare name.
    EXPECT_EQ(completeOutputFileName("a.txt", "/o/out/"), "/o/out/a.txt");
    EXPECT_EQ(completeOutputFileName("/x/y/z.asp", "/o/out/"), "/x/y/z.asp");
    // The dot belongs to a folder, so the name still counts as having no extension.
    EXPECT_EQ(completeOutputFileName("/x/y.d/z", "/o/out/"), "/x/y.d/z.asp");
}

// Event lines as the search writes them (five blanks of time block text
// are the layout's own).
TEST(ChartStart, ParametersOfEventLines) {
    const std::string sun = pointGlyph(0), moon = pointGlyph(1), conj = aspectGlyph(0), trine = aspectGlyph(3);
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const std::string body = sun + "n " + trine + moon + "t ";
    const Case cases[] = {
        // Transit, five-minute mode.
        {"2020年12月31日15時35分  " + body, {"20201231", "153500", sun + "n", trine + moon + "t"}},
        // Progressed: no minute.
        {"2020年12月31日15時  　  " + body, {"20201231", "150000", sun + "n", trine + moon + "t"}},
        // A negative year: every column one later.
        {"-0005年03月04日05時10分  " + body, {"-00050304", "051000", sun + "n", trine + moon + "t"}},
        // A header line: only "00".
        {"", {"00"}},
    };
    // parameterWords splits the command line back into words, so each case checks the date, the
    // time and the two event words.
    for (const Case& c : cases) EXPECT_EQ(parameterWords(chartStartParameters(c.line)), c.words) << c.line;
    // The whole text: a blank, the date, the time and two blanks, then the body with its trailing
    // blank dropped and one blank added at the end.
    EXPECT_EQ(chartStartParameters("2020年12月31日15時35分  " + body),
              " 20201231 153500  " + body.substr(0, body.size() - 1) + " ");
}

TEST(ChartStart, ASecondsLineWithPositionsIsCutAtSeventyNineCharacters) {
    std::string body = pointGlyph(0) + "n " + aspectGlyph(0) + pointGlyph(1) + "t ";
    for (int i = 0; i < 8; ++i) body += "  " + pointGlyph(0) + "n " + signGlyph(3) + "12.34";
    const std::string line = "2020年12月31日15時35分07秒  " + body;
    const std::string p = chartStartParameters(line);
    // Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx, so
    // multi-byte glyphs count once.
    std::size_t chars = 0;
    for (const unsigned char c : p) chars += (c & 0xC0) != 0x80;
    EXPECT_EQ(chars, 79u);
    const auto words = parameterWords(p);
    ASSERT_GE(words.size(), 3u);
    // The date and time words are the same as for a minutes line, with seconds written as 00.
    EXPECT_EQ(words[0], "20201231");
    EXPECT_EQ(words[1], "153500");
    EXPECT_EQ(words[2], "7秒");  // the second digit of the seconds and the seconds word
}

}  // namespace
}  // namespace timeasp
