// The Zi Wei Dou Shu window over a test program folder: start-up, tables,
// colours file, commands, the page's geometry, a rendered page and printing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "eastern/common/page_test_support.h"
#include "eastern/common/window_test_support.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"
#include "runtime/textfile.h"
#include "sibiwindow.h"

namespace KEB32sibi1 {
namespace {

using platform::test::DialogKind;

// Two records (universal time): the program takes the first only.
constexpr const char* kFirst = "19600315 013000  139.750  035.683 \"東京\",\"山田太郎\",\"\",0";
constexpr const char* kSecond = "19840301 030000  135.500  034.700 \"大阪\",\"佐藤花子\",\"\",1";

// Records each text with its position.
class Probe : public TForm1 {
public:
    struct Drawn {
        std::string text;
        int x, y, height;
    };
    std::vector<Drawn> drawn;
    const Drawn* find(const std::string& prefix) const {
        for (const Drawn& d : drawn)
            if (d.text.rfind(prefix, 0) == 0) return &d;
        return nullptr;
    }

protected:
    void textDrawn(const std::string& text, int x, int y, int height) override {
        drawn.push_back({text, x, y, height});
    }
};

class SibiWindow : public eastern::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* name : {"sichuJD.dat", "KTSsmq%b.dat"})
            std::filesystem::copy_file(std::filesystem::path(KEB32_LUNAR_TABLES) / name, sys(name));
        runtime::writeTextLines(dir / "NatDTemp.tmp", {kFirst, kSecond});
    }
};

TEST_F(SibiWindow, StartUpTakesTheFirstRecordAndDrawsTheChart) {
    platform::test::ScriptedDialogs dlg;  // no message
    TForm1 f;
    EXPECT_EQ(f.Caption(), "紫微斗数     Ｖolarin ＱＮ");
    EXPECT_EQ(f.DataName, "山田太郎");
    EXPECT_EQ(f.DisplayYear, 2024);
    EXPECT_EQ(f.TextColour, 0x000000u);
    EXPECT_EQ(f.BackColour, 0xFFFFFFu);
    EXPECT_EQ(f.SolarTerms.size(), 552u * 12u);
    ASSERT_TRUE(f.Chart.valid);
    EXPECT_EQ(f.Chart.lunarYear, 1960);
    EXPECT_FALSE(std::filesystem::exists(sys("sibiiro.ikt")));
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8"})
        EXPECT_NE(f.findChild<platform::Button*>(name), nullptr) << name;
    EXPECT_EQ(f.Button1->text().toStdString(), "出　生");
    EXPECT_EQ(f.Button5->text().toStdString(), "流月＋");
}

TEST_F(SibiWindow, AMissingOrShortTableGivesTheErrorBoxAndNoPage) {
    for (const char* name : {"sichuJD.dat", "KTSsmq%b.dat"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(std::filesystem::path(KEB32_LUNAR_TABLES) / name, sys(name),
                                   std::filesystem::copy_options::overwrite_existing);
        runtime::writeTextLines(sys("sibiiro.ikt"), {"       255", "     65535"});
        {
            std::ofstream(sys(name), std::ios::trunc) << "1 2 3\n";
            platform::test::ScriptedDialogs dlg;
            dlg.expect(DialogKind::Error);
            TForm1 f;
            EXPECT_NE(dlg.records()[0].text.find(name), std::string::npos);
            EXPECT_FALSE(f.Chart.valid);
            EXPECT_EQ(f.BackColour, 0xFFFFFFu);  // the colours were not read
        }
        std::filesystem::remove(sys(name));
        {
            platform::test::ScriptedDialogs dlg;
            dlg.expect(DialogKind::Error);
            TForm1 f;
            EXPECT_FALSE(f.Chart.valid);
        }
        std::filesystem::copy_file(std::filesystem::path(KEB32_LUNAR_TABLES) / name, sys(name));
    }
}

// A damaged table is named as such in the one error box of the start, which
// skips the rest of the start (colours, first page) as for a short table.
TEST_F(SibiWindow, ADamagedTableIsNamedAsDamagedAndSkipsTheRest) {
    runtime::writeTextLines(sys("sibiiro.ikt"), {"       255", "     65535"});
    for (const char* name : {"sichuJD.dat", "KTSsmq%b.dat"}) {
        const std::string good = eastern::testing::fileBytes(sys(name));
        for (const auto& damage : eastern::testing::fileDamages()) {
            SCOPED_TRACE(std::string(name) + ", " + damage.name);
            eastern::testing::writeFileBytes(sys(name), damage.bytes(good));
            platform::test::ScriptedDialogs dlg;
            dlg.expect(DialogKind::Error, eastern::testing::damagedFileMessage(sys(name)));
            TForm1 f;
            EXPECT_FALSE(f.Chart.valid);
            EXPECT_EQ(f.BackColour, 0xFFFFFFu);  // the colours were not read
        }
        eastern::testing::writeFileBytes(sys(name), good);
    }
}

TEST_F(SibiWindow, ColoursFileIsReadWithDefaultsAndWrittenByTheStoreButtonOnly) {
    struct Case {
        std::vector<std::string> lines;
        unsigned text, back;
    };
    // Damaged files: ADamagedColoursFileIsNamedAndKeptAsBakBeforeTheFirstStore.
    const Case cases[] = {{{"       255", "     65535"}, 255, 65535}, {{"         0", "  16777215"}, 0, 0xFFFFFF}};
    for (const Case& c : cases) {
        runtime::writeTextLines(sys("sibiiro.ikt"), c.lines);
        TForm1 f;
        EXPECT_EQ(f.TextColour, c.text);
        EXPECT_EQ(f.BackColour, c.back);
    }
    std::filesystem::remove(sys("sibiiro.ikt"));
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Colour).chooseColour(0x0000FF);
    dlg.expect(DialogKind::Colour);  // cancelled: the background stays
    f.Button7->click();
    f.Button8->click();
    EXPECT_EQ(f.TextColour, 0x0000FFu);
    EXPECT_EQ(f.BackColour, 0xFFFFFFu);
    EXPECT_FALSE(std::filesystem::exists(sys("sibiiro.ikt")));
    f.Button2->click();
    EXPECT_EQ(runtime::readTextLines(sys("sibiiro.ikt")), (std::vector<std::string>{"       255", "  16777215"}));
}

