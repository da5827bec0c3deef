// The hint window on a chart set by hand and the shipped texts: each kind's
// texts, the line pitch and the rows of a long line, every text inside the
// picture at the opening size and after the page keys (kept as pictures in
// the build folder), the window kept on the screen, its keys.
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
#include "platform/canvas.h"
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
    HintRequest request(std::int32_t kind, std::int32_t target) const {
        return {kind, target, main_.settings.SYSTEMDAT, main_.settings.LANGUAGES};
    }

    std::vector<std::string> texts(std::int32_t kind, std::int32_t target, int width, int height) {
        RecordingTarget t;
        unit_ = HintView(t, width, height, request(kind, target));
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
        const HintContent content = HintContentOf(request(c.kind, c.target));
        ASSERT_EQ(content.textLines.size(), 8u) << c.kind;
        EXPECT_EQ(content.textLines[0], c.firstLine) << c.kind << " " << c.target;
        EXPECT_TRUE(content.aspectLines.empty());
    }
    // A picture of the opener's old size (five units high) takes a pitch
    // at which the eight lines fit; DrawUnit is given back.
    const std::vector<std::string> lines = texts(1, 0, 628, 80);
    EXPECT_GE(lines.size(), 8u);
    EXPECT_LE(unit_ * 8, 80.0);
    EXPECT_DOUBLE_EQ(DrawUnit, 16.0);
}

// Under a house system without twelve houses (Egypt's sixteen divisions)
// the point-in-house hint says why it shows no house, in the line the
// tables show above their blank house values; the others name the house.
TEST_F(HintWindowTest, ThePointInItsHouseUnderEgyptSaysWhyThereIsNoHouse) {
    ASSERT_GE(CurrentTab, 0);
    ChartTab[static_cast<std::size_t>(CurrentTab)].TIHOUSE = 3;  // Egypt
    const std::vector<std::string> why = {"室形式Egyptは16分割で12室のカスプがないため、室の値は空欄です"};
    EXPECT_EQ(HintContentOf(request(7, 0)).textLines, why);
    EXPECT_EQ(texts(7, 0, 628, 200), why);
    ChartTab[static_cast<std::size_t>(CurrentTab)].TIHOUSE = 0;  // Placidus
    EXPECT_EQ(HintContentOf(request(7, 0)).textLines.at(0), "太陽が第9ハウスにあるとき");
}

TEST_F(HintWindowTest, TheAspectListTakesTheLargestPitchAtWhichItsRowsFit) {
    for (int p = 4; p < kPointCount; ++p) WorkingSettingSet.AspectPointOff[p][0] = 1;
    // Sun with Moon (square), Mercury (sextile), Venus (conjunction):
    // ordered by orb, each with its text.
    const HintContent content = HintContentOf(request(0, 0));
    ASSERT_EQ(content.aspectLines.size(), 3u);
    EXPECT_NE(content.aspectLines[0].fields[5].find("太陽と月"), std::string::npos);
    for (const auto& [width, height] : {std::pair{4000, 300}, std::pair{390, 300}, std::pair{628, 60}}) {
        const HintLayout fit = HintLayoutIn(content, width, height);
        EXPECT_LE(fit.rows * fit.unit, height) << width << "x" << height;
        // Width limits the pitch to width / 39; below that a larger pitch
        // would need more height than there is.
        if (fit.unit < width / 39.0 - 0.02) {
            const HintLayout larger = HintLayoutAt(content, width, fit.unit + 0.02);
            EXPECT_GT(larger.rows * larger.unit, height) << width << "x" << height;
        }
    }
    EXPECT_DOUBLE_EQ(HintLayoutIn(content, 390, 300).unit, 10.0);
    // An empty list (view 8) takes the width's pitch.
    ChartTab[0].Vgamen = 8;
    EXPECT_TRUE(texts(0, 0, 1200, 300).empty());
    EXPECT_DOUBLE_EQ(unit_, 1200.0 / 39.0);
}

