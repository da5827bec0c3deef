// The Nine Star Ki window over a test program folder: start-up, settings,
// commands, keys, the page in each colour scheme and printing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <filesystem>

#include "boards.h"
#include "eastern/common/page_test_support.h"
#include "eastern/common/window_test_support.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/textfile.h"
#include "sangensettings.h"
#include "sangenwindow.h"

namespace KEB32sangen1 {
namespace {

using platform::test::DialogKind;

constexpr const char* kRecord = "19840301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1";

class SangenWindow : public eastern::testing::WindowTest {
protected:
    void handOver() { runtime::writeTextLines(dir / "NatDTemp.tmp", {kRecord}); }
    std::string settingsFile() { return sys("KEB32Sangen.ikt"); }
};

QKeyEvent press(int key, const char* text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, key, mods, QString::fromUtf8(text));
}

TEST_F(SangenWindow, FirstStartWithoutSettingsFile) {
    platform::test::ScriptedDialogs dlg;  // no message
    TForm1 f;
    EXPECT_EQ(f.Caption(), "三元九星　 Ｖolarin ＱＮ");
    EXPECT_EQ(f.Longitude, 135.0);
    EXPECT_TRUE(f.SchemeItems[0]->Checked());
    EXPECT_FALSE(f.SchemeItems[1]->Checked());
    EXPECT_TRUE(f.ModeItems[0]->Checked());
    EXPECT_EQ(f.CalendarMode, 0);
    EXPECT_EQ(f.FontName, "ＭＳ ゴシック");
    EXPECT_EQ(f.NatalStar, 1);
    EXPECT_TRUE(f.StarItems[0]->Checked());
    EXPECT_EQ(f.DisplayDate, 20240506);
    EXPECT_EQ(f.DisplayTime, 70809);
    EXPECT_EQ(f.Pillars.code, 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SangenWindow, HandedOverSubjectGivesTheNatalStar) {
    handOver();
    TForm1 f;
    EXPECT_EQ(f.DataName, "山田花子");
    // 1984-03-01 12:00 JST: after 立春 of 1984, the 甲子 year of 七赤.
    EXPECT_EQ(f.NatalStar, 7);
    EXPECT_TRUE(f.StarItems[6]->Checked());
}

// Keeps every text the page drew.
class RecordingForm : public TForm1 {
public:
    std::vector<std::string> texts;
    bool drew(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }

protected:
    void textDrawn(const std::string& text, int, int, int) override { texts.push_back(text); }
};

// A subject born outside the ephemeris file has no natal star: no star is
// ticked, and the page shows the display moment's pillars with the message
// of a moment outside the file where the readings would stand.
TEST_F(SangenWindow, SubjectOutsideTheEphemerisFileHasNoNatalStar) {
    for (const char* record : {"17500301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1",
                               "24500301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1"}) {
        runtime::writeTextLines(dir / "NatDTemp.tmp", {record});
        platform::test::ScriptedDialogs dlg;  // no message box
        RecordingForm f;
        f.CRTOut();
        EXPECT_EQ(f.NatalStar, TForm1::kNoNatalStar) << record;
        for (int i = 0; i < 9; ++i) EXPECT_FALSE(f.StarItems[static_cast<std::size_t>(i)]->Checked()) << record;
        EXPECT_EQ(f.Pillars.code, 0);
        EXPECT_TRUE(f.drew("この日時は暦表ファイルの範囲外です")) << record;
        EXPECT_FALSE(f.drew("一番掛け　過去現在目的")) << record;
        // A star chosen from the menu brings the readings back.
        f.NatalClick(4);
        f.texts.clear();
        f.CRTOut();
        EXPECT_FALSE(f.drew("この日時は暦表ファイルの範囲外です")) << record;
        EXPECT_TRUE(f.drew("一番掛け　過去現在目的")) << record;
    }
}

TEST_F(SangenWindow, SettingsFileIsReadAtStartAndWrittenByTheCommands) {
    sangen::SangenSettings s;
    s.longitude = 130.4;
    s.scheme = 1;
    s.place = "福岡";
    s.mode = 2;
    s.nenshinden = 1;
    s.fontName = "ＭＳ 明朝";
    sangen::writeSangenSettings(settingsFile(), s);
    TForm1 f;
    EXPECT_EQ(f.Longitude, 130.4);
    EXPECT_TRUE(f.SchemeItems[1]->Checked());
    EXPECT_TRUE(f.ModeItems[2]->Checked());
    EXPECT_EQ(f.PlaceName, "福岡");
    EXPECT_EQ(f.Nenshinden, 1);
    EXPECT_EQ(f.FontName, "ＭＳ 明朝");
    f.SchemeItems[2]->Click();
    f.ModeItems[3]->Click();
    f.Nenshinden1->Click();
    EXPECT_TRUE(f.SchemeItems[2]->Checked());
    EXPECT_FALSE(f.SchemeItems[1]->Checked());
    const sangen::SangenSettings back = sangen::readSangenSettings(settingsFile(), "x");
    EXPECT_EQ(back.scheme, 2);
    EXPECT_EQ(back.mode, 3);
    EXPECT_EQ(back.nenshinden, 0);
    EXPECT_EQ(back.place, "福岡");
}

TEST_F(SangenWindow, FontDialogChoosesTheFaceAndCancelChangesNothing) {
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Font, "ＭＳ ゴシック").cancel();
    dlg.expect(DialogKind::Font, "ＭＳ ゴシック").chooseFont("Noto Serif CJK JP");
    f.Font1->Click();
    EXPECT_EQ(f.FontName, "ＭＳ ゴシック");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    f.Font1->Click();
    EXPECT_EQ(f.FontName, "Noto Serif CJK JP");
    EXPECT_EQ(sangen::readSangenSettings(settingsFile(), "x").fontName, "Noto Serif CJK JP");
}

TEST_F(SangenWindow, UnreadableSettingsFileIsAnIoErrorAndEndsTheStartUp) {
    runtime::writeTextLines(settingsFile(), {"東経135度", "0", "", "0", "0", ""});
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error);
    TForm1 f;
    EXPECT_NE(dlg.records()[0].text.find("KEB32Sangen.ikt"), std::string::npos);
    EXPECT_FALSE(f.SchemeItems[0]->Checked());  // the marks were never set
}

