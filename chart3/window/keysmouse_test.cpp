#include "keysmouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/sabian.h"
#include "chart3/render/wheel.h"
#include "chart3/windows/form999.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/fake_eudc.h"
#include "runtime/exceptions.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

class Pointer : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        resetPointerState();
        GlyphLabelXY.fill({LabelXY{-20, -20}, LabelXY{-20, -20}, LabelXY{-20, -20}});
        DrawUnit = 20.0;
        makeTabs(1);
    }
    void TearDown() override {
        resetPointerState();
        GlyphLabelXY = {};
        DrawUnit = 1.0;
        SabianTable.fill("");
        RecordedWindow::TearDown();
    }
    static void place(int point, int ring, int x, int y) {
        GlyphLabelXY[static_cast<std::size_t>(point)][static_cast<std::size_t>(ring)] = {x, y};
    }
    bool visible(const char* item) { return form->MenuItemNamed(item)->isVisible(); }
};

// --- Keys -------------------------------------------------------------------------------------------

TEST_F(Pointer, LeftAndRightArrowsStepThePointSetsRoundAndRedraw) {
    const struct {
        Qt::Key key;
        std::int32_t from, to;
    } cases[] = {{Qt::Key_Left, 0, 2},  {Qt::Key_Left, 2, 1},  {Qt::Key_Left, 1, 0},
                 {Qt::Key_Right, 2, 0}, {Qt::Key_Right, 0, 1}, {Qt::Key_Right, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.from));
        ChartTab[0].VgamenMem = c.from;
        drawn.clear();
        QTest::keyRelease(form.get(), c.key);
        EXPECT_EQ(ChartTab[0].VgamenMem, c.to);
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 1}}));
    }
}

TEST_F(Pointer, PageKeysScaleTheWindowByTheCubeRootOfTwoWithinTheScreen) {
    const QSize screen(1920, 1080);
    const struct {
        int key;
        QSize window;
        std::optional<QSize> result;
    } cases[] = {
        {34, {300, 200}, std::nullopt},  // Page Down only while wider than 300
        {34, {301, 200}, QSize(238, 158)},  {34, {1000, 700}, QSize(793, 555)},
        {33, {800, 500}, QSize(1007, 629)}, {33, {1600, 900}, QSize(1920, 1080)},  // never past the available screen
        {33, {1920, 1080}, std::nullopt},   {36, {800, 500}, std::nullopt},        // Home: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " at " + std::to_string(c.window.width()));
        EXPECT_EQ(platform::PageKeySize(c.key, c.window, screen, kMainWindowPageKeys), c.result);
    }
}

TEST_F(Pointer, PageUpEnlargesTheShownWindowAndCentresIt) {
    form->resize(640, 400);
    form->show();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    QTest::keyRelease(form.get(), Qt::Key_PageUp);
    const QSize want(std::min(806, area.width()), std::min(503, area.height()));
    EXPECT_EQ(form->size(), want);
    EXPECT_EQ(form->pos(), QPoint(area.left() + (area.width() - want.width()) / 2,
                                  area.top() + (area.height() - want.height()) / 2));
}

// --- The glyph hit test --------------------------------------------------------------------------------

