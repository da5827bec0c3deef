// The Four Pillars windows over a test program folder: start-up, the texts
// file, the menus, the colour sets and their window, the explanation window,
// the page's two tables in two colour sets, and printing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <filesystem>

#include "eastern/common/page_test_support.h"
#include "eastern/common/window_test_support.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/numbers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "siccolor.h"
#include "sichuwindow.h"
#include "sicsetu.h"

namespace KEB32sichu1 {
namespace {

namespace fs = std::filesystem;
using platform::test::DialogKind;
using platform::test::ModalDriver;

// Universal time 1984-03-01 03:00 = 12:00 at +9 hours, Tokyo.
constexpr const char* kRecord = "19840301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1";
constexpr const char* kSouthern = "19840301 030000  151.200 -033.860 \"シドニー\",\"南の人\",\"\",0";

// A colour set with six distinct colours: 大吉, 小吉, 大凶, 小凶, background, line.
constexpr sichu::ColourSet kNightSet = {0x00FFFF, 0x00FF00, 0xFF00FF, 0x0080FF, 0x400000, 0xFFFFFF};

// Records each text with its position.
class Probe : public TForm1 {
public:
    struct Drawn {
        std::string text;
        int x, y, height;
    };
    std::vector<Drawn> drawn;
    const Drawn* find(const std::string& text) const {
        for (const Drawn& d : drawn)
            if (d.text == text) return &d;
        return nullptr;
    }
    const Drawn* findAt(int y, const std::string& text) const {
        for (const Drawn& d : drawn)
            if (d.y == y && d.text == text) return &d;
        return nullptr;
    }

protected:
    void textDrawn(const std::string& text, int x, int y, int height) override {
        drawn.push_back({text, x, y, height});
    }
};

std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) lines.push_back("L" + std::to_string(k));
    return lines;
}

// Pixels of one colour inside a rectangle of a picture.
int pixelsOf(const QImage& img, const QRect& r, platform::TColor colour) {
    const QRgb want = platform::toQColor(colour).rgb();
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
}

class SichuWindow : public eastern::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fs::copy_file(SICHU_TEXTS_FILE, sys("四柱.dat"));
        runtime::writeTextLines(dir / "NatDTemp.tmp", {kRecord});
    }
    std::string savePng(const QImage& img, const std::string& name) {
        const std::string path = std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name;
        img.save(QString::fromStdString(path));
        return path;
    }
};

// Opens the colour window of set `set` and registers the set as it stands
// (登録, then 閉じる).
void registerUnchanged(TForm1& f, int set) {
    ModalDriver windows;
    windows.expect("Form3", [](platform::Form& w) {
        platform::test::clickButton(&w, "Button7");
        platform::test::clickButton(&w, "Button8");
    });
    f.ColourEditItems[static_cast<std::size_t>(set)]->Click();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(SichuWindow, StartUpReadsNamesSetZeroAndTexts) {
    runtime::writeTextLines(sys("Sichucc.ikt"), {"昼", "夜", "", "印刷用", "五番"});
    platform::test::ScriptedDialogs dlg;  // no message
    TForm1 f;
    EXPECT_EQ(f.Caption(), "四柱推命　  Ｖolarin ＱＮ");
    EXPECT_EQ(f.DataName, "山田花子");
    EXPECT_EQ(f.ChosenYear, 2024);
    EXPECT_TRUE(f.ChartShown);
    EXPECT_EQ(f.CurrentSet, 0);
    EXPECT_EQ(f.Colours, sichu::kDefaultColours);
    const char* names[] = {"昼", "夜", "", "印刷用", "五番"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.ColourSelectItems[i]->Caption(), names[i]);
        EXPECT_EQ(f.ColourEditItems[i]->Caption(), names[i]);
        EXPECT_EQ(f.ColourSelectItems[i]->Checked(), i == 0);
    }
    EXPECT_TRUE(f.LuckCut1->Checked());
    EXPECT_FALSE(f.Dorrin1->Checked());
    EXPECT_FALSE(f.Dorrin);
    EXPECT_EQ(f.Texts.stem[0], "大きな木のようにまっすぐ伸びようとする人。向上心が強く、曲がったことを好みません。");
    EXPECT_EQ(f.Texts.star[57], "日柱に強い気を持ち、一度決めたら譲らない激しさがあります。");
    // Top-level captions of the menu bar in their order.
    std::vector<std::string> bar;
    for (QAction* a : f.MainMenu1->actions()) bar.push_back(platform::ss(a->text()));
    EXPECT_EQ(bar, (std::vector<std::string>{"出生変更", "流年-", "流年+", "説明", "印刷", "色指定", "色設定",
                                             "ﾊﾞｰｼﾞｮﾝ", "終了"}));
    EXPECT_EQ(f.VersionItem1->Caption(), "ﾊﾞｰｼﾞｮﾝ");
    EXPECT_EQ(f.Dorrin1->Caption(), "dorrin Mode");
    // Without the names file, the default names.
    fs::remove(sys("Sichucc.ikt"));
    TForm1 g;
    EXPECT_EQ(g.ColourEditItems[2]->Caption(), "設定３");
}

