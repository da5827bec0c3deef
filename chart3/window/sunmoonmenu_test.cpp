// The sun and moon times window opened from the function menu of the
// started program, and its hidden export of solar-return pictures: the
// files, their pictures, their moments against the reference library
// (Swiss Ephemeris, tests only), and the export's refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#ifdef KEB32_SWE_EPHE_PATH
#include <swephexp.h>
#endif

#include "chart3/render/chartstate.h"
#include "chart3/render/chartwindow.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form510.h"
#include "form001.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "shared/astro/helpers.h"
#include "platform/menu.h"
#include "platform/testsupport/jpeg_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/textfile.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

const Qt::KeyboardModifiers kGesture = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The program started on the handed-over person, drawing for real.
class SunMoonTimes : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = startShown({taro});
        form->ChartWrite();
        out = dir.path() / "out";
        fs::create_directories(out);
        form->tavoBaseSettei.OUTPUTDAT = out.string() + "/";
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }
    // Opens the window in export mode and runs the export for the years.
    void exportYears(const std::string& first, const std::string& last) {
        form->SpecialMode() = 6;
        ModalDriver windows;
        windows.expect("Form510", [&](platform::Form& f) {
            auto& w = static_cast<TForm510&>(f);
            EXPECT_TRUE(w.Button1->isVisibleTo(&w));
            w.Edit1->setText(QString::fromStdString(first));
            w.Edit2->setText(QString::fromStdString(last));
            platform::test::clickButton(&w, "Button1");
            label = w.Label1->text().toStdString();
            platform::test::closeBox(w);
        });
        form->MenuItemNamed("N510")->Click();
        EXPECT_EQ(windows.pending(), 0u);
    }
#ifdef KEB32_SWE_EPHE_PATH
    // The Sun in the frame of the position mode (0 true geometric, 1 mean
    // geometric, 2 true apparent, 3 mean apparent).
    double referenceSun(astro::EphmerisTime moment) const {
        static constexpr int kFlags[4] = {SEFLG_TRUEPOS, SEFLG_TRUEPOS | SEFLG_NONUT, 0, SEFLG_NONUT};
        const int mode = form->tavoBaseSettei.BUNTEN < 4 ? form->tavoBaseSettei.BUNTEN : 1;
        swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
        char err[AS_MAXCH];
        const double tt = static_cast<double>(moment) / 86400.0 + 2400000.5;
        double x[6];
        if (swe_calc(tt, SE_SUN, SEFLG_SWIEPH | kFlags[mode], x, err) < 0) ADD_FAILURE() << err;
        return x[0];
    }
#endif
    std::unique_ptr<TForm001> form;
    fs::path out;
    std::string label;
};

TEST_F(SunMoonTimes, TheTableOpensFromTheMenuAndTheGestureShowsTheExport) {
    ASSERT_TRUE(form->MenuItemNamed("N510")->isEnabled());
    form->SpecialMode() = 4;
    const double unit = DrawUnit;
    bool opened = false;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form510", [&](platform::Form& f) {
        opened = true;
        auto& w = static_cast<TForm510&>(f);
        EXPECT_EQ(w.windowTitle().toStdString(), "太陽時刻・月時刻");
        EXPECT_EQ(w.width(), static_cast<int>(30 * unit));
        EXPECT_FALSE(w.Button1->isVisible());
        save(w, "sunmoontimes");
        // Two releases with Shift, Ctrl and Alt held: the counter passes 5.
        QTest::mouseRelease(w.Image1, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
        EXPECT_EQ(form->SpecialMode(), 4);
        QTest::mouseRelease(w.Image1, Qt::LeftButton, kGesture, QPoint(10, 10));
        EXPECT_FALSE(w.Button1->isVisible());
        QTest::mouseRelease(w.Image1, Qt::LeftButton, kGesture, QPoint(10, 10));
        EXPECT_EQ(form->SpecialMode(), 6);
        EXPECT_TRUE(w.Button1->isVisible());
        EXPECT_EQ(w.Edit1->text().toStdString(), "1980");
        EXPECT_EQ(w.Edit2->text().toStdString(), "2080");
        save(w, "sunmoontimes-export");
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
    form->MenuItemNamed("N510")->Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(windows.pending(), 0u);
}

// Opened beside the main window's chart in the natal view, wherever the
// main window stands, the window lies whole on the screen's available area.
TEST_F(SunMoonTimes, TheTableOpensInsideTheScreenWhereverTheMainWindowStands) {
    ChartTab[CurrentTab].Vgamen = 2;
    form->ChartWrite();
    const QRect area = form->screen()->availableGeometry();
    const QPoint places[] = {area.topLeft(), {area.left(), area.bottom() - 200}, {area.right() - 200, area.top()},
                             {area.right() - 200, area.bottom() - 200}};
    for (const QPoint& at : places) {
        form->move(at);
        QApplication::processEvents();
        QRect opened;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form510", [&](platform::Form& f) {
            QApplication::processEvents();
            opened = f.frameGeometry();
            QTest::keyRelease(&f, Qt::Key_Escape);
        });
        form->MenuItemNamed("N510")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_TRUE(area.contains(opened)) << "main window at " << at.x() << "," << at.y() << ": opened at "
                                           << opened.x() << "," << opened.y() << " " << opened.width() << " x "
                                           << opened.height();
    }
}

