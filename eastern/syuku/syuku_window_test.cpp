// The lunar-mansion window over a test program folder: start-up, settings,
// the pages on screen (written as PNG into the build folder) and printer,
// the commands, the hidden export button and the year export.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "eastern/common/page_test_support.h"
#include "eastern/common/window_test_support.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "readings.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"
#include "syukuwindow.h"

namespace KEB32syuku1 {
namespace {

using platform::test::DialogKind;

constexpr const char* kTokyo = "19840301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1";
constexpr const char* kSydney = "19840301 030000  151.210 -033.870 \"シドニー\",\"鈴木一郎\",\"\",0";

// Keeps every text the page drew.
class RecordingForm : public TForm1 {
public:
    std::vector<std::string> texts;
    bool drew(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
    bool drewStarting(const std::string& t) const {
        for (const std::string& s : texts)
            if (s.rfind(t, 0) == 0) return true;
        return false;
    }

protected:
    void textDrawn(const std::string& text, int, int, int) override { texts.push_back(text); }
};

class SyukuWindow : public eastern::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        clock.set({2025, 1, 15, 7, 8, 9, 0});
        std::filesystem::create_directories(dir / "out");
        std::filesystem::copy_file(std::string(KEB32_LUNAR_TABLES) + "/KTSQ%b.dat", sys("KTSQ%b.dat"));
        astro::UtavoBaseSettei s = basicSettings();
        s.OUTPUTDAT = dir / "out/";
        astro::testing::writeProgramFolderSettings(s, dir.path());
    }
    void handOver(const char* record = kTokyo) { runtime::writeTextLines(dir / "NatDTemp.tmp", {record}); }
    void settings(const std::string& text) { std::ofstream(sys("KEB32Syuku.ikt"), std::ios::binary) << text; }
    static void save(const QImage& img, const std::string& name) {
        img.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name + ".png"));
    }
};

TEST_F(SyukuWindow, StartUpTakesTheSubjectAndTheStoredMethod) {
    handOver();
    RecordingForm f;
    f.CRTOut();  // the start-up's page was drawn before the recorder was in place
    EXPECT_EQ(f.Caption(), "宿曜    Ｖolarin ＱＮ");
    EXPECT_EQ(f.DataName, "山田花子");
    // The hand-over record is in universal time: 03:00 UT is 12:00 JST.
    EXPECT_EQ(f.DataTime, 120000);
    EXPECT_TRUE(f.drew("A.D.1984年3月1日12時0分 LT=(JST)"));
    EXPECT_EQ(f.Settings, syuku::SyukuSettings{});
    EXPECT_EQ(f.CalendarStart, 20250115);
    EXPECT_FALSE(f.Button4->isEnabled());
    EXPECT_FALSE(f.Button9->isVisibleTo(&f));
    // 1984-03-01 is day 29 of the first lunar month (the new year fell on
    // 2 February 1984): 29 + 24 = 53, mansion 26 (壁).
    EXPECT_EQ(f.Result.lunar.month, 1);
    EXPECT_EQ(f.Result.lunar.day, 29);
    EXPECT_EQ(f.NatalMansion, 26);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(f.drew("旧暦1984年1月29日"));
    EXPECT_TRUE(f.drew("壁宿 (へき)"));
    EXPECT_TRUE(f.drewStarting("法として"));
    EXPECT_TRUE(f.drew("出生地  東京   N35.68  E139.75"));
}

TEST_F(SyukuWindow, SettingsAreCheckedAndTheMethodIsStored) {
    handOver();
    settings("0 0 29 5");
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);  // the count the program does not take
    TForm1 f;
    EXPECT_EQ(f.Settings, (syuku::SyukuSettings{0, 0, 27, 0}));
    f.RadioGroup1->Item(2)->click();
    EXPECT_EQ(f.Settings.method, 2);
    EXPECT_EQ(syuku::readSyukuSettings(std::string(dir / "sys/KEB32Syuku.ikt")).method, 2);
    EXPECT_GE(f.NatalMansion, 1);
    // The equal division of the Moon's longitude.
    EXPECT_EQ(f.NatalMansion, syuku::mansionOfEqualDivision(27, f.Result.moonLongitude));
}

