// The settings window of the single-wheel program over the real window:
// clicks, keys and drops change the live settings; its buttons recompute,
// write, reset, load the colour presets and close.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/form701.h"
#include "chart1/settings.h"
#include "chart1/test_support.h"
#include "chart3/render/canvastarget.h"
#include "chart3/render/drawtarget.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/stringgrid.h"
#include "platform/testsupport/drag_drop.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/numbers.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"

namespace KEB32horon701settei {
namespace {

using namespace KEB32horon001;
using platform::DragKind;
using platform::test::clickButton;
using platform::test::DialogKind;
using platform::test::dropOn;
using platform::test::ScriptedDialogs;
namespace fs = std::filesystem;

// Angles of aspects 0 to 23 in degrees (24, 25 are the parallels).
constexpr double kAngles[24] = {0,   30,  36,  45,  51.43, 60,  72,  90,  120,    135, 144, 150,
                                180, 210, 216, 225, 240,   270, 288, 300, 308.57, 315, 324, 330};

// Fixture over a fresh program folder: each test gets the two colour presets, a place file and a
// main window built by FormCreate, so every settings window opens over the live settings the main
// window loaded.
struct SettingsWindow : KEB32horon001::testing::ProgramFolder {
    void SetUp() override {
        ProgramFolder::SetUp();
        // The presets are copied from the build's system folder into the test folder's sys, the
        // copies that presetPath names; a test may rewrite or delete them without touching the
        // build's files.
        for (const char* f : {kWhitePresetFile, kBlackPresetFile})
            fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + f, dir / (std::string("sys/") + f));
        // Tokyo, where the house systems differ.
        runtime::writeTextLines(placeFile(), {" 1.3976710000000000E+0002", " 3.5681200000000000E+0001", "東京", ""});
        // The main window is built before any settings window, since TForm701 keeps a reference to
        // it.
        main = std::make_unique<TForm1>();
        main->FormCreate();
    }
    void TearDown() override {
        // The settings window is released first because it holds a reference to main, which must
        // outlive it.
        form.reset();
        main.reset();
        ProgramFolder::TearDown();
    }
    TForm701& open() {
        // Each call replaces any window opened before, which destroys that one; the new window is
        // filled from the settings by FormCreate before it is shown.
        form = std::make_unique<TForm701>(*main);
        form->FormCreate();
        form->show();
        return *form;
    }
    // The copy inside the test folder, the same file the preset buttons read, so a test can
    // rewrite or remove it.
    std::string presetPath(const char* name) const { return dir / (std::string("sys/") + name); }

    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm701> form;
};

// Clicks in the grid's viewport, whose coordinates start at the first cell, so the x values below
// are pitch multiples plus an offset; y defaults to 5, inside the first row.
void click(platform::StringGrid* g, int x, int y = 5) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(x, y));
}

// Space reaches the grid only while it has the focus, so the focus is set first; the handlers then
// act on the current column.
void space(platform::StringGrid* g) {
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Space);
}

// Reads a label's text or, for any other widget, a line edit's; the callers pass only the orb
// boxes and StaticText10.
std::string text(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return platform::ss(l->text());
    return platform::ss(static_cast<const QLineEdit*>(w)->text());
}

// With kPointPitch 21 each column spans 21 pixels including its grid line, so column = x / 21 and
// point = column − 1: x = 24 is column 1, the Sun; x = 41 is still column 1; x = 241 is column 11,
// point 10; x = 523 is column 24, point 23; x = 529 is column 25, past the 24 points.
TEST_F(SettingsWindow, APointCellHidesAndShowsThePointWithItsAspects) {
    TForm701& f = open();
    const struct {
        int x;
        int point;  // -1: nothing changes
    } cases[] = {
        {5, -1},             // the blank label cell
        {21 + 3, 0},         // the Sun
        {41, 0},             // the Sun's grid line
        {21 * 11 + 10, 10},  // the Ascendant
        {21 * 24 + 19, 23},  // the last cell
        {21 * 25 + 4, -1},   // past the cells
    };
    // Each case starts from the settings the last one left; a cell toggles PLT between 0 and 1,
    // sets AST to the new PLT and touches no other field, which the copy with the two entries
    // restored checks.
    for (const auto& c : cases) {
        const HoroSettei before = Settei;
        click(f.StringGrid1, c.x);
        if (c.point < 0) {
            EXPECT_EQ(Settei, before) << c.x;
            continue;
        }
        const auto p = static_cast<std::size_t>(c.point);
        // PLT 1 is a hidden point, so the first click on a shown point hides it and turns its
        // aspects off with it.
        EXPECT_EQ(Settei.PLT[p], 1 - before.PLT[p]) << c.x;
        EXPECT_EQ(Settei.AST[p], Settei.PLT[p]) << c.x;
        HoroSettei others = Settei;
        others.PLT[p] = before.PLT[p];
        others.AST[p] = before.AST[p];
        EXPECT_EQ(others, before) << c.x;
        // A second click on the same pixel must restore both entries, AST following PLT back.
        click(f.StringGrid1, c.x);  // and back
        EXPECT_EQ(Settei.PLT[p], before.PLT[p]) << c.x;
        EXPECT_EQ(Settei.AST[p], before.PLT[p]) << c.x;
    }
    // Space does the same for the current column, which stays current.
    click(f.StringGrid1, 21 * 5 + 3);  // the Jupiter column, 4
    // The click at 21 × 5 + 3 = 108 lies in column 5, point 4, and hides it; Space then shows it
    // again.
    ASSERT_EQ(Settei.PLT[4], 1);
    space(f.StringGrid1);
    EXPECT_EQ(Settei.PLT[4], 0);
    EXPECT_EQ(Settei.AST[4], 0);
    // Space toggles without moving the cursor: the current column is still 5.
    EXPECT_EQ(f.StringGrid1->Col(), 5);
}

