// The chart table windows on a chart set by hand: the ring their menus and
// a resize choose, their units, their commands, and their pictures kept in
// the build folder.
#include "form501.h"
#include "form504.h"
#include "form505.h"
#include "form507.h"
#include "form508.h"
#include "form510.h"
#include "harmonictables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <functional>
#include <memory>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/testsupport/handset_chart.h"
#include "chart3/render/wheel.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

namespace chart3 {
namespace {

// Fixture on a hand-set chart: the captions the windows read by index, 19 Arabic parts that all
// use ASC + Moon - Sun, one point colour throughout, longitudes that grow 5 degrees per ring,
// equal cusps on every ring, and a natal view with a unit of 7.
class ChartTablesTest : public test::HandSetChartTest {
protected:
    void SetUp() override {
        HandSetChartTest::SetUp();
        main_.own[300] = "アラビックパート";
        main_.own[296] = "拡大";
        main_.own[297] = "縮小";
        main_.common[406] = "出生";
        main_.common[407] = "進行";
        main_.common[408] = "経過";
        main_.common[418] = "閉じる";
        // The part loop below reads names[k] for every k up to kArabicPartCount, so this list must
        // be at least that long.
        const char* names[] = {"幸運", "精神", "情熱", "恋愛", "結婚", "父親", "母親", "友人", "愛情", "病気",
                               "兄弟", "旅行", "危険", "名誉", "職業", "死", "敵", "霊感", "変革"};
        main_.own[310] = "ミッドポイント";
        main_.own[316] = "：";
        main_.common[1] = "閉じる";
        const char* points[] = {"太陽", "月", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星", "ASC"};
        // Eleven point names, the Ascendant last, for the midpoint entries.
        for (int k = 0; k < 11; ++k) main_.halfSumPointNames[static_cast<std::size_t>(k)] = points[k];
        for (int k = 0; k < kHalfSumAxisCount; ++k) main_.halfSumAxisNames[static_cast<std::size_t>(k)] = "軸名";
        // The harmonic and the all-axes switch start at their defaults, so the midpoint window
        // opens with the axis list and the caption "HN=8".
        HalfSumHarmonic = kHalfSumDefaultHarmonic;
        HalfSumAllAxes = 0;
        for (int k = 0; k < kArabicPartCount; ++k) {
            main_.arabicPartNames[static_cast<std::size_t>(k)] = names[k];
            main_.arabicPartFormulas[static_cast<std::size_t>(k)] = "ASC+月-太陽";
        }
        ChartColorSet& c = WorkingSettingSet.ChartColors;
        c.SignColor = 0x008000;
        c.ValueColor = 0x800000;
        // Every point has the same colour on every ring.
        for (int p = 0; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) c.PointColors[p][r] = 0x0000C0;
        // Natal: ASC 100, Sun 10, Moon 50; the progressed ring 5 degrees on,
        // the transit ring 10.
        const double longitudes[] = {10, 50, 72, 20, 190, 250, 130, 310, 280, 222};
        for (int p = 0; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) {
                astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][1];
                d = {};
                // Points 0 to 9 come from the table, point 10 (the Ascendant) is 100 and later
                // points are 3.7 x p + 41 (point 11: 81.7); each ring adds 5 x r, so the Moon is
                // 50, 55 and 60 on rings 0, 1 and 2.
                d.LP = (p < 10 ? longitudes[p] : p == 10 ? 100.0 : 3.7 * p + 41.0) + 5.0 * r;
            }
        for (std::size_t row = 0; row < 12; ++row)
            for (std::size_t r = 0; r < 3; ++r) CuspTable[row][r] = 100.0 + 30.0 * static_cast<double>(row);
        CurrentTab = 0;
        // With view 2 the windows open on ring 0, the natal ring.
        ChartTab[0].Vgamen = 2;
        ChartTab[0].NData1[0].Dhms = 93000;
        // 7 stands for the caller's unit, which the midpoint window has to give back after
        // drawing.
        DrawUnit = 7.0;
    }
    void TearDown() override {
        // The ring and column choices are kept across openings, so they are put back here lest
        // they reach the next test.
        HalfSumHarmonic = kHalfSumDefaultHarmonic;
        HalfSumAllAxes = 0;
        ClassicalRing = 0;
        ArrangementRing = 0;
        ArrangementPlanetsOnly = 0;
        FixedStarColumn = 0;
        HandSetChartTest::TearDown();
    }

