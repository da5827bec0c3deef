// The birth-record entry dialog, driven as a user drives it.
#include "natalentry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "datetime_testenv.h"
#include "dialogs_test_support.h"
#include "placemap.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"

namespace {

using namespace platform::test;
using dialogs::NatalDataRecord;
using dialogs::test_support::text;
using dialogs::testing::ProgramFolderEnv;
using platform::qs;
using platform::ss;

NatalDataRecord sample() {
    NatalDataRecord r;
    r.Dymd = 19800115;
    r.Dhms = 123000;
    r.Dlon = 139.767;
    r.Dlat = 35.683;
    r.Dnam = "山田太郎";
    r.Dnat = "東京";
    r.Dnay = "備考";
    r.Dsex = 1;
    return r;
}

TEST(BirthRecordEntry, OkReturnsEveryFieldFromTheDialog) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "出生データ入力 Ver.11.00");
        EXPECT_EQ(text(f, "Edit1"), "19800115");
        EXPECT_EQ(text(f, "Edit2"), "123000");
        EXPECT_EQ(text(f, "Edit3"), "139.767");
        EXPECT_EQ(text(f, "StaticText12"), "1980年1月15日");
        EXPECT_EQ(text(f, "StaticText13"), "12時30分0秒");
        EXPECT_EQ(find<QComboBox>(&f, "ComboBox1")->currentIndex(), 1);
        EXPECT_EQ(ss(find<QComboBox>(&f, "ComboBox1")->itemText(2)), "中性");
        typeInto(&f, "Edit5", "鈴木花子");
        clickButton(&f, "Button51");  // +1 day
        EXPECT_EQ(text(f, "Edit1"), "19800116");
        typeInto(&f, "Edit2", "512");  // 00:05:12
        typeInto(&f, "Edit6", "メモ");
        typeInto(&f, "Edit7", "横浜");
        typeInto(&f, "Edit3", "139.6380");
        typeInto(&f, "Edit4", " 35.4437 ");
        pickItem(&f, "ComboBox1", 2);
        clickButton(&f, "Button1");
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dymd, 19800116);
    EXPECT_EQ(r.Dhms, 512);
    EXPECT_EQ(r.Dnam, "鈴木花子");
    EXPECT_EQ(r.Dnat, "横浜");
    EXPECT_EQ(r.Dnay, "メモ");
    EXPECT_DOUBLE_EQ(r.Dlon, 139.638);
    EXPECT_DOUBLE_EQ(r.Dlat, 35.4437);
    EXPECT_EQ(r.Dsex, 2);
}

TEST(BirthRecordEntry, ShowsTheEraLineOfTheEnteredDate) {
    ProgramFolderEnv env;
    const struct {
        const char* date;
        const char* era;
    } rows[] = {
        {"19890107", "昭和64年01月07日　ユリウス暦1988年12月25日 (土)"},
        {"19890108", "平成元年01月08日　ユリウス暦1988年12月26日 (日)"},
        {"18680522", "慶応4年閏04月01日　ユリウス暦1868年05月10日 (金)"},
        {"20190501", "令和元年05月01日　ユリウス暦2019年04月18日 (水)"},
    };
    ModalDriver windows;
    windows.expect("Form96", [&](platform::Form& f) {
        for (const auto& row : rows) {
            typeInto(&f, "Edit1", row.date);
            EXPECT_EQ(text(f, "StaticText9"), row.era) << row.date;
        }
        clickButton(&f, "Button2");
    });
    dialogs::NatalDataIn(sample());
}

TEST(BirthRecordEntry, APastedDateIsTheDateStored) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        // Text put in without any key: the paste of a mouse.
        find<QLineEdit>(&f, "Edit1")->setText(qs("19991231"));
        find<QLineEdit>(&f, "Edit2")->setText(qs("235959"));
        EXPECT_EQ(text(f, "StaticText12"), "1999年12月31日");
        clickButton(&f, "Button1");
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dymd, 19991231);
    EXPECT_EQ(r.Dhms, 235959);
}

TEST(BirthRecordEntry, CoordinatesThatAreNotNumbersAreReportedOnOk) {
    ProgramFolderEnv env;
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Warning, "経度緯度が数値ではありません");
    boxes.expect(DialogKind::Warning, "経度緯度が数値ではありません");
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        typeInto(&f, "Edit3", "139度");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        typeInto(&f, "Edit3", "139.5");
        typeInto(&f, "Edit4", "");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        typeInto(&f, "Edit4", "-33.5");
        clickButton(&f, "Button1");
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_TRUE(r.Dcan);
    EXPECT_DOUBLE_EQ(r.Dlon, 139.5);
    EXPECT_DOUBLE_EQ(r.Dlat, -33.5);
}