// A settings file that is damaged is named as such, in the one error box of
// the start, which ends there as for any settings file it cannot read.
TEST_F(SangenWindow, ADamagedSettingsFileIsNamedAsDamagedAndEndsTheStartUp) {
    sangen::SangenSettings s;
    s.place = "福岡";
    sangen::writeSangenSettings(settingsFile(), s);
    const std::string good = eastern::testing::fileBytes(settingsFile());
    for (const auto& damage : eastern::testing::fileDamages()) {
        SCOPED_TRACE(damage.name);
        eastern::testing::writeFileBytes(settingsFile(), damage.bytes(good));
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedFileMessage(settingsFile()));
        TForm1 f;
        EXPECT_FALSE(f.SchemeItems[0]->Checked());  // the marks were never set
    }
}

// A damaged ephemeris file is named in one Japanese error box, whatever
// draws the page again; the page says that the file is damaged (not that
// the moment lies outside it), and the rest of the start goes on.
TEST_F(SangenWindow, ADamagedEphemerisFileIsNamedInOneMessage) {
    handOver();
    sangen::SangenSettings s;
    s.scheme = 1;
    sangen::writeSangenSettings(settingsFile(), s);
    for (const auto& damage : eastern::testing::ephemerisDamages()) {
        SCOPED_TRACE(damage.name);
        const std::string ephemeris = useDamagedEphemeris(damage);
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedEphemerisMessage(ephemeris));
        RecordingForm f;
        eastern::testing::redrawAsAUserDoes(f, [&] { f.Forward1->Click(); }, "sangen_damaged_ephemeris.png");
        EXPECT_EQ(dlg.records().size(), 1u);
        EXPECT_TRUE(f.drew("暦表ファイルが壊れています"));
        EXPECT_FALSE(f.drew(eastern::kOutsideEphemerisLine));
        EXPECT_EQ(f.NatalStar, TForm1::kNoNatalStar);
        EXPECT_TRUE(f.SchemeItems[1]->Checked());
    }
}

// A folder in place of the ephemeris file is named once as the ephemeris
// file by its full path and what stands there, not as a file that is not
// found.
TEST_F(SangenWindow, AFolderInPlaceOfTheEphemerisFileIsNamedInOneMessage) {
    handOver();
    const std::string ephemeris = useFolderAsEphemeris();
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, eastern::testing::folderEphemerisMessage(ephemeris));
    RecordingForm f;
    eastern::testing::redrawAsAUserDoes(f, [&] { f.Forward1->Click(); }, "sangen_folder_ephemeris.png");
    EXPECT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(f.NatalStar, TForm1::kNoNatalStar);
    EXPECT_FALSE(f.drew(eastern::kOutsideEphemerisLine));
}