// A colours file that cannot be read whole is named in one message by its
// full path and the line; the window uses the colours the file's rule
// keeps, the start leaves the file as it is, and the store button keeps it
// as ".bak" before replacing it.
TEST_F(SibiWindow, ADamagedColoursFileIsNamedAndKeptAsBakBeforeTheFirstStore) {
    const std::string path = sys("sibiiro.ikt");
    const struct {
        std::string bytes;
        platform::TColor text, back;
        const char* where;  // in the message
    } cases[] = {
        // A file that ends early keeps what it holds.
        {"       255\r\n", 255, 0xFFFFFF, " 1 行目"},
        {"", 0, 0xFFFFFF, "空"},
        // A line that is no whole number: black on white.
        {"abc\r\n1\r\n", 0, 0xFFFFFF, " 1 行目"},
        {"       255\r\n       nan\r\n", 0, 0xFFFFFF, " 2 行目"},
        {"       255\r\n    7,0000\r\n", 0, 0xFFFFFF, " 2 行目"},
        {"     1e400\r\n     65535\r\n", 0, 0xFFFFFF, " 1 行目"},
        {"99999999999\r\n     65535\r\n", 0, 0xFFFFFF, " 1 行目"},
        // A colour the colour dialog does not give: that one is the factory one.
        {"       255\r\n  16777216\r\n", 255, 0xFFFFFF, " 2 行目"},
        {"        -1\r\n     65535\r\n", 0, 65535, " 1 行目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        eastern::testing::writeFileBytes(path, c.bytes);
        std::filesystem::remove(path + ".bak");
        platform::test::ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        TForm1 f;
        eastern::testing::expectOneDamagedFileMessage(dlg, path, c.where);
        EXPECT_EQ(f.TextColour, c.text);
        EXPECT_EQ(f.BackColour, c.back);
        f.Button5->click();  // a command that does not store
        EXPECT_EQ(eastern::testing::fileBytes(path), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        f.Button2->click();
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.bytes);
        const SibiColours stored = readSibiColours(path);
        EXPECT_EQ(stored.text, c.text);
        EXPECT_EQ(stored.background, c.back);
        f.Button2->click();  // the ".bak" is the damaged file still
        EXPECT_EQ(eastern::testing::fileBytes(path + ".bak"), c.bytes);
    }
}

// Whatever colours the colour dialog gives, the colours file the store
// button writes is read back as it was written, without a word.
TEST(SibiColoursFile, EveryColourTheDialogGivesIsReadBackAsWrittenWithoutAWord) {
    runtime::testing::TempDir dir;
    const std::string path = dir / kColoursFile;
    runtime::testing::expectEachReadBackAsWritten<SibiColours>(
        {{"the factory colours", SibiColours{}}, {"black on black", {0, 0}}, {"white on white", {0xFFFFFF, 0xFFFFFF}}},
        [&](const SibiColours& c) { writeSibiColours(path, c); },
        [&] {
            runtime::SettingsFileRead read;
            const SibiColours back = readSibiColours(path, &read);
            return runtime::testing::ReadBack<SibiColours>{back, runtime::testing::toldOf(path, read)};
        });
}

TEST_F(SibiWindow, YearButtonsMoveTheDisplayYear) {
    TForm1 f;
    const int ruler = f.Chart.monthRuler;
    f.Button5->click();
    EXPECT_EQ(f.DisplayYear, 2025);
    EXPECT_EQ(f.Chart.monthRuler, sibi::cyc(ruler + 1, 12));
    f.Button4->click();
    f.Button4->click();
    EXPECT_EQ(f.DisplayYear, 2023);
}

TEST_F(SibiWindow, PageGeometryOfA624By433Window) {
    Probe f;
    f.SetClientSize(624, 433);
    f.drawn.clear();
    f.CRTOut();
    EXPECT_EQ(f.PageWidth, 546);
    EXPECT_EQ(f.Unit, 11);
    // Box 1 (巳) top left, box 10 (寅) bottom left, box 7 (亥) bottom right.
    EXPECT_EQ(boxBranch(1), 6);
    EXPECT_EQ(boxBranch(10), 3);
    EXPECT_EQ(boxBranch(7), 12);
    EXPECT_EQ(TForm1::boxCorner(1, 11), QPoint(6, 2));
    EXPECT_EQ(TForm1::boxCorner(10, 11), QPoint(6, 308));
    EXPECT_EQ(TForm1::boxCorner(7, 11), QPoint(385, 308));
    EXPECT_EQ(TForm1::boxCorner(5, 11), QPoint(385, 104));
    // The centre block's texts.
    const Probe::Drawn* name = f.find("山田太郎");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 165);
    EXPECT_EQ(name->y, 132);
    EXPECT_EQ(name->height, 11);
    ASSERT_NE(f.find("旧暦1960年"), nullptr);
    const Probe::Drawn* date = f.find("A.D.");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text, "A.D.1960年3月15日10時30分 LT=(JST)");
    EXPECT_NE(f.find("N35.68  E139.75"), nullptr);
    EXPECT_NE(f.find("ＶolarinＱＮ 紫微斗数 Ver.11.00"), nullptr);
}