    // The window's outer width (frame included) set to `width`.
    static void setOuterWidth(QWidget& form, int width, int height) {
        // The frame's width is the outer width less the client width; the client is made that much
        // narrower than `width`.
        const int frame = form.frameGeometry().width() - form.width();
        form.resize(width - frame, height);
        QApplication::processEvents();
    }

    struct ScaleRow {
        int width;
        bool enlarge;
        int expected;  // outer width afterwards
    };
    // Each row: the window `width` wide at the screen's corner, then its
    // enlarge or reduce command; a changed window stands centred on the screen.
    static void expectScaling(QWidget& form, platform::MenuItem& enlarge, platform::MenuItem& reduce,
                              std::initializer_list<ScaleRow> rows) {
        // The screen's free area, on whose centre a changed window must stand to within a pixel.
        const QRect screen = form.screen()->availableGeometry();
        for (const ScaleRow& r : rows) {
            SCOPED_TRACE(r.width);
            setOuterWidth(form, r.width, 300);
            // Each row starts at the screen's corner, so a centred result can only come from the
            // command.
            form.move(0, 0);
            QApplication::processEvents();
            ASSERT_EQ(form.frameGeometry().width(), r.width);
            (r.enlarge ? enlarge : reduce).Click();
            QApplication::processEvents();
            EXPECT_EQ(form.frameGeometry().width(), r.expected);
            // A command that leaves the width alone is not expected to move the window.
            if (r.expected != r.width) {
                EXPECT_NEAR(form.frameGeometry().center().x(), screen.center().x(), 1);
            }
        }
    }
};

TEST_F(ChartTablesTest, RingsFromTheMenuAndFromTheViewOnAResize) {
    TForm504 form;
    form.Form504SetCaption();
    // Ring 0 is drawn before the window is shown.
    form.ArabicPartsWrite(0);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Picture().size(), QSize(628, 407)) << "the picture fills the area below the menu";
    EXPECT_EQ(form.Ring(), 0);
    EXPECT_NEAR(form.Parts()[0].value(), 140.0, 1e-9) << "ASC 100 + Moon 50 - Sun 10";
    EXPECT_NEAR(form.Parts()[1].value(), 60.0, 1e-9);
    // 628 / 40 = 15.7 and 407 / 24 = 16.96; the smaller gives a unit of 15.
    EXPECT_EQ(DrawUnit, 15.0) << "min(628 / 40, 407 / 24)";
    EXPECT_EQ(form.Caption(), "アラビックパート　出生");
    EXPECT_EQ(form.N2->Caption(), "拡大");
    EXPECT_EQ(form.Exit1->Caption(), "閉じる");
    form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/arabicparts.png");

    // T1 chooses the transit ring: 110 + 60 - 20 = 150.
    form.T1->Click();
    EXPECT_EQ(form.Ring(), 2);
    EXPECT_EQ(form.Caption(), "アラビックパート　経過");
    EXPECT_NEAR(form.Parts()[0].value(), 150.0, 1e-9) << "every transit point 10 degrees on";
    form.ArabicPartsWrite(3);
    // Ring 3 is outside the three rings, so the window keeps ring 2.
    EXPECT_EQ(form.Ring(), 2) << "a ring of 3 draws nothing";