TEST_F(Pointer, TheHitTestFindsTheGlyphUnderThePointerByView) {
    ChartTab[0].NData2[0].Dymd = 19800102;  // the tab has a second chart
    place(3, 0, 100, 100);                  // natal point 3
    place(30, 0, 200, 200);                 // natal point 30, of the second chart
    place(5, 2, 105, 105);                  // transit point 5, overlapping natal point 3
    place(4, 1, 50, 50);                    // progressed point 4
    place(9, 1, 400, 400);                  // progressed point 9, hidden below
    place(7, 2, 300, 300);                  // transit point 7
    WorkingSettingSet.PointHidden[9][1] = 1;
    const struct {
        const char* what;
        std::int32_t view, mem;
        int x, y;
        std::int32_t found;
    } cases[] = {
        {"triple: both boxes, the transit glyph wins", 0, 0, 110, 110, 205},
        {"triple: the natal box alone (0.7 units)", 0, 0, 102, 102, 3},
        {"triple: the box's edge is outside", 0, 0, 100, 110, -1},
        {"triple: beyond 0.7 units", 0, 0, 116, 101, -1},
        {"triple: second chart with both sets", 0, 0, 210, 210, 30},
        {"triple: second chart with the first set only", 0, 1, 210, 210, -1},
        {"triple: first chart with the second set only", 0, 2, 102, 102, -1},
        {"triple: the transit ring keeps its points in set 2", 0, 2, 310, 310, 207},
        {"natal wheel: a box of one unit", 2, 0, 118, 118, 3},
        {"progressed wheel", 3, 0, 65, 65, 104},
        {"progressed wheel: a hidden point is never found", 3, 0, 410, 410, -1},
        {"progressed wheel: the natal glyph is not its ring", 3, 0, 102, 102, -1},
        {"natal inside transit: inner ring, 0.8 units", 5, 0, 103, 115, 3},
        {"natal inside transit: beyond 0.8 units", 5, 0, 117, 101, -1},
        {"natal inside transit: the outer ring", 5, 0, 310, 310, 207},
        {"progressed inside transit: inner ring", 7, 0, 60, 60, 104},
        {"progressed inside transit: the outer ring", 7, 0, 310, 310, 207},
        {"natal inside progressed: the outer ring", 6, 0, 65, 65, 104},
        {"view 1 finds nothing", 1, 0, 102, 102, -1},
        {"the list view finds nothing", 8, 0, 102, 102, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartTab[0].Vgamen = c.view;
        ChartTab[0].VgamenMem = c.mem;
        EXPECT_EQ(GlyphHitTest(ChartTab[0], c.x, c.y), c.found);
    }
}

TEST_F(Pointer, NoGlyphOfTheSecondChartIsFoundWithoutASecondRecord) {
    // Glyph places of the second chart left over from an earlier drawing.
    place(30, 0, 200, 200);  // natal point 30
    place(28, 1, 300, 300);  // progressed point 28
    place(3, 0, 100, 100);   // natal point 3, of the first chart
    const struct {
        const char* what;
        std::int32_t view, mem, date;
        int x, y;
        std::int32_t found;
    } cases[] = {
        {"triple, dated: the natal glyph", 0, 0, 19800102, 210, 210, 30},
        {"triple, dated: the progressed glyph", 0, 0, 19800102, 310, 310, 128},
        {"triple, undated: no natal glyph", 0, 0, 0, 210, 210, -1},
        {"triple, undated: no progressed glyph", 0, 0, 0, 310, 310, -1},
        {"triple, undated: the first chart still found", 0, 0, 0, 102, 102, 3},
        {"triple, undated, second set only", 0, 2, 0, 210, 210, -1},
        {"natal wheel, dated", 2, 0, 19800102, 210, 210, 30},
        {"natal wheel, undated", 2, 0, 0, 210, 210, -1},
        {"natal inside progressed, undated: the outer ring", 6, 0, 0, 310, 310, -1},
        {"natal inside progressed, dated: the outer ring", 6, 0, 19800102, 310, 310, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartTab[0].Vgamen = c.view;
        ChartTab[0].VgamenMem = c.mem;
        ChartTab[0].NData2[0].Dymd = c.date;
        EXPECT_EQ(GlyphHitTest(ChartTab[0], c.x, c.y), c.found);
    }
}

TEST_F(Pointer, APointWithoutMeaningTextsOffersOnlyTheAspectsInThePopup) {
    // Before the pointer first moves over the pane, the menu shows every item.
    for (const char* item : {"N1000", "N1010", "N1020", "N1030"}) EXPECT_TRUE(visible(item)) << item;
    place(12, 0, 100, 100);
    place(3, 0, 200, 200);
    form->Image1MouseMove(105, 105);
    EXPECT_EQ(HintTarget, 12);
    EXPECT_TRUE(form->PopupMenu1Auto);
    EXPECT_TRUE(visible("N1000"));
    for (const char* item : {"N1010", "N1020", "N1030"}) EXPECT_FALSE(visible(item)) << item;

    form->Image1MouseMove(205, 205);
    EXPECT_EQ(HintTarget, 3);
    for (const char* item : {"N1000", "N1010", "N1020"}) EXPECT_TRUE(visible(item)) << item;
    EXPECT_FALSE(visible("N1030"));

    // Off the glyphs: the target stays, the popup no longer opens by itself.
    form->Image1MouseMove(5, 5);
    EXPECT_EQ(HintTarget, 3);
    EXPECT_FALSE(form->PopupMenu1Auto);
    EXPECT_EQ(MouseX, 5);
    EXPECT_EQ(MouseY, 5);
    emit form->PopupMenu1->aboutToShow();
    EXPECT_EQ(PopupTarget, 3);
}

TEST_F(Pointer, EachPopupItemHasItsHintKind) {
    const std::pair<const char*, std::int32_t> kinds[] = {{"N1000", 0}, {"N1011", 1}, {"N1012", 2},
                                                          {"N1013", 3}, {"N1014", 4}, {"N1015", 6},
                                                          {"N1016", 5}, {"N1020", 7}, {"N1030", 8}};
    for (const auto& [item, kind] : kinds) {
        SCOPED_TRACE(item);
        EXPECT_EQ(HintKindOfItem(item), kind);
        EXPECT_TRUE(form->MenuItemNamed(item)->isEnabled());
    }
    EXPECT_EQ(HintKindOfItem("N1010"), -1);
}

TEST_F(Pointer, TheHintWindowOpensAtThePointerBelowTheCaptionAndMenuBar) {
    form->show();
    QApplication::processEvents();
    MouseX = 120;
    MouseY = 45;
    const int imageLeft = form->Images[0]->mapTo(form.get(), QPoint(0, 0)).x();
    const int caption = form->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(form->HintWindowTopLeft(),
              QPoint(form->x() + 120 + imageLeft, form->y() + 45 + caption + form->MainMenu1->height()));
}

// The pointer moved onto a glyph, the popup, and 座相 or a meaning: the hint
// window opens in the real event loop at the pointer, moved back onto the
// screen near its right and bottom edges, five units high.
TEST_F(Pointer, APopupItemOpensTheHintWindowAtThePointerThroughTheEventLoop) {
    form->tavoBaseSettei.SYSTEMDAT = buildSys.string() + "/";
    form->tavoBaseSettei.LANGUAGES = "jpn";
    ChartTab[0].Vgamen = 2;
    WorkingSettingSet.ChartColors.BackColor = 0xFFFFFF;
    WorkingSettingSet.ChartColors.LineColor = 0x303030;
    WorkingSettingSet.ChartColors.PointColor = 0xA00000;
    for (std::size_t p = 0; p < 10; ++p) ChartPoints[p][0][1].LP = 37.0 * static_cast<double>(p);
    form->show();
    QApplication::processEvents();
    const QRect screen = form->screen()->geometry();
    const struct {
        const char* item;
        std::int32_t kind;
        QPoint glyph;  // top left of the glyph's box on pane 1's image
    } cases[] = {{"N1000", 0, {100, 100}}, {"N1015", 6, {100, 100}}, {"N1020", 7, {100, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        place(3, 0, c.glyph.x(), c.glyph.y());
        QTest::mouseMove(form->Images[0], c.glyph + QPoint(7, 7));
        ASSERT_EQ(HintTarget, 3);
        emit form->PopupMenu1->aboutToShow();
        QPoint opened;
        QSize outer;
        double unit = 0.0;
        std::int32_t kind = -1, target = -1;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form999", [&](platform::Form& f) {
            auto& hint = static_cast<TForm999&>(f);
            opened = hint.pos();
            unit = hint.LineUnit();
            outer = hint.frameGeometry().size();
            kind = hint.Kind();
            target = hint.Target();
            ASSERT_TRUE(hint.grab().save(
                QString::fromStdString((outputDir / (std::string("hint-") + c.item + ".png")).string())));
            QTest::keyRelease(&hint, Qt::Key_Escape);
        });
        form->MenuItemNamed(c.item)->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(HintKind, c.kind);
        EXPECT_EQ(target, 3);
        // Sized to its text: shown at the chart's unit.
        EXPECT_GE(unit, 20.0 - 0.02);
        MouseX = c.glyph.x() + 7;
        MouseY = c.glyph.y() + 7;
        EXPECT_EQ(opened, HintFormPosition(form->HintWindowTopLeft(), outer, screen));
    }
    // Near the screen's right and bottom edges it opens within the screen.
    form->move(screen.right() - 200, screen.bottom() - 150);
    QApplication::processEvents();
    place(3, 0, 100, 100);
    QTest::mouseMove(form->Images[0], QPoint(107, 107));
    emit form->PopupMenu1->aboutToShow();
    QRect placed;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form999", [&](platform::Form& f) {
        placed = f.frameGeometry();
        QTest::keyRelease(&f, Qt::Key_Escape);
    });
    form->MenuItemNamed("N1000")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width();
}