TEST_F(SichuWindow, AMissingOrShortTextsFileGivesTheErrorBoxAndSkipsTheRest) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "short");
        if (missing)
            fs::remove(sys("四柱.dat"));
        else
            runtime::writeTextLines(sys("四柱.dat"), numbered(sichu::kTextLineCount - 1));
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error);
        TForm1 f;
        ASSERT_EQ(dlg.records().size(), 1u);
        EXPECT_NE(dlg.records()[0].text.find("四柱.dat"), std::string::npos);
        EXPECT_FALSE(f.ChartShown);  // CRTOut of the start-up did not run
        EXPECT_TRUE(f.LuckCut1->Checked());
    }
}

// A damaged texts file is named as such in the one error box of the start,
// which skips the rest of the start as for a short file.
TEST_F(SichuWindow, ADamagedTextsFileIsNamedAsDamagedAndSkipsTheRest) {
    const std::string good = eastern::testing::fileBytes(sys("四柱.dat"));
    for (const auto& damage : eastern::testing::fileDamages()) {
        SCOPED_TRACE(damage.name);
        eastern::testing::writeFileBytes(sys("四柱.dat"), damage.bytes(good));
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedFileMessage(sys("四柱.dat")));
        TForm1 f;
        EXPECT_FALSE(f.ChartShown);  // CRTOut of the start-up did not run
        EXPECT_TRUE(f.LuckCut1->Checked());
    }
}

// A damaged ephemeris file is named in one Japanese error box, whatever
// draws the page again; the page says that the file is damaged, not that
// the moment lies outside it.
TEST_F(SichuWindow, ADamagedEphemerisFileIsNamedInOneMessage) {
    for (const auto& damage : eastern::testing::ephemerisDamages()) {
        SCOPED_TRACE(damage.name);
        const std::string ephemeris = useDamagedEphemeris(damage);
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, eastern::testing::damagedEphemerisMessage(ephemeris));
        Probe f;
        eastern::testing::redrawAsAUserDoes(f, [&] { f.CRTOut(); }, "sichu_damaged_ephemeris.png");
        EXPECT_EQ(dlg.records().size(), 1u);
        EXPECT_FALSE(f.ChartShown);
        EXPECT_NE(f.find("暦表ファイルが壊れています"), nullptr);
        EXPECT_EQ(f.find(eastern::kOutsideEphemerisLine), nullptr);
    }
}

// A folder in place of the ephemeris file is named once as the ephemeris
// file by its full path and what stands there, not as a file that is not
// found.
TEST_F(SichuWindow, AFolderInPlaceOfTheEphemerisFileIsNamedInOneMessage) {
    const std::string ephemeris = useFolderAsEphemeris();
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, eastern::testing::folderEphemerisMessage(ephemeris));
    Probe f;
    eastern::testing::redrawAsAUserDoes(f, [&] { f.CRTOut(); }, "sichu_folder_ephemeris.png");
    EXPECT_EQ(dlg.records().size(), 1u);
    EXPECT_FALSE(f.ChartShown);
    EXPECT_EQ(f.find(eastern::kOutsideEphemerisLine), nullptr);
}