TEST_F(SibiWindow, PalaceBoxTextsAndCuts) {
    Probe f;
    f.SetClientSize(624, 433);
    // A star list of twelve items shows ten; a long name is cut at 12 bytes.
    const int b = 5;
    f.Chart.starList[b] = {};
    for (int i = 1; i <= 12; ++i)
        f.Chart.starList[b].push_back(std::string("廟 ") + sibi::kZiWeiStarNames[static_cast<std::size_t>(i)] +
                                      "化禄化禄");
    f.Chart.minorAge[b] = 5;
    f.Chart.decadeStart[b] = 6;
    f.Chart.lunarYear = 1960;
    f.drawn.clear();
    f.SetUpZiWeiPage();
    f.DrawPalaceBox(b, 100, 50);
    f.FinishPage();
    int stars = 0;
    for (const auto& d : f.drawn)
        if (d.text.rfind("廟 ", 0) == 0) {
            ++stars;
            EXPECT_EQ(d.text.substr(d.text.size() - 6), "化禄") << d.text;  // 11 of 15 bytes kept
        }
    EXPECT_EQ(stars, 10);
    const int C = f.Unit;
    const int X1 = 100 + 1 + C / 2;
    const Probe::Drawn* minor = f.find("1964 ");
    ASSERT_NE(minor, nullptr);
    EXPECT_EQ(minor->text, "1964 1976 1988 2000");
    EXPECT_EQ(minor->x, X1);
    EXPECT_EQ(minor->y, 50 + 6 * C + 2);
    const Probe::Drawn* decade = f.find("1965-");
    ASSERT_NE(decade, nullptr);
    EXPECT_EQ(decade->text, "1965-1975 6-15");
    EXPECT_NE(f.find("■"), nullptr);
    const Probe::Drawn* sixth = nullptr;
    for (const auto& d : f.drawn)
        if (d.text.rfind("廟 廉貞", 0) == 0) sixth = &d;
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->x, static_cast<int>(X1 + 5.5 * C));
    EXPECT_EQ(sixth->y, 50 + C + 2);
}

TEST(SibiText, CutAtTwelveAnsiBytes) {
    EXPECT_EQ(cutAnsi("廟 紫微化禄化禄", 12), "廟 紫微化禄");
    EXPECT_EQ(cutAnsi("　 天空", 12), "　 天空");
    EXPECT_EQ(cutAnsi("abcdefghijklmn", 12), "abcdefghijkl");
    EXPECT_EQ(cutAnsi("a紫微斗数数数", 12), "a紫微斗数数");  // no half character
}