// A settings file that cannot be read whole is named in one message by its
// full path and the line; the window uses the values the file's rule keeps,
// the start leaves the file as it is, and the first write keeps it as
// ".bak" before replacing it. A sound file is written without a ".bak".
TEST_F(SyukuWindow, ADamagedSettingsFileIsNamedAndKeptAsBakBeforeTheFirstWrite) {
    handOver();
    const std::string path = sys("KEB32Syuku.ikt");
    const struct {
        std::string text;
        syuku::SyukuSettings used;
        const char* where;  // in the message
    } cases[] = {
        {"     8421504\r\n         255\r\n 28\r\n nan\r\n", {0xFFFFFF, 0, 28, 0}, " 4 行目"},
        {"     8421504\r\n         255\r\n 29\r\n 2\r\n", {8421504, 255, 27, 2}, " 3 行目"},
        {"     8421504\r\n    16777216\r\n 28\r\n 2\r\n", {8421504, 0, 28, 2}, " 2 行目"},
        {"     8421504\r\n         255\r\n", {8421504, 255, 27, 0}, " 2 行目"},
        {"", {0xFFFFFF, 0, 27, 0}, "空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        settings(c.text);
        std::filesystem::remove(path + ".bak");
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        TForm1 f;
        eastern::testing::expectOneDamagedFileMessage(dlg, path, c.where);
        EXPECT_EQ(f.Settings, c.used);
        EXPECT_EQ(eastern::testing::fileBytes(path), c.text);
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        f.RadioGroup1->Item(1)->click();
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.text);
        syuku::SyukuSettings written = c.used;
        written.method = 1;
        EXPECT_EQ(syuku::readSyukuSettings(path), written);
        f.RadioGroup1->Item(2)->click();  // the ".bak" is the damaged file still
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.text);
    }
    std::filesystem::remove(path + ".bak");
    settings("     8421504\r\n         255\r\n 28\r\n 2\r\n");
    platform::test::ScriptedDialogs dlg;  // no message
    TForm1 f;
    EXPECT_EQ(f.Settings, (syuku::SyukuSettings{8421504, 255, 28, 2}));
    f.RadioGroup1->Item(1)->click();
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_EQ(syuku::readSyukuSettings(path).method, 1);
}

// Two running programs that read one damaged settings file each save: the
// first keeps the damaged original as ".bak", the second finds the first
// one's sound file and writes over it without touching the ".bak". A ".bak"
// of other contents (the user's own) is never written over: the damaged file
// takes the next free name, and the message gives it.
TEST_F(SyukuWindow, TwoWindowsSavingOneDamagedFileKeepItsOriginalAndNoOtherBakIsWrittenOver) {
    handOver();
    const std::string path = sys("KEB32Syuku.ikt");
    const std::string damaged = "     8421504\r\n         255\r\n 29\r\n 2\r\n";
    const auto said = [&](const char* backup) {
        return path +
               " の 3 行目の宿数「29」は 27 から 28 までの番号ではないため使えません。"
               "このファイルは使える値のほかは初期値で始め、設定を変えて書き込むときに " +
               backup + " として残します。";
    };
    settings(damaged);
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, said(".bak"));
    dlg.expect(DialogKind::Plain, said(".bak"));
    {
        TForm1 first;
        TForm1 second;
        first.RadioGroup1->Item(1)->click();
        second.RadioGroup1->Item(2)->click();
    }
    EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), damaged);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak.1"));
    EXPECT_EQ(syuku::readSyukuSettings(path), (syuku::SyukuSettings{8421504, 255, 27, 2}));

    const std::string users = "my own copy\r\n";
    eastern::testing::writeFileBytes(path + ".bak", users);
    settings(damaged);
    dlg.expect(DialogKind::Plain, said(".bak.1"));
    {
        TForm1 f;
        f.RadioGroup1->Item(1)->click();
    }
    EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), users);
    EXPECT_EQ(eastern::testing::fileBytes(path + ".bak.1"), damaged);
    EXPECT_EQ(dlg.pending(), 0u);
}

TEST_F(SyukuWindow, SouthernPlaceAndTheMoonLine) {
    handOver(kSydney);
    settings("16777215 0 27 1");
    RecordingForm f;
    f.CRTOut();
    EXPECT_TRUE(f.drew("出生地  シドニー   S-33.87  E151.21"));
    EXPECT_TRUE(f.drewStarting("実月位置"));
}

// A subject born outside the ephemeris file under a longitude method: the
// page says the moment lies outside the file and shows no Moon and no mansion.
TEST_F(SyukuWindow, SubjectOutsideTheEphemerisFileHasNoMoonAndNoMansion) {
    for (const char* record : {"17500301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1",
                               "24500301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1"}) {
        for (const char* stored : {"16777215 0 27 1", "16777215 0 28 2"}) {
            handOver(record);
            settings(stored);
            RecordingForm f;
            f.CRTOut();
            EXPECT_EQ(f.NatalMansion, 0) << record << " " << stored;
            EXPECT_TRUE(f.drew("実月位置 範囲外")) << record << " " << stored;
            EXPECT_EQ(std::count_if(f.texts.begin(), f.texts.end(),
                                    [](const std::string& t) { return t.rfind("実月位置", 0) == 0; }),
                      1)
                << record;
            EXPECT_TRUE(f.drewStarting("この日時は")) << record << " " << stored;
            EXPECT_FALSE(f.drewStarting("法として")) << record;
        }
    }
}