TEST_F(SichuWindow, ColourSelectLoadsASetAndChecksItsItem) {
    sichu::writeColourSet(sys("Sichuc1.ikt"), kNightSet);
    runtime::writeTextLines(sys("Sichuc2.ikt"), {"1 2 3"});  // short: defaults, and said
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    f.ColourSelectItems[1]->Click();
    EXPECT_EQ(f.CurrentSet, 1);
    EXPECT_EQ(f.Colours, kNightSet);
    EXPECT_EQ(f.Chart.godColour[sichu::kNoGod], 0xFFFFFFu);  // the day stem's god keeps the line colour
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.ColourSelectItems[i]->Checked(), i == 1) << i;
    dlg.expect(DialogKind::Plain);
    f.ColourSelectItems[2]->Click();
    eastern::testing::expectOneDamagedFileMessage(dlg, sys("Sichuc2.ikt"), " 1 行目");
    EXPECT_EQ(f.Colours, sichu::kDefaultColours);
    EXPECT_TRUE(f.ColourSelectItems[2]->Checked());
    EXPECT_FALSE(f.ColourSelectItems[1]->Checked());
}

TEST_F(SichuWindow, ClosingTheColourWindowWithoutRegisteringKeepsTheStoredSet) {
    sichu::writeColourSet(sys("Sichuc2.ikt"), kNightSet);
    const std::string stored = runtime::readFileBytes(sys("Sichuc2.ikt"));
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Colour).chooseColour(0x0000FF);
    dlg.expect(DialogKind::Colour).chooseColour(0x00FF00);
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form3", [&](platform::Form& w) {
        auto& form = dynamic_cast<KEB32siccolor::TForm3&>(w);
        EXPECT_EQ(form.Caption(), "色設定");
        EXPECT_EQ(form.EditedSet, 2);
        EXPECT_EQ(form.Colours, kNightSet);
        EXPECT_EQ(platform::ss(form.Edit1->text()), "設定３");
        EXPECT_EQ(form.Button8->text().toStdString(), "終　　了");
        platform::test::clickButton(&w, "Button1");  // line colour
        platform::test::clickButton(&w, "Button2");  // background
        EXPECT_EQ(form.Colours[sichu::colourLine], 0x0000FFu);
        EXPECT_EQ(form.Colours[sichu::colourBackground], 0x00FF00u);
        // The sample and the background field show the changed colours.
        EXPECT_EQ(form.Image1->Picture().pixel(185, 195) & 0xFFFFFF, platform::toQColor(0x00FF00).rgb() & 0xFFFFFF);
        EXPECT_EQ(form.StaticText2->palette().color(QPalette::Window), platform::toQColor(0x00FF00));
        platform::test::clickButton(&w, "Button8");
    });
    f.ColourEditItems[2]->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_EQ(runtime::readFileBytes(sys("Sichuc2.ikt")), stored);
    EXPECT_FALSE(fs::exists(sys("Sichucc.ikt")));
    // 色設定 > 設定３ made set 3 the current one, in its stored colours.
    EXPECT_EQ(f.CurrentSet, 2);
    EXPECT_TRUE(f.ColourSelectItems[2]->Checked());
    EXPECT_FALSE(f.ColourSelectItems[0]->Checked());
    EXPECT_EQ(f.Colours, kNightSet);
    const QImage& page = f.Image1->Picture();
    EXPECT_EQ(page.pixel(page.width() - 2, page.height() - 2) & 0xFFFFFF,
              platform::toQColor(0x400000).rgb() & 0xFFFFFF);
}

// The message names the set file by its full path, with "/", whatever the
// basic settings call the system folder.
TEST_F(SichuWindow, RegisteringWritesTheSetAndTheNamesWithTheirMessages) {
    astro::UtavoBaseSettei s = basicSettings();
    s.SYSTEMDAT = "sys\\";
    astro::testing::writeProgramFolderSettings(s, dir.path());
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Colour).chooseColour(0x123456);
    dlg.expect(DialogKind::Plain, "色設定ファイル" + sys("Sichuc4.ikt") + "を書き込みました｡");
    dlg.expect(DialogKind::Plain, kNamesWritten);
    ModalDriver windows;
    windows.expect("Form3", [&](platform::Form& w) {
        platform::test::clickButton(&w, "Button6");  // 大凶
        platform::test::typeInto(&w, "Edit1", "夜の色");
        platform::test::clickButton(&w, "Button7");
        platform::test::clickButton(&w, "Button8");
    });
    f.ColourEditItems[4]->Click();
    EXPECT_EQ(windows.pending(), 0u);
    sichu::ColourSet expected = sichu::kDefaultColours;
    expected[sichu::colourGreatBad] = 0x123456;
    EXPECT_EQ(runtime::readTextLines(sys("Sichuc4.ikt")), (std::vector<std::string>{sichu::colourSetLine(expected)}));
    EXPECT_EQ(runtime::readTextLines(sys("Sichucc.ikt")),
              (std::vector<std::string>{"設定１", "設定２", "設定３", "設定４", "夜の色"}));
    EXPECT_EQ(f.Colours, expected);
    EXPECT_EQ(f.ColourSelectItems[4]->Caption(), "夜の色");
    EXPECT_EQ(f.ColourEditItems[4]->Caption(), "夜の色");
}

