// The function menu's openers: each window opens from its item of the shown
// main window through the real event loop, on the ring and with the state
// its opener hands it, and its picture is kept in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <string>

#include "chart3/render/chartdriver.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/render/wheel.h"
#include "chart3/windows/form501.h"
#include "chart3/windows/form504.h"
#include "chart3/windows/form505.h"
#include "chart3/windows/form506.h"
#include "chart3/windows/form507.h"
#include "chart3/windows/form508.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::Form;
using platform::test::ModalDriver;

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
    EXPECT_EQ(caption, own(320));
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

}  // namespace
}  // namespace chart3::test