TEST_F(SangenWindow, FailedSettingsWriteIsShownAndTheValueStays) {
    TForm1 f;
    f.tavoBaseSettei.SYSTEMDAT = dir / "missing/folder/";
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error);
    f.SchemeItems[1]->Click();
    EXPECT_EQ(f.ColorScheme, 1);
}

TEST_F(SangenWindow, TwelveStepsForwardAreExactlyOneDay) {
    TForm1 f;
    f.DisplayDate = 20231231;
    f.DisplayTime = 235959;
    for (int i = 0; i < 12; ++i) f.Forward1->Click();
    EXPECT_EQ(f.DisplayDate, 20240101);
    EXPECT_EQ(f.DisplayTime, 235959);
    for (int i = 0; i < 12; ++i) f.Back1->Click();
    EXPECT_EQ(f.DisplayDate, 20231231);
    EXPECT_EQ(f.DisplayTime, 235959);
    f.Now1->Click();
    EXPECT_EQ(f.DisplayDate, 20240506);
}

TEST_F(SangenWindow, CalendarModeChangesOnlyTheDayAndHourStarsAndTheDirection) {
    TForm1 f;
    f.DisplayDate = 20240115;  // a winter day, far from the solstice's 甲子 days
    f.DisplayTime = 120000;
    f.CRTOut();
    const eastern::SexagenaryResult zero = f.Pillars;
    for (int mode = 1; mode <= 3; ++mode) {
        f.ModeItems[static_cast<std::size_t>(mode)]->Click();
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(f.Pillars.pillars[static_cast<std::size_t>(p)].stem,
                      zero.pillars[static_cast<std::size_t>(p)].stem);
            EXPECT_EQ(f.Pillars.pillars[static_cast<std::size_t>(p)].branch,
                      zero.pillars[static_cast<std::size_t>(p)].branch);
        }
        EXPECT_EQ(f.Pillars.pillars[0].star, zero.pillars[0].star);
        EXPECT_EQ(f.Pillars.pillars[1].star, zero.pillars[1].star);
    }
}

TEST_F(SangenWindow, NewLongitudeMovesOnlyTheDayBoundary) {
    TForm1 f;
    f.DisplayDate = 20240506;
    f.DisplayTime = 225000;  // 22:50 JST: 23:00 local mean time is reached east of 137.5
    f.CRTOut();
    const int day = f.Pillars.pillars[eastern::pillarDay].index;
    f.Longitude = 140.0;
    f.CRTOut();
    EXPECT_EQ(f.DisplayDate, 20240506);
    EXPECT_EQ(f.DisplayTime, 225000);
    EXPECT_EQ(f.Pillars.pillars[eastern::pillarDay].index, (day + 1) % 60);
}

// A place-list line whose longitude cannot be read is no place: 場所設定
// never offers it, so the settings file never stores a longitude of 0 for it.
TEST_F(SangenWindow, PlaceSettingNeverTakesALongitudeThePlaceListCannotRead) {
    runtime::writeTextLines(sys("NATALPO.jpn"),
                            {"nan,35,ナン,", "1e400,35,遠く,", ",35,経度なし,", "135.5,34.7,大阪,"});
    TForm1 f;
    platform::test::ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain);
    platform::test::ModalDriver windows;
    windows.expect("Form97", [](platform::Form& w) {
        auto* list = w.findChild<platform::ListBox*>("ListBox1");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Items(), (std::vector<std::string>{"  ", "大阪"}));
        list->SetItemIndex(1);
        list->OnDblClick();
    });
    f.Place1->Click();
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_EQ(f.Longitude, 135.5);
    EXPECT_EQ(f.PlaceName, "大阪");
    EXPECT_EQ(sangen::readSangenSettings(settingsFile(), "x").longitude, 135.5);
}