    // A resize draws the ring of the tab's view: the progressed view.
    ChartTab[0].Vgamen = 3;
    // A resize takes its ring from the tab's view, so view 3 gives ring 1.
    form.resize(form.width() + 20, form.height() + 10);
    QApplication::processEvents();
    EXPECT_EQ(form.Ring(), 1);
    EXPECT_EQ(form.Caption(), "アラビックパート　進行");
}

TEST_F(ChartTablesTest, ReduceOnlyAbove636AndBothCommandsCentreOnTheScreen) {
    TForm504 form;
    form.Form504SetCaption();
    form.show();
    QApplication::processEvents();
    // Reduce leaves 636 alone but takes 637 to 450 (637 x 0.7071 = 450.4); enlarge takes 400 to
    // 565 (400 x 1.4142 = 565.7).
    expectScaling(form, *form.N2, *form.N3, {{636, false, 636}, {637, false, 450}, {400, true, 565}});
}

TEST_F(ChartTablesTest, MidpointsOfTheViewsRingOnTheDialWithTheUnitGivenBack) {
    TForm505 form;
    form.Form505SetCaption();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Picture().size(), QSize(623, 393));
    EXPECT_EQ(DrawUnit, 7.0) << "the caller's unit comes back";
    EXPECT_EQ(form.Ring(), 0);
    // The axis list has 51 entries at harmonic 8; with every axis it has 277.
    EXPECT_EQ(form.Entries().size(), 51u);
    EXPECT_EQ(form.Caption(), "ミッドポイント　出生  HN=8");
    EXPECT_EQ(form.Exit1->Caption(), "閉じる");
    // Sun 10 and Venus 20: the first axis at 15 on the 45-degree dial.
    bool found = false;
    // The entry labelled with the axis name and colon that pairs the Sun and Venus glyphs is
    // looked for; (10 + 20) / 2 puts it at 15.
    for (const HalfSumEntry& e : form.Entries())
        if (e.first == "軸名：" && e.second == PointGlyphText[0] + "／" + PointGlyphText[3]) {
            found = true;
            EXPECT_NEAR(e.position, 15.0, 1e-9);
        }
    EXPECT_TRUE(found);
    form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/midpoints-axes.png");

    // N5 turns on every axis; N3 then picks the transit view (view 4, ring 2); N4 returns to the
    // axis list and keeps ring 2.
    form.N5Click();
    EXPECT_EQ(HalfSumAllAxes, 1);
    EXPECT_EQ(form.Entries().size(), 277u);
    form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/midpoints-all.png");
    form.N3Click();
    EXPECT_EQ(ChartTab[0].Vgamen, 4) << "Ｔ sets the transit view";
    EXPECT_EQ(form.Ring(), 2);
    EXPECT_EQ(form.Caption(), "ミッドポイント　経過  HN=8");
    form.N4Click();
    EXPECT_EQ(form.Entries().size(), 51u);
    EXPECT_EQ(form.Ring(), 2);

    // A harmonic the list cannot use is refused with a message and changes
    // nothing (the table of every typed field is in typedfields_test.cpp).
    const struct {
        const char* typed;
        double harmonic;
        const char* caption;
        bool refused;
    } rows[] = {{"4", 4, "HN=4", false}, {"0", 4, "HN=4", true}, {"2.5", 2.5, "HN=2.5", false},
                {"99999999999999999999", 2.5, "HN=2.5", true}};
    // "0" and the over-long number are refused and leave the harmonic as it was (4, then 2.5); "4"
    // and "2.5" are taken and show in the caption.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ScriptedDialogs dialogs;
        // The input dialog is answered with the typed text; a refusal must be followed by a plain
        // message, which the script then expects.
        dialogs.expect(DialogKind::Input).typeText(r.typed);
        if (r.refused) dialogs.expect(DialogKind::Plain);
        form.N6Click();
        EXPECT_EQ(HalfSumHarmonic, r.harmonic);
        EXPECT_NE(form.Caption().find(r.caption), std::string::npos) << form.Caption();
        EXPECT_EQ(form.Entries().size(), 51u);
    }
    // After every redraw the caller's unit of 7 is still in place.
    EXPECT_EQ(DrawUnit, 7.0);
}