// --- The Sabian tooltip and the pointed degree -------------------------------------------------------------

class Tooltip : public Pointer {
protected:
    void SetUp() override {
        Pointer::SetUp();
        form->tavoBaseSettei.SYSTEMDAT = buildSys.string() + "/";
        form->tavoBaseSettei.LANGUAGES = "jpn";
        place(3, 1, 100, 100);
        ChartTab[0].Vgamen = 0;
        astro::PlanetPointData& p = ChartPoints[3][1][1];
        p.LP = 123.7;
        p.RA = 200.2;
        p.HX = 17.9;
        form->Image1MouseMove(105, 105);
    }
    std::string tooltip() const { return platform::ss(form->Images[0]->toolTip()); }
    // Lines 1 and 2 of record d of the shipped file, read here line by line.
    static std::string expected(int point, int d) {
        const std::vector<std::string> lines = runtime::readTextLines((buildSys / "sabian.jpn").string());
        auto trim = [](std::string s) {
            while (!s.empty() && s.back() == ' ') s.pop_back();
            while (!s.empty() && s.front() == ' ') s.erase(0, 1);
            return s;
        };
        return PointGlyphText[static_cast<std::size_t>(point)] + trim(lines[static_cast<std::size_t>(8 * d)]) +
               trim(lines[static_cast<std::size_t>(8 * d + 1)]);
    }
};