// AST cannot turn on the aspects of a point PLT hides: with PLT[2] at 1, a click or Space on its
// aspect cell leaves AST[2] at 1, though the cell still becomes current.
TEST_F(SettingsWindow, AHiddenPointsAspectCellStaysOffByMouseAndBySpace) {
    TForm701& f = open();
    click(f.StringGrid1, 21 * 3 + 5);  // hides point 2
    ASSERT_EQ(Settei.PLT[2], 1);
    click(f.StringGrid2, 21 * 3 + 5);
    EXPECT_EQ(Settei.AST[2], 1);
    EXPECT_EQ(f.StringGrid2->Col(), 3);
    space(f.StringGrid2);
    EXPECT_EQ(Settei.AST[2], 1);
    // A shown point's aspects go off and on.
    click(f.StringGrid2, 21 * 4 + 5);
    // Point 3 is shown, so its aspect cell toggles: the click turns its aspects off (1) and Space
    // on again (0); the label cell at x = 3 changes nothing.
    EXPECT_EQ(Settei.AST[3], 1);
    space(f.StringGrid2);
    EXPECT_EQ(Settei.AST[3], 0);
    click(f.StringGrid2, 3);  // the label cell
    EXPECT_EQ(Settei.AST[3], 0);
}

// StringGrid3 hit test: a 28-pixel label column, then aspect k in the 18-pixel column from 28 +
// 18k. x = 33 gives 0, 119 gives 5, 495 gives 25, and 499 is column 26, past the 26 aspects; x = 3
// and 27 lie in the label column, which hides every aspect.
TEST_F(SettingsWindow, TheAspectGridTogglesItsColumnAndItsLabelColumnHidesEveryAspect) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(1);
    const struct {
        int x;
        int aspect;  // -1 every aspect hidden, -2 nothing
    } cases[] = {
        {28 + 5, 0}, {28 + 18 * 5 + 1, 5}, {28 + 18 * 25 + 17, 25}, {28 + 18 * 26 + 3, -2}, {3, -1}, {27, -1},
    };
    for (const auto& c : cases) {
        // Each case starts with only aspect 9 hidden, so a toggle shows either way and the label
        // case is seen to set all 26 to 1.
        Settei.ATT.fill(0);
        Settei.ATT[9] = 1;
        const HoroSettei before = Settei;
        click(f.StringGrid3, c.x, 20);
        for (int k = 0; k < kHoroAspects; ++k) {
            const auto a = static_cast<std::size_t>(k);
            const int expected = c.aspect == -1 ? 1 : (k == c.aspect ? 1 - before.ATT[a] : before.ATT[a]);
            EXPECT_EQ(Settei.ATT[a], expected) << "x " << c.x << " aspect " << k;
        }
    }
    // x = 159 is column 7; the label case left it hidden, so this click shows it (0) and Space
    // hides it again.
    click(f.StringGrid3, 28 + 18 * 7 + 5, 20);  // 90 degrees, now shown
    ASSERT_EQ(Settei.ATT[7], 0);
    space(f.StringGrid3);
    EXPECT_EQ(Settei.ATT[7], 1);
}

// ATT 0 is a shown aspect; each button sets all 26 entries, shown exactly where the angle's
// kAngles value is in the button's set, with the two parallels shown only by 全.
TEST_F(SettingsWindow, TheAspectButtonsLeaveTheirAspectsShown) {
    TForm701& f = open();
    const std::set<double> majors = {0, 60, 90, 120, 180, 240, 270, 300};
    std::set<double> twelfth = majors;
    // HN=12 adds the multiples of 30 degrees the majors lack, so every multiple of 30 is then
    // shown.
    twelfth.insert({30, 150, 210, 330});
    const struct {
        const char* button;
        std::set<double> shown;
        bool parallels;
    } cases[] = {
        {"Button15", {std::begin(kAngles), std::end(kAngles)}, true},  // 全
        {"Button16", majors, false},                                   // 一種
        {"Button18", twelfth, false},                                  // HN=12
        {"Button17", {}, false},                                       // 無
    };
    for (const auto& c : cases) {
        clickButton(&f, c.button);
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ(Settei.ATT[static_cast<std::size_t>(k)], c.shown.count(kAngles[k]) ? 0 : 1)
                << c.button << " " << kAngles[k];
        EXPECT_EQ(Settei.ATT[24], c.parallels ? 0 : 1) << c.button;
        EXPECT_EQ(Settei.ATT[25], c.parallels ? 0 : 1) << c.button;
    }
}

