// The single-wheel hint window: records of text files of numbered lines,
// the house of a point with Egypt's divisions, the aspect list of a chart
// set by hand, and the window's fitted line height.
#include "chart1/hints.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <filesystem>
#include <memory>

#include "chart1/form1.h"
#include "chart1/form999.h"
#include "chart1/test_support.h"
#include "chart3/render/canvastarget.h"
#include "chart3/settings/aspecttables.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/windowkeys.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace KEB32horon001 {
namespace {

using chart3::DrawCall;
using chart3::RecordingTarget;
using testing::ProgramFolder;
namespace fs = std::filesystem;

// A text file of `count` lines, line n (from 1) reading "<tag><n>".
void writeNumbered(const std::string& path, int count, const std::string& tag = "") {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back(tag + std::to_string(n));
    runtime::writeTextLines(path, lines);
}

std::vector<std::string> numbered(int first, int last, const std::string& tag = "") {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) lines.push_back(tag + std::to_string(n));
    return lines;
}

struct Hints : ProgramFolder {
    void SetUp() override {
        ProgramFolder::SetUp();
        BaseSettei = base;
        std::uint8_t bunten = 2;
        HoroDefaultSettei(Settei, bunten, 20240506, 9.0 / 24.0);
        sys = base.SYSTEMDAT;
    }
    HintPage page(std::int32_t kind, std::int32_t item) { return hintPage(kind, item, sys, "jpn"); }
    std::string sys;
};

TEST_F(Hints, TextRecordsAreTheEightLinesOfTheKindsBlock) {
    writeNumbered(sys + "PLANETS.txt", 672);
    writeNumbered(sys + "houses.txt", 96);
    // Mars's jewels and colours: block 6 (lines 561 to 672), record 4.
    EXPECT_EQ(page(6, 4).texts, numbered(593, 600));
    // Pluto's people: block 1, record 9; the first further body: record 10.
    EXPECT_EQ(page(1, 9).texts, numbered(73, 80));
    EXPECT_EQ(page(2, 17).texts, numbered(193, 200));
    // The label of house 10.
    EXPECT_EQ(page(8, 410).texts, numbered(73, 80));
    EXPECT_EQ(page(8, 401).texts, numbered(1, 8));
}

TEST_F(Hints, TheLanguageFileWinsOverTheTextFile) {
    writeNumbered(sys + "houses.txt", 96, "t");
    EXPECT_EQ(page(8, 402).texts, numbered(9, 16, "t"));
    writeNumbered(sys + "houses.jpn", 96, "j");
    EXPECT_EQ(page(8, 402).texts, numbered(9, 16, "j"));
}

TEST_F(Hints, AMissingTextFileShowsOneLineNamingIt) {
    const HintPage p = page(3, 0);
    ASSERT_EQ(p.texts.size(), 8u);
    EXPECT_NE(p.texts[0].find(sys + "PLANETS.txt"), std::string::npos) << p.texts[0];
    EXPECT_EQ(p.texts[1], "");
    HoroPoints[1].LP = 100;
    HoroPoints[0].LP = 101;
    const HintPage list = page(kHintAspects, 1);
    EXPECT_NE(list.missing.find(sys + "aspects.txt"), std::string::npos);
    EXPECT_EQ(list.listLines(), list.aspects.size() + 1);
    RecordingTarget t;
    hintWrite(t, 400, 200, 20, list);
    EXPECT_EQ(t.Of(DrawCall::Text).at(0).text, list.missing);
}

