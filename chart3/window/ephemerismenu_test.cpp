// The ephemeris table window opened from the function menu of a shown main
// window: its start and place from the tab, the point boxes, the width by
// the points, the coordinate keys, Page Up, the clipboard text, the choices
// kept for the next opening and the end of the table at a failed read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form502.h"
#include "form001.h"
#include "platform/fonts.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

struct EphemerisWindow : RecordedWindow {
    void SetUp() override {
        RecordedWindow::SetUp();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        useTestEphemerisAndCaptions(*form);
        makeTabs(1);
        ChartVal& tab = ChartTab[0];
        tab.NData1[0].Dymd = 20240101;
        tab.NData1[0].Dhms = 0;
        tab.NData1[0].Dlon = 139.75;
        tab.NData1[0].Dlat = 35.68;
        tab.TData.Dymd = 20250601;
        tab.TData.Dhms = 123000;
        tab.TData.Dlon = 135.5;
        tab.TData.Dlat = 34.7;
        EphemerisIntervalDays = 1.0;
        EphemerisIntervalTime = 0.0;
        EphemerisPointChoice = {-1, -1, -1, -1, -1, -1};
        WorkingSettingSet.ChartColors = {};
        WorkingSettingSet.ChartColors.BackColor = 0xF0FFFF;
        WorkingSettingSet.ChartColors.LineColor = 0x202020;
        WorkingSettingSet.ChartColors.SignColor = 0x0000C0;
        WorkingSettingSet.ChartColors.ValueColor = 0x804000;
    }
    void TearDown() override {
        EphemerisPointChoice = {-1, -1, -1, -1, -1, -1};
        RecordedWindow::TearDown();
    }
    static void save(QWidget& w, const std::string& name) {
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / (name + ".png")).string())));
    }
    static void release(QWidget* w, Qt::Key key) {
        QTest::keyRelease(w, key);
        QApplication::processEvents();
    }
};

TEST_F(EphemerisWindow, OpensFromTheMenuAndShowsChosenPointsInTheViewsForms) {
    ASSERT_TRUE(form->MenuItemNamed("N502")->isEnabled());
    form->show();
    QApplication::processEvents();
    bool opened = false;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form502", [&](platform::Form& f) {
        opened = true;
        auto& w = static_cast<TForm502&>(f);
        EXPECT_EQ(w.windowTitle().toStdString(), "天文暦");
        EXPECT_EQ(w.Edit1->text().toStdString(), "20240101");
        EXPECT_EQ(w.Edit2->text().toStdString(), "000000");
        EXPECT_EQ(w.CheckBox1->text().toStdString(), "２データ");
        EXPECT_EQ(w.PlaceLongitude, 139.75);
        // u = 20: three points widen the window to 540 pixels, 780 with
        // the declinations.
        w.resize(600, 48 + 25 * 20 + 10);
        QApplication::processEvents();
        platform::test::pickItem(&w, "ComboBox1", 0);
        platform::test::pickItem(&w, "ComboBox2", 1);
        platform::test::pickItem(&w, "ComboBox3", 5);
        EXPECT_EQ(w.Unit(), 20.0);
        EXPECT_EQ(w.width(), 540);
        ASSERT_EQ(w.Rows().size(), 20u);
        EXPECT_EQ(w.Rows()[0].points.size(), 3u);
        EXPECT_EQ(w.Step(), 86400);
        save(w, "ephemeris");
        w.CheckBox1->click();
        EXPECT_EQ(w.width(), 780);
        save(w, "ephemeris-declination");

        // "無" in the third box takes its column away.
        platform::test::pickItem(&w, "ComboBox3", 24);
        EXPECT_EQ(w.ComboBoxes[2]->currentIndex(), -1);
        EXPECT_EQ(w.Rows()[0].points.size(), 2u);

        // An interval of a day and twelve hours.
        w.Edit4->setText("120000");
        platform::test::clickButton(&w, "Button1");
        EXPECT_EQ(w.Step(), 129600);
        EXPECT_EQ(w.Rows()[1].moment - w.Rows()[0].moment, 129600);

        // F2 in an edit: the main window turns equatorial and the table
        // follows; Page Up in a combo box scales the window once.
        release(w.Edit1, Qt::Key_F2);
        EXPECT_EQ(CoordSystem, 2);
        EXPECT_EQ(form->MenuItemNamed("N102")->Checked(), true);
        const QSize before = w.frameGeometry().size();
        release(w.ComboBoxes[0], Qt::Key_PageUp);
        EXPECT_NEAR(w.frameGeometry().height(), before.height() * 1.4142, 2.0);
        save(w, "ephemeris-equatorial");

        // The pop-up copy: a header and 21 rows, each ended by CR LF.
        w.N1->Click();
        const std::string text = QApplication::clipboard()->text().toStdString();
        std::size_t lines = 0;
        for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
        EXPECT_EQ(lines, 22u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        EXPECT_NE(text.find("\r\n20240101 000000 "), std::string::npos);
        EXPECT_NE(text.find("\r\n20240131 000000 "), std::string::npos);  // row 20: 30 days on
        release(&w, Qt::Key_Escape);
        EXPECT_EQ(w.ModalResult(), platform::mrOk);
    });
    form->MenuItemNamed("N502")->Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(windows.pending(), 0u);

    // The next opening keeps the first point and the interval; the start
    // and the place come from the transit record on the transit view.
    ChartTab[0].Vgamen = 4;
    ModalDriver again;
    again.expect("Form502", [&](platform::Form& f) {
        auto& w = static_cast<TForm502&>(f);
        EXPECT_EQ(w.ComboBoxes[0]->currentIndex(), 0);
        EXPECT_EQ(w.ComboBoxes[1]->currentIndex(), -1);
        EXPECT_EQ(w.Edit3->text().toStdString(), "1");
        EXPECT_EQ(w.Edit4->text().toStdString(), "120000");
        EXPECT_EQ(w.Edit1->text().toStdString(), "20250601");
        EXPECT_EQ(w.PlaceLongitude, 135.5);
        platform::test::clickButton(&w, "Button2");
    });
    form->MenuItemNamed("N502")->Click();
    EXPECT_EQ(again.pending(), 0u);
}