TEST_F(ChartTablesTest, TheArrangementMidpointFixedStarsAndClassicalWindowsShrinkOnlyAbove300) {
    TForm501 arrangement;
    TForm505 midpoints;
    TForm507 fixedStars;
    TForm508 classical;
    for (AnalysisWindow* form :
         std::initializer_list<AnalysisWindow*>{&arrangement, &midpoints, &fixedStars, &classical}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        QApplication::processEvents();
        // A Page Down takes 301 to 212 (301 x 0.7071 = 212.8, cut down); at 300 the window cannot
        // shrink and stays.
        for (const auto& [width, expected] : {std::pair{300, 300}, std::pair{301, 212}}) {
            setOuterWidth(*form, width, 300);
            ASSERT_EQ(form->frameGeometry().width(), width);
            QKeyEvent key(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
            // The key goes to the window itself; the analysis base handles Page Down on release.
            QApplication::sendEvent(form, &key);
            QApplication::processEvents();
            EXPECT_EQ(form->frameGeometry().width(), expected);
        }
        form->hide();
    }
}

TEST_F(ChartTablesTest, ClassicalMethodsOfTheChosenRingKeptForTheRun) {
    main_.own[347] = "度数支配星";
    main_.own[348] = "古典メソッド";
    // Twelve headings at caption indexes 349 to 360.
    for (int k = 0; k < 12; ++k) main_.own[349 + k] = "見出し";
    main_.own[339] = "室";
    {
        TForm508 form;
        form.ClassicalTableWrite();
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.Image1->Picture().size(), QSize(560, 440));
        // 560 / 28 = 20 and 440 / 15 = 29.3; the smaller gives 20.
        EXPECT_EQ(DrawUnit, 20.0) << "min(560 / 28, 440 / 15)";
        EXPECT_EQ(form.Caption(), "古典メソッド  出生  度数支配星");
        form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/classical.png");
        // N2 chooses the progressed ring and stores it in ClassicalRing.
        form.N2->Click();
        EXPECT_EQ(ClassicalRing, 1);
        EXPECT_EQ(form.Caption(), "古典メソッド  進行  度数支配星");
        EXPECT_EQ(form.Close1->Caption(), "閉じる");
    }
    // A new window, made after the first is gone, reads ClassicalRing and opens on the progressed
    // ring.
    TForm508 again;
    again.ClassicalTableWrite();
    EXPECT_EQ(again.Caption(), "古典メソッド  進行  度数支配星") << "the ring stays for the next opening";
}

TEST_F(ChartTablesTest, TheArrangementSwitchesRingsAndPointSets) {
    main_.own[264] = "天体配列";
    main_.own[265] = "数";
    const char* labels[] = {"男性宮", "女性宮", "活動宮", "不動宮", "柔軟宮", "火", "地", "風", "水"};
    for (int k = 0; k < 9; ++k) main_.common[464 + k] = labels[k];
    ChartTab[0].dhp = 24;
    ChartTab[0].HMN = 1.0;
    TForm501 form;
    form.Form501SetCaption();
    form.TENTAIHAIRETU();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Picture().size(), QSize(492, 554));
    EXPECT_EQ(form.Caption(), "天体配列  出生");
    EXPECT_EQ(form.Exit1->Caption(), "数");
    // The wheel is turned by the natal Ascendant of 100 degrees, in radians.
    EXPECT_NEAR(WheelRotation, 100.0 * 3.141592653589793 / 180.0, 1e-12) << "the natal Ascendant";
    form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/arrangement-all.png");
    // Exit1, captioned "数", switches to planets only; clicked again it switches back.
    form.Exit1->Click();
    EXPECT_EQ(ArrangementPlanetsOnly, 1);
    form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/arrangement-planets.png");
    form.N3->Click();
    EXPECT_EQ(ArrangementRing, 2);
    EXPECT_EQ(form.Caption(), "天体配列  経過");
    form.Exit1->Click();
    EXPECT_EQ(ArrangementPlanetsOnly, 0);
}

class FixedStarsWindowTest : public ChartTablesTest {
protected:
    void SetUp() override {
        ChartTablesTest::SetUp();
        // The build's system folder supplies the shipped star catalogue.
        main_.settings.SYSTEMDAT = KEB32_BUILD_SYSDIR "/";
        main_.own[340] = "恒星";
        const char* own[] = {"黄経", "名称", "説明", "拡大", "縮小", "等"};
        for (int k = 0; k < 6; ++k) main_.own[341 + k] = own[k];
        main_.common[16] = "日付";
        NatalMoment = astro::YYMMDDHHMSSCtoEphmerisTime(1990, 5, 1, 12, 0, 0, 0.375, 0);
        // The progressed moment is 30 days of seconds after the natal moment.
        ProgressedMoment = NatalMoment + 86400 * 30;
        TransitMoment = astro::YYMMDDHHMSSCtoEphmerisTime(2100, 1, 1, 0, 0, 0, 0.375, 0);
        EquinoxEpoch = astro::YYMMDDHHMSSCtoEphmerisTime(1950, 1, 1, 0, 0, 0, 0.375, 0);
    }
};