TEST_F(Hints, WithEgyptHousesThePointIsInTheHouseOfItsDivisions) {
    writeNumbered(sys + "P_IN_H.txt", 1344);
    HouseSystemUsed = 3;  // the cusps below are those of Egypt
    // Houses 2 to 8 begin at the odd divisions 1, 3, ... 13 (45, 90, ...
    // 315 degrees); house 1 runs from division 15 (0 degrees) to 1. The
    // even rows and row 17 hold what would put the points elsewhere.
    for (int r = 0; r < 25; ++r) HouseCusp[static_cast<std::size_t>(r)] = 7.0 + 13.0 * r;
    for (int c = 0; c < 8; ++c) HouseCusp[static_cast<std::size_t>(2 * c + 1)] = 45.0 * ((c + 1) % 8);
    const struct {
        double longitude;
        int house;
        int firstLine;  // of Mars's record (4) in the house's block
    } cases[] = {{330, 8, 112 * 7 + 33}, {20, 1, 33}, {60, 2, 112 + 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        HoroPoints[4].LP = c.longitude;
        EXPECT_EQ(hintHouse(4), c.house);
        EXPECT_EQ(page(kHintPointInHouse, 4).texts, numbered(c.firstLine, c.firstLine + 7));
    }
}

// The aspects file: for each pair of the 14 points a heading and the three
// texts after four bytes ("合：", "調：", "緊："), "<a>-<b>-<class>".
void writeAspects(const std::string& path) {
    static const int points[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20};
    static const char* prefixes[3] = {"合：", "調：", "緊："};
    std::vector<std::string> lines;
    for (int a = 0; a < 14; ++a)
        for (int b = a + 1; b < 14; ++b) {
            lines.push_back("pair");
            for (int c = 0; c < 3; ++c)
                lines.push_back(std::string(prefixes[c]) + std::to_string(points[a]) + "-" + std::to_string(points[b]) +
                                "-" + std::to_string(c));
        }
    runtime::writeTextLines(path, lines);
}

struct AspectList : Hints {
    void SetUp() override {
        Hints::SetUp();
        writeAspects(sys + "aspects.txt");
        handChart();
    }
    static void handChart() {
        // Far apart in declination: no parallels unless a test sets them.
        for (int p = 0; p < kHoroPoints; ++p) {
            HoroPoints[static_cast<std::size_t>(p)].LP = 0;
            HoroPoints[static_cast<std::size_t>(p)].DC = 3.0 * p - 40.0;
            Settei.AST[static_cast<std::size_t>(p)] = 1;
        }
        for (int p : {0, 1, 4, 10}) Settei.AST[static_cast<std::size_t>(p)] = 0;
        HoroPoints[1].LP = 100;     // the Moon
        HoroPoints[0].LP = 102;     // Sun: conjunction, orb 2
        HoroPoints[4].LP = 219;     // Mars: trine, orb 1
        HoroPoints[10].LP = 190.5;  // Ascendant: square, orb 0.5
    }
};

TEST_F(AspectList, TheMoonsAspectsComeByOrbAndThePairWithTheAscendantHasNoText) {
    const HintPage p = page(kHintAspects, 1);
    ASSERT_EQ(p.aspects.size(), 3u);
    EXPECT_EQ(p.aspects[0].partner, chart3::glyphText(10));
    EXPECT_EQ(p.aspects[0].rest, " 0.50 ");
    EXPECT_EQ(p.aspects[1].partner, chart3::glyphText(4));
    EXPECT_EQ(p.aspects[1].rest, " 1.00 1-4-1");
    EXPECT_EQ(p.aspects[2].partner, chart3::glyphText(0));
    EXPECT_EQ(p.aspects[2].rest, " 2.00 0-1-0");
    for (const HoroHintLine& l : p.aspects) {
        EXPECT_EQ(l.glyph, chart3::glyphText(1));
        EXPECT_EQ(runtime::utf8ToSjis(l.mark).size(), 5u) << "glyph, side letter and 接 or 離";
    }
    // Drawn in four parts a line: glyphs at 0 and 3.5 u, the mark at u, the rest at 5.5 u.
    RecordingTarget t;
    hintWrite(t, 640, 200, 20, p);
    const std::vector<DrawCall> texts = t.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[4].x1, 0);
    EXPECT_EQ(texts[5].x1, 20);
    EXPECT_EQ(texts[6].x1, 70);
    EXPECT_EQ(texts[7].x1, 110);
    EXPECT_EQ(texts[7].y1, 20);
    EXPECT_EQ(texts[5].colour, p.aspects[1].colour);
    EXPECT_EQ(texts[7].colour, Settei.CLI);
    EXPECT_EQ(texts[6].colour, Settei.CPL);
    EXPECT_EQ(texts[7].fontHeight, 18);
}

TEST_F(AspectList, TheMoonOffInAspectsHasNoLines) {
    Settei.AST[1] = 1;
    EXPECT_TRUE(page(kHintAspects, 1).aspects.empty());
}

TEST_F(AspectList, AParallelShowsWithinTheTightOrbOnlyInTheTightColour) {
    Settei.ATT.fill(1);  // no angle is looked for; the parallels always are
    Settei.OTT[8] = 1.0;
    Settei.OTT[9] = 0.3;
    HoroPoints[1].DC = 10.0;
    HoroPoints[0].DC = 10.6;   // within the wide orb only
    HoroPoints[4].DC = 10.1;   // within the tight orb
    HoroPoints[10].DC = -10.2; // contra-parallel, tight
    const HintPage p = page(kHintAspects, 1);
    ASSERT_EQ(p.aspects.size(), 2u);
    EXPECT_EQ(p.aspects[0].partner, chart3::glyphText(4));
    EXPECT_EQ(p.aspects[0].mark, chart3::glyphText(0x2C) + " 　");
    EXPECT_EQ(p.aspects[0].colour, Settei.CAT[24]);
    EXPECT_EQ(p.aspects[0].rest, " 0.10 1-4-0");
    EXPECT_EQ(p.aspects[1].partner, chart3::glyphText(10));
    EXPECT_EQ(p.aspects[1].mark, chart3::glyphText(0x2D) + " 　");
    EXPECT_EQ(p.aspects[1].colour, Settei.CAT[25]);
}