TEST_F(Tooltip, ALeftClickShowsTheGlyphsDegreeTextInTheChosenCoordinates) {
    const struct {
        std::int32_t system;
        std::int32_t degree;
    } cases[] = {{0, 123}, {4, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        CoordSystem = c.system;
        form->Image1MouseDown(Qt::LeftButton, 105, 105);
        EXPECT_EQ(PointedDegree, c.degree);
        EXPECT_EQ(tooltip(), expected(3, c.degree));
        EXPECT_NE(tooltip().find(c.degree == 123 ? "Le04 No.124" : "Ar18 No.018"), std::string::npos);
    }
}

TEST_F(Tooltip, EquatorialCoordinatesAndOtherButtonsShowNoTooltip) {
    form->Image1MouseDown(Qt::LeftButton, 105, 105);
    ASSERT_FALSE(tooltip().empty());
    CoordSystem = 2;
    form->Image1MouseDown(Qt::LeftButton, 105, 105);
    EXPECT_EQ(PointedDegree, -1);
    EXPECT_EQ(tooltip(), "");

    CoordSystem = 0;
    form->Image1MouseDown(Qt::LeftButton, 105, 105);
    form->Image1MouseDown(Qt::RightButton, 105, 105);
    EXPECT_EQ(tooltip(), "");
    EXPECT_EQ(PointedDegree, 123);  // a right click leaves the degree

    HintTarget = -1;
    form->Image1MouseDown(Qt::LeftButton, 5, 5);
    EXPECT_EQ(PointedDegree, -1);
}

TEST_F(Tooltip, AMissingSabianFileRaisesTheIoErrorAndPointsAtNoDegree) {
    runtime::testing::TempDir empty;
    form->tavoBaseSettei.SYSTEMDAT = empty.path().string() + "/";
    EXPECT_THROW(form->Image1MouseDown(Qt::LeftButton, 105, 105), runtime::EInOutError);
    EXPECT_EQ(PointedDegree, -1);
    EXPECT_EQ(tooltip(), "");
}

// --- Settings commands ----------------------------------------------------------------------------------------

TEST_F(Pointer, TheSettingsWindowEndsWithTheLayoutAndARedraw) {
    ModalDriver windows;
    windows.expect("Form701", [&](platform::Form& f) {
        drawn.clear();
        platform::test::closeBox(f);
    });
    form->MenuItemNamed("N701")->Click();
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 1}}));
}