TEST_F(FixedStarsWindowTest, TheStarsOfTheChosenRingAndColumnKeptForTheRun) {
    {
        TForm507 form;
        form.Form507SetCaption();
        form.SetRing(0);
        form.show();
        QApplication::processEvents();
        // The unit is the table width over 40 and the picture 135 units high: a table 600 wide
        // gives u 15 and a picture 600 x 2025.
        const int width = form.TableWidth(form.width());
        const int u = width / 40;
        EXPECT_EQ(form.Image1->Picture().size(), QSize(width, 135 * u)) << "as wide as the client beside the bar";
        EXPECT_EQ(DrawUnit, u) << "the unit stays";
        EXPECT_EQ(form.Caption(), "恒星　－　出生");
        EXPECT_EQ(form.N4->Caption(), "黄経");
        EXPECT_EQ(form.N8->Caption(), "縮小");
        EXPECT_EQ(form.Close1->Caption(), "閉じる");
        ASSERT_EQ(form.Stars().size(), 111u);
        EXPECT_EQ(form.Stars()[0].name, "シリウス") << "the shipped catalogue";
        EXPECT_EQ(form.Moment(), static_cast<double>(NatalMoment));
        form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/fixedstars-place.png");

        // N3 moves to the transit ring and its moment; N6 and N5 then switch the column, and N5's
        // column stays with the ring.
        form.N3->Click();
        EXPECT_EQ(form.Ring(), 2);
        EXPECT_EQ(form.Caption(), "恒星　－　経過");
        EXPECT_EQ(form.Moment(), static_cast<double>(TransitMoment));
        form.N6->Click();
        form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/fixedstars-description.png");
        form.N5->Click();
        EXPECT_EQ(FixedStarColumn, 1);
        EXPECT_EQ(form.Ring(), 2) << "a column keeps the ring";
        form.Image1->Picture().save(KEB32_TEST_OUTPUT_DIR "/fixedstars-name.png");
        // Ring 3 matches no view, so the window shows ring 0.
        form.FixedStarWrite(3, FixedStarColumn);
        EXPECT_EQ(form.Ring(), 0) << "a ring of no view code shows the natal ring";
        EXPECT_EQ(form.Caption(), "恒星　－　出生");
    }
    TForm507 again;
    // A new window reads FixedStarColumn, still 1 from the window before.
    again.SetRing(1);
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(FixedStarColumn, 1) << "the next opening shows the names again";
    EXPECT_EQ(again.Moment(), static_cast<double>(ProgressedMoment));

    // With the fixed equinox every ring takes the fixed equinox's date.
    main_.settings.BUNTEN = 4;
    // With BUNTEN 4 each of the three ring commands uses the equinox epoch as its moment.
    for (platform::MenuItem* ring : {again.N1, again.N2, again.N3}) {
        ring->Click();
        EXPECT_EQ(again.Moment(), static_cast<double>(EquinoxEpoch));
    }
}

TEST_F(FixedStarsWindowTest, EnlargeAndReduceCentreTheWindowOnTheScreen) {
    TForm507 form;
    form.show();
    QApplication::processEvents();
    // Enlarge takes 400 to 565, reduce takes 301 to 212, and reduce leaves 300 as it is.
    expectScaling(form, *form.N7, *form.N8, {{400, true, 565}, {301, false, 212}, {300, false, 300}});
    EXPECT_TRUE(form.isVisible()) << "shown again after each command";
    // The picture is as wide as the table at the new window width, so it was drawn again.
    EXPECT_EQ(form.Image1->Picture().width(), form.TableWidth(form.width())) << "drawn for the new size";
}

}  // namespace
}  // namespace chart3

namespace chart3 {
namespace {

// Pixels of the picture's rows from `top` down to `bottom` in anything but
// the window's colour.
int inkBetween(const QImage& picture, int top, int bottom) {
    // The window colour as a QRgb, to compare each pixel against.
    const QRgb window = platform::toQColor(platform::clWindow).rgb();
    int ink = 0;
    // The rows are clamped to the picture, so a `bottom` of 100000 runs to its last row.
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height()); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != window) ++ink;
    return ink;
}

