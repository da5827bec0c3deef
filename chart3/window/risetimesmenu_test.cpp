// The rise times window opened from the function menu of a shown main window
// through the event loop, filled for the tab's first natal ring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form509.h"
#include "form001.h"
#include "platform/fonts.h"
#include "platform/menu.h"
#include "platform/stringgrid.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/timescales.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::ModalDriver;

TEST_F(RecordedWindow, RiseTimesOpenFromTheFunctionMenuAndScaleWithPageUp) {
    platform::registerGlyphFont(KEB32_GLYPH_FONT);
    useTestEphemerisAndCaptions(*form);
    makeTabs(1);
    dialogs::NatalDataRecord& natal = ChartTab[0].NData1[0];
    natal.Dlon = 139.75;
    natal.Dlat = 35.68;
    // Noon of 2024-03-20 in Tokyo: the search starts at 09:00 of the 21st,
    // with the Sun up, so its row shows that morning's sunrise.
    NatalMoment = astro::DYDTtoEphmerisTime(20240320, 120000, 9.0 / 24.0, 0);
    WorkingSettingSet.ChartColors.BackColor = 0xFFFFFF;
    WorkingSettingSet.ChartColors.LineColor = 0x303030;
    ASSERT_TRUE(form->MenuItemNamed("N509")->isEnabled());
    form->show();
    QApplication::processEvents();

    bool opened = false;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form509", [&](platform::Form& f) {
        opened = true;
        auto& w = static_cast<TForm509&>(f);
        platform::StringGrid& grid = *w.StringGrid1;
        EXPECT_EQ(w.windowTitle().toStdString(), "出没時刻");
        EXPECT_EQ(grid.ColCount(), 4);
        EXPECT_EQ(grid.RowCount(), 19);
        // A heading over each column, then one row a point.
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.Cell(0, 0), "天体");
        EXPECT_EQ(grid.Cell(1, 0), "黄経");
        EXPECT_EQ(grid.Cell(2, 0), "出の日付");
        EXPECT_EQ(grid.Cell(3, 0), "出の時刻");
        EXPECT_EQ(grid.Cell(0, 1), PointGlyphText[0]);
        EXPECT_EQ(grid.Cell(2, 1), "2024/03/21");
        EXPECT_EQ(grid.Cell(3, 1).substr(0, 4), "05:4");
        EXPECT_EQ(grid.Cell(0, 17), PointGlyphText[21]);
        EXPECT_EQ(grid.Cell(0, 18), "");
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / "risetimes.png").string())));

        // Page Up: the window, and with it the columns, rows and font, by 1.4142.
        const int width = grid.width(), column = grid.ColWidth(2), row = grid.RowHeight(0);
        QTest::keyRelease(&grid, Qt::Key_PageUp);
        QApplication::processEvents();
        EXPECT_NEAR(grid.width(), width * 1.4142, 2.0);
        EXPECT_EQ(grid.ColWidth(2), grid.width() * 97 / 265);
        EXPECT_GT(grid.ColWidth(2), column);
        EXPECT_GT(grid.RowHeight(0), row);
        EXPECT_EQ(grid.Font.Height, w.height() / 30);
        EXPECT_EQ(grid.Cell(2, 1), "2024/03/21");
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / "risetimes-large.png").string())));
        // Page Down brings it back, headings and all.
        QTest::keyRelease(&grid, Qt::Key_PageDown);
        QApplication::processEvents();
        EXPECT_NEAR(grid.width(), width, 2.0);
        EXPECT_EQ(grid.Cell(2, 0), "出の日付");
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / "risetimes-pagedown.png").string())));
        QTest::keyRelease(&w, Qt::Key_Escape);
    });
    form->MenuItemNamed("N509")->Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(windows.pending(), 0u);
}

}  // namespace
}  // namespace chart3::test
