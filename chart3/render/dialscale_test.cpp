// The harmonic dial's scale labels stay inside the pane, in every wheel
// form and at small and large panes (pictures kept in the build folder).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "drawing_fixture.h"
#include "panedraw.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/numbers.h"

namespace chart3 {
namespace {

class DialScale : public test::DrawingTest {
protected:
    // Runs once for the suite: the application and the glyph font must exist before any text is
    // measured or drawn.
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        DrawingTest::SetUp();
        main.UseJapanTestSettings(KEB32_TEST_EPHEMERIS);
        main.ReadCaptions(KEB32_BUILD_SYSDIR);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19850712, 143000, 139.6917, 35.6895, "山田太郎", "東京都千代田区", "", 0, true};
        t.TData = {20240301, 120000, 139.6917, 35.6895, "経過", "東京", "", 2, true};
        t.HMNT = 2;
        // Marks points 24 to 47 hidden at index 2 of PointHidden.
        for (int p = 24; p < 48; ++p) WorkingSettingSet.PointHidden[static_cast<std::size_t>(p)][2] = 1;
    }
    test::StandInMainWindow main;
};

TEST_F(DialScale, EveryScaleLabelLiesInsideThePane) {
    // An off-screen canvas used only to measure text widths in the chart face.
    QImage scratch(10, 10, QImage::Format_RGB32);
    platform::Canvas measure(scratch);
    measure.Font.Name = kChartFace;
    const struct {
        int width, height;
    } panes[] = {{640, 400}, {1920, 1080}, {400, 400}, {320, 200}};
    // Harmonics 4, 8 and 12 give scales of 90, 45 and 30 steps; each scale is drawn in views 0, 2
    // and 5 at four pane sizes.
    for (const double harmonic : {4.0, 8.0, 12.0}) {
        for (const std::int32_t view : {0, 2, 5}) {
            for (const auto& pane : panes) {
                SCOPED_TRACE("HN " + std::to_string(harmonic) + " view " + std::to_string(view) + " " +
                             std::to_string(pane.width) + "x" + std::to_string(pane.height));
                ChartTab[0].HMN = harmonic;
                ChartTab[0].Vgamen = view;
                // For this pass the recording window is the installed chart window and sets the
                // pane size.
                test::RecordingChartWindow window(pane.width, pane.height);
                // Clears the previous pass's calls, so only this draw is checked.
                screen.calls.clear();
                PaneDraw(0, 1);
                // The scale's labels: its numbers, in the value colour at
                // 0.8 units.
                const int cell = static_cast<int>(0.8 * DrawUnit);
                const int steps = static_cast<int>(360.0 / harmonic);
                int labels = 0;
                for (const DrawCall& t : screen.Of(DrawCall::Text)) {
                    if (t.colour != test::kValue || t.fontHeight != cell) continue;
                    bool scale = false;
                    // A text counts as a scale label only if it equals some step number from 0 to
                    // steps - 1 formatted with "##0"; other value-coloured texts of the same
                    // height are skipped.
                    for (int i = 0; i < steps && !scale; ++i) scale = t.text == runtime::FormatFloat("##0", i);
                    if (!scale) continue;
                    ++labels;
                    measure.Font.Height = t.fontHeight;
                    EXPECT_GE(t.x1, 0) << t.text;
                    EXPECT_GE(t.y1, 0) << t.text;
                    // The right and bottom edges are checked with the measured width and the font
                    // height.
                    EXPECT_LE(t.x1 + measure.TextWidth(t.text), pane.width) << t.text;
                    EXPECT_LE(t.y1 + t.fontHeight, pane.height) << t.text;
                }
                // At least 18 labels must be found, so a pass that drew no scale fails instead of
                // passing with no checks.
                EXPECT_GE(labels, 18);
            }
        }
    }
    // Pictures of the 90-degree dial as a single wheel and in the triple
    // wheel.
    SetPaneTarget(1, nullptr);
    // For views 0 and 2 the result of PaneDraw is then saved as a PNG from the window's pane 1
    // image.
    ChartTab[0].HMN = 4.0;
    for (const std::int32_t view : {0, 2}) {
        ChartTab[0].Vgamen = view;
        test::RecordingChartWindow window(640, 400);
        PaneDraw(0, 1);
        ASSERT_TRUE(window.PaneImage(1).save(
            QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/dial90-view" + std::to_string(view) + ".png")));
    }
}

}  // namespace
}  // namespace chart3