// A ring the ephemeris could not serve has its points cleared and is marked
// unread by the chart computation: each window that draws from a ring of
// pane 1 says so in the two lines at its top and draws nothing below them,
// where it drew its table, pattern or times from the zeros.
TEST_F(FixedStarsWindowTest, EachWindowDrawsNothingFromARingThatCouldNotBeRead) {
    // The notice's two lines start at y 8 and 28 and are counted as rows 0 to 47.
    constexpr int kNoticeBottom = 48;
    struct Case {
        const char* name;
        std::int32_t ring;
        std::function<std::unique_ptr<AnalysisWindow>()> make;
        std::function<void(AnalysisWindow&)> draw;
    };
    // Each case gives the ring it draws from and a draw call that chooses that ring.
    const Case cases[] = {
        {"arrangement", 2, [] { return std::make_unique<TForm501>(); },
         [](AnalysisWindow& w) {
             ArrangementRing = 2;
             static_cast<TForm501&>(w).TENTAIHAIRETU();
         }},
        {"Arabic parts", 1, [] { return std::make_unique<TForm504>(); },
         [](AnalysisWindow& w) { static_cast<TForm504&>(w).ArabicPartsWrite(1); }},
        {"midpoints", 0, [] { return std::make_unique<TForm505>(); },
         [](AnalysisWindow& w) { static_cast<TForm505&>(w).N1Click(); }},
        {"fixed stars", 2, [] { return std::make_unique<TForm507>(); },
         [](AnalysisWindow& w) {
             static_cast<TForm507&>(w).SetRing(2);
             w.RedrawPicture();
         }},
        {"classical methods", 1, [] { return std::make_unique<TForm508>(); },
         [](AnalysisWindow& w) {
             ClassicalRing = 1;
             static_cast<TForm508&>(w).ClassicalTableWrite();
         }},
        {"sun and moon times", 2, [] { return std::make_unique<TForm510>(); },
         [](AnalysisWindow& w) { static_cast<TForm510&>(w).SunMoonTimeWrite(); }},
        {"harmonic table", 0, [] { return std::make_unique<TForm406>(); },
         [](AnalysisWindow& w) {
             auto& h = static_cast<TForm406&>(w);
             h.HarmonicTablePrepare();
             h.HarmonicTableCompute();
             h.HarmonicTableWrite();
         }},
        {"divided harmonics", 0, [] { return std::make_unique<TForm407>(); },
         [](AnalysisWindow& w) { static_cast<TForm407&>(w).DividedHarmonicTableWrite(); }},
    };
    // The points as read are saved, so each case starts from them and the test puts them back at
    // its end.
    const ChartPointTable read = ChartPoints;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartPoints = read;
        // Every unread mark is cleared, so only the case's own ring is marked below.
        RingUnread = {};
        std::unique_ptr<AnalysisWindow> w = c.make();
        w->show();
        QApplication::processEvents();
        c.draw(*w);
        // Drawn from the ring as read, the window must put ink below the notice band.
        EXPECT_GT(inkBetween(w->Image1->Picture(), kNoticeBottom, 100000), 0) << "drawn from the ring read";
        // As the chart computation leaves a ring it could not read.
        for (auto& point : ChartPoints) point[static_cast<std::size_t>(c.ring)][kPaneFirst] = astro::PlanetPointData{};
        // Only the pane-1 mark of the case's ring is set, which RingUnreadShown reads.
        RingUnread[static_cast<std::size_t>(c.ring)][kPaneFirst] = true;
        c.draw(*w);
        const QImage& picture = w->Image1->Picture();
        EXPECT_GT(inkBetween(picture, 0, kNoticeBottom), 0) << "the notice";
        // Marked unread, the window must leave everything below the notice in the window colour.
        EXPECT_EQ(inkBetween(picture, kNoticeBottom, 100000), 0) << "nothing of the ring";
        // The file number is the case's place in the array, 0 to 7.
        picture.save(QString(KEB32_TEST_OUTPUT_DIR "/unread-ring-") + QString::number(&c - cases) + ".png");
        w->hide();
    }
    // The saved points are put back for later tests.
    ChartPoints = read;
}

}  // namespace
}  // namespace chart3