// 接近 and 離反 each set a fixed pattern of ten orbs, 初期化 and 出生用 the factory 6 6 3 3 3 3 1 1 1 1; 出生用
// comes right after 接近 so it is seen to restore every entry. Each button also rewrites all ten
// boxes with the orbs as whole numbers.
TEST_F(SettingsWindow, TheOrbButtonsSetTheirRowsAndAnOrbTypedCountsAtOnce) {
    TForm701& f = open();
    const struct {
        const char* button;
        std::array<double, 10> orbs;
    } cases[] = {
        {"Button19", {3, 0, 1, 0, 1, 0, 1, 0, 0, 0}},                                                // 接近
        {"Button20", {0, 3, 0, 1, 0, 1, 0, 1, 0, 0}},                                                // 離反
        {"Button34", {6, 6, 3, 3, 3, 3, 1, 1, 1, 1}},                                                // 初期化
        {"Button19", {3, 0, 1, 0, 1, 0, 1, 0, 0, 0}}, {"Button24", {6, 6, 3, 3, 3, 3, 1, 1, 1, 1}},  // 出生用
    };
    for (const auto& c : cases) {
        clickButton(&f, c.button);
        EXPECT_EQ(Settei.OTT, c.orbs) << c.button;
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(text(f.OrbEdits[i]), std::to_string(static_cast<int>(c.orbs[i]))) << c.button << " Edit" << i + 1;
    }
    // Typing changes OTT at once, before the box is left, and full-width digits and point count as
    // half-width ones do.
    platform::test::typeInto(&f, "Edit3", "1.5");
    EXPECT_EQ(Settei.OTT[2], 1.5);
    platform::test::typeInto(&f, "Edit4", "２．５");  // as a Japanese input method types it
    EXPECT_EQ(Settei.OTT[3], 2.5);
}

// Only finite numbers from 0 to 20 inclusive are orbs; spaces round them are ignored and
// full-width digits read. Zero after the U+2212 minus is 0 and allowed, −1 with either minus sign
// yields nothing, as do 20.01, blank text, words, nan, inf and a number too large for a double.
TEST(OrbText, AnOrbIsATypedNumberFromZeroToTwenty) {
    const struct {
        const char* text;
        std::optional<double> orb;
    } cases[] = {
        {"6", 6},       {" 2.5 ", 2.5},  {"１２．５", 12.5}, {"０", 0},     {"20", 20},
        {"\u22120", 0}, {"\u22121", {}}, {"－１", {}},       {"20.01", {}}, {"", {}},
        {"　", {}},     {"abc", {}},     {"nan", {}},        {"inf", {}},   {"1e400", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(orbOfText(c.text), c.orb) << c.text;
}

// What is no orb (no number, below 0, above 20 degrees) is refused when the
// box is left, with a message naming the box; the box and the orb keep the
// value they held.
TEST_F(SettingsWindow, AnOrbBoxRefusesWhatIsNoOrbNamingTheBoxAndTheOldOrbStays) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(1);
    const struct {
        int box;
        const char *typed, *named;
    } cases[] = {
        {0, "abc", "メジャー・ワイド・接近"},     {4, "", "マイナー・ワイド・接近"},
        {7, "1e308", "マイナー・タイト・離反"},   {2, "-5", "メジャー・タイト・接近"},
        {9, "20.5", "パラレル・タイト"},          {1, "6度", "メジャー・ワイド・離反"},
        {3, "\u22122", "メジャー・タイト・離反"}, {5, "nan", "マイナー・ワイド・離反"},
        {6, "inf", "マイナー・タイト・接近"},
    };
    // For each box a typed non-orb and Return raise exactly one warning naming the box by its page
    // label and stating the 0 to 20 range; OTT and the box then hold the old orb again, written as
    // FloatToStr writes it.
    for (const auto& c : cases) {
        const auto i = static_cast<std::size_t>(c.box);
        const double old = Settei.OTT[i];
        // The scripted dialogs live inside the loop so each case counts its own records from zero.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning);
        // The focus is put in the box before typing so that Return ends the edit of that box, the
        // path of OrbEditExit.
        f.OrbEdits[i]->setFocus();
        platform::test::typeInto(&f, "Edit" + std::to_string(c.box + 1), c.typed);
        QTest::keyClick(f.OrbEdits[i], Qt::Key_Return);
        ASSERT_EQ(dialogs.records().size(), 1u) << c.typed;
        const std::string message = dialogs.records()[0].text;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find("0 から 20 まで"), std::string::npos) << message;
        EXPECT_EQ(Settei.OTT[i], old) << c.typed;
        EXPECT_EQ(text(f.OrbEdits[i]), runtime::FloatToStr(old)) << c.typed;
    }
    // The ends of the range are orbs.
    for (const char* typed : {"0", "20"}) {
        // The ends of the range, 0 and 20, are taken on Return with no dialog scripted for them.
        ScriptedDialogs none;
        platform::test::typeInto(&f, "Edit1", typed);
        QTest::keyClick(f.OrbEdits[0], Qt::Key_Return);
        EXPECT_EQ(Settei.OTT[0], runtime::StrToFloat(typed));
    }
    // A box left with no orb when the window closes keeps its orb silently.
    Settei.OTT[5] = 3;
    // FormCreate refills every box from Settei, so Edit6 shows 3 before the bad text is typed;
    // closing then brings OTT[5] back to 3 with no dialog.
    f.FormCreate();
    ScriptedDialogs none;
    platform::test::typeInto(&f, "Edit6", "abc");
    f.Close();
    EXPECT_EQ(Settei.OTT[5], 3.0);
}

// The point (10, 10) lies in both StringGrid4's 37-pixel label column and its label row, so the
// style dropped there sets the wide (CLW) and tight (CLT) style of every aspect.
TEST_F(SettingsWindow, TheDottedSampleDroppedOnTheCornerMakesEveryAspectLineDotted) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(dropOn(f.StringGrid4->viewport(), {10, 10}, {DragKind::LineStyle, 2}));
    for (std::size_t k = 0; k < kHoroAspects; ++k) {
        EXPECT_EQ(Settei.CLW[k], 2) << k;
        EXPECT_EQ(Settei.CLT[k], 2) << k;
    }
    // A line style on the picture's colours is refused.
    const HoroSettei before = Settei;
    // dropOn returns whether the target took the drop; the swatch grid takes colours only.
    EXPECT_FALSE(dropOn(f.StringGrid6->viewport(), {5, 5}, {DragKind::LineStyle, 4}));
    EXPECT_EQ(Settei, before);
}