TEST_F(AspectList, TheWindowFitsItsLinesAtEverySizeAndOpensAtTheMouse) {
    auto main = std::make_unique<TForm1>();
    main->FormCreate();
    main->show();
    // The chart set by hand again after the start.
    handChart();
    const HintPage list = page(kHintAspects, 1);
    ASSERT_EQ(list.aspects.size(), 3u);
    platform::test::ModalDriver windows;
    windows.expect("Form999", [&](platform::Form& f) {
        auto& w = dynamic_cast<TForm999&>(f);
        EXPECT_EQ(w.height(), 240);
        EXPECT_EQ(w.pos(), platform::pointerWindowTopLeft(*main, *main->MainMenu1, *main->Image1, QPoint(50, 60)));
        for (int step = 0; step < 3; ++step) {
            // Three aspect lines and one spare: the client height over 4.
            const double expected = std::min(w.height() / 4.0, w.width() / 32.0);
            EXPECT_DOUBLE_EQ(w.LineHeight(), expected) << "step " << step;
            EXPECT_EQ(w.Image1->Picture().size(), w.size());
            if (step == 0)
                w.grab().save(QString::fromStdString(testing::picturePath("chart1-hint-aspects.png")));
            QKeyEvent down(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(w.Image1, &down);
        }
        EXPECT_LT(w.height(), 240);
        QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.Image1, &escape);
    });
    PopupItem = 1;
    MousePos = {50, 60};
    main->N108->trigger();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_EQ(HintKind, kHintAspects);
}

// Page Up keeps the hint window on the screen's available area; Page Down
// stops while its text is still readable (10 pixels high).
TEST_F(AspectList, PageKeysKeepTheWindowOnTheScreenAndItsTextReadable) {
    auto main = std::make_unique<TForm1>();
    main->FormCreate();
    main->show();
    handChart();
    platform::test::ModalDriver windows;
    windows.expect("Form999", [&](platform::Form& f) {
        auto& w = dynamic_cast<TForm999&>(f);
        const QRect area = w.screen()->availableGeometry();
        const auto key = [&](Qt::Key k) {
            QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
            QApplication::sendEvent(w.Image1, &e);
            QApplication::processEvents();
        };
        for (int k = 0; k < 3; ++k) {
            key(Qt::Key_PageUp);
            EXPECT_TRUE(area.contains(w.frameGeometry())) << "Page Up " << k + 1;
        }
        for (int k = 0; k < 8; ++k) key(Qt::Key_PageDown);
        EXPECT_GE(hintTextHeight(w.LineHeight()), 10) << "line height " << w.LineHeight();
        key(Qt::Key_Escape);
    });
    PopupItem = 1;
    MousePos = {50, 400};
    main->N108->trigger();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(Hints, EachPopupItemOpensItsKindForThePopupsItem) {
    auto main = std::make_unique<TForm1>();
    main->FormCreate();
    main->show();
    const struct {
        platform::MenuItem* item;
        std::int32_t kind, height;  // client height
    } cases[] = {{main->N108, 0, 240},
                 {main->N112, 1, static_cast<int>(5 * DrawUnit)},
                 {main->N113, 2, static_cast<int>(5 * DrawUnit)},
                 {main->N114, 3, static_cast<int>(5 * DrawUnit)},
                 {main->N115, 4, static_cast<int>(5 * DrawUnit)},
                 {main->N117, 5, static_cast<int>(5 * DrawUnit)},
                 {main->N116, 6, static_cast<int>(5 * DrawUnit)},
                 {main->N110, 7, static_cast<int>(5 * DrawUnit)},
                 {main->N111, 8, static_cast<int>(5 * DrawUnit)}};
    PopupItem = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::test::ModalDriver windows;
        windows.expect("Form999", [&](platform::Form& f) {
            EXPECT_EQ(f.height(), c.height);
            platform::test::closeBox(f);
        });
        c.item->trigger();
        EXPECT_EQ(HintKind, c.kind);
    }
}

// The shipped texts, drawn for a look.
TEST_F(Hints, TheShippedTextsDrawReadably) {
    for (const char* stem : {"PLANETS", "P_IN_H", "houses", "aspects"})
        fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + stem + ".jpn", sys + stem + ".jpn");
    auto main = std::make_unique<TForm1>();
    main->FormCreate();
    main->show();
    const struct {
        std::int32_t kind, item;
        const char* picture;
    } cases[] = {{6, 4, "chart1-hint-mars-jewels.png"}, {8, 410, "chart1-hint-house10.png"},
                 {kHintAspects, 1, "chart1-hint-moon-aspects.png"}, {kHintPointInHouse, 0, "chart1-hint-sun-house.png"}};
    for (const auto& c : cases) {
        platform::test::ModalDriver windows;
        windows.expect("Form999", [&](platform::Form& f) {
            auto& w = dynamic_cast<TForm999&>(f);
            const QImage picture = w.Image1->Picture();
            picture.save(QString::fromStdString(testing::picturePath(c.picture)));
            // Some text in the line colour on the background.
            int inked = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixelColor(x, y) != picture.pixelColor(picture.width() - 1, picture.height() - 1))
                        ++inked;
            EXPECT_GT(inked, 200) << c.picture;
            platform::test::closeBox(f);
        });
        main->HintCommand(c.kind, c.item, QPoint(10, 10));
    }
}

}  // namespace
}  // namespace KEB32horon001