// A names file that cannot be read whole is named in one message by its
// full path and the line; the menus show the names read and the default
// names for the others only, and registering a set keeps the file as
// ".bak" before the names are written over it: the user's names stay.
TEST_F(SichuWindow, ADamagedNamesFileIsNamedAndKeptAsBakBeforeRegistering) {
    const std::string path = sys("Sichucc.ikt");
    const auto sjis = [](const char* utf8) { return runtime::utf8ToSjis(utf8); };
    const struct {
        std::string bytes;
        std::vector<std::string> names;
        const char* where;  // in the message
    } cases[] = {
        {sjis("朝\r\n昼\r\n夕\r\n夜\r\n"), {"朝", "昼", "夕", "夜", "設定５"}, " 4 行目"},
        {sjis("朝\r\n昼\r\n") + "\x82\r\n" + sjis("夜\r\n暁\r\n"), {"朝", "昼", "設定３", "夜", "暁"}, " 3 行目"},
        {"", {"設定１", "設定２", "設定３", "設定４", "設定５"}, "空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        eastern::testing::writeFileBytes(path, c.bytes);
        fs::remove(path + ".bak");
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        TForm1 f;
        eastern::testing::expectOneDamagedFileMessage(dlg, path, c.where);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(f.ColourSelectItems[i]->Caption(), c.names[i]);
            EXPECT_EQ(f.ColourEditItems[i]->Caption(), c.names[i]);
        }
        EXPECT_EQ(eastern::testing::fileBytes(path), c.bytes);
        EXPECT_FALSE(fs::exists(path + ".bak"));
        dlg.expect(DialogKind::Plain, setWrittenMessage(sys("Sichuc0.ikt")));
        dlg.expect(DialogKind::Plain, kNamesWritten);
        registerUnchanged(f, 0);
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.bytes);
        EXPECT_EQ(runtime::readTextLines(path), c.names);
    }
}

TEST_F(SichuWindow, AFailedWriteShowsItsFailureMessage) {
    TForm1 f;
    // The system folder gone after the start: neither file can be written.
    fs::remove_all(dir / "sys");
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, kSetWriteFailed);
    dlg.expect(DialogKind::Plain, kNamesWriteFailed);
    registerUnchanged(f, 1);
    EXPECT_FALSE(fs::exists(sys("Sichuc1.ikt")));
    EXPECT_EQ(f.Colours, sichu::kDefaultColours);
}

// A colour set that cannot be read whole is named in one message by its
// full path, the line and the set's name when it is chosen; the page takes
// the default colours, and registering the set keeps the file as ".bak"
// before writing over it. A missing set keeps its default colours silently.
TEST_F(SichuWindow, ADamagedColourSetIsNamedAndKeptAsBakBeforeRegistering) {
    const std::string path = sys("Sichuc1.ikt");
    const std::string kept = "このファイルは初期の色を使い、この色設定を登録するときに .bak として残します。";
    const struct {
        std::string bytes;
        std::string said;  // after the path
    } cases[] = {
        {"       255  16711935     32768       abc  16777215         0\r\n", "（設定２）の 1 行目が読めませんでした。"},
        {"       255  16711935     32768        -1  16777215         0\r\n",
         "（設定２）の 1 行目の小凶色「-1」は 0 から 4294967295 までの整数ではないため使えません。"},
        {"       255\r\n  16711935     32768  4294967296  16777215         0\r\n",
         "（設定２）の 2 行目の小凶色「4294967296」は 0 から 4294967295 までの整数ではないため使えません。"},
        {"       255  16711935     32768\r\n", "（設定２）は 1 行目で終わっていて、小凶色 の行がありません。"},
        {"       255  16711935     32768  16711", "（設定２）は 1 行目の数の途中で切れています。"},
        {"", "（設定２）は空です。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        eastern::testing::writeFileBytes(path, c.bytes);
        fs::remove(path + ".bak");
        platform::test::ScriptedDialogs dlg;  // set 0 is missing: no message
        TForm1 f;
        dlg.expect(DialogKind::Plain, path + c.said + kept);
        f.ColourSelectItems[1]->Click();
        EXPECT_EQ(dlg.pending(), 0u);
        EXPECT_EQ(f.Colours, sichu::kDefaultColours);
        EXPECT_EQ(eastern::testing::fileBytes(path), c.bytes);
        EXPECT_FALSE(fs::exists(path + ".bak"));
        dlg.expect(DialogKind::Plain, path + c.said + kept);  // chosen again to be edited
        dlg.expect(DialogKind::Plain, setWrittenMessage(path));
        dlg.expect(DialogKind::Plain, kNamesWritten);
        registerUnchanged(f, 1);
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.bytes);
        EXPECT_EQ(sichu::readColourSet(path), sichu::kDefaultColours);
        EXPECT_EQ(runtime::readFileBytes(path), sichu::colourSetLine(sichu::kDefaultColours) + "\r\n");
    }
}