// StringGrid5 is a 6 × 6 palette of 28-pixel cells; a press both updates PaletteHover and starts a
// drag carrying the hovered colour.
TEST_F(SettingsWindow, APaletteCellPressedIsTheColourDraggedAndPastTheCellsNoDragStarts) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(2);
    QWidget* palette = f.StringGrid5->viewport();
    // x = 61 and y = 89 give column 61 / 28 = 2 and row 89 / 28 = 3; index 15 equals 2 × 6 + 3,
    // the cells counted down each column.
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(28 * 2 + 5, 28 * 3 + 5));  // column 2, row 3
    EXPECT_EQ(f.PaletteHover, 15);
    EXPECT_EQ(f.DragColour, 0x0000FF);
    QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(28 * 2 + 5, 28 * 3 + 5));
    // 167 / 28 = 5, so the last pixel of a pitch, its grid line, still belongs to the last cell.
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(28 * 5 + 27, 28 * 5 + 27));  // the last cell's corner
    EXPECT_EQ(f.DragColour, 0x300000);
    QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(28 * 5 + 27, 28 * 5 + 27));
    // y = 170 is row 6 and x = 170 column 6, both past the six cells, and x = −3 is left of the
    // grid; each sets the hover to −1, StringGrid5StartDrag refuses, and a press keeps the colour
    // set beforehand.
    for (const QPoint past : {QPoint(5, 28 * 6 + 2), QPoint(28 * 6 + 2, 5), QPoint(-3, 5)}) {
        f.DragColour = 0x123456;
        // A move event sent directly, with no button held, updates the hover without starting a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(past), palette->mapToGlobal(QPointF(past)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(palette, &move);
        EXPECT_EQ(f.PaletteHover, -1);
        EXPECT_FALSE(f.StringGrid5StartDrag()) << past.x() << "," << past.y();
        QTest::mousePress(palette, Qt::LeftButton, {}, past);
        EXPECT_EQ(f.DragColour, 0x123456) << past.x() << "," << past.y();
        QTest::mouseRelease(palette, Qt::LeftButton, {}, past);
    }
}

TEST_F(SettingsWindow, ColourDropsSetTheFieldsOfTheirTarget) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(2);
    constexpr std::int32_t kColour = 0x00C000;
    // The picture's colours, top to bottom.
    std::int32_t* fields[5] = {&Settei.CBA, &Settei.CLI, &Settei.CVA, &Settei.CSI, &Settei.CPL};
    // StringGrid6 rows are 27 pixels: y = 5 is row 0, 32 row 1, 80 row 2 (80 / 27 = 2), 106 row 3,
    // 113 row 4 and 138 row 5, past the five swatches.
    const struct {
        int y;
        int field;  // -1 none
    } swatches[] = {{5, 0}, {27 + 5, 1}, {80, 2}, {81 + 25, 3}, {108 + 5, 4}, {135 + 3, -1}};
    // Every field is reset to one value before each drop so that only the field hit is seen to
    // change.
    for (const auto& s : swatches) {
        for (std::int32_t* v : fields) *v = 0x111111;
        dropOn(f.StringGrid6->viewport(), {10, s.y}, {DragKind::Colour, kColour});
        for (int i = 0; i < 5; ++i) EXPECT_EQ(*fields[i], i == s.field ? kColour : 0x111111) << "y " << s.y;
    }
    // The aspect colour grid: corner, label column, glyph row and the rows
    // of one aspect.
    const int column7 = 37 + 19 * 7 + 5, column25 = 37 + 19 * 25 + 5;
    // StringGrid4: a 37-pixel label column, then aspect k from 37 + 19k, so column7 (175) is
    // aspect 7 and column25 (517) aspect 25. The 37-pixel row 0 takes both colours, y = 45 and 80
    // only the wide CAW, y = 125, 150, 170 and 180 only the tight CAT; (36, 45) changes nothing.
    const struct {
        int x, y;
        int aspect;  // -1 every aspect, -2 none
        bool wide, tight;
    } regions[] = {
        {10, 10, -1, true, true},       {10, 45, -1, true, false},      {10, 150, -1, false, true},
        {column7, 10, 7, true, true},   {column7, 45, 7, true, false},  {column7, 80, 7, true, false},
        {column7, 125, 7, false, true}, {column7, 180, 7, false, true}, {column25, 170, 25, false, true},
        {36, 45, -2, false, false},
    };
    for (const auto& r : regions) {
        // CAW and CAT start at 0 each time, so kColour marks exactly the cells hit.
        Settei.CAW.fill(0);
        Settei.CAT.fill(0);
        const HoroSettei before = Settei;
        dropOn(f.StringGrid4->viewport(), {r.x, r.y}, {DragKind::Colour, kColour});
        for (int k = 0; k < kHoroAspects; ++k) {
            const auto a = static_cast<std::size_t>(k);
            const bool hit = r.aspect == -1 || r.aspect == k;
            EXPECT_EQ(Settei.CAW[a], hit && r.wide ? kColour : 0) << r.x << "," << r.y << " aspect " << k;
            EXPECT_EQ(Settei.CAT[a], hit && r.tight ? kColour : 0) << r.x << "," << r.y << " aspect " << k;
        }
        EXPECT_EQ(Settei.CLW, before.CLW);
    }
    // A style on one aspect's wide line.
    dropOn(f.StringGrid4->viewport(), {37 + 19 * 3 + 5, 80}, {DragKind::LineStyle, 4});
    // x = 37 + 57 + 5 = 99 is aspect 3 and y = 80 a wide row, so style 4 goes to CLW[3] alone;
    // CLT[3] and the neighbour's CLW[4] keep their values 0 and 2.
    EXPECT_EQ(Settei.CLW[3], 4);
    EXPECT_EQ(Settei.CLT[3], 0);
    EXPECT_EQ(Settei.CLW[4], 2);
}

