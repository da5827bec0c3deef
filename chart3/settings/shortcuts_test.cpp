// Menu shortcuts: tables, file, menu and the shortcut window.
#include "shortcuts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <fstream>
#include <set>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "form702.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

using namespace chart3;
using platform::TextToShortCut;
using platform::test::ModalDriver;

namespace {

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShortcutCodes.fill(0);
        for (std::size_t i = 0; i < main.own.size(); ++i) main.own[i] = "c" + std::to_string(i);
    }
    void TearDown() override {
        ShortcutCodes.fill(0);
        ShortcutNames.fill("");
    }
    std::string sys(const std::string& name) { return dir / name; }
    int command(const char* key) {
        for (int i = 0; i < kShortcutCommandCount; ++i)
            if (std::string(ShortcutKeys[static_cast<std::size_t>(i)]) == key) return i;
        return -1;
    }
    runtime::testing::TempDir dir;
    platform::test::ScriptedDialogs dialogs;
    chart3::test::StandInMainWindow main{dir.path().string()};
};

QKeyEvent release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyRelease, key, mods);
}

}  // namespace

TEST(ShortcutTables, AllowedTextsInTheirOrderAndReadable) {
    const struct {
        int index;
        const char* text;
    } rows[] = {{0, "A"},
                {25, "Z"},
                {26, "0"},
                {36, "Shift+0"},
                {56, "Alt+0"},
                {66, "Ctrl+A"},
                {144, "Shift+Ctrl+A"},
                {222, "Shift+Ctrl+Alt+A"},
                {248, "F1"},
                {260, "Ctrl+F1"},
                {331, "Shift+Ctrl+Alt+F12"},
                {332, "Ins"},
                {339, "Shift+Alt+BkSp"}};
    for (const auto& r : rows) EXPECT_EQ(ShortcutTexts[static_cast<std::size_t>(r.index)], r.text) << r.index;
    std::set<std::string> distinct(ShortcutTexts.begin(), ShortcutTexts.end());
    EXPECT_EQ(distinct.size(), ShortcutTexts.size());
    for (const std::string& t : ShortcutTexts) EXPECT_EQ(platform::ShortCutToText(TextToShortCut(t)), t);
    EXPECT_STREQ(ShortcutKeys[40], "NA002");
    EXPECT_EQ(shortcutMenuItemName(40), "NA02");
    EXPECT_STREQ(ShortcutKeys[176], "N900");
}

TEST_F(ShortcutTest, CommandNamesAreMenuPaths) {
    buildShortcutNames();
    const struct {
        int command;
        const char* name;
    } rows[] = {{0, "c1/c2"},        {10, "c1/c9"},       {11, "c10/c11"},       {23, "c10/c24"},
                {24, "c10/c25/c26"}, {32, "c10/c25/c34"}, {36, "c10/c144/c148"}, {37, "c479/c23"},
                {40, "c479/c480"},   {53, "c479/c493"},   {89, "c35/c279/c306"}, {113, "c57/c66/c275"},
                {174, "c126/c129"},  {175, "c130"},       {176, "c131"}};
    for (const auto& r : rows) EXPECT_EQ(ShortcutNames[static_cast<std::size_t>(r.command)], r.name) << r.command;
}

TEST_F(ShortcutTest, FileOverlaysTheTableAndReachesTheMenu) {
    ShortcutCodes[static_cast<std::size_t>(command("N002"))] = TextToShortCut("F5");
    ShortcutCodes[static_cast<std::size_t>(command("N011"))] = TextToShortCut("F6");
    std::ofstream(sys(kShortcutFile), std::ios::binary)
        << "N001  Ctrl+O\r\nNA002 Shift+Ctrl+A\r\nN002\r\nN999  F7\r\nN011  Nonsense\r\nN900  Ctrl+Q  \r\n";
    main.ViewFastForm001();
    EXPECT_EQ(ShortcutCodes[0], TextToShortCut("Ctrl+O"));
    EXPECT_EQ(ShortcutCodes[40], TextToShortCut("Shift+Ctrl+A"));
    EXPECT_EQ(ShortcutCodes[static_cast<std::size_t>(command("N002"))], TextToShortCut("F5"));  // empty text: kept
    EXPECT_EQ(ShortcutCodes[static_cast<std::size_t>(command("N011"))], 0);                     // unreadable text
    EXPECT_EQ(main.MenuItemNamed("NA02")->ShortCut(), TextToShortCut("Shift+Ctrl+A"));
    EXPECT_EQ(main.MenuItemNamed("N900")->ShortCut(), TextToShortCut("Ctrl+Q"));
    EXPECT_EQ(main.MenuItemNamed("N011")->ShortCut(), 0);
}

TEST_F(ShortcutTest, WrittenFileHas177PaddedLines) {
    ShortcutCodes[0] = TextToShortCut("Ctrl+O");
    ShortcutCodes[40] = TextToShortCut("Alt+BkSp");
    ShortcutDataWrite();
    const auto lines = runtime::readTextLines(sys(kShortcutFile));
    ASSERT_EQ(lines.size(), 177u);
    EXPECT_EQ(lines[0], "N001  Ctrl+O");
    EXPECT_EQ(lines[1], "N002  ");
    EXPECT_EQ(lines[40], "NA002 Alt+BkSp");
    EXPECT_EQ(lines[176], "N900  ");
}