TEST_F(SichuWindow, YearStepsMoveOnlyTheAnnualAndMonthlyRows) {
    TForm1 f;
    const sichu::FourPillarsChart before = f.Chart;
    f.YearForward1->Click();
    EXPECT_EQ(f.ChosenYear, 2025);
    const sichu::FourPillarsChart after = f.Chart;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after.engine.pillars[i].index, before.engine.pillars[i].index);
        EXPECT_EQ(after.hidden[i], before.hidden[i]);
    }
    EXPECT_EQ(after.startAge, before.startAge);
    for (std::size_t c = 0; c < 12; ++c) {
        EXPECT_EQ(after.luck[c].stem, before.luck[c].stem);
        EXPECT_EQ(after.luck[c].branch, before.luck[c].branch);
    }
    EXPECT_EQ(after.godColour, before.godColour);
    EXPECT_EQ(after.goodStars, before.goodStars);
    // The annual rows moved by one year, the months by twelve.
    for (std::size_t c = 0; c < 11; ++c) EXPECT_EQ(after.annual[c].stage, before.annual[c + 1].stage) << c;
    EXPECT_EQ(after.monthBase, (before.monthBase + 12) % 180);
    f.YearBack1->Click();
    f.YearBack1->Click();
    EXPECT_EQ(f.ChosenYear, 2023);
}

TEST_F(SichuWindow, LuckCutAndDorrinItemsToggle) {
    Probe f;
    const int cutAge = f.Chart.startAge;
    f.LuckCut1->Click();
    EXPECT_FALSE(f.LuckCut1->Checked());
    // The other count: floor(degrees / 3 + 0.5) years instead of floor(degrees / 2.956942) + 1.
    const double degrees = f.Chart.luckDirection > 0 ? 30 - f.Chart.sinceMonth : f.Chart.sinceMonth;
    EXPECT_EQ(cutAge, static_cast<int>(degrees / 2.956942) + 1);
    EXPECT_EQ(f.Chart.startAge, static_cast<int>(degrees / 3 + 0.5));
    f.Dorrin1->Click();
    EXPECT_TRUE(f.Dorrin);
    EXPECT_TRUE(f.Dorrin1->Checked());
    f.Dorrin1->Click();
    EXPECT_FALSE(f.Dorrin1->Checked());
}

TEST_F(SichuWindow, SouthernSubjectShowsMonthReversedUnlessDorrin) {
    runtime::writeTextLines(dir / "NatDTemp.tmp", {kSouthern});
    Probe f;
    const int u = f.Unit;
    f.drawn.clear();
    f.CRTOut();
    const Probe::Drawn* mark = f.find(kMonthReversedMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->x, static_cast<int>(0.5 * u));
    EXPECT_EQ(mark->y, static_cast<int>(10 * 1.2 * u));
    const auto pillars = f.Chart.engine.pillars;
    f.drawn.clear();
    f.Dorrin1->Click();
    EXPECT_EQ(f.find(kMonthReversedMark), nullptr);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.Chart.engine.pillars[i].index, pillars[i].index);
    // A northern subject never shows it.
    runtime::writeTextLines(dir / "NatDTemp.tmp", {kRecord});
    Probe g;
    g.drawn.clear();
    g.CRTOut();
    EXPECT_EQ(g.find(kMonthReversedMark), nullptr);
}