// A name of 40 full-width characters ends before the Moon's line, the
// lunar-date lines before the right column, on the screen and on paper: the
// page differs from a short name's only in the name's field. Pictures and a
// PDF are kept in the build folder.
TEST_F(SyukuWindow, ALongNameIsCutBeforeTheMoonLineOnScreenAndPaper) {
    settings("16777215 0 27 1");
    handOver(("19840301 030000  139.750  035.683 \"東京\",\"" + eastern::testing::longName() + "\",\"\",1").c_str());
    TForm1 f;
    handOver();
    TForm1 shortName;
    ASSERT_EQ(f.DataName, eastern::testing::longName());
    const auto nameField = [](const TForm1& page) {
        const int C = page.Unit, m = page.PrintMargin;
        return QRect(QPoint(2 * C + m - 1, C + m - C / 2), QPoint(12 * C - C / 2 + m, 2 * C + m - 1));
    };
    for (TForm1* form : {&f, &shortName}) {
        form->SetClientSize(900, 700);
        form->CRTOut();
    }
    const QImage screen = f.Image1->Picture();
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(screen, shortName.Image1->Picture(), nameField(f)), 0);
    save(screen, "syuku_long_name");

    const QImage paper = eastern::testing::printedPage(f);
    const QImage shortPaper = eastern::testing::printedPage(shortName);
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(paper, shortPaper, nameField(f)), 0);
    save(paper, "syuku_long_name_printed");

    const std::string pdf = eastern::testing::printedPdf("syuku_long_name.pdf", [&] { f.Button3->click(); });
    EXPECT_FALSE(pdf.empty());
}

TEST_F(SyukuWindow, MouseUpCounterShowsTheExportButtonOnTheSixth) {
    TForm1 f;
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    f.MouseUpCounter = 5;
    f.FormMouseUp(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 1, 1);
    EXPECT_EQ(f.MouseUpCounter, 5);
    f.FormMouseUp(Qt::LeftButton, all, 1, 1);
    EXPECT_TRUE(f.Button9->isVisibleTo(&f));
    f.FormMouseUp(Qt::LeftButton, all, 1, 1);
    EXPECT_FALSE(f.Button9->isVisibleTo(&f));
    EXPECT_EQ(f.MouseUpCounter, 0);
}

TEST_F(SyukuWindow, CalendarStepsByMonthAndShowsFourMonths) {
    handOver();
    RecordingForm f;
    f.resize(1000, 760);
    f.Button2->click();
    EXPECT_TRUE(f.Button4->isEnabled());
    f.Button4->click();
    EXPECT_EQ(f.CalendarStart, 20241201);
    f.CalendarStart = 20251101;
    f.texts.clear();
    f.Button5->click();
    f.texts.clear();
    f.Button4->click();
    for (const char* m : {"2025年 11月", "2025年 12月", "2026年 1月", "2026年 2月"})
        EXPECT_TRUE(f.drewStarting(m)) << m;
    EXPECT_FALSE(f.drewStarting("2026年 3月"));
    // The subject's lunar date stays on the wheel after the calendar.
    EXPECT_EQ(f.Result.lunar.day, 29);
    save(f.Image1->Picture(), "syuku_calendar");
}

TEST_F(SyukuWindow, WheelPagesRenderForBothCounts) {
    handOver();
    {
        TForm1 f;
        f.resize(1000, 760);
        f.CRTOut();
        const QImage& img = f.Image1->Picture();
        EXPECT_EQ(f.Image1->width(), 1000 - kButtonStrip);
        EXPECT_EQ(QColor(img.pixel(img.width() - 2, img.height() - 2)), QColor(Qt::white));
        save(img, "syuku_wheel27");
    }
    settings("16777215 0 28 0");
    TForm1 f;
    f.resize(1000, 760);
    f.CRTOut();
    EXPECT_EQ(f.Settings.count, 28);
    // The 28 table: 1 January day 29: 29 + 25 = 54, mansion 26 (室).
    EXPECT_EQ(f.NatalMansion, 26);
    save(f.Image1->Picture(), "syuku_wheel28");
}