class SettingsCommands : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        handOver({taro});
        form = std::make_unique<TForm001>();
        form->FormCreate();
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<TForm001> form;
};

TEST_F(SettingsCommands, TheShortcutWindowGivesTheMenuItsShortcuts) {
    form->MenuItemNamed("N701")->SetShortCut(0);
    ModalDriver windows;
    windows.expect("Form702", [&](platform::Form& f) { platform::test::closeBox(f); });
    form->MenuItemNamed("N702")->Click();
    EXPECT_EQ(form->MenuItemNamed("N701")->ShortCut(), 0x4000 | 'S');  // Ctrl+S
}

TEST_F(SettingsCommands, ANewZoneKeepsTheNatalMomentsAndTheTransitClockTimes) {
    form->N020Click();  // a second tab, a copy of the first
    for (int t = 0; t < 2; ++t) {
        ChartTab[t].NData1[0].Dymd = 20240101;
        ChartTab[t].NData1[0].Dhms = 120000;
        ChartTab[t].TData.Dymd = 20240101;
        ChartTab[t].TData.Dhms = 120000;
    }
    ChartTab[1].Gousei = 1;
    ChartTab[1].NData1[1] = {20240102, 3000, 0, 0, "B", "", "", 0, false};
    CurrentTab = 0;
    // What the basic-settings dialog reads: the language list, the zone
    // texts and an installed glyph font.
    fs::copy_file(buildSys / "language.dat", dir.path() / "sys/language.dat");
    fs::copy_file(buildSys / "langu/KEB32timezone.jpn", dir.path() / "sys/langu/KEB32timezone.jpn");
    runtime::testing::TempDir fonts;
    runtime::writeFileAtomic((fonts.path() / "tavoeudc.tte").string(), "font");
    platform::test::FakeEudc eudc(fonts.path().string());
    ScriptedDialogs dlg;
    ModalDriver windows;
    windows.expect("Form92", [&](platform::Form& f) {
        // What the dialog saves: the zone +08:00.
        astro::UtavoBaseSettei s = form->tavoBaseSettei;
        s.DTIMEZOME = "+08:00";
        astro::writeBasicSettings(s, (dir.path() / "TavoKEB32.dat").string());
        platform::test::closeBox(f);
    });
    form->MenuItemNamed("N703")->Click();
    EXPECT_DOUBLE_EQ(form->tavoBaseSettei.ddu, 8.0 / 24.0);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(ChartTab[t].NData1[0].Dymd, 20240101.0);
        EXPECT_EQ(ChartTab[t].NData1[0].Dhms, 110000.0);
        EXPECT_EQ(ChartTab[t].TData.Dhms, 120000.0);
    }
    // Every record of a composite, across midnight.
    EXPECT_EQ(ChartTab[1].NData1[1].Dymd, 20240101.0);
    EXPECT_EQ(ChartTab[1].NData1[1].Dhms, 233000.0);
    EXPECT_EQ(CurrentTab, 0);
    EXPECT_EQ(fs::current_path(), dir.path());
}

}  // namespace
}  // namespace chart3::test