TEST_F(SichuWindow, StarListsAdvanceByTheCp932LengthOfEachName) {
    Probe f;
    f.SetClientSize(840, 600);
    f.CRTOut();
    const int u = f.Unit;
    ASSERT_EQ(u, std::min(840 / 42, (600 - (f.height() - f.PageHeight)) / 27));
    f.Chart.goodStars = {std::vector<std::int32_t>{22, 6}, {}, {}, {}, {0, 48}};
    f.Chart.badStars = {std::vector<std::int32_t>{}, {}, {40, 57, 9}, {}, {}};
    f.drawn.clear();
    f.SetUpPage(eastern::kFourPillarsPage, 0xFFFFFF);
    f.DrawPillarTable();
    f.FinishPage();
    const auto y = [&](double lines) { return static_cast<int>(lines * 1.2 * u); };
    struct Case {
        const char* name;
        double line;
        double x;  // in units
    };
    // 天乙貴人 is 8 bytes, 魁ｺｳ 4 (half-width kana), 日刃 4; the palace's
    // good list starts with the empty name.
    const Case cases[] = {{"天乙貴人", 1, 15}, {"華蓋", 1, 15 + 4.5},   {"魁ｺｳ", 6, 15},
                          {"日刃", 6, 17.5},   {"金鎖", 6, 17.5 + 2.5}, {"天喜", 9, 15.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Probe::Drawn* d = f.findAt(y(c.line), c.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, static_cast<int>(c.x * u));
    }
    EXPECT_EQ(runtime::sjisByteLength("魁ｺｳ"), 4u);
}

TEST_F(SichuWindow, PillarAndCycleTablePositionsAndTexts) {
    Probe f;
    f.SetClientSize(840, 600);
    f.drawn.clear();
    f.CRTOut();
    const double u = f.Unit;
    const auto at = [&](const std::string& text, double x, double y) {
        SCOPED_TRACE(text);
        const Probe::Drawn* d = f.findAt(static_cast<int>(y), text);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, static_cast<int>(x));
        EXPECT_EQ(d->height, f.Unit);
    };
    at("山田花子", 2 * u, 0);
    at("19840301 120000", 10 * u, 0);
    at("年", 0.5 * u, 1.2 * u);
    at("時", 0.5 * u, 7 * 1.2 * u);
    at("命宮", 0.5 * u, 9 * 1.2 * u);
    // 1984-03-01 before the 寅 month's end: year 甲子, month 丙寅.
    at("甲", 2 * u, 1.2 * u);
    at("子", 3 * u, 1.2 * u);
    at("海中金", 2 * u, 2 * 1.2 * u);
    at("丙", 2 * u, 3 * 1.2 * u);
    at("寅", 3 * u, 3 * 1.2 * u);
    at("炉中火", 2 * u, 4 * 1.2 * u);
    // Cycle table: row 0 ages from 000, years from 2019, months of 2024 and
    // January 2025 in row 11.
    const std::string age0 = "000-" + runtime::FormatFloat("000", f.Chart.startAge);
    at(age0, 0.2 * u, 1.1 * u * 12.1);
    at("2019年", 12.5 * u, 1.1 * u * 12.1);
    at("2030年", 12.5 * u, 1.1 * u * 23.1);
    at("2024年02月", 26 * u, 1.1 * u * 12.1);
    at("2025年01月", 26 * u, 1.1 * u * 23.1);
    // 2024 is 甲辰 (row 5).
    at("甲", 15.7 * u, 1.1 * u * 17.1);
    at("辰", 16.7 * u, 1.1 * u * 17.1);
    at("三", 17.7 * u, 1.1 * u * 17.1);
}