// Three colour dialogs are scripted in the order the buttons open them: 星座宮色 puts the first colour
// in CSI, the cancelled 感受点色 leaves CPL as it was, and その他 writes its colour to the first custom
// palette entry only.
TEST_F(SettingsWindow, TheColourButtonsAndOthersTakeTheColourChosen) {
    TForm701& f = open();
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Colour).chooseColour(0x0000AA);
    dialogs.expect(DialogKind::Colour).cancel();
    dialogs.expect(DialogKind::Colour).chooseColour(0x00AA00);
    clickButton(&f, "Button10");  // 星座宮色
    clickButton(&f, "Button11");  // 感受点色, cancelled
    clickButton(&f, "Button13");  // その他
    EXPECT_EQ(Settei.CSI, 0x0000AA);
    EXPECT_EQ(Settei.CPL, 0x800000);
    EXPECT_EQ(SetteiPalette[0], 0x00AA00);
    EXPECT_EQ(SetteiPalette[1], 0xFFFFFF);
}

// The window runs modally from the main window's settei2 command (Ctrl+S); the ModalDriver
// callback acts inside it while Form701 points at it.
TEST_F(SettingsWindow, CancelKeepsTheChangesInMemoryAndWritesNothing) {
    ASSERT_TRUE(main->settei2->isEnabled());
    EXPECT_EQ(main->settei2->shortcut(), QKeySequence("Ctrl+S"));
    platform::test::ModalDriver windows;
    windows.expect("Form701", [&](platform::Form& shown) {
        auto& f = static_cast<TForm701&>(shown);
        EXPECT_EQ(Form701, &f);
        EXPECT_EQ(platform::ss(f.windowTitle()), "１重円の設定");
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        // x = 47 is column 2, point 1, so PLT[1] becomes 1.
        click(f.StringGrid1, 21 * 2 + 5);  // hides the Moon
        clickButton(&f, "Button33");
    });
    // Click returns only after the modal window closed; 中止 leaves Form701 null, the hidden Moon in
    // memory and no settings file on disk.
    main->settei2->Click();
    EXPECT_EQ(Form701, nullptr);
    EXPECT_EQ(Settei.PLT[1], 1);
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// Esc closes the window as 中止 does from any page and control; an orb box
// holding no orb then keeps its orb without a message.
TEST_F(SettingsWindow, EscapeClosesTheWindowFromEveryPage) {
    // Each pass opens a fresh window, open releasing the one before; on the aspect page the focus
    // is in Edit1 holding bad text, elsewhere on 適用.
    for (int page = 0; page < 4; ++page) {
        TForm701& f = open();
        f.PageControl1->setCurrentIndex(page);
        QWidget* focus = page == 1 ? static_cast<QWidget*>(f.OrbEdits[0]) : f.Button14;
        focus->setFocus();
        if (page == 1) platform::test::typeInto(&f, "Edit1", "abc");
        ScriptedDialogs none;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible()) << page;
        // Edit1 started from the factory orb 6, so Esc closes without a warning and OTT[0] is
        // still 6.
        EXPECT_EQ(Settei.OTT[0], 6.0);
    }
}

// The cusps and the Moon are captured first; 閉じる must write the file and redraw the picture, black
// after 黒, without recomputing, so both stay equal until HoroCalc runs.
TEST_F(SettingsWindow, ANewHouseSystemAndCloseWriteTheFileAndRedrawWithoutRecomputing) {
    const std::array<double, 25> cusps = HouseCusp;
    const double moon = HoroPoints[1].LP;
    EXPECT_EQ(main->Image1->Picture().pixelColor(2, 2), QColor(Qt::white));
    platform::test::ModalDriver windows;
    windows.expect("Form701", [&](platform::Form& shown) {
        auto& f = static_cast<TForm701&>(shown);
        f.PageControl1->setCurrentIndex(3);
        // Item 4 of RadioGroup10 is THO 4, which the file's ninth line shows.
        f.RadioGroup10->Item(4)->click();  // Koch
        f.PageControl1->setCurrentIndex(2);
        clickButton(&f, "Button22");  // 黒
        clickButton(&f, "Button38");
    });
    main->settei2->Click();
    // The file has 45 lines; index 8 holds THO and index 10 the background CBA written by 黒.
    const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[8], "THO:= 4");
    EXPECT_EQ(lines[10], "CBA:= 0");
    EXPECT_EQ(HouseCusp, cusps);
    EXPECT_EQ(HoroPoints[1].LP, moon);
    EXPECT_EQ(main->Image1->Picture().pixelColor(2, 2), QColor(Qt::black));
    HoroCalc();  // the next command computes the new houses
    // Once recomputed for Tokyo, cusp 1 moves by more than 0.1 degree.
    EXPECT_GT(std::abs(HouseCusp[1] - cusps[1]), 0.1);
}