// Every control lies inside the window at the opening size and after each
// Page Up and Page Down, whether the points chosen make the table narrow or
// wide; each size is kept as a picture.
TEST_F(EphemerisWindow, EveryControlStaysInsideTheWindowAtEverySize) {
    form->show();
    QApplication::processEvents();
    const struct {
        const char* name;
        std::vector<int> points;
        bool declination;
    } tables[] = {{"one", {0}, false}, {"six", {0, 1, 2, 3, 4, 5}, true}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form502", [&](platform::Form& f) {
            auto& w = static_cast<TForm502&>(f);
            for (std::size_t i = 0; i < table.points.size(); ++i)
                platform::test::pickItem(&w, ("ComboBox" + std::to_string(i + 1)).c_str(), table.points[i]);
            if (table.declination) w.CheckBox1->click();
            const struct {
                const char* step;
                Qt::Key key;
            } steps[] = {{"open", Qt::Key_unknown},   {"pageup", Qt::Key_PageUp},     {"pageup2", Qt::Key_PageUp},
                         {"pagedown", Qt::Key_PageDown}, {"pagedown2", Qt::Key_PageDown}, {"pagedown3", Qt::Key_PageDown},
                         {"pagedown4", Qt::Key_PageDown}};
            for (const auto& step : steps) {
                SCOPED_TRACE(step.step);
                if (step.key != Qt::Key_unknown) release(&w, step.key);
                const QRect client = w.rect();
                for (QWidget* control : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (!control->isVisible()) continue;
                    EXPECT_TRUE(client.contains(control->geometry()))
                        << control->objectName().toStdString() << " at " << control->geometry().x() << ","
                        << control->geometry().y() << " " << control->width() << "x" << control->height()
                        << " in " << client.width() << "x" << client.height();
                }
                save(w, std::string("ephemeris-") + table.name + "-" + step.step);
            }
            release(&w, Qt::Key_Escape);
        });
        form->MenuItemNamed("N502")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        EphemerisPointChoice = {-1, -1, -1, -1, -1, -1};
    }
}

TEST_F(EphemerisWindow, TheClipboardTakesTheStandardSymbolsOfPointsAndSigns) {
    EphemerisPointChoice[0] = 0;
    ModalDriver windows;
    std::string text;
    windows.expect("Form502", [&](platform::Form& f) {
        static_cast<TForm502&>(f).N1->Click();
        text = QApplication::clipboard()->text().toStdString();
        platform::test::clickButton(&f, "Button2");
    });
    form->MenuItemNamed("N502")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    // The Sun over its column, then on 2024-01-01 in Capricorn; no
    // character of the glyph font's private-use area.
    EXPECT_NE(text.find("☉"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n20240101 000000 ♑"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xEE\x80"), std::string::npos) << text;
}

TEST_F(EphemerisWindow, WithoutAFirstPointOnlyRedrawAndResizeDrawTheTable) {
    ModalDriver windows;
    windows.expect("Form502", [&](platform::Form& f) {
        auto& w = static_cast<TForm502&>(f);
        ASSERT_EQ(w.Rows().size(), 20u);
        EXPECT_TRUE(w.Rows()[0].points.empty());
        platform::test::pickItem(&w, "ComboBox2", 1);
        w.CheckBox1->click();
        EXPECT_TRUE(w.Rows()[0].points.empty());
        EXPECT_EQ(EphemerisPointChoice[1], -1);
        platform::test::clickButton(&w, "Button1");
        EXPECT_EQ(w.Rows()[0].points.size(), 1u);
        EXPECT_EQ(EphemerisPointChoice[1], 1);
        platform::test::clickButton(&w, "Button2");
    });
    form->MenuItemNamed("N502")->Click();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(EphemerisWindow, ARowTheEphemerisCannotServeEndsTheTableWithOneMessage) {
    ChartTab[0].NData1[0].Dymd = 21010110;
    EphemerisPointChoice[0] = 0;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, form->OwnCaptions()[164]);
    ModalDriver windows;
    std::size_t rows = 0;
    windows.expect("Form502", [&](platform::Form& f) {
        rows = static_cast<TForm502&>(f).Rows().size();
        platform::test::clickButton(&f, "Button2");
    });
    form->MenuItemNamed("N502")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_GT(rows, 1u);
    EXPECT_LT(rows, 20u);
}

}  // namespace
}  // namespace chart3::test
