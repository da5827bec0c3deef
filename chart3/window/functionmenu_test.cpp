// The function menu's openers: each window opens from its item of the shown
// main window through the real event loop, on the ring and with the state
// its opener hands it, and its picture is kept in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>

#include "chart3/analysis/motion.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/render/wheel.h"
#include "chart3/render/wrappers.h"
#include "chart3/windows/form501.h"
#include "chart3/windows/form504.h"
#include "chart3/windows/form505.h"
#include "chart3/windows/form503.h"
#include "chart3/windows/form506.h"
#include "chart3/windows/form507.h"
#include "chart3/windows/form508.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/printed_pages.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_printer.h"
#include "shared/astro/timescales.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::Form;
using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

class FunctionMenu : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        useTestEphemerisAndCaptions(*form);
        form->tavoBaseSettei.SYSTEMDAT = buildSys.string();  // the star catalogue
        for (int i = 0; i < 20; ++i) {
            form->ArabicPartTextA[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(231 + i)];
            form->ArabicPartTextB[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(251 + i)];
        }
        ASSERT_TRUE(readSettingSetFile((buildSys / "KEB32horoZK00.ikt").string(), WorkingSettingSet).opened);
        makeTabs(1);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19870615, 93000, 139.7, 35.7, "山田", "", "", 0, true};
        t.TData = {20240320, 153000, 139.7, 35.7, "", "", "", 0, true};
        t.HMN = 1.0;
        t.dhp = 24;
        ChartCompute(0, 1);
        form->resize(900, 640);
        form->show();
        QApplication::processEvents();
    }
    std::string own(int n) const { return form->OwnCaption[static_cast<std::size_t>(n)]; }
    std::string common(int n) const { return form->CommonCaption[static_cast<std::size_t>(n)]; }
    void savePicture(QWidget& w, const std::string& name) {
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / ("function-" + name + ".png")).string())));
    }
};

TEST_F(FunctionMenu, TheArabicPartsOpenOnTheRingOfTheViewThroughTheRealEventLoop) {
    const struct {
        std::int32_t view;
        std::int32_t ring;
    } rows[] = {{0, 0}, {3, 1}, {4, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.view);
        ChartTab[0].Vgamen = r.view;
        DrawUnit = 3.0;
        std::int32_t ring = -1;
        std::string caption, name, close;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form504", [&](Form& f) {
            auto& w = static_cast<TForm504&>(f);
            EXPECT_TRUE(w.isVisible());
            ring = w.Ring();
            caption = w.Caption();
            close = w.Exit1->Caption();
            EXPECT_EQ(DrawUnit, static_cast<double>(std::min(w.Image1->width() / 40, w.Image1->height() / 24)));
            if (r.view == 0) savePicture(w, "arabicparts");
            QTest::keyRelease(&w, Qt::Key_Escape);
        });
        form->MenuItemNamed("N504")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(ring, r.ring);
        EXPECT_EQ(caption, own(300) + "　" + common(406 + r.ring));
        EXPECT_EQ(close, common(418));
        EXPECT_EQ(Form504, nullptr);
    }
    EXPECT_TRUE(drawn.empty()) << "no pane redrawn";
}