TEST_F(SichuWindow, ExplanationWindowListsTheLinesInOrder) {
    runtime::writeTextLines(sys("四柱.dat"), numbered(sichu::kTextLineCount));
    TForm1 f;
    ASSERT_TRUE(f.ChartShown);
    const std::vector<std::string> expected = sichu::explanationLines(f.Chart, f.Texts);
    ModalDriver windows;
    windows.expect("Form30", [&](platform::Form& w) {
        auto& form = dynamic_cast<KEB32sicsetu::TForm30&>(w);
        EXPECT_EQ(form.Caption(), "説明");
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form.Button1->text().toStdString(), "閉じる");
        EXPECT_EQ(form.ListBox1->Items(), expected);
        EXPECT_EQ(form.ListBox1->Font.Height, form.ListBox1->width() / 45);
        // The year pillar 甲子: its stem and branch lines.
        EXPECT_EQ(form.ListBox1->Item(0), "年　甲　L121");
        EXPECT_EQ(form.ListBox1->Item(1), "　　子　L131");
        EXPECT_EQ(form.ListBox1->Item(8), "");
        EXPECT_EQ(form.ListBox1->Item(9).rfind("年　", 0), 0u);
        // Resizing refills the list with the font of the new width.
        form.SetClientSize(900, 500);
        EXPECT_EQ(form.ListBox1->Font.Height, form.ListBox1->width() / 45);
        EXPECT_EQ(form.ListBox1->Items(), expected);
        platform::test::clickButton(&w, "Button1");
    });
    f.Setumei1->Click();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(SichuWindow, ABirthOutsideTheEphemerisShowsTheSubjectAndALine) {
    runtime::writeTextLines(dir / "NatDTemp.tmp", {"18500101 030000  139.750  035.683 \"東京\",\"昔の人\",\"\",0"});
    Probe f;
    f.drawn.clear();
    f.CRTOut();
    EXPECT_FALSE(f.ChartShown);
    EXPECT_NE(f.find("昔の人"), nullptr);
    EXPECT_NE(f.find(eastern::kOutsideEphemerisLine), nullptr);
    EXPECT_EQ(f.find("命宮"), nullptr);
    EXPECT_EQ(f.find("000-" + runtime::FormatFloat("000", f.Chart.startAge)), nullptr);
    // The explanation window has nothing to list.
    ModalDriver windows;
    windows.expect("Form30", [&](platform::Form& w) {
        EXPECT_EQ(dynamic_cast<KEB32sicsetu::TForm30&>(w).ListBox1->Count(), 0);
        platform::test::clickButton(&w, "Button1");
    });
    f.Setumei1->Click();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(SichuWindow, PageInTwoColourSetsRendersAndPrints) {
    sichu::writeColourSet(sys("Sichuc1.ikt"), kNightSet);
    TForm1 f;
    f.SetClientSize(882, 620);
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        f.ColourSelectItems[static_cast<std::size_t>(set)]->Click();
        const sichu::ColourSet& c = f.Colours;
        const QImage img = f.Image1->Picture();
        const int u = f.Unit;
        savePng(img, "sichu_page_set" + std::to_string(set) + ".png");
        // Page in the background, the rules in the line colour.
        EXPECT_EQ(img.pixel(img.width() - 2, img.height() - 2) & 0xFFFFFF,
                  platform::toQColor(pageColour(c[sichu::colourBackground])).rgb() & 0xFFFFFF);
        const int rule = static_cast<int>(3 * 1.2 * u) - 1;
        EXPECT_EQ(img.pixel(img.width() / 2, rule) & 0xFFFFFF,
                  platform::toQColor(pageColour(c[sichu::colourLine])).rgb() & 0xFFFFFF);
        // Row 0 of the cycle table: the stage of the luck pillar in its fixed
        // colour, the year's cycle word in its own.
        const int y = static_cast<int>(1.1 * u * 12.1);
        const QRect stageCell(9 * u, y, 2 * u, u);
        EXPECT_GT(pixelsOf(img, stageCell, pageColour(sichu::StageColour(c, f.Chart.luck[0].stage))), 5);
        const std::int32_t word = sichu::CycleWordOf(f.Chart, eastern::branchOf(2019 - 1804));
        const QRect wordCell(static_cast<int>(23.7 * u), y, 2 * u, u);
        EXPECT_GT(pixelsOf(img, wordCell, pageColour(sichu::CycleWordColour(c, word))), 5);
        // The good stars of the year column in 大吉.
        if (!f.Chart.goodStars[0].empty()) {
            const QRect stars(15 * u, static_cast<int>(1.2 * u), 2 * u, u);
            EXPECT_GT(pixelsOf(img, stars, pageColour(c[sichu::colourGreatGood])), 5);
        }
    }

    const std::string pdf = eastern::testing::printedPdf("sichu_page.pdf", [&] { f.Print1->Click(); });
    EXPECT_FALSE(f.Printing);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

// A name of 40 full-width characters ends before the birth moment, on the
// screen and on paper: the page differs from a short name's only in the
// name's field. On paper the rules end where the margin mirrors the left
// one, inside the background. Pictures and a PDF are kept in the build folder.
TEST_F(SichuWindow, ALongNameIsCutBeforeTheMomentAndRulesEndInsideThePaper) {
    runtime::writeTextLines(dir / "NatDTemp.tmp",
                            {"19840301 030000  139.750  035.683 \"東京\",\"" + eastern::testing::longName() +
                             "\",\"\",1"});
    TForm1 f;
    runtime::writeTextLines(dir / "NatDTemp.tmp", {kRecord});
    TForm1 shortName;
    ASSERT_EQ(f.DataName, eastern::testing::longName());
    // The name's field; the margin only on paper.
    const auto nameField = [](const TForm1& page, int m) {
        const int u = page.Unit;
        return QRect(QPoint(2 * u + m - 1, m), QPoint(10 * u - u / 2 + m, u + m + u / 4));
    };
    for (TForm1* form : {&f, &shortName}) {
        form->SetClientSize(882, 620);
        form->CRTOut();
    }
    const QImage screen = f.Image1->Picture();
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(screen, shortName.Image1->Picture(), nameField(f, 0)), 0);
    savePng(screen, "sichu_long_name.png");

    const QImage paper = eastern::testing::printedPage(f);
    const QImage shortPaper = eastern::testing::printedPage(shortName);
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(paper, shortPaper, nameField(f, f.PrintMargin)), 0);
    savePng(paper, "sichu_long_name_printed.png");
    // The rule under row 0 stops a margin before the right edge.
    const int u = f.Unit, m = f.PrintMargin;
    const int rule = static_cast<int>(3 * 1.2 * u) - 1 + m;
    const QRgb background = platform::toQColor(pageColour(f.Colours[sichu::colourBackground])).rgb() & 0xFFFFFF;
    const QRgb line = platform::toQColor(pageColour(f.Colours[sichu::colourLine])).rgb() & 0xFFFFFF;
    EXPECT_EQ(paper.pixel(paper.width() / 2, rule) & 0xFFFFFF, line);
    EXPECT_EQ(paper.pixel(paper.width() - m / 2, rule) & 0xFFFFFF, background);
    EXPECT_EQ(paper.pixel(paper.width() - m - 2, rule) & 0xFFFFFF, line);

    const std::string pdf = eastern::testing::printedPdf("sichu_long_name.pdf", [&] { f.Print1->Click(); });
    EXPECT_FALSE(pdf.empty());
}

