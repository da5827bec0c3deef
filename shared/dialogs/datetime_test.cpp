// The date-time entry dialog, driven as a user drives it.
#include "datetime.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "datetime_testenv.h"
#include "dialogs_test_support.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"

namespace {

using namespace platform::test;
using dialogs::test_support::text;
using dialogs::testing::ProgramFolderEnv;
using platform::qs;
using platform::ss;

struct Result {
    std::uint8_t answer = 9;
    double date = -1, time = -1, dayNumber = -1;
    bool checked = true;
};

Result open(double date, double time, bool showCheck = false, const std::string& checkText = {}) {
    Result r;
    r.answer = dialogs::DyDtDataIn(date, time, 0.375, 0, showCheck, checkText, r.date, r.time, r.dayNumber, r.checked);
    return r;
}

TEST(DateTimeDialog, OpensOnTheGivenMomentInTheSettingsZone) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "日時入力 Ver.1.10");
        EXPECT_EQ(text(f, "Edit1"), "20000101");
        EXPECT_EQ(text(f, "Edit2"), "000000");
        // 2000-01-01 00:00 at +09:00 is 1999-12-31 15:00 universal time.
        EXPECT_EQ(text(f, "StaticText14"), "準ユリウス日51543.625");
        EXPECT_EQ(text(f, "StaticText12"), "2000年1月1日");
        EXPECT_EQ(text(f, "StaticText13"), "0時0分0秒");
        // 2000-01-01 was a Saturday, 1999-12-19 in the Julian calendar.
        EXPECT_EQ(text(f, "StaticText9"), "平成12年01月01日　ユリウス暦1999年12月19日 (土)");
        EXPECT_EQ(text(f, "StaticText10"), "地方時=+09:00 JST");
        EXPECT_EQ(text(f, "StaticText1"), "年月日");
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button41")->text()), "step53");
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button76")->text()), "step76");
        EXPECT_FALSE(find<QCheckBox>(&f, "CheckBox1")->isVisibleTo(&f));
        clickButton(&f, "Button2");
    });
    Result r = open(20000101, 0);
    EXPECT_EQ(r.answer, 0);
    EXPECT_DOUBLE_EQ(r.dayNumber, 51544 - 0.375);
    EXPECT_FALSE(r.checked);
}

TEST(DateTimeDialog, OkReturnsTheEditedDateAndTimeAndTheOpeningDayNumber) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        typeInto(&f, "Edit1", "19991231");
        typeInto(&f, "Edit2", "235959");
        clickButton(&f, "Button71");  // +1 second carries into the next year
        EXPECT_EQ(text(f, "Edit1"), "20000101");
        EXPECT_EQ(text(f, "Edit2"), "0");
        EXPECT_EQ(text(f, "StaticText14"), "準ユリウス日51543.625　　ユリウス日2451544.125");
        clickButton(&f, "Button53");  // +1 month
        clickButton(&f, "Button75");  // +1 hour
        clickButton(&f, "Button1");
    });
    Result r = open(19800115, 123000);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.date, 20000201);
    EXPECT_EQ(r.time, 10000);
    // The day number is that of the opening moment, 1980-01-15 03:30 UT.
    EXPECT_DOUBLE_EQ(r.dayNumber, 44253 + 3.5 / 24);
}