// 適用 computes at once, so the new Campanus cusps appear while the window stays open, and nothing
// is written to disk.
TEST_F(SettingsWindow, ApplyRecomputesAndDrawsAndTheWindowStays) {
    const std::array<double, 25> cusps = HouseCusp;
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(3);
    f.RadioGroup10->Item(1)->click();  // Campanus
    clickButton(&f, "Button14");
    EXPECT_TRUE(f.isVisible());
    EXPECT_GT(std::abs(HouseCusp[1] - cusps[1]), 0.1);
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// The old settings file is written first so its bytes can be compared after the failed write.
TEST_F(SettingsWindow, AFailedWriteAtCloseShowsTheErrorWithItsPathAndKeepsTheWindowAndTheOldFile) {
    HoroSetteiWrite(settingsFile(), Settei, BaseSettei.BUNTEN);
    const std::string old = runtime::readFileBytes(settingsFile());
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error);
    platform::test::ModalDriver windows;
    windows.expect("Form701", [&](platform::Form& shown) {
        auto& f = static_cast<TForm701&>(shown);
        f.PageControl1->setCurrentIndex(3);
        f.RadioGroup10->Item(2)->click();
        {
            // DiskFull covers the click alone, so only the write of 閉じる fails; the error names the
            // settings path, the window stays open with Form701 still set, and 中止 closes it
            // afterwards.
            runtime::testing::DiskFull full;
            clickButton(&f, "Button38");
        }
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Form701, &f);
        clickButton(&f, "Button33");
    });
    main->settei2->Click();
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_NE(dialogs.records()[0].text.find(settingsFile()), std::string::npos) << dialogs.records()[0].text;
    // The failed write leaves the earlier file byte for byte.
    EXPECT_EQ(runtime::readFileBytes(settingsFile()), old);
}

// Non-factory values set before open show that FormCreate reads each control from Settei and
// BaseSettei: DGT 1 selects item 1, OTT[8] shows 1.5, THO 7 item 7, NOD 2 item 2, and BUNTEN 4
// item 4 with the date bars enabled.
TEST_F(SettingsWindow, ResetAllRefillsEveryControlWithTheFactorySettings) {
    Settei.DGT = 1;
    Settei.OTT = {9, 8, 7, 6, 5, 4, 3, 2, 1.5, 0.5};
    Settei.THO = 7;
    Settei.NOD = 2;
    Settei.PLT.fill(0);
    BaseSettei.BUNTEN = 4;
    TForm701& f = open();
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(text(f.OrbEdits[8]), "1.5");
    EXPECT_EQ(f.RadioGroup10->ItemIndex(), 7);
    EXPECT_EQ(f.RadioGroup7->ItemIndex(), 2);
    EXPECT_EQ(f.RadioGroup8->ItemIndex(), 4);
    EXPECT_TRUE(f.ScrollBar4->isEnabled());
    // 初期化 resets the settings and refills every control, as FormCreate does.
    clickButton(&f, "Button36");
    // The factory values: decimals, orbs 6 6 3 3 3 3 1 1 1 1, Placidus,
    // true nodes, true apparent positions, the first of the current month.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    const char* orbs[10] = {"6", "6", "3", "3", "3", "3", "1", "1", "1", "1"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(text(f.OrbEdits[i]), orbs[i]) << "Edit" << i + 1;
    EXPECT_EQ(f.RadioGroup10->ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup7->ItemIndex(), 1);
    EXPECT_EQ(f.RadioGroup8->ItemIndex(), 2);
    EXPECT_FALSE(f.ScrollBar4->isEnabled());
    // The year spans two bars: ScrollBar4 20 and ScrollBar5 24 make 20 × 100 + 24 = 2024, and
    // ScrollBar6 holds the month 5.
    EXPECT_EQ(text(f.StaticText10), "2024年5月1日");
    EXPECT_EQ(f.ScrollBar4->value(), 20);
    EXPECT_EQ(f.ScrollBar5->value(), 24);
    EXPECT_EQ(f.ScrollBar6->value(), 5);
    // Reset reaches fields with no control on these pages too: point 12 is hidden again after PLT
    // was cleared, and CWX takes 800.
    EXPECT_EQ(Settei.PLT[12], 1);
    EXPECT_EQ(Settei.CWX, 800);
}

// Colours that read on black: each channel sum well above the background.
bool readsOnBlack(std::int32_t c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 3 * 110; }

// 黒 gives a zero background and colours whose three channels sum to at least 330, an average of
// 110 each; the copied preset file ends with its CPS line.
TEST_F(SettingsWindow, TheWhiteAndBlackButtonsLoadTheShippedPresets) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(2);
    clickButton(&f, "Button22");  // 黒
    EXPECT_EQ(Settei.CBA, 0x000000);
    for (const std::int32_t c : {Settei.CLI, Settei.CPL, Settei.CSI, Settei.CVA}) EXPECT_TRUE(readsOnBlack(c)) << c;
    for (std::size_t k = 0; k < kHoroAspects; ++k) {
        EXPECT_TRUE(readsOnBlack(Settei.CAW[k])) << k;
        EXPECT_TRUE(readsOnBlack(Settei.CAT[k])) << k;
    }
    const std::vector<std::string> black = runtime::readTextLines(presetPath(kBlackPresetFile));
    EXPECT_EQ(black.back(), "CPS:= 黒");

    // 白: the factory colours and styles of the settings file.
    clickButton(&f, "Button21");
    // 白 restores the settings file's factory colours: aspects 0, 24 and 25 take one colour, the
    // nine listed aspects a second and the rest a third; styles are 2 wide and 0 tight below 24,
    // and k − 21, that is 3 and 4, both wide and tight for the parallels.
    EXPECT_EQ(Settei.CBA, 0xFFFFFF);
    EXPECT_EQ(Settei.CLI, 0x000000);
    EXPECT_EQ(Settei.CPL, 0x800000);
    EXPECT_EQ(Settei.CSI, 0x008000);
    EXPECT_EQ(Settei.CVA, 0xFF0000);
    const std::set<int> blue = {3, 7, 9, 11, 12, 13, 15, 17, 21};
    for (int k = 0; k < kHoroAspects; ++k) {
        const auto a = static_cast<std::size_t>(k);
        const std::int32_t colour = k == 0 || k >= 24 ? 0x000000 : (blue.count(k) ? 0xFF0000 : 0x0000FF);
        EXPECT_EQ(Settei.CAW[a], colour) << k;
        EXPECT_EQ(Settei.CAT[a], colour) << k;
        EXPECT_EQ(Settei.CLW[a], k < 24 ? 2 : k - 21) << k;
        EXPECT_EQ(Settei.CLT[a], k < 24 ? 0 : k - 21) << k;
    }
}

