// The hint window on a chart set by hand and the shipped texts: each kind
// drawn (and kept as a picture in the build folder), the line pitch, the
// window kept on the screen, its keys.
#include "form999.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <string>

#include "chart3/analysis/hintview.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/primitives.h"
#include "chart3/render/testsupport/handset_chart.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace chart3 {
namespace {

class HintWindowTest : public test::HandSetChartTest {
protected:
    void SetUp() override {
        HandSetChartTest::SetUp();
        main_.settings.SYSTEMDAT = KEB32_BUILD_SYSDIR "/";
        main_.settings.LANGUAGES = "jpn";
        main_.own[477] = "ヒント";
        SettingSet& w = WorkingSettingSet;
        w.ChartColors.PointColor = 0xC00000;
        // A natal chart: the planets round the wheel, the cusps 30 degrees
        // apart from 105 degrees.
        const double longitudes[] = {10, 101, 72, 7, 190, 250, 130, 310, 280, 222};
        for (int p = 0; p < kPointCount; ++p) {
            astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][0][1];
            d = {};
            d.LP = p < 10 ? longitudes[p] : 3.7 * p + 41.0;
            d.DX = p == 1 ? 13.0 : 1.0;
            d.DC = 100.0;
            if (p >= 24) w.AspectPointOff[p][0] = 1;
        }
        for (std::size_t row = 0; row < 12; ++row) CuspTable[row][0] = 105.0 + 30.0 * static_cast<double>(row);
        ChartTab[0].Vgamen = 2;
        DrawUnit = 16.0;
    }
    // The hint of `kind` for `target` in a window of the opener's size for
    // DrawUnit 16, its picture kept in the build folder.
    QImage shown(std::int32_t kind, std::int32_t target, const char* name, QSize client = {39 * 16 + 4, 5 * 16}) {
        TForm999 form(kind, target);
        form.SetClientSize(client.width(), client.height());
        form.show();
        QApplication::processEvents();
        const QImage picture = form.Image1->Picture();
        picture.save(QString(KEB32_TEST_OUTPUT_DIR "/hint_") + name + ".png");
        unit_ = form.LineUnit();
        return picture;
    }

    std::vector<std::string> texts(std::int32_t kind, std::int32_t target, int width, int height) {
        RecordingTarget t;
        HintRequest request{kind, target, main_.settings.SYSTEMDAT, main_.settings.LANGUAGES};
        unit_ = HintView(t, width, height, request);
        std::vector<std::string> out;
        for (const DrawCall& c : t.Of(DrawCall::Text)) out.push_back(c.text);
        return out;
    }

    double unit_ = 0.0;
};

TEST_F(HintWindowTest, EachKindShowsItsRecord) {
    const struct {
        std::int32_t kind, target;
        const char* firstLine;
    } cases[] = {
        {1, 0, "太陽　【人物】"},
        {6, 4, "火星　【宝石・金属・色】"},
        {4, 17, "セレス　【動植物】"},
        {7, 0, "太陽が第9ハウスにあるとき"},  // the Sun at 10 degrees: after the cusp at 345
        {8, 405, "第5ハウス　創造のハウス"},
        {8, -1, "第1ハウス　自己のハウス"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = texts(c.kind, c.target, 628, 80);
        ASSERT_EQ(lines.size(), 8u) << c.kind;
        EXPECT_EQ(lines[0], c.firstLine) << c.kind << " " << c.target;
        EXPECT_DOUBLE_EQ(unit_, 16.0);  // 80 / 5, and 628 / 39 is more
    }
    EXPECT_DOUBLE_EQ(DrawUnit, 16.0);  // given back
}

TEST_F(HintWindowTest, TheAspectListDividesTheHeightByItsLines) {
    for (int p = 4; p < kPointCount; ++p) WorkingSettingSet.AspectPointOff[p][0] = 1;
    const std::vector<std::string> lines = texts(0, 0, 4000, 300);
    // Sun with Moon (square), Mercury (sextile), Venus (conjunction):
    // six fields each, ordered by orb.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_DOUBLE_EQ(unit_, 100.0);
    EXPECT_NE(lines[5].find("太陽と月"), std::string::npos);
    // Width limits the pitch; an empty list divides by 1.
    texts(0, 0, 390, 300);
    EXPECT_DOUBLE_EQ(unit_, 10.0);
    ChartTab[0].Vgamen = 8;
    EXPECT_TRUE(texts(0, 0, 1200, 300).empty());
    EXPECT_DOUBLE_EQ(unit_, 1200.0 / 39.0);
}

TEST_F(HintWindowTest, AMissingTextFileIsNamedInTheWindow) {
    main_.settings.SYSTEMDAT = "/nonexistent/";
    const std::vector<std::string> lines = texts(2, 0, 628, 80);
    EXPECT_NE(lines.at(0).find("/nonexistent/PLANETS.txt"), std::string::npos);
    const std::vector<std::string> aspects = texts(0, 0, 1200, 300);
    EXPECT_NE(aspects.at(0).find("/nonexistent/aspects.txt"), std::string::npos);
}

TEST_F(HintWindowTest, PicturesOfEveryKind) {
    for (std::int32_t kind = 0; kind <= 8; ++kind) {
        const std::int32_t target = kind == 8 ? 404 : kind == 0 ? 0 : 4;
        const QImage picture = shown(kind, target, ("kind" + std::to_string(kind)).c_str());
        ASSERT_FALSE(picture.isNull());
        // Something is written on the background.
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) inked += picture.pixelColor(x, y) != QColor(255, 255, 255);
        EXPECT_GT(inked, 200) << kind;
    }
    // The aspect list as a window enlarged twice by Page Up shows it.
    EXPECT_FALSE(shown(0, 0, "kind0_enlarged", {1900, 240}).isNull());
}

TEST_F(HintWindowTest, KeptOnTheScreenNearItsEdges) {
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        QPoint at;
        QPoint kept;
    } cases[] = {
        {{100, 100}, {100, 100}},   {{1500, 100}, {1599 - 400, 100}}, {{100, 950}, {100, 999 - 100}},
        {{1500, 950}, {1199, 899}}, {{-20, -5}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(HintFormPosition(c.at, QSize(400, 100), screen), c.kept) << c.at.x();
}

TEST_F(HintWindowTest, PageKeysScaleByTheRootOfThreeAndEscapeCloses) {
    TForm999 form(1, 0);
    form.resize(300, 120);
    form.show();
    QApplication::processEvents();
    const QSize before = form.frameGeometry().size();
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(&form, &up);
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry().width(), static_cast<int>(before.width() * 1.7320508));
    QKeyEvent down(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&form, &down);
    QApplication::processEvents();
    EXPECT_NEAR(form.frameGeometry().width(), before.width(), 1);
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &esc);
    EXPECT_EQ(form.ModalResult(), 1);
}

}  // namespace
}  // namespace chart3