TEST_F(HintWindowTest, ALongLineGoesOnInTheRowsBelowWithoutStartingARowWithPunctuation) {
    // Cells of 20 pixels: a character of two bytes is 18 wide, of one 9.
    const struct {
        const char* text;
        double width;
        std::vector<std::string> rows;
    } cases[] = {
        {"あいうえお", 54, {"あいう", "えお"}},
        {"あいう、えお", 54, {"あい", "う、え", "お"}},  // "、" takes "う" along
        {"、、、、", 36, {"、、", "、、"}},              // nothing to take along
        {"abcdef", 36, {"abcd", "ef"}},
        {"あいう", 3, {"あ", "い", "う"}},                // at least one character a row
        {"", 54, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(HintWrap(c.text, c.width, 20), c.rows) << c.text;
}

TEST_F(HintWindowTest, AMissingTextFileIsNamedInTheWindow) {
    main_.settings.SYSTEMDAT = "/nonexistent/";
    EXPECT_NE(HintContentOf(request(2, 0)).textLines.at(0).find("/nonexistent/PLANETS.txt"), std::string::npos);
    const std::vector<std::string> aspects = texts(0, 0, 1200, 300);
    EXPECT_NE(aspects.at(0).find("/nonexistent/aspects.txt"), std::string::npos);
}

TEST_F(HintWindowTest, EveryLineOfEveryKindLiesInsideItsPictureAtEachSize) {
    QImage scratch(10, 10, QImage::Format_RGB32);
    platform::Canvas measure(scratch);
    measure.Font.Name = kChartFace;
    for (std::int32_t kind = 0; kind <= 8; ++kind) {
        const std::int32_t target = kind == 8 ? 404 : kind == 0 ? 0 : 4;
        const HintContent content = HintContentOf(request(kind, target));
        // The texts as they are in the files, without their empty lines.
        std::string whole;
        for (const std::string& line : content.textLines) whole += line;
        for (const HintLine& line : content.aspectLines) whole += line.Text();
        ASSERT_FALSE(whole.empty()) << kind;

        TForm999 form(kind, target);
        form.SizeToText(DrawUnit);
        form.show();
        QApplication::processEvents();
        const struct {
            const char* name;
            Qt::Key key;
        } steps[] = {{"open", Qt::Key_unknown}, {"pageup", Qt::Key_PageUp}, {"pagedown", Qt::Key_PageDown},
                     {"pagedown2", Qt::Key_PageDown}};
        for (const auto& step : steps) {
            SCOPED_TRACE(std::to_string(kind) + " " + step.name);
            if (step.key != Qt::Key_unknown) {
                QKeyEvent key(QEvent::KeyRelease, step.key, Qt::NoModifier);
                QApplication::sendEvent(&form, &key);
                QApplication::processEvents();
            }
            const QImage picture = form.Image1->Picture();
            picture.save(QString(KEB32_TEST_OUTPUT_DIR "/hint_kind") + QString::number(kind) + "_" + step.name +
                         ".png");
            const HintLayout layout = HintLayoutIn(content, picture.width(), picture.height());
            EXPECT_DOUBLE_EQ(form.LineUnit(), layout.unit);
            // The opening size shows the text at the chart's unit.
            if (step.key == Qt::Key_unknown) {
                EXPECT_GE(layout.unit, DrawUnit - 0.02);
            }
            measure.Font.Height = layout.cell;
            std::string drawn;
            for (const HintPiece& piece : layout.pieces) {
                drawn += piece.text;
                EXPECT_GE(piece.x, 0) << piece.text;
                EXPECT_GE(piece.y, 0) << piece.text;
                EXPECT_LE(piece.y + layout.cell, picture.height()) << piece.text;
                EXPECT_LE(piece.x + measure.TextWidth(piece.text), picture.width()) << piece.text;
            }
            EXPECT_EQ(drawn, whole);
        }
    }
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
    form.resize(450, 170);  // a pitch of 11.5, the text 10 pixels high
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

// Page Up near the screen's lower edge keeps the whole window on the
// screen's available area; Page Down stops while the text is still readable
// (10 pixels high), where the window's width sets the pitch and where its
// height does.
TEST_F(HintWindowTest, PageKeysKeepTheWindowOnTheScreenAndItsTextReadable) {
    const struct {
        std::int32_t kind;
        int width, height;
    } cases[] = {{1, 628, 240}, {0, 628, 240}, {1, 700, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.width) + " x " + std::to_string(c.height));
        TForm999 form(c.kind, 0);
        form.resize(c.width, c.height);
        form.show();
        QApplication::processEvents();
        const QRect area = form.screen()->availableGeometry();
        form.move(area.left() + 40, area.bottom() - form.frameGeometry().height() - 10);
        QApplication::processEvents();
        const auto key = [&](Qt::Key k) {
            QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
            QApplication::sendEvent(&form, &e);
            QApplication::processEvents();
        };
        for (int k = 0; k < 3; ++k) {
            key(Qt::Key_PageUp);
            EXPECT_TRUE(area.contains(form.frameGeometry())) << "Page Up " << k + 1;
        }
        for (int k = 0; k < 6; ++k) key(Qt::Key_PageDown);
        EXPECT_GE(HintTextHeight(form.LineUnit()), 10) << "pitch " << form.LineUnit();
        EXPECT_TRUE(area.contains(form.frameGeometry()));
        form.hide();
    }
}

}  // namespace
}  // namespace chart3