// A place typed off the globe is refused with the value named, and the
// place and the settings file stay: the file never holds a longitude its
// reader cannot take back.
TEST_F(SangenWindow, PlaceSettingRefusesATypedPlaceOffTheGlobeAndKeepsItsPlace) {
    const struct {
        const char *latitude, *longitude, *named;
    } typed[] = {{"35", "500", "経度 500 "}, {"35", "-180.5", "経度 -180.5 "}, {"95", "135", "緯度 95 "}};
    runtime::writeTextLines(sys("NATALPO.jpn"), {"135.5,34.7,大阪,"});
    for (const auto& c : typed) {
        SCOPED_TRACE(c.longitude);
        TForm1 f;
        f.Longitude = 135.5;
        f.PlaceName = "大阪";
        f.writeSettings();
        const std::string before = eastern::testing::fileBytes(settingsFile());
        platform::test::ScriptedDialogs boxes;
        boxes.expect(DialogKind::Warning);
        platform::test::ModalDriver windows;
        windows.expect("Form97", [&](platform::Form& w) {
            platform::test::typeInto(&w, "Edit1", c.latitude);
            platform::test::typeInto(&w, "Edit2", c.longitude);
            platform::test::clickButton(&w, "Button1");
        });
        f.Place1->Click();
        ASSERT_EQ(boxes.records().size(), 1u);
        EXPECT_EQ(boxes.records()[0].text.rfind(c.named, 0), 0u) << boxes.records()[0].text;
        EXPECT_EQ(f.Longitude, 135.5);
        EXPECT_EQ(f.PlaceName, "大阪");
        EXPECT_EQ(eastern::testing::fileBytes(settingsFile()), before);
    }
}

TEST_F(SangenWindow, StepKeysInTheirThreeFormsAndTheKeypad) {
    TForm1 f;
    struct Row {
        int key;
        const char* text;
        double date, time;
    };
    const Row rows[] = {
        {Qt::Key_S, "s", 20240507, 70800}, {Qt::Key_S, "S", 20240507, 70800}, {Qt::Key_S, "ﾄ", 20240507, 70800},
        {Qt::Key_Z, "z", 20240429, 70800}, {Qt::Key_Q, "Q", 20240506, 60800}, {Qt::Key_2, "ﾌ", 20240506, 70900},
        {Qt::Key_1, "!", 20240506, 70700}, {Qt::Key_M, "m", 20240506, 70809},
    };
    for (const Row& r : rows) {
        f.DisplayDate = 20240506;
        f.DisplayTime = 70809;
        QKeyEvent e = press(r.key, r.text);
        f.FormKeyPress(e);
        EXPECT_EQ(f.DisplayDate, r.date) << r.text;
        EXPECT_EQ(f.DisplayTime, r.time) << r.text;
    }
    // Keypad 3: the natal star only, the moment stays.
    f.DisplayDate = 20240506;
    f.DisplayTime = 70809;
    QKeyEvent down = press(Qt::Key_3, "3", Qt::KeypadModifier);
    f.FormKeyPress(down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_3, Qt::KeypadModifier, QStringLiteral("3"));
    f.FormKeyUp(up);
    EXPECT_EQ(f.NatalStar, 3);
    EXPECT_TRUE(f.StarItems[2]->Checked());
    EXPECT_FALSE(f.StarItems[0]->Checked());
    EXPECT_EQ(f.DisplayTime, 70809);
    // The main keyboard's 1 steps the moment and leaves the natal star.
    QKeyEvent one = press(Qt::Key_1, "1");
    f.FormKeyPress(one);
    QKeyEvent oneUp(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    f.FormKeyUp(oneUp);
    EXPECT_EQ(f.NatalStar, 3);
    EXPECT_EQ(f.DisplayTime, 70700);
}

TEST_F(SangenWindow, PageInEachColourSchemeShowsTheBoardsWithTheNatalCellReversed) {
    handOver();
    TForm1 f;
    f.resize(1120, 760);
    f.DisplayDate = 20240506;
    f.DisplayTime = 120000;
    for (int scheme = 0; scheme < 3; ++scheme) {
        f.SchemeItems[static_cast<std::size_t>(scheme)]->Click();
        const QImage& img = f.Image1->Picture();
        const SchemeColours col = schemeColours(scheme);
        EXPECT_EQ(QColor(img.pixel(img.width() - 3, img.height() - 3)), platform::toQColor(col.background));
        const int u = f.Unit;
        const int c = static_cast<int>(2 * u);
        for (int i = 0; i < 4; ++i) {
            const int centre = f.Pillars.pillars[static_cast<std::size_t>(i)].star;
            const int k = sangen::NatalPalace(f.NatalStar, centre);
            const int x = static_cast<int>(1.8 * u) + c * (k % 3) + c / 6 + 1;
            const int y = static_cast<int>(1.8 * u + 9 * i * u) + c * (k / 3) + 3;
            EXPECT_EQ(QColor(img.pixel(x, y)), platform::toQColor(col.foreground)) << "board " << i;
            const int other = (k + 1) % 9;
            EXPECT_EQ(QColor(img.pixel(static_cast<int>(1.8 * u) + c * (other % 3) + c / 6 + 1,
                                       static_cast<int>(1.8 * u + 9 * i * u) + c * (other / 3) + 3)),
                      platform::toQColor(col.background))
                << "board " << i;
        }
        img.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/sangen_page_" + std::to_string(scheme) +
                                        ".png"));
    }
}