TEST_F(SettingsWindow, ATruncatedPresetKeepsWhatWasReadAndAMissingOneChangesNothingBothSaySo) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(2);
    std::vector<std::string> lines = runtime::readTextLines(presetPath(kBlackPresetFile));
    ASSERT_GE(lines.size(), 5u);
    const std::string caw = lines[0];
    runtime::writeTextLines(presetPath(kBlackPresetFile), {"THO:= 9", caw, "CAT:= 1 2 3"});
    const HoroSettei before = Settei;
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, "色の組み合わせのファイル " + presetPath(kBlackPresetFile) +
                                          " の 3 行目が読めませんでした。その前の行までの色になっています。");
    // The Plain dialog must carry the exact message, with the path and the failing line's number
    // 3.
    clickButton(&f, "Button22");
    EXPECT_EQ(Settei.THO, before.THO);  // not a key of the presets
    EXPECT_EQ(Settei.CAW[0], 0xFFFFFF);
    EXPECT_EQ(Settei.CAT[0], 1);
    EXPECT_EQ(Settei.CAT[2], 3);
    EXPECT_EQ(Settei.CAT[3], before.CAT[3]);
    EXPECT_EQ(Settei.CBA, before.CBA);

    // With the white preset removed, 白 reports the missing file and leaves every setting as it
    // was.
    fs::remove(presetPath(kWhitePresetFile));
    const HoroSettei kept = Settei;
    dialogs.expect(DialogKind::Plain,
                   "色の組み合わせのファイル " + presetPath(kWhitePresetFile) + " がありません。色は変わりません。");
    clickButton(&f, "Button21");
    EXPECT_EQ(Settei, kept);
}

// The six date controls are enabled only while RadioGroup8 holds item 4, BUNTEN 4, and turn off
// again for any other item.
TEST_F(SettingsWindow, TheFixedEquinoxDateShowsTheChosenMonthAndIsOfferedOnlyInModeFour) {
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(3);
    // The epoch set at start: the first day of the month.
    EXPECT_EQ(text(f.StaticText10), "2024年5月1日");
    QWidget* dateControls[6] = {f.StaticText10, f.ScrollBar4, f.ScrollBar5, f.ScrollBar6, f.Button12, f.Button23};
    for (QWidget* w : dateControls) EXPECT_FALSE(w->isEnabled()) << platform::ss(w->objectName());
    f.RadioGroup8->Item(4)->click();  // 固定
    EXPECT_EQ(BaseSettei.BUNTEN, 4);
    for (QWidget* w : dateControls) EXPECT_TRUE(w->isEnabled()) << platform::ss(w->objectName());

    // Button12 and Button23 jump to fixed dates, shown as written.
    clickButton(&f, "Button12");
    EXPECT_EQ(text(f.StaticText10), "128年1月1日");
    clickButton(&f, "Button23");
    EXPECT_EQ(text(f.StaticText10), "294年6月1日");
    // A click on the month bar's right arrow: one month on.
    QTest::mouseClick(f.ScrollBar6, Qt::LeftButton, {}, QPoint(f.ScrollBar6->width() - 4, f.ScrollBar6->height() / 2));
    // The click 4 pixels from the bar's right end hits its arrow and steps the month by one.
    EXPECT_EQ(text(f.StaticText10), "294年7月1日");
    // Century −1 and year 50 give −1 × 100 + 50 = −50; SYU is then the ephemeris time of the date
    // packed with the sign over it all, −(50 × 10000 + 7 × 100 + 1) = −500701.
    f.ScrollBar4->setValue(-1);
    f.ScrollBar5->setValue(50);
    EXPECT_EQ(text(f.StaticText10), "-50年7月1日");
    EXPECT_EQ(Settei.SYU, astro::DYDTtoEphmerisTime(-500701, 0, BaseSettei.ddu, 0));

    f.RadioGroup8->Item(1)->click();
    for (QWidget* w : dateControls) EXPECT_FALSE(w->isEnabled()) << platform::ss(w->objectName());
}