TEST(DateTimeDialog, StepsMoveEachFieldByItsAmount) {
    ProgramFolderEnv env;
    const struct {
        const char* button;
        const char* date;
        const char* time;
    } rows[] = {
        {"Button41", "19000315", "123456"}, {"Button42", "19900315", "123456"}, {"Button43", "19990315", "123456"},
        {"Button44", "20000215", "123456"}, {"Button45", "20000305", "123456"}, {"Button46", "20000314", "123456"},
        {"Button51", "20000316", "123456"}, {"Button52", "20000325", "123456"}, {"Button53", "20000415", "123456"},
        {"Button54", "20010315", "123456"}, {"Button55", "20100315", "123456"}, {"Button56", "21000315", "123456"},
        {"Button61", "20000315", "23456"},  {"Button62", "20000315", "113456"}, {"Button63", "20000315", "122456"},
        {"Button64", "20000315", "123356"}, {"Button65", "20000315", "123446"}, {"Button66", "20000315", "123455"},
        {"Button71", "20000315", "123457"}, {"Button72", "20000315", "123506"}, {"Button73", "20000315", "123556"},
        {"Button74", "20000315", "124456"}, {"Button75", "20000315", "133456"}, {"Button76", "20000315", "223456"},
    };
    ModalDriver windows;
    windows.expect("Form93", [&](platform::Form& f) {
        for (const auto& row : rows) {
            typeInto(&f, "Edit1", "20000315");
            typeInto(&f, "Edit2", "123456");
            clickButton(&f, row.button);
            EXPECT_EQ(text(f, "Edit1"), row.date) << row.button;
            EXPECT_EQ(text(f, "Edit2"), row.time) << row.button;
        }
        clickButton(&f, "Button2");
    });
    open(20000315, 123456);
}

TEST(DateTimeDialog, CancelAndCloseBoxAnswerZeroEvenAfterAConfirmedOpening) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button1"); });
    windows.expect("Form93", [](platform::Form& f) { closeBox(f); });
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button1"); });
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button2"); });
    EXPECT_EQ(open(20000101, 0).answer, 1);
    EXPECT_EQ(open(20000101, 0).answer, 0);
    EXPECT_EQ(open(20000101, 0).answer, 1);
    EXPECT_EQ(open(20000101, 0).answer, 0);
}

TEST(DateTimeDialog, ZeroDateAndTimeOpenOnTheClock) {
    ProgramFolderEnv env;
    FixedClock clock({2026, 12, 14, 9, 5, 7, 0});
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        EXPECT_EQ(text(f, "Edit1"), "20261214");
        EXPECT_EQ(text(f, "Edit2"), "090507");
        clickButton(&f, "Button1");
    });
    Result r = open(0, 0);
    EXPECT_EQ(r.date, 20261214);
    EXPECT_EQ(r.time, 90507);
}

TEST(DateTimeDialog, DayNumberBelowZeroShowsTheJulianDayAtOpening) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        // 1800-01-01 09:00 at +09:00 is 1800 January 1.0 UT, JD 2378496.5.
        EXPECT_EQ(text(f, "StaticText14"), "ユリウス日2378496.5");
        clickButton(&f, "Button2");
    });
    Result r = open(18000101, 90000);
    EXPECT_DOUBLE_EQ(r.dayNumber, -21504);
}

TEST(DateTimeDialog, CheckBoxCarriesTheCallersQuestion) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        auto* box = find<QCheckBox>(&f, "CheckBox1");
        EXPECT_TRUE(box->isVisibleTo(&f));
        EXPECT_EQ(ss(box->text()), "新しいタブに");
        clickButton(&f, "CheckBox1");
        clickButton(&f, "Button1");
    });
    EXPECT_TRUE(open(20000101, 0, true, "新しいタブに").checked);
}