TEST_F(SangenWindow, PrintedPageIsWrittenThroughThePrintDialog) {
    handOver();
    TForm1 f;
    const std::string pdf = eastern::testing::printedPdf("sangen_page.pdf", [&] { f.Print1->Click(); });
    EXPECT_FALSE(f.Printing);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GT(pdf.size(), 10000u);
}

// On paper the four boards keep the screen's frame: every star name is cut
// at its cell, the right frame is the screen's share of a cell wide and no
// cell reaches past the board.
TEST_F(SangenWindow, PrintedBoardsKeepTheirFrame) {
    handOver();
    TForm1 f;
    const QImage paper = eastern::testing::printedPage(f);
    paper.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/sangen_page_printed.png"));
    const SchemeColours col = schemeColours(f.ColorScheme);
    const QRgb fg = platform::toQColor(col.foreground).rgb() & 0xFFFFFF;
    const QRgb bg = platform::toQColor(col.background).rgb() & 0xFFFFFF;
    const double u = f.Unit;
    const int c = static_cast<int>(2 * u), m = f.PrintMargin;
    const int frame = std::max(2, c / 10);
    for (int i = 0; i < 4; ++i) {
        const int left = static_cast<int>(1.8 * u) + m, top = static_cast<int>(1.8 * u + 9 * i * u) + m;
        for (int row = 0; row < 3; ++row) {
            const int y = top + c * row + c / 2;
            for (int x = left + 3 * c; x < left + 3 * c + frame; ++x)
                EXPECT_EQ(paper.pixel(x, y) & 0xFFFFFF, fg) << "board " << i << " row " << row << " x " << x;
            EXPECT_EQ(paper.pixel(left + 3 * c + frame + 1, y) & 0xFFFFFF, bg) << "board " << i << " row " << row;
        }
        EXPECT_EQ(paper.pixel(left + c / 2, top + 3 * c + c / 10 + 1) & 0xFFFFFF, bg) << "board " << i;
    }
}

TEST_F(SangenWindow, DateInputTakesTheConfirmedMomentAndCancelChangesNothing) {
    TForm1 f;
    platform::test::ModalDriver windows;
    windows.expect("Form93", [](platform::Form& w) {
        platform::test::typeInto(&w, "Edit1", "19991231");
        platform::test::typeInto(&w, "Edit2", "235900");
        platform::test::clickButton(&w, "Button2");  // 中止
    });
    windows.expect("Form93", [](platform::Form& w) {
        platform::test::typeInto(&w, "Edit1", "19991231");
        platform::test::typeInto(&w, "Edit2", "235900");
        platform::test::clickButton(&w, "Button1");  // 決定
    });
    f.DateInput1->Click();
    EXPECT_EQ(f.DisplayDate, 20240506);
    EXPECT_EQ(f.DisplayTime, 70809);
    f.DateInput1->Click();
    EXPECT_EQ(f.DisplayDate, 19991231);
    EXPECT_EQ(f.DisplayTime, 235900);
    // 23:59 at 135 degrees east is already the next sexagenary day.
    EXPECT_EQ(f.Pillars.pillars[eastern::pillarDay].index, 54);
}

TEST_F(SangenWindow, VersionBoxNamesTheProgram) {
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    f.Version1->Click();
    EXPECT_NE(dlg.records()[0].text.find("\n         三元九星 Ver.10.00\n"), std::string::npos);
}

}  // namespace
}  // namespace KEB32sangen1