// Each window once from its item, its picture kept; the midpoints give the
// unit back, the others leave their own.
TEST_F(FunctionMenu, EachWindowOpensFromItsItemWithItsCaption) {
    for (int i = 0; i < 40; ++i) form->HalfSumTextB[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(283 + i)];
    for (int i = 0; i < 12; ++i) form->HalfSumTextA[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(271 + i)];
    ChartTab[0].Vgamen = 2;
    const struct {
        const char* item;
        const char* window;
        std::string caption;
        bool unitKept;
    } rows[] = {
        {"N501", "Form501", own(264) + "  " + common(406), true},
        {"N504", "Form504", own(300) + "　" + common(406), false},
        {"N505", "Form505", own(310) + "　" + common(406) + "  HN=8", true},
        {"N507", "Form507", own(340) + "　－　" + common(406), false},
        {"N508", "Form508", own(348) + "  " + common(406) + "  " + own(347), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        ASSERT_TRUE(form->MenuItemNamed(r.item)->isEnabled());
        DrawUnit = 3.0;
        std::string caption;
        double unitShown = 0.0;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect(r.window, [&](Form& f) {
            caption = f.Caption();
            unitShown = DrawUnit;
            savePicture(f, r.window);
            QTest::keyRelease(&f, Qt::Key_Escape);
        });
        form->MenuItemNamed(r.item)->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(caption, r.caption);
        if (r.unitKept) {
            EXPECT_EQ(unitShown, 3.0);
        } else {
            EXPECT_NE(unitShown, 3.0);
        }
        EXPECT_EQ(DrawUnit, unitShown);
    }
    EXPECT_EQ(Form505, nullptr);
    EXPECT_EQ(Form507, nullptr);
    EXPECT_EQ(Form508, nullptr);
}

// The fixed stars open on the ring of the view (the natal ring for a view
// code of no ring); 拡大 hides the window, scales it and shows it centred on
// the screen within the same modal run, and the unit of the last drawing
// stays after the window closes.
TEST_F(FunctionMenu, TheFixedStarsOpenOnTheViewsRingAndEnlargeWithinTheModalRun) {
    const struct {
        std::int32_t view, ring;
    } rows[] = {{4, 2}, {3, 1}, {0, 0}, {9, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.view);
        ChartTab[0].Vgamen = r.view;
        DrawUnit = 3.0;
        std::int32_t ring = -1;
        std::size_t stars = 0;
        int widthBefore = 0, widthAfter = 0, centreOffset = -1;
        bool visibleAfter = false;
        double unitShown = 0.0, unitOfWidth = -1.0;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form507", [&](Form& f) {
            auto& w = static_cast<TForm507&>(f);
            ring = w.Ring();
            stars = w.Stars().size();
            widthBefore = w.frameGeometry().width();
            w.N7->Click();
            // Still the open modal window once the loop has run on.
            QTimer::singleShot(50, &w, [&] {
                visibleAfter = w.isVisible();
                widthAfter = w.frameGeometry().width();
                const QRect screen = w.screen()->availableGeometry();
                centreOffset = std::abs(w.frameGeometry().center().x() - screen.center().x());
                unitShown = DrawUnit;
                unitOfWidth = std::min(40, w.TableWidth(w.width()) / 40);
                if (r.view == 4) savePicture(w, "fixedstars-enlarged");
                w.Close1->Click();
            });
        });
        form->MenuItemNamed("N507")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(ring, r.ring);
        EXPECT_EQ(stars, 111u);
        EXPECT_TRUE(visibleAfter) << "the run did not end while the window was hidden";
        EXPECT_EQ(widthAfter, std::min(static_cast<int>(widthBefore * 1.4142),
                                       form->screen()->availableGeometry().width()));
        EXPECT_LE(centreOffset, 1);
        EXPECT_EQ(Form507, nullptr);
        EXPECT_EQ(unitShown, unitOfWidth) << "drawn for the enlarged size";
        EXPECT_EQ(DrawUnit, unitShown) << "the unit stays";
    }
}

// The map opens on map 0 with the first page's names and its own unit,
// draws every line of every point of the tab's natal ring on 表示, and
// gives the unit back when Escape closes it.
TEST_F(FunctionMenu, TheMapOpensOnMapZeroAndGivesTheUnitBack) {
    if (!fs::exists(buildSys / "g" / "KTSM000.g2")) GTEST_SKIP() << "the maps are not built";
    form->tavoBaseSettei.SYSTEMDAT = buildSys.string() + "/";
    ASSERT_TRUE(form->MenuItemNamed("N506")->isEnabled());
    DrawUnit = 3.0;
    std::string caption, firstMap;
    double unitShown = 0.0;
    bool pictureShown = false, linesDrawn = false;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form506", [&](Form& f) {
        auto& w = static_cast<TForm506&>(f);
        caption = w.Caption();
        unitShown = DrawUnit;
        firstMap = w.RadioGroup1->Items().front();
        pictureShown = !w.Backdrop().isNull() && w.Image1->Picture().pixelColor(100, 100) == w.Backdrop().pixelColor(100, 100);
        const QImage plain = w.Image1->Picture().copy();
        platform::test::clickButton(&w, "Button5");   // 標準
        platform::test::clickButton(&w, "Button13");  // every line kind
        platform::test::clickButton(&w, "Button7");   // 表示
        linesDrawn = w.Image1->Picture() != plain;
        savePicture(w, "Form506");
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
    form->MenuItemNamed("N506")->Click();
    AstroMapPoints.fill(0);
    AstroMapLines.fill(0);
    AstroMapX0 = AstroMapY0 = AstroMapXScale = AstroMapYScale = 0;
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_EQ(caption, own(320) + "　" + common(406 + ViewInnerRing(ChartTab[0].Vgamen)));
    EXPECT_EQ(firstMap, common(326));
    EXPECT_EQ(unitShown, 10.0);
    EXPECT_TRUE(pictureShown) << "map 0";
    EXPECT_TRUE(linesDrawn);
    EXPECT_EQ(DrawUnit, 3.0);
    EXPECT_EQ(Form506, nullptr);
    EXPECT_TRUE(drawn.empty()) << "no pane redrawn";
}