TEST_F(ShortcutTest, ReleasingKeysOnARowAssignsAndMovesShortcuts) {
    ModalDriver windows;
    windows.expect("Form702", [&](platform::Form& f) {
        auto& form = static_cast<TForm702&>(f);
        const struct {
            int row;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int command;       // command to check afterwards
            const char* text;  // its shortcut then
        } steps[] = {
            {1, Qt::Key_A, Qt::NoModifier, 0, "A"},
            {3, Qt::Key_A, Qt::NoModifier, 2, "A"},  // moves A from command 0
            {3, Qt::Key_A, Qt::NoModifier, 0, ""},
            {4, Qt::Key_S, Qt::ControlModifier, 3, "Ctrl+S"},  // S released while Ctrl held
            {5, Qt::Key_Control, Qt::ControlModifier, 4, ""},  // Ctrl released first: nothing
            {5, Qt::Key_S, Qt::NoModifier, 4, "S"},
            {6, Qt::Key_Left, Qt::NoModifier, 5, ""},  // not allowed
        };
        for (const auto& s : steps) {
            form.StringGrid1->SetCurrent(1, s.row);
            QKeyEvent e = release(s.key, s.mods);
            form.StringGrid1KeyUp(e);
            EXPECT_EQ(platform::ShortCutToText(ShortcutCodes[static_cast<std::size_t>(s.command)]), s.text)
                << "row " << s.row;
        }
        EXPECT_EQ(form.StringGrid1->Cell(1, 3), "A");
        EXPECT_EQ(form.StringGrid2->Cell(1, 1), "c1/c225");  // the holder of "A"
        EXPECT_EQ(form.StringGrid1->Cell(0, 177).substr(0, 4), "176 ");
        platform::test::clickButton(&form, "Button1");
    });
    main.N702Click();
    EXPECT_EQ(main.MenuItemNamed("N030")->ShortCut(), TextToShortCut("A"));
    const auto lines = runtime::readTextLines(sys(kShortcutFile));
    ASSERT_EQ(lines.size(), 177u);
    EXPECT_EQ(lines[2], "N030  A");
    EXPECT_EQ(lines[3], "N031  Ctrl+S");
}

TEST_F(ShortcutTest, ArrowKeyClearsTheKeyFromItsHolder) {
    ShortcutCodes[7] = platform::ShortCut(platform::vk::Left, 0);
    TForm702 form;
    form.form702SetCaption();
    form.StringGrid1->SetCurrent(1, 2);
    QKeyEvent e = release(Qt::Key_Left);
    form.StringGrid1KeyUp(e);
    EXPECT_EQ(ShortcutCodes[7], 0);
    EXPECT_EQ(ShortcutCodes[1], 0);
}

TEST_F(ShortcutTest, DefaultsOverlayAndCancelKeepsEditsOutOfTheFile) {
    runtime::writeTextLines(sys(kShortcutDefaultsFile), {"N001  Ctrl+O", "N002"});
    ShortcutCodes[1] = TextToShortCut("Ctrl+O");
    ModalDriver windows;
    windows.expect("Form702", [&](platform::Form& f) {
        platform::test::clickButton(&f, "Button3");
        EXPECT_EQ(ShortcutCodes[0], TextToShortCut("Ctrl+O"));
        EXPECT_EQ(ShortcutCodes[1], TextToShortCut("Ctrl+O"));  // not listed with a shortcut: kept
        EXPECT_EQ(main.MenuItemNamed("N001")->ShortCut(), TextToShortCut("Ctrl+O"));
        platform::test::clickButton(&f, "Button2");
    });
    main.N702Click();
    EXPECT_FALSE(std::ifstream(sys(kShortcutFile)).good());
}

TEST_F(ShortcutTest, RowsShowTheirTextWhole) {
    TForm702 form;
    form.form702SetCaption();
    const char* names[] = {"ファイル（開く）", "上書き保存", "印刷", "画像コピー", "終了"};
    for (std::size_t i = 0; i < 5; ++i) ShortcutNames[i] = names[i];
    ShortcutCodes[2] = TextToShortCut("Ctrl+P");
    form.ShortcutGridView();
    form.show();
    const QImage grid = form.StringGrid1->grab().toImage();
    EXPECT_TRUE(form.grab().save(KEB32_TEST_OUTPUT_DIR "/shortcut_window.png"));
    // The command names stand inside their 14-pixel rows: ink in every row
    // looked at, none in a row's first two pixels or its last one (where a
    // text cut by the row would end).
    for (int row = 1; row <= 5; ++row) {
        const QRect cell = form.StringGrid1->CellRect(0, row);
        int first = -1, last = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left() + 2; x < cell.right(); ++x) {
                if (qGray(grid.pixel(x, y)) < 128) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << "row " << row;
        EXPECT_GE(first, cell.top() + 2) << "row " << row;
        EXPECT_LT(last, cell.bottom()) << "row " << row;
    }
}