// The month chosen with the bars is the epoch of the fixed equinox: the
// header shows it and the positions are referred to it. From 2024-05-01 back
// to 1900-01-01 the equinox moves by the general precession in longitude,
// p = 5028.796195 T + 1.1054348 T^2 + 0.00007964 T^3 arc seconds (T in Julian
// centuries from J2000; IAU 2006, Capitaine et al. 2003, Astron. Astrophys.
// 412, 567, eq. 39): 6251 arc seconds. The program's own linear rate (50.39
// arc seconds a year at J2000) gives some 13 arc seconds more over these 124
// years, within the 18 (0.005 degree) allowed; an epoch without effect would
// miss by 1.74 degrees.
TEST_F(SettingsWindow, TheFixedEquinoxDateChosenIsTheEpochOfTheChartAndOfItsHeader) {
    // BUNTEN 4 with the default epoch, the first of the month, gives the Sun's longitude at that
    // epoch as the reference.
    BaseSettei.BUNTEN = 4;
    HoroCalc();
    const double sunAtMonthStart = HoroPoints[0].LP;
    TForm701& f = open();
    f.PageControl1->setCurrentIndex(3);
    // 19 × 100 + 0 = 1900 and month 1 make 1900-01-01.
    f.ScrollBar4->setValue(19);
    f.ScrollBar5->setValue(0);
    f.ScrollBar6->setValue(1);
    EXPECT_EQ(text(f.StaticText10), "1900年1月1日");
    clickButton(&f, "Button14");  // 適　用

    // p turns a Julian date into accumulated precession in degrees: T counts Julian centuries from
    // 2451545.0, and the arc seconds are divided by 3600.
    const auto p = [](double jd) {
        const double t = (jd - 2451545.0) / 36525.0;
        return (5028.796195 * t + 1.1054348 * t * t + 0.00007964 * t * t * t) / 3600.0;
    };
    const double expected = p(2460431.125) - p(2415020.125);  // 2024-05-01 and 1900-01-01 at 0 h in +9 h
    // Moving the epoch back shifts the Sun's longitude by the precession between the two epochs,
    // within 0.005 degree.
    EXPECT_NEAR(astro::DC180(sunAtMonthStart - HoroPoints[0].LP), expected, 0.005);

    // The chart is drawn into a recording target so its text calls can be searched: one must read
    // 1900/1/1, and one starting with Δ= carries the precession in degrees after that prefix.
    chart3::RecordingTarget drawn;
    ChartWrite(drawn, 800, 500);
    std::string delta;
    bool month = false;
    for (const chart3::DrawCall& c : drawn.Of(chart3::DrawCall::Text)) {
        month |= c.text == "1900/1/1";
        if (c.text.rfind("Δ=", 0) == 0) delta = c.text.substr(std::string("Δ=").size());
    }
    EXPECT_TRUE(month);
    // Δ is negative: it runs from the chart's moment, Julian date 2460436.422, back to the epoch.
    ASSERT_FALSE(delta.empty());
    // The precession from the chart's moment (2024-05-06) back to the epoch.
    EXPECT_NEAR(runtime::StrToFloat(delta), -(p(2460436.422) - p(2415020.125)), 0.005) << delta;

    // The epoch stays through later drawings and the settings file keeps it.
    main->ChartWrite();
    // A later redraw by the main window keeps SYU at the chosen epoch, 19000101 packing
    // 1900-01-01.
    EXPECT_EQ(Settei.SYU, astro::DYDTtoEphmerisTime(19000101, 0, BaseSettei.ddu, 0));
}

// For each preset every page is checked for clipped text and saved as a picture; preset[7] is the
// name's last digit, '1' only for Button21, the white preset.
TEST_F(SettingsWindow, EveryPageReadsWholeInBothPresets) {
    TForm701& f = open();
    const char* pages[4] = {"display", "aspects", "colours", "calculation"};
    for (const char* preset : {"Button21", "Button22"}) {
        f.PageControl1->setCurrentIndex(2);
        clickButton(&f, preset);
        for (int i = 0; i < 4; ++i) {
            f.PageControl1->setCurrentIndex(i);
            EXPECT_EQ(platform::test::clippedTexts(&f), std::vector<std::string>{}) << pages[i];
            const std::string name =
                std::string("chart1-settings-") + pages[i] + (preset[7] == '1' ? "-white" : "-black");
            f.grab().save(QString::fromStdString(KEB32horon001::testing::picturePath(name + ".png")));
        }
        // The background swatch shows the preset's background.
        const QImage swatches = f.StringGrid6->viewport()->grab().toImage();
        // The pixel (5, 5) lies in row 0, the background swatch, which must show CBA.
        EXPECT_EQ(swatches.pixelColor(5, 5), platform::toQColor(Settei.CBA)) << preset;
    }
}

// The black preset is applied and the chart printed to a PDF through a low-resolution printer; the
// window's picture is saved and its pixel (2, 2) must be black.
TEST_F(SettingsWindow, AChartInTheBlackPresetPrintsOnBlack) {
    const platform::test::LowResolutionPrinter lowResolution;
    TForm701& f = open();
    clickButton(&f, "Button22");
    clickButton(&f, "Button14");
    const std::string pdf = KEB32horon001::testing::picturePath("chart1-black-page.pdf");
    platform::Printer printer;
    printer.SetPdfOutput(dir / "page.pdf");
    printer.BeginDoc();
    // Printing is set only around the drawing and cleared after EndDoc; the canvas target is
    // scoped so it is gone before the document ends.
    Printing = true;
    {
        chart3::CanvasTarget target(printer.canvas());
        ChartWrite(target, printer.PageWidth(), printer.PageHeight());
    }
    printer.EndDoc();
    Printing = false;
    fs::copy_file(dir / "page.pdf", pdf, fs::copy_options::overwrite_existing);
    main->grab().save(QString::fromStdString(KEB32horon001::testing::picturePath("chart1-black-window.png")));
    EXPECT_EQ(main->Image1->Picture().pixelColor(2, 2), QColor(Qt::black));
}

}  // namespace
}  // namespace KEB32horon701settei