// The arrangement opens on the single wheel's ring (the natal ring for any
// other view) at 15 x 24 units, writes the wheel's rotation and gives the
// unit back.
TEST_F(FunctionMenu, TheArrangementOpensOnTheRingOfASingleWheel) {
    const struct {
        std::int32_t view, ring;
    } rows[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {7, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.view);
        ChartTab[0].Vgamen = r.view;
        ArrangementRing = 5;
        DrawUnit = 20.0;
        WheelRotation = -1.0;
        QSize size;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form501", [&](Form& f) {
            size = f.size();
            QTest::keyRelease(&f, Qt::Key_Escape);
        });
        form->MenuItemNamed("N501")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(ArrangementRing, r.ring);
        EXPECT_EQ(size, QSize(300, 480));
        EXPECT_EQ(DrawUnit, 20.0);
        EXPECT_NEAR(WheelRotation * 180.0 / 3.141592653589793, ChartPoints[10][0][1].LP, 1e-9)
            << "ecliptic view, no harmonic: the Ascendant";
    }
}

// The motion diagram opened from its item: what the opener hands it, the
// interval items, the date and time boxes, the cursor and step keys, the
// size commands, printing one page, and a start the ephemeris file cannot
// serve. Its pictures are kept as function-motion-*.png.
class MotionDiagram : public FunctionMenu {
protected:
    void SetUp() override {
        FunctionMenu::SetUp();
        ChartTab[0].TData.Dnat = "東京";
    }
    void TearDown() override {
        MotionProgressed = 0;
        MotionIntervalCaption.clear();
        MotionSamples = {};
        MotionSampleUnread = {};
        DrawUnit = 1.0;
        FunctionMenu::TearDown();
    }
    // Opens the diagram from its menu item and runs `action` on it.
    void open(const std::function<void(TForm503&)>& action) {
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form503", [&](Form& f) { action(static_cast<TForm503&>(f)); });
        form->MenuItemNamed("N503")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(Form503, nullptr);
    }
    static void typeKey(QWidget& w, const std::string& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromStdString(text));
        QApplication::sendEvent(&w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString::fromStdString(text));
        QApplication::sendEvent(&w, &release);
    }
    // Track segments of the last drawing: lines in the track colour on the picture.
    static int trackPixels(TForm503& w) {
        const QImage& image = w.Image1->Picture();
        const std::int32_t c = WorkingSettingSet.ChartColors.PointColor;
        const QRgb track = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        int n = 0;
        const int right = static_cast<int>(35 * w.Geometry().u);  // the wheel, left of the table
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < right; ++x)
                if (image.pixel(x, y) == track) ++n;
        return n;
    }
};