// What the date and time boxes must hold to confirm: a day of the calendar
// (leap years by the Gregorian rule, negative years too) and a time of the
// clock. Anything else is refused in a box naming the box, and the window
// stays open with the typing as it was.
TEST(DateTimeBoxes, OnlyACalendarDateAndAClockTimeAreAMoment) {
    struct Case {
        const char* date;
        const char* time;
        const char* problem;  // empty: accepted
    };
    const Case cases[] = {
        {"20240229", "235959", ""},
        {"-20001231", "0", ""},
        {"15821010", "512", ""},
        {" 19800115 ", "000000", ""},
        {"20240230", "120000", "「年月日」の「20240230」は暦にない日付です。"},
        {"19000229", "120000", "「年月日」の「19000229」は暦にない日付です。"},
        {"20241301", "120000", "「年月日」の「20241301」は暦にない日付です。"},
        {"20240100", "120000", "「年月日」の「20240100」は暦にない日付です。"},
        {"20000101", "081500193557", "「時分秒」の「081500193557」は時刻にありません（時は0～23、分と秒は0～59）。"},
        {"20000101", "240000", "「時分秒」の「240000」は時刻にありません（時は0～23、分と秒は0～59）。"},
        {"20000101", "126000", "「時分秒」の「126000」は時刻にありません（時は0～23、分と秒は0～59）。"},
        {"20000101", "120060", "「時分秒」の「120060」は時刻にありません（時は0～23、分と秒は0～59）。"},
        {"2000o101", "0",
         "「年月日」の「2000o101」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。"},
        {"", "0", "「年月日」の「」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。"},
        {"20000101.5", "0",
         "「年月日」の「20000101.5」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。"},
        {"20000101", "-5",
         "「時分秒」の「-5」は時刻として読めません。時分秒を6桁までの数字（例 123000）で入れてください。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::dateTimeBoxProblem(c.date, c.time, "年 月 日", "時　分　秒"), c.problem)
            << c.date << " " << c.time;
}

TEST(DateTimeDialog, OkWithNoCalendarDateOrClockTimeIsRefusedAndTheTypingKept) {
    ProgramFolderEnv env;
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Warning, "「年月日」の「20240230」は暦にない日付です。");
    boxes.expect(DialogKind::Warning,
                 "「年月日」の「2000o101」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。");
    boxes.expect(DialogKind::Warning, "「時分秒」の「081500193557」は時刻にありません（時は0～23、分と秒は0～59）。");
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        typeInto(&f, "Edit1", "20240230");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(text(f, "Edit1"), "20240230");
        typeInto(&f, "Edit1", "2000o101");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        typeInto(&f, "Edit1", "20240229");
        typeInto(&f, "Edit2", "081500193557");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(text(f, "Edit2"), "081500193557");
        f.grab().save(qs(dialogs::testing::picturePath("Form93-refused.png")));
        typeInto(&f, "Edit2", "081500");
        clickButton(&f, "Button1");
    });
    const Result r = open(20000101, 0);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.date, 20240229);
    EXPECT_EQ(r.time, 81500);
    EXPECT_EQ(boxes.records().size(), 3u);
}

TEST(LunarMonthTable, MissingPassesSilentlyBadShowsTheFileNameAndCaption) {
    ProgramFolderEnv env;
    ScriptedDialogs boxes;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button2"); });
    open(20000101, 0);  // no table: no message

    std::string numbers;
    for (int i = 0; i < 3801; ++i) numbers += std::to_string(i * 7) + (i % 10 == 9 ? "\r\n" : " ");
    env.put("sys/KTSQ%B.DAT", numbers);
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button2"); });
    open(20000101, 0);
    EXPECT_EQ(dialogs::KEB32tavocommA1::tq[3800], 3800 * 7);

    env.put("sys/KTSQ%B.DAT", "1 2 3 x 5\r\n");
    boxes.expect(DialogKind::Plain, env.sys() + "KTSQ%B.DAT 読込エラー");
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button2"); });
    open(20000101, 0);

    env.put("sys/KTSQ%B.DAT", "1 2 3\r\n");  // too few numbers
    boxes.expect(DialogKind::Plain, env.sys() + "KTSQ%B.DAT 読込エラー");
    windows.expect("Form93", [](platform::Form& f) { clickButton(&f, "Button2"); });
    open(20000101, 0);
}

TEST(DateTimeDialog, RendersLegibly) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form93", [](platform::Form& f) {
        clickButton(&f, "Button51");
        f.grab().save(qs(dialogs::testing::picturePath("Form93.png")));
        EXPECT_EQ(platform::test::clippedTexts(&f), std::vector<std::string>{});
        clickButton(&f, "Button2");
    });
    open(19890107, 123000, true, "確認");
}

}  // namespace