// OK with a date that is no day of the calendar, a time that is no time of
// the clock, or a text the file cannot carry: a box names the field, the
// dialog stays open with everything typed, and what is fixed is stored.
TEST(BirthRecordEntry, OkRefusesWhatTheRecordCannotHoldAndKeepsTheTyping) {
    ProgramFolderEnv env;
    const struct {
        const char* name;
        bool csv;
        const char* box;
        const char* text;
        const char* message;
    } rows[] = {
        {"no calendar date", false, "Edit1", "20240230", "「生年月日」の「20240230」は暦にない日付です。"},
        {"no number", false, "Edit1", "",
         "「生年月日」の「」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。"},
        {"no clock time", false, "Edit2", "081500193557",
         "「生時分秒」の「081500193557」は時刻にありません（時は0～23、分と秒は0～59）。"},
        {"quote-comma in a NAT remark", false, "Edit6", "a\",",
         "「備考」の文字はこのファイルに書けません。二重引用符とカンマの並び（\","
         "）、改行、シフトJISにない文字は書けず、"
         "長さにも限りがあります。直してから決定してください。"},
        {"comma in a CSV name", true, "Edit5", "山田,太郎",
         "「姓名」の文字はこのファイルに書けません。CSV ファイルにはカンマ（,）と二重引用符（\"）が書けません。"
         "直してから決定してください。"},
        {"quote-comma-quote in a NAT place", false, "Edit7", "a\",\"b",
         "「出生地」の文字はこのファイルに書けません。二重引用符とカンマの並び（\","
         "）、改行、シフトJISにない文字は書けず、"
         "長さにも限りがあります。直してから決定してください。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedDialogs boxes;
        const std::string box = row.box;
        if (box != "Edit1" && box != "Edit2") boxes.expect(DialogKind::Plain);  // the warning while typing
        boxes.expect(DialogKind::Warning, row.message);
        ModalDriver windows;
        windows.expect("Form96", [&](platform::Form& f) {
            typeInto(&f, "Edit5", "鈴木花子");
            typeInto(&f, row.box, row.text);
            clickButton(&f, "Button1");
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(text(f, row.box), row.text);
            f.grab().save(qs(dialogs::testing::picturePath(std::string("Form96-refused-") + row.box + ".png")));
            EXPECT_EQ(text(f, "Edit5") == "鈴木花子", box != "Edit5");
            typeInto(&f, row.box, box == "Edit1" ? "20240229" : box == "Edit2" ? "235959" : "直した");
            clickButton(&f, "Button1");
        });
        const NatalDataRecord r = dialogs::NatalDataIn(sample(), row.csv);
        EXPECT_TRUE(r.Dcan);
        EXPECT_EQ(r.Dymd, box == "Edit1" ? 20240229 : 19800115);
        EXPECT_EQ(r.Dhms, box == "Edit2" ? 235959 : 123000);
        EXPECT_FALSE(dialogs::natalRecordProblem(r, row.csv).has_value());
    }
}

TEST(BirthRecordEntry, WarnsForEveryCharacterTheTargetFormatCannotCarry) {
    ProgramFolderEnv env;
    const struct {
        const char* name;
        bool csv;
        const char* box;
        const char* text;
        bool warns;
    } rows[] = {
        {"quote-comma in the name", false, "Edit5", "a\",b", true},
        {"quote-comma in the remark", false, "Edit6", "a\",b", true},
        {"quote-comma-quote in the place", false, "Edit7", "a\",\"b", true},
        {"comma in a NAT place", false, "Edit7", "港区,東京", false},
        {"comma in a CSV place", true, "Edit7", "港区,東京", true},
        {"comma in a CSV name", true, "Edit5", "山田,太郎", true},
        {"comma in a CSV remark", true, "Edit6", "a,b", true},
        {"quote in a CSV name", true, "Edit5", "\"太郎", true},
        {"no Shift-JIS form", false, "Edit5", "😀", true},
        {"plain text", true, "Edit6", "メモ", false},
    };
    for (const auto& row : rows) {
        ScriptedDialogs boxes;
        if (row.warns) boxes.expect(DialogKind::Plain, "保存できない文字があります");
        ModalDriver windows;
        windows.expect("Form96", [&](platform::Form& f) {
            typeInto(&f, row.box, row.text);
            clickButton(&f, "Button2");
        });
        dialogs::NatalDataIn(sample(), row.csv);
        EXPECT_EQ(boxes.records().size(), row.warns ? 1u : 0u) << row.name;
    }
    // A template that holds such text warns once per field while opening.
    NatalDataRecord bad = sample();
    bad.Dnam = "a\",b";
    bad.Dnay = "c\",d";
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain, "保存できない文字があります");
    boxes.expect(DialogKind::Plain, "保存できない文字があります");
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) { clickButton(&f, "Button2"); });
    dialogs::NatalDataIn(bad);
}

TEST(BirthRecordEntry, NoChosenSexIsStoredAsAValueTheReadersReadBack) {
    ProgramFolderEnv env;
    NatalDataRecord unknown = sample();
    unknown.Dsex = 7;
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        EXPECT_EQ(find<QComboBox>(&f, "ComboBox1")->currentIndex(), -1);
        clickButton(&f, "Button1");
    });
    NatalDataRecord r = dialogs::NatalDataIn(unknown);
    ASSERT_TRUE(r.Dcan);
    NatalDataRecord back;
    ASSERT_TRUE(dialogs::parseNatalRecordLine(dialogs::natalRecordLineNAT(r), back));
    EXPECT_EQ(back.Dsex, r.Dsex);
    EXPECT_EQ(r.Dsex, 0);
}