TEST_F(SunMoonTimes, EachYearsSolarReturnIsWrittenAsAJpegPicture) {
    const astro::EphmerisTime natal = NatalMoment;
    ChartTab[CurrentTab].NData1[0].Dnam = "a/b";
    for (int year : {2000, 2001}) {
        exportYears(std::to_string(year), std::to_string(year));
        const ChartVal& tab = ChartTab[CurrentTab];
        EXPECT_EQ(tab.TITRAN, 1);
        EXPECT_EQ(tab.TData.Dnam, form->CommonCaptions()[495]);
        // Within two days of the birthday (January 2nd).
        const astro::EphmerisTime birthday = astro::DYDTtoEphmerisTime(year * 10000 + 102, 0, 9.0 / 24.0, 0);
        EXPECT_LT(std::llabs(TransitMoment - birthday), 2 * 86400);
#ifdef KEB32_SWE_EPHE_PATH
        EXPECT_NEAR(astro::DC180(referenceSun(TransitMoment) - referenceSun(natal)), 0.0, 0.001) << year;
#endif
    }
    fs::remove_all(out);
    fs::create_directories(out);
    exportYears("2000", "2001");
    EXPECT_EQ(label, " complrtion" + std::string(43, ' '));
    const fs::path second = out / "a_b2001回帰.jpg";
    ASSERT_TRUE(fs::exists(out / "a_b2000回帰.jpg"));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
    const QImage pane = chartWindow()->PaneImage(1);
    const QImage picture = platform::test::decodeJpeg(runtime::readFileBytes(second.string()));
    ASSERT_EQ(picture.size(), pane.size());
    EXPECT_LT(platform::test::meanDifference(picture, pane), 2.0);
    picture.save(QString::fromStdString((outputDir / "sunmoontimes-return2001.png").string()));
}

// In the natal view the pane shows no return ring: each year's picture
// shows it all the same, at that year's return, and the view comes back.
TEST_F(SunMoonTimes, InTheNatalViewEachPictureShowsItsOwnYearsReturnRing) {
    ChartVal& tab = ChartTab[CurrentTab];
    tab.Vgamen = 2;
    form->ChartWrite();
    const QImage natalOnly = chartWindow()->PaneImage(1);
    const astro::EphmerisTime natal = NatalMoment;
    exportYears("2000", "2001");
    EXPECT_EQ(tab.Vgamen, 2) << "the view is given back";
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path file = out / ("山田太郎" + std::to_string(2000 + i) + "回帰.jpg");
        ASSERT_TRUE(fs::exists(file)) << file;
        pictures[i] = platform::test::decodeJpeg(runtime::readFileBytes(file.string()));
        ASSERT_EQ(pictures[i].size(), natalOnly.size());
        EXPECT_GT(platform::test::meanDifference(pictures[i], natalOnly), 2.0) << "the return ring is drawn";
    }
    EXPECT_GT(platform::test::meanDifference(pictures[0], pictures[1]), 0.5) << "two years, two pictures";
    // Each picture is the natal ring inside that year's return, drawn at
    // the return moment.
    for (int i = 0; i < 2; ++i) {
        const int year = 2000 + i;
        SCOPED_TRACE(year);
        tab.Vgamen = 5;
        tab.TITRAN = 1;
        tab.TData.Dymd = year * 10000 + 102;
        tab.TData.Dhms = 0;
        form->ChartWrite();
        CreditLineWrite(kCreditText, WorkingSettingSet.ChartColors.LineColor);
        const astro::EphmerisTime birthday = astro::DYDTtoEphmerisTime(year * 10000 + 102, 0, 9.0 / 24.0, 0);
        EXPECT_LT(std::llabs(TransitMoment - birthday), 2 * 86400);
#ifdef KEB32_SWE_EPHE_PATH
        EXPECT_NEAR(astro::DC180(referenceSun(TransitMoment) - referenceSun(natal)), 0.0, 0.001);
#endif
        const double own = platform::test::meanDifference(pictures[i], chartWindow()->PaneImage(1));
        const double other = platform::test::meanDifference(pictures[1 - i], chartWindow()->PaneImage(1));
        // The compression leaves its noise on the own year's picture; the
        // other year's return ring differs well beyond it.
        EXPECT_LT(own, 1.2);
        EXPECT_LT(2.0 * own, other);
        pictures[i].save(QString::fromStdString((outputDir / ("sunmoontimes-natalview-" + std::to_string(year) + ".png")).string()));
    }
}

