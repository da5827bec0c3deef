/*
 * Tests the single-wheel main window through its start, its close and the files these read and
 * write. The MainWindow fixture builds on ProgramFolder, which gives each test a folder, basic
 * settings (base) and the paths of the settings and place files. Most tests prepare those files,
 * set up the messages they expect with ScriptedDialogs, and then call start(), because messages
 * arise inside FormCreate. close1Click then runs the close, which writes the files. HoroData,
 * Settei and BaseSettei are shared globals, so a case that loops resets them before it starts the
 * window again.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/form501.h"
#include "chart1/settings.h"
#include "chart1/test_support.h"
#include "chart3/render/canvastarget.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/sjis.h"
#include "runtime/testchild.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {
namespace {

using platform::test::DialogKind;
using testing::ProgramFolder;
namespace fs = std::filesystem;

struct MainWindow : ProgramFolder {
    // Runs FormCreate as a real start does. Any dialog expectation must be in place before this
    // call, since loading the captions, place and settings reports its problems here.
    std::unique_ptr<TForm1> start() {
        auto form = std::make_unique<TForm1>();
        form->FormCreate();
        return form;
    }
    // The file the program writes with its factory values, then `extra`
    // lines (the last line of a key wins).
    void writeSettings(const std::vector<std::string>& extra) {
        // The factory values for the same day, 20240506, that the start-up test expects as the
        // present date.
        HoroSettei s;
        std::uint8_t bunten = 0;
        HoroDefaultSettei(s, bunten, 20240506, base.ddu);
        std::vector<std::string> lines = horoSetteiLines(s, bunten);
        lines.insert(lines.end(), extra.begin(), extra.end());
        runtime::writeTextLines(settingsFile(), lines);
    }
    // A binary stream writes the bytes exactly, line ends and random noise included, which
    // writeTextLines would not do.
    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The sentence that follows a read failure when the file will be kept as .bak at close. Tests
    // compare whole messages against it.
    static std::string kept(const std::string& message) {
        return message + "このファイルは初期値で始め、閉じるときに .bak として残します。";
    }
};

// The bytes of the settings file as the program writes it, cut after
// `lines` lines and then `more` bytes of the next.
std::string cutSettings(std::size_t lines, std::size_t more) {
    HoroSettei s;
    std::uint8_t bunten = 0;
    // The factory values here use ddu 0.375, not base.ddu. Only the bytes up to the cut matter.
    HoroDefaultSettei(s, bunten, 20240506, 0.375);
    const std::string bytes = runtime::joinSjisLines(horoSetteiLines(s, bunten));
    std::size_t at = 0;
    for (std::size_t k = 0; k < lines; ++k) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(0, at + more);
}

// No settings or place file exists, so the chart is the present moment at longitude and latitude 0
// with the factory settings, and the window is saved as a picture.
TEST_F(MainWindow, FirstStartDrawsThePresentMomentAtLongitudeZeroWithTheFactorySettings) {
    auto form = start();
    EXPECT_EQ(HoroData.Dymd, 20240506);
    EXPECT_EQ(HoroData.Dhms, 70809);
    EXPECT_EQ(HoroData.Dlon, 0.0);
    EXPECT_EQ(HoroData.Dlat, 0.0);
    EXPECT_EQ(Settei.CWX, 800);
    EXPECT_EQ(Settei.NOD, 1);
    EXPECT_EQ(BaseSettei.BUNTEN, 2);
    EXPECT_EQ(HouseSystemNames[4], "Koch");
    EXPECT_EQ(NodeKindNames[2], "平均位置");
    EXPECT_EQ(SetteiPalette[14], 0x0070F0);
    // The fixed-equinox epoch: the first day of the month at 0 h.
    EXPECT_EQ(Settei.SYU, astro::DYDTtoEphmerisTime(20240501, 0, BaseSettei.ddu, 0));
    // The live clock stays off until the user starts it, and its 500 ms interval is checked here.
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 500);
    EXPECT_EQ(form->Image1->Picture().size(), form->Image1->size());
    EXPECT_GT(DrawUnit, 5.0);
    EXPECT_TRUE(form->N2->isEnabled());
    EXPECT_TRUE(form->Print2->isEnabled());
    EXPECT_TRUE(form->close1->isEnabled());
    EXPECT_TRUE(form->kihonsettei->isEnabled());
    form->show();
    form->grab().save(QString::fromStdString(testing::picturePath("chart1-window.png")));
}

// Every item a window shows goes with the window: those of its menus and
// the menu bar's own items, which sit in no menu.
TEST_F(MainWindow, EveryMenuItemEndsWithItsWindow) {
    // Each window is built but FormCreate is not run: the menus exist from construction.
    const std::pair<const char*, std::function<std::unique_ptr<platform::Form>()>> windows[] = {
        {"Form1", [] { return std::make_unique<TForm1>(); }},
        {"Form501", [] { return std::make_unique<TForm501>(); }},
    };
    for (const auto& [window, make] : windows) {
        std::unique_ptr<platform::Form> form = make();
        std::vector<std::pair<std::string, QPointer<QAction>>> items;
        // Menu bar actions are collected too, because an item placed straight on the bar sits in
        // no QMenu.
        for (QMenuBar* bar : form->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions()) items.emplace_back(a->objectName().toStdString(), a);
        for (QMenu* menu : form->findChildren<QMenu*>())
            for (QAction* a : menu->actions()) items.emplace_back(a->objectName().toStdString(), a);
        // Without this guard an empty list would pass the check below with nothing checked.
        ASSERT_FALSE(items.empty()) << window;
        form.reset();
        // A QPointer turns null when its QAction is deleted, so every item must have gone with the
        // form.
        for (const auto& [name, item] : items) EXPECT_TRUE(item.isNull()) << window << " kept " << name;
    }
}

// A common caption file that is missing, a folder or a named pipe is named
// by its full path (not as the settings spell it, "langu\\…") with what
// stands under its name; a pipe is never waited on.
TEST_F(MainWindow, ACaptionFileThatCannotBeReadIsNamedByItsFullPathAndWhatItIs) {
    // The caption file's full path, which the message must use rather than the settings'
    // "langu\\…" spelling.
    const std::string full = dir / "sys/langu/KEB32common.jpn";
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* word;
    };
    const Case cases[] = {
        {"missing", [] {}, "見つかりません"},
        {"a folder", [&] { fs::create_directories(full); }, "フォルダー"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(full.c_str(), 0600), 0); }, "名前付きパイプ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears whatever the previous case left, a folder included, before this case
        // puts its own thing in place.
        fs::remove_all(full);
        c.put();
        platform::test::ScriptedDialogs dialogs;
        // One plain message of any text. Its content is checked below.
        dialogs.expect(DialogKind::Plain);
        auto form = start();
        ASSERT_EQ(dialogs.records().size(), 1u);
        const std::string& text = dialogs.records()[0].text;
        EXPECT_NE(text.find(full), std::string::npos) << text;
        EXPECT_EQ(text.find("langu\\"), std::string::npos) << text;
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
    }
}

TEST_F(MainWindow, ClosingStoresTheSizeTheSettingsAndThePlace) {
    // Four lines: longitude, latitude, the place name and one more.
    runtime::writeTextLines(placeFile(), {" 1.3976710000000000E+0002", " 3.5681200000000000E+0001", "東京", "駅"});
    auto form = start();
    EXPECT_EQ(HoroData.Dnat, "東京");
    form->show();
    form->close1Click();
    const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
    // A rewritten settings file has 45 lines. The last one is WSF:= 0 because the window was not
    // maximised.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[44], "WSF:= 0");
    EXPECT_EQ(runtime::readTextLines(placeFile())[2], "東京");
    // Both files were sound, so nothing is kept as .bak.
    EXPECT_FALSE(fs::exists(settingsFile() + ".bak"));
}

TEST_F(MainWindow, ADamagedSettingsFileIsReportedAndKeptAsBackup) {
    // The third line cannot be read, and the place file's first line is not a number.
    runtime::writeTextLines(settingsFile(), {"THO:= 4", "PLT:= 0 0 0", "AST:= 0"});
    runtime::writeTextLines(placeFile(), {"東京"});
    platform::test::ScriptedDialogs dialogs;
    // The place message comes first because the start reads the place before the settings, as the
    // header's start-up order and the child process below also show.
    dialogs.expect(DialogKind::Plain, kept(placeFile() + " の 1 行目が読めませんでした。"));
    dialogs.expect(DialogKind::Plain, kept(settingsFile() + " の 3 行目が読めませんでした。"));
    auto form = start();
    EXPECT_EQ(Settei.THO, 0);
    form->close1Click();
    // At close each damaged file is kept as .bak with its first line unchanged, and the settings
    // file is then written whole.
    EXPECT_EQ(runtime::readTextLines(settingsFile() + ".bak")[0], "THO:= 4");
    EXPECT_EQ(runtime::readTextLines(placeFile() + ".bak")[0], "東京");
    EXPECT_EQ(runtime::readTextLines(settingsFile()).size(), 45u);
}

TEST_F(MainWindow, AMissingCaptionFileIsNamedOnceAndTheNamesStayEmpty) {
    fs::remove(dir / "sys/langu/KEB32common.jpn");
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain);
    auto form = start();
    EXPECT_NE(dialogs.records().at(0).text.find("KEB32common.jpn"), std::string::npos);
    // Without the caption file the names stay empty, where a normal start gives "Koch" for the
    // fifth house system.
    EXPECT_EQ(HouseSystemNames[0], "");
}

TEST_F(MainWindow, TheStoredWindowSizeAndTheMaximisedFlagAreTaken) {
    std::vector<std::string> lines = {"CWX:= 640", "CWY:= 420"};
    writeSettings(lines);
    {
        auto form = start();
        form->show();
        // The stored CWX and CWY are the outer size, frame included, not the client size.
        EXPECT_EQ(form->frameGeometry().size(), QSize(640, 420)) << "the outer size";
    }
    lines.push_back("WSF:= 1");
    writeSettings(lines);
    auto form = start();
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindow, WhateverSizeIsStoredTheWindowOpensUsableAndWithinTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int cwx, cwy;
        QSize outer;
    } cases[] = {
        {3, 26, {kLeastWidth, kLeastHeight}},
        {0, -5, {kLeastWidth, kLeastHeight}},
        {2147483647, 2147483647, area.size()},
        {640, 100000, {640, area.height()}},
    };
    for (const auto& c : cases) {
        writeSettings({"CWX:= " + std::to_string(c.cwx), "CWY:= " + std::to_string(c.cwy)});
        auto form = start();
        form->show();
        EXPECT_EQ(form->frameGeometry().size(), c.outer) << c.cwx << " x " << c.cwy;
        EXPECT_TRUE(area.contains(form->frameGeometry())) << c.cwx << " x " << c.cwy;
        // What the window was given is what Page Up and Page Down scale.
        EXPECT_EQ(QSize(Settei.CWX, Settei.CWY), c.outer) << c.cwx << " x " << c.cwy;
    }
}

// The offscreen platform gives every window a frame of 2 pixels, known once
// the window is shown: the size applied before the show must be the outer
// size that closing stores, or the window grows at every start.
TEST_F(MainWindow, FiveStartsAndClosesKeepTheStoredSize) {
    writeSettings({"CWX:= 700", "CWY:= 450"});
    // If the client size were stored at close, each start would add the frame again and the size
    // would creep upward over five rounds.
    for (int k = 0; k < 5; ++k) {
        auto form = start();
        form->show();
        // The short wait lets the platform report the frame before the sizes are compared.
        QTest::qWait(30);
        ASSERT_NE(form->frameGeometry().size(), form->size()) << "the window has a frame";
        form->close1Click();
        const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
        ASSERT_EQ(lines.size(), 45u);
        EXPECT_EQ(lines[42], "CWX:= 700") << "start " << k + 1;
        EXPECT_EQ(lines[43], "CWY:= 450") << "start " << k + 1;
    }
}

// On a framed window Page Up and Page Down give the outer size they compute
// (trunc of the stored size times the cube root of 2, or its inverse), and
// that is the size closing stores.
TEST_F(MainWindow, PageUpAndPageDownOnAFramedWindowGiveTheOuterSizeTheyCompute) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The screen must fit the largest step, 629 x 440, or the cut to the available area would
    // change the expected sizes.
    ASSERT_GT(area.width(), 630);
    ASSERT_GT(area.height(), 445);
    writeSettings({"CWX:= 500", "CWY:= 350"});
    auto form = start();
    form->show();
    QTest::qWait(30);
    ASSERT_NE(form->frameGeometry().size(), form->size()) << "the window has a frame";
    const struct {
        Qt::Key key;
        QSize outer;
    } steps[] = {
        {Qt::Key_PageUp, {629, 440}},    // 500 x 1.25992105 = 629.96, 350 x ... = 440.97
        {Qt::Key_PageDown, {499, 349}},  // 629 x 0.793700526 = 499.24, 440 x ... = 349.23
        {Qt::Key_PageDown, {396, 277}},  // 499 x ... = 396.06, 349 x ... = 277.00
        {Qt::Key_PageDown, {396, 277}},  // not above 400: nothing happens
    };
    for (const auto& step : steps) {
        QTest::keyClick(form.get(), step.key);
        QTest::qWait(30);
        EXPECT_EQ(form->frameGeometry().size(), step.outer) << step.key;
        EXPECT_EQ(QSize(Settei.CWX, Settei.CWY), step.outer) << step.key;
    }
    // Closing stores the last size given, 396 x 277.
    form->close1Click();
    const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[42], "CWX:= 396");
    EXPECT_EQ(lines[43], "CWY:= 277");
}

TEST_F(MainWindow, ASettingsFileWithoutWhatAStartNeedsIsReportedAndKeptAsBackup) {
    std::mt19937 random(59);
    std::string noise(2000, '\0');
    for (char& b : noise) b = static_cast<char>(random() & 0xFF);
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"2000 random bytes", noise, ""},
        {"cut at a line end before CWX", cutSettings(21, 0), " は 21 行目で終わっていて、CWX の行がありません。"},
        {"cut inside the number of CWY", cutSettings(22, 7), " は 23 行目の数の途中で切れています。"},
        {"empty", "", " は空です。"},
        {"one line of 10 MB", std::string(10 << 20, '7'), " は 1 行目で終わっていて、PLT の行がありません。"},
    };
    for (const auto& c : cases) {
        writeBytes(settingsFile(), c.bytes);
        // The .bak is removed so that each case can keep its own: the program never writes over an
        // existing .bak.
        fs::remove(settingsFile() + ".bak");
        // Settei is cleared so the factory values checked below come from this start, not from the
        // previous case.
        Settei = {};
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain);
        auto form = start();
        const std::string said = dialogs.records().at(0).text;
        // rfind at position 0 checks that the message begins with the settings file's full path.
        EXPECT_EQ(said.rfind(settingsFile(), 0), 0u) << c.name << ": " << said;
        if (!c.message.empty()) {
            EXPECT_EQ(said, kept(settingsFile() + c.message)) << c.name;
        }
        // Whatever the damage, the start falls back to the factory values: 800 x 500, first orb 6
        // and a white background.
        EXPECT_EQ(QSize(Settei.CWX, Settei.CWY), QSize(800, 500)) << c.name;
        EXPECT_EQ(Settei.OTT[0], 6) << c.name;
        EXPECT_EQ(Settei.CBA, 0xFFFFFF) << c.name;
        form->show();
        form->close1Click();
        // The .bak holds the original bytes exactly, the 10 MB single line included.
        EXPECT_EQ(runtime::readFileBytes(settingsFile() + ".bak"), c.bytes) << c.name;
        const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
        ASSERT_EQ(lines.size(), 45u) << c.name;
        EXPECT_EQ(lines[42], "CWX:= 800") << c.name;
    }
}

TEST_F(MainWindow, APlaceFileCutInsideItsLastNumberIsNotAPlace) {
    // The second line stops inside " 3.56" with no line end, so the whole place is refused and
    // both coordinates stay at 0.
    writeBytes(placeFile(), " 1.3976710000000000E+0002\r\n 3.56");
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, kept(placeFile() + " は 2 行目の数の途中で切れています。"));
    auto form = start();
    EXPECT_EQ(HoroData.Dlat, 0.0);
    EXPECT_EQ(HoroData.Dlon, 0.0);
}

TEST_F(MainWindow, APlaceOffTheGlobeIsReportedAndTheFactoryPlaceUsedAndTheFileKeptAsBackup) {
    const struct {
        const char* lon;
        const char* lat;
        const char* said;
    } cases[] = {
        {" 1.3976710000000000E+0002", " 9.5000000000000000E+0001",
         " の 2 行目の緯度「9.5000000000000000E+0001」は -90 から 90 までの数ではないため使えません。"},
        {" 5.0000000000000000E+0002", " 3.5681200000000000E+0001",
         " の 1 行目の経度「5.0000000000000000E+0002」は -180 から 180 までの数ではないため使えません。"},
        {" NAN", " 3.5681200000000000E+0001",
         " の 1 行目の経度「NAN」は -180 から 180 までの数ではないため使えません。"},
        {" 1.3976710000000000E+0002", " 1E308",
         " の 2 行目の緯度「1E308」は -90 から 90 までの数ではないため使えません。"},
        {"-inf", " 3.5681200000000000E+0001",
         " の 1 行目の経度「-inf」は -180 から 180 までの数ではないため使えません。"},
        {" 1.3976710000000000E+0002", "-9.0500000000000000E+0001",
         " の 2 行目の緯度「-9.0500000000000000E+0001」は -90 から 90 までの数ではないため使えません。"},
    };
    for (const auto& c : cases) {
        // The lines are built in UTF-8 and converted to Shift JIS, the encoding the place file is
        // written in.
        const std::string bytes = std::string(c.lon) + "\r\n" + c.lat + "\r\n東京\r\n駅\r\n";
        writeBytes(placeFile(), runtime::utf8ToSjis(bytes));
        fs::remove(placeFile() + ".bak");
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain, kept(placeFile() + c.said));
        auto form = start();
        // A refused place gives the factory place: 0, 0 and an empty name.
        EXPECT_EQ(HoroData.Dlon, 0.0) << c.said;
        EXPECT_EQ(HoroData.Dlat, 0.0) << c.said;
        EXPECT_EQ(HoroData.Dnat, "") << c.said;
        form->show();
        form->close1Click();
        EXPECT_EQ(runtime::readFileBytes(placeFile() + ".bak"), runtime::utf8ToSjis(bytes)) << c.said;
        const std::vector<std::string> lines = runtime::readTextLines(placeFile());
        ASSERT_EQ(lines.size(), 4u) << c.said;
        // The rewritten place file carries the factory coordinates in the program's fixed number
        // layout.
        EXPECT_EQ(lines[0], " 0.0000000000000000E+0000") << c.said;
        EXPECT_EQ(lines[1], " 0.0000000000000000E+0000") << c.said;
    }
}

TEST_F(MainWindow, ASettingTheSettingsWindowRefusesIsReportedAndTheFactoryValuesUsed) {
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {"OTT:= nan 6 3 3 3 3 1 1 1 1", " の 46 行目の許容度「nan」は 0 から 20 までの数ではないため使えません。"},
        {"OTT:= 6 6 3 3 3 3 1 1 1 25", " の 46 行目の許容度「25」は 0 から 20 までの数ではないため使えません。"},
        {"THO:= 11", " の 46 行目の室形式「11」は 0 から 10 までの番号ではないため使えません。"},
        {"NOD:= 7", " の 46 行目のノード設定「7」は 0 から 2 までの番号ではないため使えません。"},
        {"THO:= -1", " の 46 行目の室形式「-1」は 0 から 10 までの番号ではないため使えません。"},
        {"THO:= 256", " の 46 行目の室形式「256」は 0 から 10 までの番号ではないため使えません。"},
        {"NOD:= 256", " の 46 行目のノード設定「256」は 0 から 2 までの番号ではないため使えません。"},
        {"TBU:= 260", " の 46 行目の春分点設定「260」は 0 から 5 までの番号ではないため使えません。"},
        {"TBU:= 7", " の 46 行目の春分点設定「7」は 0 から 5 までの番号ではないため使えません。"},
        {"OTT:= 6 6 7,0000 3 3 3 1 1 1 1", " の 46 行目が読めませんでした。"},
        {"CBA:= x", " の 46 行目が読めませんでした。"},
    };
    for (const auto& c : cases) {
        writeSettings({c.line});
        fs::remove(settingsFile() + ".bak");
        Settei = {};
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain, kept(settingsFile() + c.said));
        auto form = start();
        EXPECT_EQ(Settei.OTT[0], 6) << c.line;
        EXPECT_EQ(Settei.OTT[9], 1) << c.line;
        EXPECT_EQ(Settei.THO, 0) << c.line;
        EXPECT_EQ(Settei.NOD, 1) << c.line;
        EXPECT_EQ(Settei.CBA, 0xFFFFFF) << c.line;
        EXPECT_EQ(BaseSettei.BUNTEN, 2) << c.line;
        // The .bak is made only at close, just before the file is rewritten.
        EXPECT_FALSE(fs::exists(settingsFile() + ".bak")) << "nothing is kept before the program writes";
        form->show();
        form->close1Click();
        // The kept file ends with the refused line, so what the user wrote is not lost.
        EXPECT_EQ(runtime::readTextLines(settingsFile() + ".bak").back(), c.line);
        const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
        ASSERT_EQ(lines.size(), 45u) << c.line;
        EXPECT_EQ(lines[7], "OTT:= 6 6 3 3 3 3 1 1 1 1") << c.line;
        EXPECT_EQ(lines[8], "THO:= 0") << c.line;
        EXPECT_EQ(lines[9], "TBU:= 2") << c.line;
        EXPECT_EQ(lines[15], "NOD:= 1") << c.line;
    }
}

TEST_F(MainWindow, AFolderOrAPipeInPlaceOfAFileIsSaidAtStartAndPutAsideAtClose) {
    const std::string settingsMessage =
        settingsFile() + " はファイルではなくフォルダーです。初期値で始め、閉じるときにこのフォルダーは名前に .bak を付けて残します。";
    const std::string placeMessage =
        placeFile() + " はファイルではありません（名前付きパイプなど）。初期値で始め、閉じるときにこれは名前に .bak を付けて残します。";
    // The folder that stands in place of the settings file has content of its own, which must move
    // with it.
    fs::create_directories(dir / "sys/KEB32horon.ikt/mine");
    ASSERT_EQ(::mkfifo(placeFile().c_str(), 0600), 0);
    // Named in full, however the basic settings name the system folder.
    base.SYSTEMDAT = "sys\\";
    astro::testing::writeProgramFolderSettings(base, dir.path());
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, placeMessage);
    dialogs.expect(DialogKind::Plain, settingsMessage);
    auto form = start();
    // The name is set after the start, so the written place shows that the close writes the
    // current HoroData, not the refused load.
    HoroData.Dnat = "札幌";
    form->show();
    form->close1Click();
    // The folder and the pipe are renamed with .bak, the folder with its content, and new files
    // are written under the old names.
    EXPECT_TRUE(fs::is_directory(dir / "sys/KEB32horon.ikt.bak/mine"));
    EXPECT_TRUE(fs::is_fifo(placeFile() + ".bak"));
    EXPECT_EQ(runtime::readTextLines(settingsFile()).size(), 45u);
    EXPECT_EQ(runtime::readTextLines(placeFile())[2], "札幌") << "the place is not lost";
}

TEST_F(MainWindow, WhenNoBackupCanBeMadeThatIsSaidAndTheFileIsLeftAsItIs) {
    writeBytes(settingsFile(), "garbage");
    // Every name a backup could take is occupied, so the settings file cannot be kept.
    runtime::testing::takeEveryBackupName(settingsFile());
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain);
    auto form = start();
    form->show();
    // The second message comes at close, when the backup is tried.
    dialogs.expect(DialogKind::Plain, settingsFile() + " を .bak として残せなかったため、書き換えずにそのまま残します。");
    form->close1Click();
    // With no backup made, the file keeps its bytes unchanged.
    EXPECT_EQ(runtime::readFileBytes(settingsFile()), "garbage");
    EXPECT_FALSE(form->isVisible()) << "the window closes all the same";
}

// What the program said while it ran in another process.
class RecordingDialogs final : public platform::DialogService {
public:
    explicit RecordingDialogs(std::string file) : file_(std::move(file)) {}
    // Each message goes to the file as one line, so the parent can read what the child said after
    // it ends. The answer is always OK.
    int message(const platform::MessageRequest& request) override {
        std::ofstream(file_, std::ios::app) << request.text << "\n";
        return platform::mrOk;
    }
    // Every input, file or colour request is declined.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<platform::TColor> colour(platform::TColor) override { return std::nullopt; }

private:
    std::string file_;
};

// Run by a user who may not read the files. Root reads everything, so as
// root the program's start and close run in a child process under a user id
// of no one; the test fails when that process can read them all the same.
TEST_F(MainWindow, AFileTheUserCannotReadIsSaidSoAndNeverReplacedWithoutItsBackup) {
    using runtime::testing::kNoOne;
    runtime::writeTextLines(placeFile(), {" 1.3976710000000000E+0002", " 3.5681200000000000E+0001", "東京", ""});
    writeSettings({"THO:= 4"});
    // Only the settings file loses its backup names. The place file can still be kept as .bak.
    runtime::testing::takeEveryBackupName(settingsFile());  // no .bak for the settings
    const std::string placeBytes = runtime::readFileBytes(placeFile());
    const std::string settingsBytes = runtime::readFileBytes(settingsFile());
    const std::string said = dir / "said.txt";
    const bool root = ::geteuid() == 0;
    // As root, the whole folder goes to kNoOne. The child, once it becomes that user, owns the
    // folder and can make backups and new files, while the files themselves grant no permission.
    if (root) {
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            ASSERT_EQ(::chown(e.path().c_str(), kNoOne, kNoOne), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), kNoOne, kNoOne), 0);
    }
    fs::permissions(placeFile(), fs::perms::none);
    fs::permissions(settingsFile(), fs::perms::none);
    // The child runs only the load and save routines, not FormCreate, so the basic settings and
    // the program folder are set here directly.
    BaseSettei = base;
    KEB32horon001::ProgramFolder = runtime::withPathDelimiter(dir.path().string());

    // Child exit codes: 2 means the user id could not be taken, 3 means the files were readable
    // all the same, and 0 means the routines ran. _exit leaves without running the test
    // framework's exit handlers in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the files' own routines run here: no window, no assertion.
        if (root && !runtime::testing::becomeUser(kNoOne)) ::_exit(2);
        // The test is only meaningful if neither file can be read.
        if (::access(settingsFile().c_str(), R_OK) == 0 || ::access(placeFile().c_str(), R_OK) == 0) ::_exit(3);
        RecordingDialogs recording(said);
        platform::setDialogService(&recording);
        loadPlace();
        loadSettings(20240506);
        saveSettings();
        savePlace();
        ::_exit(0);
    }
    int status = 0;
    // Polls every 10 ms, where `waited` counts milliseconds, and kills the child after 20000 ms so
    // a blocked read cannot hang the test.
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 10) {
        if (waited > 20000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the start and close did not end within 20 s";
        }
        ::usleep(10000);
    }
    ASSERT_TRUE(WIFEXITED(status));
    // Not being able to drop to another user is a skip, not a failure.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "NOT RUN: no other user id could be taken to lose the read permission";
    ASSERT_NE(WEXITSTATUS(status), 3) << "the files could be read all the same";
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The messages come in the order the routines ran: place, settings, then the settings backup
    // that could not be made.
    EXPECT_EQ(runtime::splitLines(runtime::readFileBytes(said)),
              (std::vector<std::string>{
                  kept(placeFile() + " を読み込めません（読み取りの許可がありません）。"),
                  kept(settingsFile() + " を読み込めません（読み取りの許可がありません）。"),
                  settingsFile() + " を .bak として残せなかったため、書き換えずにそのまま残します。",
              }));
    // No .bak for the settings: the file is left as it is.
    EXPECT_EQ(fs::status(settingsFile()).permissions(), fs::perms::none);
    // Read permission is given back only so its bytes can be compared.
    fs::permissions(settingsFile(), fs::perms::owner_read);
    EXPECT_EQ(runtime::readFileBytes(settingsFile()), settingsBytes);
    // The place is kept as .bak first, then written anew, readable again.
    fs::permissions(placeFile() + ".bak", fs::perms::owner_read);
    EXPECT_EQ(runtime::readFileBytes(placeFile() + ".bak"), placeBytes);
    // The place file was written anew and is readable again.
    EXPECT_NE(fs::status(placeFile()).permissions() & fs::perms::owner_read, fs::perms::none);
}


TEST_F(MainWindow, AfterTheBasicSettingsThePositionModeIsThatOfTheBasicFile) {
    // The user's settings say position mode 0, while the basic settings file says 3.
    writeSettings({"TBU:= 0"});
    base.BUNTEN = 3;
    base.EQUINOXST = "3";
    astro::testing::writeProgramFolderSettings(base, dir.path());
    // The basic settings window, Form92, needs these files from the build's system folder.
    for (const char* f : {"langu/KEB32timezone.jpn", "language.dat"})
        fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + f, dir / (std::string("sys/") + f));
    auto form = start();
    // At start the user's TBU gives position mode 0.
    EXPECT_EQ(BaseSettei.BUNTEN, 0);
    runtime::testing::TempDir fonts;
    runtime::writeTextLines(fonts / "tavoeudc.tte", {"font"});
    // FakeEudc points the platform at a font folder holding one font file.
    platform::test::FakeEudc eudc(fonts.path().string());
    platform::test::ScriptedDialogs dialogs;
    platform::test::ModalDriver windows;
    fs::create_directories(dir / "nat");
    // Form92 is driven modally. It changes the working folder and is closed by its box.
    windows.expect("Form92", [&](platform::Form& f) {
        fs::current_path(dir / "nat");  // as a dialog may leave it
        platform::test::closeBox(f);
    });
    form->kihonsetteiClick();
    // After the basic settings window the working folder is back at the program folder.
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(BaseSettei.BUNTEN, 3);
    form->close1Click();
    // After the basic settings the mode is that of the basic file, and the close stores it as
    // TBU:= 3.
    EXPECT_EQ(runtime::readTextLines(settingsFile())[9], "TBU:= 3");
}

// The basic settings' EQX=5 gives position mode 5, which the settings
// window does not offer: after 基本設定 the program closes with it, and the
// next start takes the user's settings as they were, without a word.
TEST_F(MainWindow, APositionModeOfTheBasicSettingsKeepsTheUsersSettingsAcrossAClose) {
    writeSettings({"THO:= 7", "CBA:= 0", "CLI:= 16777215"});
    // Position mode 5 comes only from the basic settings.
    base.BUNTEN = 5;
    base.EQUINOXST = "5";
    astro::testing::writeProgramFolderSettings(base, dir.path());
    for (const char* f : {"langu/KEB32timezone.jpn", "language.dat"})
        fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + f, dir / (std::string("sys/") + f));
    platform::test::ScriptedDialogs dialogs;
    {
        auto form = start();
        runtime::testing::TempDir fonts;
        runtime::writeTextLines(fonts / "tavoeudc.tte", {"font"});
        platform::test::FakeEudc eudc(fonts.path().string());
        platform::test::ModalDriver windows;
        windows.expect("Form92", [&](platform::Form& f) { platform::test::closeBox(f); });
        form->kihonsetteiClick();
        EXPECT_EQ(BaseSettei.BUNTEN, 5);
        form->close1Click();
    }
    // Clearing these makes the second start take every value from the files.
    Settei = {};
    BaseSettei.BUNTEN = 0;
    auto again = start();
    EXPECT_EQ(dialogs.records().size(), 0u);  // a message the script does not expect fails the test too
    // The user's own values return unchanged, with no message and no backup.
    EXPECT_EQ(Settei.THO, 7);
    EXPECT_EQ(Settei.CBA, 0);
    EXPECT_EQ(Settei.CLI, 0xFFFFFF);
    // The mode is again that of the basic settings.
    EXPECT_EQ(BaseSettei.BUNTEN, 5);
    EXPECT_FALSE(fs::exists(settingsFile() + ".bak"));
}

TEST_F(MainWindow, APrintedPageHasItsMarginAndThePaperLayout) {
    // Kept alive for the whole test, this low-resolution printer sets the page the chart is laid
    // out on.
    const platform::test::LowResolutionPrinter lowResolution;
    auto form = start();
    const std::string pdf = dir / "page.pdf";
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    printer.BeginDoc();
    // Printing makes ChartWrite lay the chart out for paper, and it is reset once both pages are
    // drawn.
    Printing = true;
    {
        // The target is scoped so it is finished before EndDoc closes the document.
        chart3::CanvasTarget target(printer.canvas());
        ChartWrite(target, printer.PageWidth(), printer.PageHeight());
    }
    printer.EndDoc();
    EXPECT_GT(fs::file_size(pdf), 1000u);
    fs::copy_file(pdf, testing::picturePath("chart1-page.pdf"), fs::copy_options::overwrite_existing);
    const HoroLayout l = horoLayout(printer.PageWidth(), printer.PageHeight(), 13, 0, true);
    // The margin the drawing used matches the one horoLayout computes for this page.
    EXPECT_EQ(PrintMargin, l.margin);

    // The same page as a picture.
    QImage page(printer.PageWidth() / 2, printer.PageHeight() / 2, QImage::Format_RGB32);
    // A half-size picture of the same page is drawn with Printing still set.
    page.fill(Qt::white);
    {
        chart3::CanvasTarget target(page);
        ChartWrite(target, page.width(), page.height());
    }
    Printing = false;
    page.save(QString::fromStdString(testing::picturePath("chart1-page.png")));
    // The corner pixel stays white because the page's margin is left blank.
    EXPECT_EQ(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::white));
}

}  // namespace
}  // namespace KEB32horon001