TEST_F(MotionDiagram, OpensFromItsItemOnTheTransitMomentAndGivesTheUnitBack) {
    ASSERT_TRUE(form->MenuItemNamed("N503")->isEnabled());
    const astro::EphmerisTime transit = TransitMoment;
    // Each way of closing: Escape, the close box, 閉じる.
    const std::function<void(TForm503&)> closes[] = {
        [](TForm503& w) { QTest::keyRelease(&w, Qt::Key_Escape); },
        [](TForm503& w) { platform::test::closeBox(w); },
        [](TForm503& w) { w.N4->Click(); },
    };
    AspectLineMode = 1;
    for (const auto& close : closes) {
        DrawUnit = 3.0;
        MotionInterval = 1;
        MotionLine = 7;
        open([&](TForm503& w) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(MotionStart, transit);
            EXPECT_EQ(MotionInterval, 8640);
            EXPECT_EQ(MotionLine, 0);
            EXPECT_EQ(MotionAspectLines, 1);
            for (std::size_t k = 0; k < w.IntervalItems.size(); ++k)
                EXPECT_EQ(w.IntervalItems[k]->Checked(), k == 3) << w.IntervalItems[k]->Caption();
            EXPECT_EQ(w.Caption(), common(408) + own(290));
            EXPECT_EQ(w.N9->Caption(), common(407));
            EXPECT_EQ(w.N4->Caption(), common(1));
            EXPECT_EQ(w.N7->Caption(), "拡大");
            EXPECT_EQ(w.N8->Caption(), "縮小");
            EXPECT_NE(DrawUnit, 3.0);
            EXPECT_GT(trackPixels(w), 100);
            EXPECT_GE(w.width(), 630);
            savePicture(w, "motion-open");
            close(w);
        });
        EXPECT_EQ(DrawUnit, 3.0);
    }
    EXPECT_EQ(TransitMoment, transit);
    EXPECT_TRUE(drawn.empty()) << "no pane redrawn";
}