TEST_F(SichuWindow, ColourWindowAndExplanationRender) {
    sichu::writeColourSet(sys("Sichuc0.ikt"), kNightSet);
    TForm1 f;
    {
        KEB32siccolor::TForm3 w(f, 0);
        const QImage sample = w.Image1->Picture();
        EXPECT_EQ(sample.pixel(sample.width() - 1, sample.height() - 1) & 0xFFFFFF,
                  platform::toQColor(0x400000).rgb() & 0xFFFFFF);
        // 長生 (大吉) at row 1, 死 (大凶) at column 3 of row 2.
        EXPECT_GT(pixelsOf(sample, QRect(0, 20, 40, 18), 0x00FFFF), 5);
        EXPECT_GT(pixelsOf(sample, QRect(135, 40, 40, 18), 0xFF00FF), 5);
        savePng(w.grab().toImage(), "sichu_colour_window.png");
    }
    {
        KEB32sicsetu::TForm30 w(f.Chart, f.Texts, true, &f);
        w.show();
        savePng(w.grab().toImage(), "sichu_explanation_window.png");
        EXPECT_GT(w.ListBox1->Count(), 30);
    }
    f.show();
    savePng(f.grab().toImage(), "sichu_main_window.png");
}

TEST_F(SichuWindow, VersionBoxNamesTheProgram) {
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    f.VersionItem1->Click();
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_NE(dlg.records()[0].text.find("\n         四柱推命 Ver.10.00\n"), std::string::npos);
}

}  // namespace
}  // namespace KEB32sichu1