// A damaged lunar-month table is named as such in the one error box of the
// start, which ends there as for any table it cannot read.
TEST_F(SyukuWindow, ADamagedLunarMonthTableIsNamedAsDamagedAndEndsTheStartUp) {
    handOver();
    const std::string good = eastern::testing::fileBytes(sys("KTSQ%b.dat"));
    for (const auto& damage : eastern::testing::fileDamages()) {
        SCOPED_TRACE(damage.name);
        eastern::testing::writeFileBytes(sys("KTSQ%b.dat"), damage.bytes(good));
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedFileMessage(sys("KTSQ%b.dat")));
        TForm1 f;
        EXPECT_EQ(f.CalendarStart, 0);  // the steps after the table did not run
        EXPECT_EQ(f.SubjectDayNumber, 0);
    }
}

// A damaged ephemeris file is named in one Japanese error box, whatever
// draws the page again; the Moon is not read, the page is drawn and says
// that the file is damaged, not that the moment lies outside it.
TEST_F(SyukuWindow, ADamagedEphemerisFileIsNamedInOneMessage) {
    handOver();
    settings("16777215 0 28 2");  // a longitude method: the Moon is read
    for (const auto& damage : eastern::testing::ephemerisDamages()) {
        SCOPED_TRACE(damage.name);
        const std::string ephemeris = useDamagedEphemeris(damage);
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedEphemerisMessage(ephemeris));
        RecordingForm f;
        eastern::testing::redrawAsAUserDoes(f, [&] { f.CRTOut(); }, "syuku_damaged_ephemeris.png");
        EXPECT_EQ(dlg.records().size(), 1u);
        EXPECT_NE(f.Result.moonCode, 0);
        EXPECT_TRUE(f.drew("A.D.1984年3月1日12時0分 LT=(JST)"));
        // The column's lines of twelve characters.
        for (const std::string& line : syuku::cutReadingLines("暦表ファイルが壊れています"))
            EXPECT_TRUE(f.drew(line)) << line;
        EXPECT_FALSE(f.drewStarting("この日時は"));
    }
}

// A folder in place of the ephemeris file is named once as the ephemeris
// file by its full path and what stands there, not as a file that is not
// found.
TEST_F(SyukuWindow, AFolderInPlaceOfTheEphemerisFileIsNamedInOneMessage) {
    handOver();
    settings("16777215 0 28 2");  // a longitude method: the Moon is read
    const std::string ephemeris = useFolderAsEphemeris();
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, eastern::testing::folderEphemerisMessage(ephemeris));
    RecordingForm f;
    eastern::testing::redrawAsAUserDoes(f, [&] { f.CRTOut(); }, "syuku_folder_ephemeris.png");
    EXPECT_EQ(dlg.records().size(), 1u);
    EXPECT_NE(f.Result.moonCode, 0);
    EXPECT_FALSE(f.drewStarting("この日時は"));
}

TEST_F(SyukuWindow, PrintedPageIsWrittenThroughThePrintDialog) {
    handOver();
    TForm1 f;
    const std::string pdf = eastern::testing::printedPdf("syuku_page.pdf", [&] { f.Button3->click(); });
    EXPECT_FALSE(f.Printing);
    EXPECT_GT(pdf.size(), 5000u);
}

TEST_F(SyukuWindow, YearExportAndItsBadInput) {
    handOver();
    TForm1 f;
    const std::filesystem::path out = dir / "out/KEB32syukucal.txt";
    // Each refusal says what to type; nothing is written.
    const std::string wanted = "西暦の年を半角の数字で入れてください（例 2025）。";
    struct Case {
        std::optional<std::string> typed;  // nothing: the box is cancelled
        std::string message;
    };
    const Case cases[] = {
        {std::nullopt, "年が入力されなかったので、カレンダーファイルは出力しませんでした。出力するには、" + wanted},
        {"", "年が入っていません。" + wanted},
        {"20x3", "年の「20x3」は整数として読めません。" + wanted},
        {"２０２３", "年の「２０２３」は整数として読めません。" + wanted},
        {"2023.5", "年の「2023.5」は整数として読めません。" + wanted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform::test::ScriptedDialogs dlg;
        auto& input = dlg.expect(DialogKind::Input, "Year");
        if (c.typed)
            input.typeText(*c.typed);
        else
            input.cancel();
        dlg.expect(DialogKind::Error, c.message);
        f.Button9->click();
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    {
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText("2023");
        f.Button9->click();
    }
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(f.CalendarStart, 20230101);
    const std::vector<std::string> lines = runtime::readTextLines(std::string(out));
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(lines[0], "宿曜カレンダー  9    JST  2025/01/15");
    EXPECT_EQ(lines[2], "  2023年 1月");
    EXPECT_EQ(runtime::utf8ToSjis(lines[4]).size(), 70u);
}

}  // namespace
}  // namespace KEB32syuku1