// The gesture's export mode ends with the window; its controls stand above
// the table, which stays drawn.
TEST_F(SunMoonTimes, TheExportModeEndsWithTheWindowAndItsControlsLeaveTheTableFree) {
    form->SpecialMode() = 0;
    const auto openAndCheck = [&](int releases, bool exporting, const std::string& picture) {
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form510", [&](platform::Form& f) {
            auto& w = static_cast<TForm510&>(f);
            for (int i = 0; i < releases; ++i) QTest::mouseRelease(w.Image1, Qt::LeftButton, kGesture, QPoint(10, 10));
            QApplication::processEvents();
            EXPECT_EQ(w.ExportShown(), exporting);
            EXPECT_EQ(w.Button1->isVisible(), exporting);
            const QRect table = w.ScrollBox1->geometry();
            EXPECT_GE(table.height(), w.height() * 3 / 4) << "the table keeps most of the window";
            for (QWidget* c : std::initializer_list<QWidget*>{w.StaticText1, w.Edit1, w.Edit2, w.Button1, w.Label1}) {
                if (!c->isVisible()) continue;
                EXPECT_FALSE(c->geometry().intersects(table)) << c->objectName().toStdString();
                EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
            }
            // The table is drawn: its first block's title in the line colour.
            const QImage image = w.Image1->Picture();
            int inked = 0;
            for (int y = 0; y < image.height() / 4; ++y)
                for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != image.pixel(0, 0);
            EXPECT_GT(inked, 100);
            save(w, picture);
            QTest::keyRelease(&w, Qt::Key_Escape);
        });
        form->MenuItemNamed("N510")->Click();
        EXPECT_EQ(windows.pending(), 0u);
    };
    openAndCheck(6, true, "sunmoontimes-export-strip");
    EXPECT_EQ(form->SpecialMode(), 0) << "closing ends the export mode";
    openAndCheck(0, false, "sunmoontimes-after-export");
    // Opened while another window left the counter above 5: the export
    // shows with the table, and ends with this window too.
    form->SpecialMode() = 6;
    openAndCheck(0, true, "sunmoontimes-opened-in-export");
    EXPECT_EQ(form->SpecialMode(), 0);
}

TEST_F(SunMoonTimes, TheExportRefusesBadYearsAndStopsAtAnUnwritableFolder) {
    const ChartVal before = ChartTab[CurrentTab];
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error);
        exportYears("20x0", "2001");
    }
    EXPECT_EQ(ChartTab[CurrentTab].TITRAN, before.TITRAN);
    EXPECT_EQ(ChartTab[CurrentTab].TData.Dymd, before.TData.Dymd);
    EXPECT_TRUE(fs::is_empty(out));

    // A first year above the last: nothing written, the end still shown.
    exportYears("2002", "2001");
    EXPECT_EQ(label, " complrtion" + std::string(43, ' '));
    EXPECT_TRUE(fs::is_empty(out));

    // A folder that is not there: the error at the first year, no file.
    form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "missing").string() + "/";
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error);
        exportYears("2000", "2001");
    }
    EXPECT_EQ(ChartTab[CurrentTab].TData.Dymd, 20000102);
    EXPECT_NE(label, " complrtion" + std::string(43, ' '));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace chart3::test
