// The Eastern programs' frame: start-up and the hand-over file, the page
// primitives on screen and printer, printing, the version box and the key
// stepping of the display moment.
#include "frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "keystep.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"
#include "window_test_support.h"

namespace eastern {
namespace {

using platform::test::DialogKind;
using runtime::testing::TempDir;

// One text as the frame reports it through textDrawn, with its position and height in whole page
// pixels, so a test can compare the screen's layout with the paper's.
struct Drawn {
    std::string text;
    int x, y, height;
};

// A page of three texts and a line, drawn by one rule on screen or paper.
class PageFrame : public EasternFrame {
public:
    // The fixed 560 by 400 size keeps the screen unit the rule derives the same on every run; the
    // rule picks the page table, and nineStarKi picks which of the two text primitive forms draws.
    PageFrame(PageRule rule, bool nineStarKi) : rule_(rule), nineStarKi_(nineStarKi) { resize(560, 400); }
    // Each call counts itself and empties trace first, so trace holds only the texts of the latest
    // page, whether drawn on screen or while printing; SetUpPage comes before any drawing and
    // FinishPage after it.
    void CRTOut() override {
        ++draws;
        trace.clear();
        SetUpPage(rule_, platform::clNavy);
        // Unit is read after SetUpPage, which sets it for the current target; the page tests check
        // it equals the rule's screen or printer unit.
        const double u = Unit;
        // The three calls of each branch must report, in this order, the positions and heights
        // that kRuleCases lists for their rule.
        if (nineStarKi_) {
            TextOutScreenOrPrinter("年", platform::clAqua, platform::clNavy, 0.4 * u, 2.6 * u, 1.4 * u);
            TextOutScreenOrPrinter("一番掛け", platform::clWhite, platform::clNavy, 9.5 * u, 2 * u, u);
            TextOutScreenOrPrinter("大吉", platform::clRed, platform::clNavy, 21 * u, 2 * u, -u);
        } else {
            // This form takes one colour and a scale (1.0, 0.8, 1.5) rather than a height; the
            // layout table expects the reported heights to be those scales times Unit.
            TextOutScreenOrPrinter("年柱", platform::clWhite, 1 * u, 2 * u, 1.0);
            TextOutScreenOrPrinter("甲子", platform::clWhite, 5.5 * u, 2 * u, 0.8);
            TextOutScreenOrPrinter("大運", platform::clWhite, 10 * u, 7.25 * u, 1.5);
        }
        LineScreenOrPrinter(platform::clWhite, platform::PenStyle::Solid, PenMode::Copy, 0, 0, static_cast<int>(3 * u),
                            static_cast<int>(3 * u));
        FinishPage();
    }
    // Tests compare draws before and after an action to tell whether it redrew the page.
    int draws = 0;
    std::vector<Drawn> trace;
    // Set only by the ProgramStartUp override, so it shows that FormCreate reached the start-up
    // hook.
    bool startedUp = false;

protected:
    void ProgramStartUp() override { startedUp = true; }
    // Every text the primitives draw passes through here in call order, with the whole-pixel
    // position and height the target used.
    void textDrawn(const std::string& text, int x, int y, int height) override {
        trace.push_back({text, x, y, height});
    }

private:
    PageRule rule_;
    bool nineStarKi_;
};

// A program folder with basic settings at +09:00 and, when given, a
// hand-over file of these lines.
class FrameTest : public eastern::testing::ProgramFolderTest {
protected:
    // Writes the basic settings file TavoKEB32.dat into the program folder with the system folder
    // sys/ and zone +09:00; NATALMEMR is passed as text so tests can also give values that are not
    // a number.
    void settings(const std::string& natalmemr) {
        astro::UtavoBaseSettei s;
        s.SYSTEMDAT = dir / "sys/";
        s.DTIMEZOME = "+09:00";
        s.NATALMEMR = natalmemr;
        astro::writeBasicSettings(s, dir / "TavoKEB32.dat");
    }
    // The hand-over file NatDTemp.tmp, one record a line, which FormCreate reads.
    void handOver(const std::vector<std::string>& lines) { runtime::writeTextLines(dir / "NatDTemp.tmp", lines); }
};

// Fields: date, time, longitude, latitude, then quoted place, name and remark, and the sex as a
// number; FormCreate takes the date and time as universal time.
constexpr const char* kNewYearLine = "20231231 150000  139.750  035.683 \"東京\",\"山田花子\",\"備考\",1";
constexpr const char* kSecondLine = "19800101 000000  135.000  034.700 \"大阪\",\"鈴木\",\"\",0";

TEST_F(FrameTest, HandOverRecordInUniversalTimeIsShownInTheZone) {
    settings("0");
    handOver({kNewYearLine, kSecondLine});
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    EXPECT_TRUE(f.startedUp);
    // At the +09:00 zone 20231231 150000 becomes 20240101 000000, and ddu holds the zone as a day
    // fraction, 9 / 24 = 0.375.
    EXPECT_EQ(f.DataDate, 20240101);
    EXPECT_EQ(f.DataTime, 0);
    EXPECT_EQ(f.DataName, "山田花子");
    EXPECT_EQ(f.DataPlace, "東京");
    EXPECT_EQ(f.DataRemark, "備考");
    EXPECT_DOUBLE_EQ(f.DataLon, 139.75);
    EXPECT_EQ(f.DataSex, 1);
    // Both lines count; the first becomes the current subject and NatalData[1] holds the second.
    EXPECT_EQ(f.NatalDataCount, 2);
    EXPECT_EQ(f.NatalData[1].Dnam, "鈴木");
    EXPECT_DOUBLE_EQ(f.ddu, 0.375);
}

// A line without the quoted fields is not counted, and the valid line after it becomes the current
// subject.
TEST_F(FrameTest, LineWithoutItsQuotedFieldsIsSkipped) {
    settings("0");
    handOver({"20231231 150000  139.750  035.683 no quotes here", kSecondLine});
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    EXPECT_EQ(f.NatalDataCount, 1);
    EXPECT_EQ(f.DataName, "鈴木");
}

TEST_F(FrameTest, FirstRecordOnlyWhenTheProgramSaysSo) {
    settings("0");
    handOver({kSecondLine, kNewYearLine});
    PageFrame f(kFourPillarsPage, false);
    // Set before FormCreate, since the file is read there; only the first line is taken and slot 1
    // stays empty.
    f.ReadsFirstRecordOnly = true;
    f.FormCreate();
    EXPECT_EQ(f.NatalDataCount, 1);
    EXPECT_EQ(f.DataName, "鈴木");
    EXPECT_TRUE(f.NatalData[1].Dnam.empty());
}

TEST_F(FrameTest, NatalmemrOneStartsAtThePresentMomentWhateverTheFileHolds) {
    settings("1");
    handOver({kNewYearLine});
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    // With NATALMEMR 1 the file's record is not used: date and time are the present moment as the
    // frame takes it here (the same values as with no file), and the text and place fields are
    // empty.
    EXPECT_EQ(f.DataDate, 20240506);
    EXPECT_EQ(f.DataTime, 70809);
    EXPECT_EQ(f.DataName, "");
    EXPECT_EQ(f.DataPlace, "");
    EXPECT_EQ(f.DataRemark, "");
    EXPECT_EQ(f.DataLon, 0);
    EXPECT_EQ(f.DataLat, 0);
}

// NATALMEMR as each form reads it: by default "1", "1.5" and " 1 " start at the present while "0"
// and "x" do not; with NatalmemrWholeNumber only "1" does. A start at the present shows as an
// empty DataName, since kNewYearLine has a name.
TEST_F(FrameTest, NatalmemrInTheTwoFormsOfThePrograms) {
    handOver({kNewYearLine});
    struct Row {
        const char* text;
        bool wholeNumber;
        bool present;
    };
    const Row rows[] = {{"1", false, true},  {"1.5", false, true}, {" 1 ", false, true}, {"0", false, false},
                        {"x", false, false}, {"1", true, true},    {"1.5", true, false}, {"2", true, false}};
    for (const Row& r : rows) {
        // Rewritten before each new frame, which reads it in FormCreate.
        settings(r.text);
        PageFrame f(kNineStarKiPage, true);
        f.NatalmemrWholeNumber = r.wholeNumber;
        f.FormCreate();
        EXPECT_EQ(f.DataName.empty(), r.present) << "\"" << r.text << "\" whole number " << r.wholeNumber;
    }
}

TEST_F(FrameTest, MissingHandOverFileGivesThePresentMoment) {
    settings("0");
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    // No hand-over file gives no records and the present moment.
    EXPECT_EQ(f.NatalDataCount, 0);
    EXPECT_EQ(f.DataDate, 20240506);
    EXPECT_EQ(f.DataTime, 70809);
}

TEST_F(FrameTest, MissingBasicSettingsAreNotReported) {
    platform::test::ScriptedDialogs dlg;  // fails on any message
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    // No settings file is written here: start-up still runs without any message, ddu stays 0 and
    // the page is drawn at least once.
    EXPECT_TRUE(f.startedUp);
    EXPECT_EQ(f.ddu, 0);
    EXPECT_GE(f.draws, 1);
}

TEST_F(FrameTest, StartUpErrorIsShownAndEndsTheStartUp) {
    settings("0");
    struct Failing : PageFrame {
        Failing() : PageFrame(kNineStarKiPage, true) {}
        void ProgramStartUp() override { throw std::runtime_error("設定ファイルが読めません"); }
    } f;
    platform::test::ScriptedDialogs dlg;
    // The exception's text is shown as an error box, and FormCreate ends before any page is drawn.
    dlg.expect(DialogKind::Error, "設定ファイルが読めません");
    f.FormCreate();
    EXPECT_EQ(f.draws, 0);
}

TEST_F(FrameTest, CancelledSubjectChoiceChangesNothingAndTheProgramFolderIsCurrentAgain) {
    settings("0");
    handOver({kNewYearLine});
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    const int draws = f.draws;
    platform::test::ModalDriver windows;
    // Form94 is the window ChangeSubject opens; the handler moves the current folder elsewhere and
    // closes the window without a choice, so the test sees that the subject and drawing stay
    // unchanged and that ChangeSubject makes the program folder current again.
    windows.expect("Form94", [&](platform::Form& w) {
        platform::setCurrentFolder(dir / "sys");
        platform::test::closeBox(w);
    });
    f.ChangeSubject();
    EXPECT_EQ(f.DataName, "山田花子");
    EXPECT_EQ(f.draws, draws);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
}

TEST_F(FrameTest, VersionBoxHasProductProgramAndCreditLines) {
    settings("0");
    { std::ofstream(dir / "sys/ktver.txt") << "Ver.14.02\r\n"; }
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    f.VersionBox("         三元九星 Ver.10.00");
    ASSERT_EQ(dlg.records().size(), 1u);
    const std::string text = dlg.records()[0].text;
    // The box text is split at its first two line breaks: line one holds the ktver.txt version,
    // line two the argument unchanged with its leading blanks, and the rest a non-empty credit
    // line.
    const auto first = text.find('\n'), second = text.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(text.substr(0, first).find("Ver.14.02"), std::string::npos);
    EXPECT_EQ(text.substr(first + 1, second - first - 1), "         三元九星 Ver.10.00");
    EXPECT_FALSE(text.substr(second + 1).empty());
}

// --- the page --------------------------------------------------------------

struct RuleCase {
    const char* name;
    PageRule rule;
    bool nineStarKi;
    // Unit of a page, by the rule's table.
    int (*unit)(bool printing, int w, int h);
    // Added to every printed position but not to heights: a fixed 20 pixels for nine star ki, 2.5
    // printer units for four pillars.
    int (*margin)(int unit);
    // Texts at these positions in units (x, y) and heights in units.
    std::vector<std::array<double, 3>> layout;
};

// For a 560 by 400 screen page the nine star ki rule gives min(560 / 56, 400 / 36) = min(10, 11) =
// 10 and the four pillars rule min(13, 14) = 13; each row's layout follows its form's three calls
// in PageFrame::CRTOut.
const RuleCase kRuleCases[] = {
    {"NineStarKi",
     kNineStarKiPage,
     true,
     [](bool p, int w, int h) { return p ? std::min((w - 40) / 60, (h - 40) / 36) : std::min(w / 56, h / 36); },
     [](int) { return 20; },
     {{0.4, 2.6, 1.4}, {9.5, 2, 1}, {21, 2, 1}}},
    {"FourPillars",
     kFourPillarsPage,
     false,
     [](bool p, int w, int h) { return p ? std::min(w / 48, h / 28) : std::min(w / 42, h / 27); },
     [](int u) { return static_cast<int>(2.5 * u); },
     {{1, 2, 1.0}, {5.5, 2, 0.8}, {10, 7.25, 1.5}}},
};

// Each test runs once per row of kRuleCases.
class FramePage : public FrameTest, public ::testing::WithParamInterface<RuleCase> {};

// The page is drawn on screen, then printed to a PDF; the same three texts must land at the
// table's positions times the screen unit, then times the printer unit plus the margin.
TEST_P(FramePage, PrintedPageHoldsTheScreensTextsInPrinterUnitsShiftedByTheMargin) {
    const RuleCase& c = GetParam();
    settings("0");
    PageFrame f(c.rule, c.nineStarKi);
    f.FormCreate();
    f.CRTOut();
    const std::vector<Drawn> screen = f.trace;
    // PageWidth and PageHeight are read after a screen draw, so they are the screen page's size.
    const int su = c.unit(false, f.PageWidth, f.PageHeight);
    ASSERT_EQ(f.Unit, su);
    ASSERT_EQ(screen.size(), c.layout.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        // The cast truncates as the frame's does: 0.4 x 10 gives 4 and 2.6 x 10 gives 26.
        EXPECT_EQ(screen[i].x, static_cast<int>(c.layout[i][0] * su)) << i;
        EXPECT_EQ(screen[i].y, static_cast<int>(c.layout[i][1] * su)) << i;
        EXPECT_EQ(screen[i].height, static_cast<int>(c.layout[i][2] * su)) << i;
    }
    // The screen picture shows the page: the background all over.
    EXPECT_EQ(f.Image1->Picture().width(), f.PageWidth);
    // A pixel two in from the bottom right corner must be the navy (0, 0, 0x80) given to
    // SetUpPage, which shows the background covers the whole page.
    EXPECT_EQ(QColor(f.Image1->Picture().pixel(f.PageWidth - 2, f.PageHeight - 2)), QColor(0, 0, 0x80));
    f.Image1->Picture().save(
        QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/frame_page_" + c.name + ".png"));

    // printedPdf runs Print1Click and returns the output, whose first bytes are checked as a PDF
    // header.
    const std::string pdf = eastern::testing::printedPdf(std::string("frame_page_") + c.name + ".pdf", [&] { f.Print1Click(); });
    EXPECT_FALSE(f.Printing);
    const std::vector<Drawn> paper = f.trace;
    // Read after printing, PageWidth and PageHeight give the printed page, from which the printer
    // unit is worked out.
    const int pu = c.unit(true, f.PageWidth, f.PageHeight);
    const int margin = c.margin(pu);
    // The printed page must give a larger unit than the screen.
    EXPECT_GT(pu, su);
    ASSERT_EQ(paper.size(), screen.size());
    for (std::size_t i = 0; i < paper.size(); ++i) {
        EXPECT_EQ(paper[i].text, screen[i].text) << i;
        EXPECT_EQ(paper[i].x, static_cast<int>(c.layout[i][0] * pu) + margin) << i;
        EXPECT_EQ(paper[i].y, static_cast<int>(c.layout[i][1] * pu) + margin) << i;
        EXPECT_EQ(paper[i].height, static_cast<int>(c.layout[i][2] * pu)) << i;
    }
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The screen is drawn again with its own unit afterwards.
    f.CRTOut();
    // A redraw after printing goes back to the screen unit, so Print1Click must not leave the
    // printer unit behind.
    EXPECT_EQ(f.Unit, su);
}

// A cancelled print dialog leaves the page undrawn and Printing off.
TEST_P(FramePage, CancelledPrintDialogPrintsNothing) {
    const RuleCase& c = GetParam();
    settings("0");
    PageFrame f(c.rule, c.nineStarKi);
    f.FormCreate();
    const int draws = f.draws;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Print).cancel();
    f.Print1Click();
    EXPECT_EQ(f.draws, draws);
    EXPECT_FALSE(f.Printing);
}

// Tests are named by each row's name field.
INSTANTIATE_TEST_SUITE_P(Rules, FramePage, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

// --- key stepping ------------------------------------------------------------

TEST(KeyStep, EachKeyInItsThreeForms) {
    // The three forms of each key and its step in minutes.
    struct Row {
        const char* keys[3];
        double minutes;
    };
    const Row rows[] = {
        {{"z", "Z", "ﾂ"}, -7 * 1440}, {{"a", "A", "ﾁ"}, -1440}, {{"q", "Q", "ﾀ"}, -60},  {{"1", "!", "ﾇ"}, -1},
        {{"2", "\"", "ﾌ"}, 1},        {{"w", "W", "ﾃ"}, 60},    {{"s", "S", "ﾄ"}, 1440}, {{"x", "X", "ｻ"}, 7 * 1440},
    };
    for (const Row& r : rows)
        for (const char* k : r.keys) {
            const auto step = keyStepDays(k);
            ASSERT_TRUE(step.has_value()) << k;
            // Steps are fractions of a day, so they are compared in minutes with a small
            // tolerance.
            EXPECT_NEAR(*step * 1440.0, r.minutes, 1e-9) << k;
        }
    // Other keys, a blank, a carriage return and the empty text give no step.
    for (const char* k : {"b", "3", "ﾅ", " ", "\r", ""}) EXPECT_FALSE(keyStepDays(k).has_value()) << k;
}

TEST(KeyStep, SteppedMomentIsRoundedDownToAWholeMinute) {
    // 12:34:56 plus one minute is 12:35:00 (whole minutes of the day number).
    const double t = astro::DYDTtoJuliandays(20240506, 123456, 0.375, 0);
    // floor((t + 1/1440) x 1440 + 0.001) / 1440: 12:34:56 plus a minute is 12:35:56, and the floor
    // drops the 56 seconds.
    const double stepped = steppedDayNumber(t, 1.0 / 1440.0);
    double y, mo, d, h, mi, s, date, time;
    astro::JuliandaystoDYDT(stepped, 0.375, 0, y, mo, d, h, mi, s, date, time);
    EXPECT_EQ(date, 20240506);
    EXPECT_EQ(time, 123500);
    // A moment a hair below a whole minute stays on it.
    EXPECT_EQ(steppedDayNumber(60000.0 - 1e-9, 0.0), 60000.0);
    // Before 1858-11-17 (negative day numbers) it still rounds down.
    EXPECT_DOUBLE_EQ(steppedDayNumber(-3000.0 + 30.5 / 86400.0, 0.0), -3000.0);
}

TEST_F(FrameTest, DisplayMomentStepsByKeyAndOtherKeysLeaveIt) {
    settings("0");
    PageFrame f(kNineStarKiPage, true);
    f.FormCreate();
    // StepDisplayMoment returns whether the key was a step key and, when it was, moves DisplayDate
    // and DisplayTime.
    f.DisplayDate = 20231231;
    f.DisplayTime = 235930;
    // 23:59:30 plus a minute is 00:00:30, kept as the whole minute 00:00.
    EXPECT_TRUE(f.StepDisplayMoment("2"));
    EXPECT_EQ(f.DisplayDate, 20240101);
    EXPECT_EQ(f.DisplayTime, 0);
    // ﾂ is a form of z, seven days back: 20240101 less 7 days is 20231225, the time still 0.
    EXPECT_TRUE(f.StepDisplayMoment("ﾂ"));
    EXPECT_EQ(f.DisplayDate, 20231225);
    EXPECT_EQ(f.DisplayTime, 0);
    // m is no step key: false, and the moment stays as it was.
    EXPECT_FALSE(f.StepDisplayMoment("m"));
    EXPECT_EQ(f.DisplayDate, 20231225);
}

// useProgramGlyphFont is false while the program folder has no tavoeudc.tte and true once the file
// is copied in; the application font then covers private-use code points such as 0xE02F + 7.
TEST(GlyphFont, TheProgramFoldersGlyphFontMakesTheSignGlyphsDraw) {
    platform::test::ensureApplication();
    const QFont before = QApplication::font();
    TempDir dir;
    platform::setProgramFolder(dir.path().string());
    EXPECT_FALSE(useProgramGlyphFont());
    std::filesystem::copy_file(KEB32_GLYPH_FONT, dir.path() / "tavoeudc.tte");
    EXPECT_TRUE(useProgramGlyphFont());
    // Scorpio, as the mansion page shows the Moon's sign.
    EXPECT_TRUE(QFontMetrics(QApplication::font()).inFont(QChar(0xE02F + 7)));
    // Clearing the program folder and restoring the application font keep later tests on the font
    // they started with.
    platform::setProgramFolder("");
    QApplication::setFont(before);
}

// A page of one long text in a field: the text primitives of both forms cut
// it at the field's right edge, and a text without a field at the page's edge
// (on paper the margin's width before it).
class FieldFrame : public EasternFrame {
public:
    // As with PageFrame, a fixed size keeps the screen unit the same each run.
    explicit FieldFrame(bool nineStarKi) : nineStarKi_(nineStarKi) { resize(560, 400); }
    void CRTOut() override {
        SetUpPage(nineStarKi_ ? kNineStarKiPage : kFourPillarsPage, platform::clWhite);
        const double u = Unit;
        const std::string text = "長い名前は欄の端で切れる長い名前は欄の端で切れる長い名前は欄の端で切れる";
        if (nineStarKi_) {
            // The last argument gives the field, {6u, 0}, so the first text must end at x = 6u;
            // the second has no field and runs from 20u to the page's right edge.
            TextOutScreenOrPrinter(text, platform::clBlack, platform::clYellow, u, u, u, {6 * u, 0});
            TextOutScreenOrPrinter(text, platform::clBlack, platform::clYellow, 20 * u, 3 * u, u);
        } else {
            TextOutScreenOrPrinter(text, platform::clBlack, u, u, 1.0, {6 * u, 0});
            TextOutScreenOrPrinter(text, platform::clBlack, 20 * u, 3 * u, 1.0);
        }
        FinishPage();
    }

private:
    bool nineStarKi_;
};

// Pixels that are not white in columns x0 .. x1 - 1 of rows y0 .. y1 - 1.
int inked(const QImage& img, int x0, int x1, int y0, int y1) {
    int n = 0;
    // The ranges are clamped to the image, so a band past its edge counts nothing; the alpha byte
    // is masked off so only the colour decides.
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

// For each form the screen and an in-memory paper page are checked: ink in the fielded text's band
// up to 6u, none between 6u and 20u in rows 0 to 3u, ink from 20u in the second text's row.
TEST_F(FrameTest, TextsAreCutAtTheirFieldOnScreenAndPaper) {
    for (const bool nineStarKi : {true, false}) {
        SCOPED_TRACE(nineStarKi ? "nine star ki" : "four pillars");
        FieldFrame f(nineStarKi);
        f.CRTOut();
        const QImage screen = f.Image1->Picture();
        int u = f.Unit;
        EXPECT_GT(inked(screen, u, 6 * u, u, 2 * u), 0);
        EXPECT_EQ(inked(screen, 6 * u, 20 * u, 0, 3 * u), 0);
        EXPECT_GT(inked(screen, 20 * u, screen.width(), 3 * u, 4 * u), 0);

        QImage paper(1240, 1754, QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            platform::Canvas canvas(paper);
            // PrintPageOnto draws the page onto any canvas at the given size; the Canvas lives
            // only in this block, so it is gone before the pixels are counted.
            f.PrintPageOnto(canvas, paper.width(), paper.height());
        }
        // Unit and PrintMargin are read after drawing onto paper, so they hold the paper's values,
        // and every band is moved by the margin.
        u = f.Unit;
        const int m = f.PrintMargin;
        EXPECT_FALSE(f.Printing);
        EXPECT_GT(inked(paper, u + m, 6 * u + m, u + m, 2 * u + m), 0);
        EXPECT_EQ(inked(paper, 6 * u + m, 20 * u + m, 0, 3 * u + m), 0);
        EXPECT_GT(inked(paper, 20 * u + m, paper.width() - m, 3 * u + m, 4 * u + m), 0);
        // The right margin's strip must stay blank: the unfielded text is cut the margin's width
        // before the paper's edge.
        EXPECT_EQ(inked(paper, paper.width() - m, paper.width(), 0, paper.height()), 0);
    }
}

}  // namespace
}  // namespace eastern