TEST(BirthRecordEntry, CancelAfterStepsReturnsTheSteppedMomentUnconfirmed) {
    ProgramFolderEnv env;
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        clickButton(&f, "Button61");  // -10 hours
        EXPECT_EQ(text(f, "Edit2"), "23000");
        clickButton(&f, "Button46");  // -1 day
        typeInto(&f, "Edit5", "変更");
        clickButton(&f, "Button2");
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_FALSE(r.Dcan);
    EXPECT_EQ(r.Dymd, 19800114);
    EXPECT_EQ(r.Dhms, 23000);
    EXPECT_EQ(r.Dnam, "山田太郎");
}

TEST(BirthRecordEntry, ATemplateWithoutADateOpensOnTheClock) {
    ProgramFolderEnv env;
    FixedClock clock({2026, 12, 14, 9, 5, 7, 0});
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        EXPECT_EQ(text(f, "Edit1"), "20261214");
        EXPECT_EQ(text(f, "Edit2"), "090507");
        closeBox(f);
    });
    NatalDataRecord blank;
    blank.Dhms = 120000;  // ignored with a date of 0
    NatalDataRecord r = dialogs::NatalDataIn(blank);
    EXPECT_FALSE(r.Dcan);
    EXPECT_EQ(r.Dymd, 20261214);
    EXPECT_EQ(r.Dhms, 90507);
}

TEST(BirthRecordEntry, DayNumberOfZeroOrLessShowsTheJulianDay) {
    ProgramFolderEnv env;
    NatalDataRecord old = sample();
    old.Dymd = 18581117;  // 09:00 at +09:00 is day 0 exactly
    old.Dhms = 90000;
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        EXPECT_EQ(text(f, "StaticText14"), "ユリウス日2400000.5");
        clickButton(&f, "Button2");
    });
    dialogs::NatalDataIn(old);
}

TEST(BirthRecordEntry, APlaceFromTheListFillsThePlaceBoxes) {
    ProgramFolderEnv env;
    env.putText("sys/NATALPO.jpn", "135.5023,34.6937,大阪,府庁\r\n");
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        clickButton(&f, "Button3");
        EXPECT_EQ(text(f, "Edit7"), "大阪");
        EXPECT_EQ(text(f, "Edit3"), "135.5023");
        EXPECT_EQ(text(f, "Edit4"), "34.6937");
        EXPECT_EQ(text(f, "Edit6"), "備考");  // the place's remark is not taken
        f.grab().save(qs(dialogs::testing::picturePath("Form96.png")));
        EXPECT_EQ(platform::test::clippedTexts(&f), std::vector<std::string>{});
        clickButton(&f, "Button1");
    });
    windows.expect("Form97", [](platform::Form& f) {
        auto* l = find<platform::ListBox>(&f, "ListBox1");
        l->SetItemIndex(1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(l, &enter);
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_EQ(r.Dnat, "大阪");
    EXPECT_DOUBLE_EQ(r.Dlon, 135.5023);
}

TEST(BirthRecordEntry, AClickOnTheWorldMapGivesItsCalibratedPlace) {
    ProgramFolderEnv env;
    env.putText("sys/NATALPO.jpn", "135.5023,34.6937,大阪,府庁\r\n");
    QImage world(dialogs::mapAreaWidth, dialogs::mapAreaHeight, QImage::Format_RGB32);
    world.fill(Qt::blue);
    world.save(qs(env.sys() + "g/KTSM000.BMP"), "BMP");
    // 1.75 pixels a degree, longitude 0 at column 322, latitude 0 at row 200.
    env.put("sys/g/KTSM000.g2", "322 200 1.75 1.75\r\n");
    ModalDriver windows;
    windows.expect("Form96", [](platform::Form& f) {
        clickButton(&f, "Button3");
        clickButton(&f, "Button1");
    });
    windows.expect("Form97", [](platform::Form& f) { clickButton(&f, "Button3"); });
    windows.expect("Form98", [](platform::Form& f) {
        auto* image = find<platform::Image>(&f, "Image1");
        QPoint at(567, 137);  // (567-322)/1.75 = 140 E, (200-137)/1.75 = 36 N
        QMouseEvent move(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, image->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(image, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, image->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(image, &release);
        clickButton(&f, "Button20");
    });
    NatalDataRecord r = dialogs::NatalDataIn(sample());
    EXPECT_TRUE(r.Dcan);
    EXPECT_DOUBLE_EQ(r.Dlon, 140);
    EXPECT_DOUBLE_EQ(r.Dlat, 36);
    EXPECT_EQ(r.Dnat, "");
}

}  // namespace
