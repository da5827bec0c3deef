// The midpoint window's list of all pairs: grown to where its texts read
// well, every text inside the picture at the opening size and after the
// page keys (kept as pictures in the build folder).
#include "form505.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/testsupport/handset_chart.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/menu.h"

namespace chart3 {
namespace {

class AllPairsTest : public test::HandSetChartTest {
protected:
    void SetUp() override {
        HandSetChartTest::SetUp();
        for (int p = 0; p < kPointCount; ++p) ChartPoints[static_cast<std::size_t>(p)][0][1].LP = 14.9 * p + 3.0;
        CurrentTab = 0;
        ChartTab[0].Vgamen = 2;
        HalfSumHarmonic = kHalfSumDefaultHarmonic;
        HalfSumAllAxes = 0;
        DrawUnit = 7.0;
    }
    void TearDown() override {
        HalfSumAllAxes = 0;
        HandSetChartTest::TearDown();
    }
};

TEST_F(AllPairsTest, EveryEntryIsInsideThePictureAtAReadableSize) {
    TForm505 form;
    form.show();
    QApplication::processEvents();
    form.N5Click();
    QApplication::processEvents();
    QImage scratch(10, 10, QImage::Format_RGB32);
    platform::Canvas measure(scratch);
    measure.Font.Name = kChartFace;
    const struct {
        const char* step;
        Qt::Key key;
    } steps[] = {{"open", Qt::Key_unknown}, {"pageup", Qt::Key_PageUp}, {"pagedown", Qt::Key_PageDown}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.key != Qt::Key_unknown) {
            QKeyEvent key(QEvent::KeyRelease, step.key, Qt::NoModifier);
            QApplication::sendEvent(&form, &key);
            QApplication::processEvents();
        }
        const QImage& picture = form.Image1->Picture();
        picture.save(QString(KEB32_TEST_OUTPUT_DIR "/midpoints-all-") + step.step + ".png");
        RecordingTarget target;
        HalfSumWrite(target, picture.width(), picture.height(), HalfSumUnit(picture.width(), picture.height()),
                     form.Entries(), 1, 0xFFFFFF, 0, 0);
        const std::vector<DrawCall> texts = target.Of(DrawCall::Text);
        ASSERT_EQ(texts.size(), 2u * 277);
        // 全軸 makes the texts 15 pixels high where they were smaller.
        if (step.key == Qt::Key_unknown) {
            EXPECT_GE(texts.front().fontHeight, 15);
        }
        for (const DrawCall& t : texts) {
            measure.Font.Height = t.fontHeight;
            EXPECT_GE(t.x1, 0) << t.text;
            EXPECT_LE(t.y1 + t.fontHeight, picture.height()) << t.text;
            EXPECT_LE(t.x1 + measure.TextWidth(t.text), picture.width()) << t.text;
        }
    }
}

// Ｎ, Ｐ and Ｔ (出生, 進行, 経過) set the main chart's view and have the main
// chart drawn again at once.
TEST_F(AllPairsTest, EachRingCommandRedrawsTheMainChartInItsView) {
    TForm505 form;
    const struct {
        platform::MenuItem* item;
        std::int32_t view;
    } cases[] = {{form.N2, 3}, {form.N3, 4}, {form.N1, 2}};
    for (const auto& c : cases) {
        main_.calls.clear();
        c.item->Click();
        EXPECT_EQ(ChartTab[0].Vgamen, c.view);
        EXPECT_EQ(std::count(main_.calls.begin(), main_.calls.end(), "ChartWrite"), 1) << c.view;
    }
}

}  // namespace
}  // namespace chart3