TEST_F(MotionDiagram, IntervalItemsAndStepKeysMoveBySeconds) {
    open([&](TForm503& w) {
        const struct {
            int item;
            std::int64_t seconds;
        } items[] = {{0, 600}, {1, 360}, {2, 21600}, {3, 8640}, {4, 60480}, {5, 259200}, {6, 3153600},
                     {7, 3155693}, {8, 6311385}};
        for (const auto& r : items) {
            w.IntervalItems[static_cast<std::size_t>(r.item)]->Click();
            EXPECT_EQ(MotionInterval, r.seconds);
            EXPECT_EQ(MotionIntervalCaption, w.IntervalItems[static_cast<std::size_t>(r.item)]->Caption());
            for (std::size_t k = 0; k < w.IntervalItems.size(); ++k)
                EXPECT_EQ(w.IntervalItems[k]->Checked(), static_cast<int>(k) == r.item);
        }
        w.IntervalItems[3]->Click();
        const struct {
            const char* text;
            std::int64_t seconds;
        } keys[] = {{"c", -31556926}, {"V", 31556926}, {"ﾂ", -604800}, {"x", 604800}, {"A", -86400}, {"ﾄ", 86400},
                    {"q", -3600},     {"ﾃ", 3600},     {"!", -60},     {"ﾌ", 60},     {"#", -1},     {"$", 1},
                    {"b", 0},         {"ｺ", 0}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.text);
            const astro::EphmerisTime before = MotionStart;
            typeKey(w, k.text);
            EXPECT_EQ(MotionStart - before, k.seconds);
        }
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
}

TEST_F(MotionDiagram, TheCursorWrapsAroundTheElevenCircles) {
    open([&](TForm503& w) {
        const struct {
            int from;
            Qt::Key key;
            int to;
        } rows[] = {{0, Qt::Key_Left, 10}, {10, Qt::Key_Right, 0}, {4, Qt::Key_Left, 3}, {4, Qt::Key_Right, 5}};
        for (const auto& r : rows) {
            MotionLine = r.from;
            QTest::keyRelease(&w, r.key);
            EXPECT_EQ(MotionLine, r.to) << r.from;
        }
        MotionLine = 10;
        w.MoveWrite();
        savePicture(w, "motion-line10");
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
}

TEST_F(MotionDiagram, DateAndTimeBoxesSetTheStartInTheZone) {
    open([&](TForm503& w) {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Input, own(298)).typeText("20250101");
        w.N1->Click();
        const double zone = form->tavoBaseSettei.ddu;
        EXPECT_EQ(MotionStart, astro::DYDTtoEphmerisTime(20250101, 153000, zone, 0));
        dialogs.expect(DialogKind::Input, own(299)).typeText("061500");
        w.N2->Click();
        EXPECT_EQ(MotionStart, astro::DYDTtoEphmerisTime(20250101, 61500, zone, 0));
        ASSERT_EQ(dialogs.records().size(), 2u);
        EXPECT_EQ(dialogs.records()[0].caption, own(291));
        EXPECT_EQ(dialogs.records()[1].caption, own(292));
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
}

// A start far before the file (the year 1000): every sample is unread, no
// track is drawn and caption 164 shows once.
TEST_F(MotionDiagram, AStartTheFileCannotServeShowsOneMessageAndNoTracks) {
    open([&](TForm503& w) {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Input, own(298)).typeText("10000101");
        dialogs.expect(DialogKind::Plain, own(164)).answer(platform::mrOk);
        w.N1->Click();
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(trackPixels(w), 0);
        savePicture(w, "motion-unread");
        // Beyond the file's end, by the step keys: one message a recompute.
        dialogs.expect(DialogKind::Input, own(298)).typeText("21500101");
        dialogs.expect(DialogKind::Plain, own(164)).answer(platform::mrOk);
        w.N1->Click();
        dialogs.expect(DialogKind::Plain, own(164)).answer(platform::mrOk);
        typeKey(w, "s");
        EXPECT_EQ(dialogs.pending(), 0u);
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
}

TEST_F(MotionDiagram, TheProgressedModeGivesTheTransitMomentBack) {
    ChartTab[0].TITRAN = 5;  // converse: the progressions mirror the moment
    ChartCompute(0, 1);
    const astro::EphmerisTime transit = TransitMoment;
    open([&](TForm503& w) {
        w.N9->Click();
        EXPECT_EQ(MotionProgressed, 1);
        EXPECT_EQ(TransitMoment, transit);
        EXPECT_EQ(w.Caption(), common(407) + own(290));
        EXPECT_EQ(w.N9->Caption(), common(408));
        EXPECT_GT(trackPixels(w), 0);
        savePicture(w, "motion-progressed");
        w.N9->Click();
        EXPECT_EQ(MotionProgressed, 0);
        EXPECT_EQ(TransitMoment, transit);
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(TransitMoment, transit);
}

TEST_F(MotionDiagram, EnlargeAndReduceByTheCubeRootOfTwoAndNotAt300) {
    open([&](TForm503& w) {
        w.resize(630, 480 + w.MenuBarHeight());
        QApplication::processEvents();
        const int width = w.frameGeometry().width();
        w.N7->Click();
        QApplication::processEvents();
        EXPECT_NEAR(w.frameGeometry().width(), static_cast<int>(width * 1.25992105), 1);
        w.N8->Click();
        QApplication::processEvents();
        EXPECT_NEAR(w.frameGeometry().width(), width, 2);
        // The window's minimum size keeps it above 300: the size stays.
        w.setMinimumSize(0, 0);
        w.resize(300 - (w.frameGeometry().width() - w.width()), 300);
        QApplication::processEvents();
        const QSize small = w.frameGeometry().size();
        w.N8->Click();
        QApplication::processEvents();
        EXPECT_EQ(w.frameGeometry().size(), small);
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
}

TEST_F(MotionDiagram, PrintsOnePageAndRedrawsTheScreenAlsoWhenCancelled) {
    const platform::test::LowResolutionPrinter lowResolution;
    // The page is made in the test's own folder (other runs of these tests
    // may print at the same time); its picture is kept in the build folder.
    const runtime::testing::TempDir scratch;
    const std::string pdf = (scratch.path() / "motion-print.pdf").string();
    open([&](TForm503& w) {
        MotionAspectLines = 1;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Print).printToFile(pdf);
        w.N6->Click();
        EXPECT_FALSE(Printing);
        const double screenUnit = DrawUnit;
        EXPECT_EQ(screenUnit, w.Geometry().u) << "the screen drawn again after the page";
        dialogs.expect(DialogKind::Print).cancel();
        w.Image1->Picture().fill(Qt::black);
        w.N6->Click();
        EXPECT_FALSE(Printing);
        EXPECT_GT(trackPixels(w), 0) << "a cancelled print redraws";
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
    ASSERT_TRUE(fs::exists(pdf));
    // One page, and it renders.
    if (!platform::test::canRenderPdf()) GTEST_SKIP() << "no PDF rasteriser";
    const std::vector<QImage> pages = platform::test::renderedPages(pdf, 40, "function-motion-print", outputDir);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 200) << "the page carries the wheel and the table";
}

}  // namespace
}  // namespace chart3::test
