#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/sabian.h"
#include "chart3/render/wheel.h"
#include "form800.h"
#include "form998.h"
#include "keysmouse.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "runtime/textfile.h"
#include "shared/astro/captions.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::ModalDriver;

std::string glyph(int point) { return PointGlyphText[static_cast<std::size_t>(point)]; }

// The list window's lines, top line and selected line while it is shown.
struct Listed {
    std::vector<std::string> lines;
    int top = -2;
    int selected = -2;
};

class SabianLists : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        resetPointerState();
        SabianTable.fill("");
        fs::create_directories(dir.path() / "out");
        form->tavoBaseSettei.SYSTEMDAT = buildSys.string() + "/";
        form->tavoBaseSettei.LANGUAGES = "jpn";
        form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "out").string() + "/";
        makeTabs(1);
        ChartTab[0].NData1[0] = {19800102, 120405, 139.75, 35.68, "山田太郎", "東京", "", 0, false};
        for (int p = 0; p < 24; ++p) ChartPoints[static_cast<std::size_t>(p)][0][1].LP = 15.0 * p + 0.5;
    }
    void TearDown() override {
        resetPointerState();
        SabianTable.fill("");
        RecordedWindow::TearDown();
    }
    // Runs `command`, reading the list window it opens.
    Listed listOf(const std::function<void()>& command, const std::string& picture = "") {
        Listed seen;
        ModalDriver windows;
        windows.expect("Form998", [&](platform::Form& f) {
            auto& list = static_cast<TForm998&>(f);
            for (int i = 0; i < list.ListBox1->Count(); ++i) seen.lines.push_back(list.ListBox1->Item(i));
            seen.top = list.ListBox1->TopIndex();
            seen.selected = list.ListBox1->ItemIndex();
            if (!picture.empty()) {
                list.resize(900, 400);
                EXPECT_TRUE(list.grab().save(QString::fromStdString((outputDir / (picture + ".png")).string())));
            }
            list.Button1Click();
        });
        command();
        return seen;
    }
    runtime::testing::TempDir dir;
};

TEST_F(SabianLists, TheNatalTableListsFourteenDegreesPerPointAndWritesANewFileEachTime) {
    const Listed first = listOf([&] { form->MenuItemNamed("N209")->Click(); });
    ASSERT_EQ(first.lines.size(), 1u + 24 * 14);
    EXPECT_EQ(first.lines[0], "19800102 120405 山田太郎");
    // Point 1 at 15.5 degrees: 15, then +90 (105) ... -150 (225.5 -> 225).
    EXPECT_EQ(first.lines[15], glyph(1) + "   0ﾟ " + SabianTable[15]);
    EXPECT_EQ(first.lines[16], glyph(1) + " +90ﾟ " + SabianTable[105]);
    EXPECT_EQ(first.lines[17], glyph(1) + " -90ﾟ " + SabianTable[285]);
    EXPECT_EQ(first.lines[24], glyph(1) + "-150ﾟ " + SabianTable[225]);
    EXPECT_EQ(first.lines[28], glyph(1) + "-144ﾟ " + SabianTable[231]);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.selected, -1);
    EXPECT_FALSE(SabianTable[359].empty());

    PointedDegree = 40;
    const Listed second = listOf([&] { form->N209Click(); }, "sabian-natal-table");
    EXPECT_EQ(second.top, 39);
    EXPECT_EQ(second.selected, 40);
    EXPECT_EQ(runtime::readTextLines((dir.path() / "out/Hsab0000.txt").string()), first.lines);
    EXPECT_EQ(runtime::readTextLines((dir.path() / "out/Hsab0001.txt").string()), second.lines);
    EXPECT_FALSE(fs::exists(dir.path() / "out/Hsab0002.txt"));
}

TEST_F(SabianLists, AnUnwritableTableFileIsReportedOnceAndTheListStillOpens) {
    astro::LanguageDataRead((buildSys / "langu/KEB32horoZK.jpn").string(), form->OwnCaption);
    form->tavoBaseSettei.OUTPUTDAT = (dir.path() / "missing").string() + "/";
    platform::test::ScriptedDialogs dlg;
    dlg.expect(platform::test::DialogKind::Plain, form->OwnCaption[153]).answer(platform::mrOk);
    const Listed seen = listOf([&] { form->N209Click(); });
    EXPECT_EQ(seen.lines.size(), 1u + 24 * 14);
}

// The pointer over pane 1 as the user moves, clicks and double-clicks it.
TEST_F(SabianLists, PointingClickingAndDoubleClickingAGlyphListsItsDegree) {
    form->resize(900, 600);
    form->show();
    QApplication::processEvents();
    DrawUnit = 20.0;
    GlyphLabelXY.fill({LabelXY{-20, -20}, LabelXY{-20, -20}, LabelXY{-20, -20}});
    GlyphLabelXY[5][0] = {100, 100};
    ChartPoints[5][0][1].LP = 75.5;  // point 5 of the natal ring
    platform::Image* image = form->Images[0];
    QTest::mouseMove(image, QPoint(107, 107));
    EXPECT_EQ(HintTarget, 5);
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(107, 107));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(107, 107));
    EXPECT_EQ(PointedDegree, 75);
    EXPECT_NE(platform::ss(image->toolTip()).find("Ge16 No.076"), std::string::npos);
    const Listed seen = listOf([&] { QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(107, 107)); });
    EXPECT_EQ(seen.selected, 75);
    GlyphLabelXY = {};
    DrawUnit = 1.0;
}

TEST_F(SabianLists, ADoubleClickListsEveryDegreeAtThePointedOne) {
    const struct { int degree, top; } cases[] = {{0, 0}, {1, 0}, {200, 199}, {300, 299}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degree);
        PointedDegree = c.degree;
        const Listed seen = listOf([&] { form->Image1DblClick(); }, "sabian-degree-list");
        ASSERT_EQ(seen.lines.size(), 360u);
        EXPECT_EQ(seen.lines[123], SabianTable[123]);
        EXPECT_EQ(seen.top, c.top);
        EXPECT_EQ(seen.selected, c.degree);
    }
}

TEST_F(SabianLists, ADoubleClickAwayFromTheWheelOpensNothing) {
    ModalDriver windows;  // any window opening fails the test
    form->Image1DblClick();
    EXPECT_TRUE(windows.opened().empty());
    EXPECT_TRUE(SabianTable[0].empty());
}

TEST_F(SabianLists, TheVersionWindowOpensFromItsMenuItem) {
    std::string text;
    ModalDriver windows;
    windows.expect("Form800", [&](platform::Form& f) {
        text = platform::ss(static_cast<TForm800&>(f).Memo1->toPlainText());
        static_cast<TForm800&>(f).Button1Click();
    });
    form->MenuItemNamed("N800")->Click();
    EXPECT_NE(text.find("3.28"), std::string::npos);
    EXPECT_EQ(Form800, nullptr);
}

}  // namespace
}  // namespace chart3::test