TEST_F(SibiWindow, ABirthOutsideTheTableShowsTheSubjectAndALine) {
    runtime::writeTextLines(dir / "NatDTemp.tmp", {"15000101 120000  139.750  035.683 \"東京\",\"昔の人\",\"\",0"});
    Probe f;
    f.drawn.clear();
    f.CRTOut();
    EXPECT_FALSE(f.Chart.valid);
    EXPECT_NE(f.find("昔の人"), nullptr);
    EXPECT_NE(f.find(kOutsideTableLine), nullptr);
    EXPECT_EQ(f.find("■"), nullptr);
}

TEST_F(SibiWindow, PageRendersAndPrints) {
    TForm1 f;
    f.SetClientSize(1000, 700);
    f.CRTOut();
    const QImage img = f.Image1->Picture();
    EXPECT_EQ(img.width(), 1000 - kButtonStrip);
    // A box frame line in the text colour, the page in the background colour.
    const int C = f.Unit;
    const QPoint corner = TForm1::boxCorner(1, C);
    EXPECT_EQ(QColor(img.pixel(corner.x() + 3, corner.y())), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(img.width() - 2, img.height() - 2)), QColor(Qt::white));
    img.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/sibi_page.png"));

    const std::string pdf = eastern::testing::printedPdf("sibi_page.pdf", [&] { f.Button3->click(); });
    EXPECT_FALSE(f.Printing);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

// A name of 40 full-width characters ends before the right column's boxes
// (the 子女宮 box of this chart) on the screen and on paper: the page differs
// from a short name's only in the name's field. Pictures and a PDF are kept
// in the build folder.
TEST_F(SibiWindow, ALongNameIsCutBeforeTheRightColumnOnScreenAndPaper) {
    const std::string record =
        "19600315 013000  139.750  035.683 \"東京\",\"" + eastern::testing::longName() + "\",\"\",0";
    runtime::writeTextLines(dir / "NatDTemp.tmp", {record});
    TForm1 f;
    runtime::writeTextLines(dir / "NatDTemp.tmp", {kFirst});
    TForm1 shortName;
    ASSERT_EQ(f.DataName, eastern::testing::longName());
    const auto nameField = [](const TForm1& page) {
        const int C = page.Unit, m = page.PrintMargin;
        const int right = TForm1::boxCorner(5, C).x() - C / 2;
        return QRect(QPoint(15 * C + m - 1, 12 * C + m - C / 2), QPoint(right + m, 13 * C + m + C / 2));
    };
    for (TForm1* form : {&f, &shortName}) {
        form->SetClientSize(1000, 700);
        form->CRTOut();
    }
    const QImage screen = f.Image1->Picture();
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(screen, shortName.Image1->Picture(), nameField(f)), 0);
    screen.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/sibi_long_name.png"));

    const QImage paper = eastern::testing::printedPage(f);
    const QImage shortPaper = eastern::testing::printedPage(shortName);
    EXPECT_EQ(eastern::testing::pixelsDifferingOutside(paper, shortPaper, nameField(f)), 0);
    paper.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/sibi_long_name_printed.png"));

    const std::string pdf = eastern::testing::printedPdf("sibi_long_name.pdf", [&] { f.Button3->click(); });
    EXPECT_FALSE(pdf.empty());
}

// On paper as on the screen, the program line ends clear of the top rule of
// the bottom row of boxes, by the same share of the unit.
TEST_F(SibiWindow, ProgramLineStandsClearOfTheBottomBoxesOnPaper) {
    Probe f;
    f.SetClientSize(1000, 700);
    for (const bool paper : {false, true}) {
        f.drawn.clear();
        if (paper)
            eastern::testing::printedPage(f, 3000, 4243);
        else
            f.CRTOut();
        const int C = f.Unit, m = paper ? f.PrintMargin : 0;
        const Probe::Drawn* line = f.find("ＶolarinＱＮ");
        ASSERT_NE(line, nullptr);
        const int rule = TForm1::boxCorner(8, C).y() - 1 + m;
        EXPECT_GE(rule - (line->y + line->height), C / 4) << (paper ? "paper" : "screen") << " unit " << C;
    }
}

TEST_F(SibiWindow, VersionBoxNamesTheProgram) {
    TForm1 f;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(f.StaticText157, &release);
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_NE(dlg.records()[0].text.find("\n         紫微斗数 Ver.11.00\n"), std::string::npos);
}

}  // namespace
}  // namespace KEB32sibi1
