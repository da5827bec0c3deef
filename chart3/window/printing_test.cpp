/*
 * Runs the print commands and the clipboard pictures on a window that really draws. Prints go to
 * PDF files through the scripted print dialog and are rasterised back to page images, which are
 * checked by counting pixels that differ from the background. Clipboard pictures are checked for
 * line-colour pixels in the rectangle where the credit is drawn. The fixture opens three tabs with
 * different views and makes tab 1 current. PDF tests are skipped when no rasteriser is present,
 * and TearDown resets PrinterDotsPerMm, which the print commands overwrite.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "exports.h"
#include "platform/image.h"
#include "platform/testsupport/printed_pages.h"
#include "tabstrip.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::canRenderPdf;
using platform::test::DialogKind;
using platform::test::renderedPages;
using platform::test::ScriptedDialogs;

// Pixels of a picture that differ from its corner (the background).
int drawnPixels(const QImage& image) {
    // The pixel at (1,1) is taken as the background colour.
    const QRgb back = image.pixel(1, 1);
    int n = 0;
    // Only every second pixel in each direction is sampled, so the count is about a quarter of the
    // differing area.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != back) ++n;
    return n;
}

// Pixels of a rectangle in (about) a colour.
int pixelsIn(const QImage& image, const QRect& r, std::int32_t colour) {
    // The colour holds red in the low byte, then green, then blue, so 0x00FF0000 is pure blue.
    const QColor want(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    int n = 0;
    // The loop is clamped to the image, so a rectangle partly outside counts only its inside
    // pixels.
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
        for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel matches when its three channel differences sum below 60, so smoothed edge
            // pixels near the line colour still count.
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) <
                60)
                ++n;
        }
    return n;
}

// The program started on three tabs of the handed-over person, with the
// test ephemeris, drawing for real.
class Printed : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = startShown({taro});
        // Two N020Click calls bring the program to the three tabs described above.
        form->N020Click();
        form->N020Click();
        ChartTab[1].Vgamen = 2;
        ChartTab[2].Vgamen = 5;
        CurrentTab = 1;
        form->TabSet1->SetTabIndex(1);
        form->ChartWrite();
    }
    void TearDown() override {
        form.reset();
        // The print commands store the printer's resolution here, so it is reset for the tests
        // that follow.
        PrinterDotsPerMm = 300;
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<TForm001> form;
};

// N602 writes one PDF per tab, named by tabDocumentName, and sets screen mode 0 for the print; it
// then restores screen mode 1 and tab 1 on the strip.
TEST_F(Printed, EveryTabIsADocumentOfItsOwnAndTheScreenComesBack) {
    if (!canRenderPdf()) GTEST_SKIP() << "no PDF rasteriser";
    WorkingSettingSet.ScreenMode = 1;
    form->ChartViewMode();
    const fs::path chosen = dir.path() / "tabs.pdf";
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Print).printToFile(chosen.string());
    form->N602Click();
    EXPECT_FALSE(Printing);
    EXPECT_EQ(WorkingSettingSet.ScreenMode, 1);
    EXPECT_EQ(form->TabSet1->TabIndex(), 1);
    // 1200 dots per inch divided by 25 gives the integer 48.
    EXPECT_EQ(PrinterDotsPerMm, 1200 / 25);  // the PDF printer's 1200 dots per inch
    const char* names[] = {"tabs.pdf", "tabs_2.pdf", "tabs_3.pdf"};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(names[t]);
        ASSERT_TRUE(fs::exists(dir.path() / names[t]));
        const std::vector<QImage> pages =
            renderedPages(dir.path() / names[t], 60, "print-every-tab-" + std::to_string(t + 1), outputDir);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_GT(drawnPixels(pages[0]), 500);
    }
    // TabCount is 3, so no fourth document is written.
    EXPECT_FALSE(fs::exists(dir.path() / "tabs_4.pdf"));
}

// N601 wraps PaneDrawer so that each pane after the first starts a new page; screen mode 1 draws
// four panes, so one document has four pages.
TEST_F(Printed, PrintingTheShownChartPutsEveryPaneOnAPageOfOneDocument) {
    if (!canRenderPdf()) GTEST_SKIP() << "no PDF rasteriser";
    WorkingSettingSet.ScreenMode = 1;
    form->ChartViewMode();
    const fs::path chosen = dir.path() / "shown.pdf";
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Print).printToFile(chosen.string());
    form->N601Click();
    EXPECT_FALSE(Printing);
    const std::vector<QImage> pages = renderedPages(chosen, 60, "print-shown", outputDir);
    // Tabs 1 and 2, then two panes past the last tab (drawn as blank pages).
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_GT(drawnPixels(pages[0]), 500);
    EXPECT_GT(drawnPixels(pages[1]), 500);
    // PrintingSwitch redraws the screen when the command returns.
    EXPECT_GT(drawnPixels(form->Images[0]->Picture()), 500);  // the screen is drawn again
}

// The picture is blackened first, so the redraw done by PrintingSwitch shows even though both
// dialogs are cancelled.
TEST_F(Printed, ACancelledPrintDialogOnlyRedrawsTheScreen) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Print).cancel();
    dlg.expect(DialogKind::Print).cancel();
    form->Images[0]->Picture().fill(Qt::black);
    form->N601Click();
    form->N602Click();
    EXPECT_FALSE(Printing);
    EXPECT_GT(drawnPixels(form->Images[0]->Picture()), 500);
    EXPECT_NE(form->Images[0]->Picture().pixel(1, 1), QColor(Qt::black).rgb());
}

// N604 draws the credit, copies the picture, then draws the cover over the credit, so the screen
// picture ends the same as before.
TEST_F(Printed, TheCopiedChartCarriesTheCreditAndTheScreenDoesNot) {
    const std::int32_t line = WorkingSettingSet.ChartColors.LineColor;
    const QImage before = form->Images[0]->Picture().copy();
    form->N604Click();
    // The copy is converted to the screen picture's format, so the sizes and pixels compare like
    // for like.
    const QImage copied = QApplication::clipboard()->image().convertToFormat(before.format());
    const QImage after = form->Images[0]->Picture();
    copied.save(QString::fromStdString((outputDir / "clipboard-copy.png").string()));
    ASSERT_EQ(copied.size(), before.size());
    const QRect credit(static_cast<int>(29 * DrawUnit), static_cast<int>(28 * DrawUnit), static_cast<int>(8 * DrawUnit),
                       static_cast<int>(0.8 * DrawUnit));
    EXPECT_GT(pixelsIn(copied, credit, line), 20);
    EXPECT_EQ(pixelsIn(after, credit, line), pixelsIn(before, credit, line));
    EXPECT_EQ(after, before);
}

TEST_F(Printed, TheExportPictureIsTenEightyBySixSeventyWithTheCredit) {
    const QSize pane = form->Images[0]->size();
    form->WriteAspectData();
    const QImage copied = QApplication::clipboard()->image();
    copied.save(QString::fromStdString((outputDir / "clipboard-export.png").string()));
    ASSERT_EQ(copied.size(), QSize(1080, 670));
    // The draw unit for a 1080 x 670 picture is min(21.18, 23.51) = 21.18, which places the credit
    // at about x 614, y 592, 169 wide and 16 high.
    const double u = std::min(1080 / 51.0, 670 / 28.5);
    const QRect credit(static_cast<int>(29 * u), static_cast<int>(28 * u), static_cast<int>(8 * u),
                       static_cast<int>(0.8 * u));
    EXPECT_GT(pixelsIn(copied, credit, WorkingSettingSet.ChartColors.LineColor), 20);
    // The window and its chart are back at their size.
    EXPECT_EQ(form->Images[0]->size(), pane);
    EXPECT_EQ(form->Images[0]->Picture().size(), pane);
}

}  // namespace
}  // namespace chart3::test
